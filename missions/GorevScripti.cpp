#include "missions/GorevScripti.h"

#include "core/SceneObjectExtensions.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "missions/NumberText.h"
#include "platform/vehicle/VehicleCamera.h"

using SceneObjectExtensions::SetActive;

namespace {
constexpr double kCountdownSeconds = 3;
} // namespace

void GorevScripti::OnFirstFrame() {
    if (engine::SceneObject* car = Araba.Get()) {
        car->SetWorldPosition({PozisyonXdegeri, PozisyonYdegeri, PozisyonZdegeri});
        car->SetWorldRotation(engine::Quat::Euler(RotasyonXdegeri, RotasyonYdegeri, RotasyonZdegeri));
    } else {
        engine::Log::Error("GorevScripti on '" + Owner()->Path() + "': Araba is not set, the car stays where it is");
    }
    // The camera stays where the scene put it while the countdown runs.
    SetCameraFollows(false);
    SetActive(geriSayacObje, true);
    StartSequence(LoseTime());
    engine::World::Current().time().timeScale = 1;
}

// Repeats for as long as the behaviour lives; after the first pass it only holds the start
// open (the countdown and barrier gone, the camera following).
engine::TimedSequence GorevScripti::LoseTime() {
    for (;;) {
        co_await engine::WaitSeconds(kCountdownSeconds);
        SetActive(geriSayacObje, false);
        SetActive(Engel, false);
        SetCameraFollows(true);
    }
}

void GorevScripti::SetCameraFollows(bool follows) {
    engine::SceneObject* holder = Kamera.Get();
    if (auto* camera = holder ? holder->GetComponent<platform::VehicleCamera>() : nullptr) camera->SetEnabled(follows);
    else engine::Log::Error("GorevScripti on '" + Owner()->Path() + "': Kamera carries no car camera");
}

// The label shows the time before this frame's step; time-up repeats every frame the timer
// stays below zero while this behaviour still runs.
void GorevScripti::OnFrame() {
    if (GorevSuresi) GorevSuresi->text = NumberText::General(timer);
    timer -= engine::World::Current().time().deltaTime;
    if (timer >= 0) return;
    SetActive(GorevSistemiKomple, false);
    SetActive(ArabaKontrolCanvasi, false);
    SetActive(PauseMenuButonKaldir, false);
    SetActive(SureBittiCanvas, true);
}

REFLECT_TYPE(GorevScripti) {
    FIELD(timer);
    FIELD(Engel);
    FIELD(Kamera);
    FIELD(GorevSuresi);
    FIELD(geriSayacObje);
    FIELD(GorevSistemiKomple);
    FIELD(ArabaKontrolCanvasi);
    FIELD(PauseMenuButonKaldir);
    FIELD(SureBittiCanvas);
    FIELD(Araba);
    FIELD(PozisyonXdegeri);
    FIELD(PozisyonYdegeri);
    FIELD(PozisyonZdegeri);
    FIELD(RotasyonXdegeri);
    FIELD(RotasyonYdegeri);
    FIELD(RotasyonZdegeri);
}
