/*
 * Keeps the UI system's registry in step with activation and deactivation.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void UiBehaviour::OnActivated() { UiSystem::Instance().Register(*this); }
void UiBehaviour::OnDeactivated() { UiSystem::Instance().Unregister(*this); }

} // namespace engine
