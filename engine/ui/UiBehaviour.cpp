#include "ui/UiBehaviour.h"

#include "ui/UiSystem.h"

namespace engine {

void UiBehaviour::OnActivated() { UiSystem::Instance().Register(*this); }
void UiBehaviour::OnDeactivated() { UiSystem::Instance().Unregister(*this); }

} // namespace engine
