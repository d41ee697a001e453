#include "career/StartSemaphore.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// A free ride has no race to start: the lights never show there.
bool IsFreeRide() {
    return engine::PrefsStore::Instance().GetInt(Keys::GameplayType) == GameContext::FreeRide;
}
} // namespace

void StartSemaphore::ShowOnCanvas(const char* name, bool visible) {
    if (!HudCanvas) return;
    if (engine::SceneObject* child = HudCanvas->FindChild(name)) child->SetActive(visible);
}

void StartSemaphore::OnActivated() {
    ShowOnCanvas("Go", false);
    ShowOnCanvas("Ready", false);
    const bool freeRide = IsFreeRide();
    if (freeRide) ShowLights(false);
    StartSequence(Run(freeRide));
}

void StartSemaphore::ShowLights(bool visible) {
    if (engine::SceneObject* lights = Semaphore.Get()) lights->SetActive(visible);
}

engine::TimedSequence StartSemaphore::Run(bool freeRide) {
    co_await engine::WaitSeconds(0.2);
    co_await engine::WaitSeconds(1);
    if (!freeRide) ShowOnCanvas("Go", true);
    co_await engine::WaitSeconds(1);
    ShowOnCanvas("UiCanvas", true);
    // The race is on: the lights have done their job and leave the view of the road.
    ShowOnCanvas("Go", false);
    ShowLights(false);
}

REFLECT_TYPE(StartSemaphore) {
    FIELD(HudCanvas);
    FIELD(Semaphore);
    FIELD(Red);
    FIELD(Yellow);
    FIELD(Green);
    FIELD(RedOff);
    FIELD(YellowOff);
    FIELD(GreenOff);
}
