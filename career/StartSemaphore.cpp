#include "StartSemaphore.h"

#include "reflect/TypeRegistry.h"

void StartSemaphore::ShowOnCanvas(const char* name, bool visible) {
    if (!HudCanvas) return;
    if (engine::SceneObject* child = HudCanvas->FindChild(name)) child->SetActive(visible);
}

void StartSemaphore::OnActivated() {
    ShowOnCanvas("Go", false);
    ShowOnCanvas("Ready", false);
    StartSequence(Run());
}

engine::TimedSequence StartSemaphore::Run() {
    co_await engine::WaitSeconds(0.2);
    co_await engine::WaitSeconds(1);
    ShowOnCanvas("Go", true);
    co_await engine::WaitSeconds(1);
    ShowOnCanvas("UiCanvas", true);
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
