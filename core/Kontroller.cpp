#include "core/Kontroller.h"

#include "core/PrefsKeys.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/VehicleSceneManager.h"

using platform::ControlScheme;

namespace {
// The menu has no driving scene manager; the choice is then only stored.
void SetScheme(ControlScheme scheme) {
    if (platform::VehicleSceneManager* manager = platform::VehicleSceneManager::Instance())
        manager->SetMobileController(int(scheme));
}
} // namespace

void Kontroller::OnFirstFrame() {
    const int kontrol = engine::PrefsStore::Instance().GetInt(Keys::kontrol);
    ShowMark(kontrol);
    // In a driving scene the stored choice is the car's controls from the start.
    if (kontrol == 1) SetScheme(ControlScheme::TouchScreen);
    else if (kontrol == 2) SetScheme(ControlScheme::SteeringWheel);
    else if (kontrol == 3) SetScheme(ControlScheme::Gyro);
}

// "kontrol" 1 to 3 marks its choice; any other value leaves the marks as the scene has them.
void Kontroller::ShowMark(int kontrol) {
    if (kontrol < 1 || kontrol > 3) return;
    const engine::Ref<engine::SceneObject> marks[] = {NormalKontrolSecili, DireksiyonKontrolSecili,
                                                      SensorKontrolSecili};
    for (int i = 0; i < 3; ++i)
        if (engine::SceneObject* mark = marks[i].Get()) mark->SetActive(i == kontrol - 1);
}

void Kontroller::Choose(int kontrol, ControlScheme scheme) {
    engine::PrefsStore::Instance().SetInt(Keys::kontrol, kontrol);
    ShowMark(kontrol);
    SetScheme(scheme);
}

void Kontroller::DokunmatikKontrol1() { Choose(1, ControlScheme::TouchScreen); }
void Kontroller::DireksiyonKontrol2() { Choose(2, ControlScheme::SteeringWheel); }
void Kontroller::SensorKontol3() { Choose(3, ControlScheme::Gyro); }

void Kontroller::UpdateControlInGame(int index) {
    if (index < int(ControlScheme::TouchScreen) || index > int(ControlScheme::Joystick)) return;
    SetScheme(ControlScheme(index));
}

REFLECT_TYPE(Kontroller) {
    FIELD(NormalKontrolSecili);
    FIELD(DireksiyonKontrolSecili);
    FIELD(SensorKontrolSecili);
    METHOD(DokunmatikKontrol1);
    METHOD(DireksiyonKontrol2);
    METHOD(SensorKontol3);
    METHOD(UpdateControlInGame);
}
