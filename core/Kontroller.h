#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "platform/vehicle/VehicleSceneManager.h"

// The controls tab: touch buttons, steering wheel or tilt, stored for the game scenes and set
// on the driving controls when a scene has them.
class Kontroller : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> NormalKontrolSecili;     // touch buttons' mark
    engine::Ref<engine::SceneObject> DireksiyonKontrolSecili; // steering wheel's mark
    engine::Ref<engine::SceneObject> SensorKontrolSecili;     // tilt's mark

    void OnFirstFrame() override;
    void DokunmatikKontrol1();
    void DireksiyonKontrol2();
    void SensorKontol3();
    // Sets the scheme straight from the in-game choice (0 touch, 1 tilt, 2 wheel, 3 joystick),
    // without storing it.
    void UpdateControlInGame(int index);

private:
    void ShowMark(int kontrol);
    void Choose(int kontrol, platform::ControlScheme scheme);
};
