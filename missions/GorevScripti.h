#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

// A mission's run: puts the car at the course start, holds it behind the barrier with the
// camera still for a three-second countdown, and counts the mission time down. When the time
// is up the driving controls give way to the time-up panel.
class GorevScripti : public engine::Behaviour {
public:
    float timer = 0; // seconds left; the countdown is part of the mission time
    engine::Ref<engine::SceneObject> Engel;  // the barrier at the start
    engine::Ref<engine::SceneObject> Kamera; // carries the car camera
    engine::Ref<engine::Text> GorevSuresi;   // the time label
    engine::Ref<engine::SceneObject> geriSayacObje;
    engine::Ref<engine::SceneObject> GorevSistemiKomple;
    engine::Ref<engine::SceneObject> ArabaKontrolCanvasi;
    engine::Ref<engine::SceneObject> PauseMenuButonKaldir;
    engine::Ref<engine::SceneObject> SureBittiCanvas;
    engine::Ref<engine::SceneObject> Araba;
    float PozisyonXdegeri = 0;
    float PozisyonYdegeri = 0;
    float PozisyonZdegeri = 0;
    float RotasyonXdegeri = 0; // degrees
    float RotasyonYdegeri = 0;
    float RotasyonZdegeri = 0;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::TimedSequence LoseTime();
    void SetCameraFollows(bool follows);
};
