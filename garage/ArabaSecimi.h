#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The car-selection panel: one button per car makes it the car the levels spawn and moves the
// "selected" mark onto it.
class ArabaSecimi : public engine::Behaviour {
public:
    std::string SatinAlmaSesi;
    engine::Ref<engine::AudioSource> audioSource; // the object's own when unset
    // Per car: the car object, its buy button and its "selected" mark (only the marks are used).
    engine::Ref<engine::SceneObject> ArabaGolf1;
    engine::Ref<engine::SceneObject> Golf1SatinAlButon;
    engine::Ref<engine::SceneObject> Golf1Secili;
    engine::Ref<engine::SceneObject> ArabaGolf2;
    engine::Ref<engine::SceneObject> Golf2SatinAlButon;
    engine::Ref<engine::SceneObject> Golf2Secili;
    engine::Ref<engine::SceneObject> ArabaGolf2offroad;
    engine::Ref<engine::SceneObject> Golf22SatinAlButon;
    engine::Ref<engine::SceneObject> Golf22Secili;
    engine::Ref<engine::SceneObject> ArabaGolf3;
    engine::Ref<engine::SceneObject> Golf3SatinAlButon;
    engine::Ref<engine::SceneObject> Golf3Secili;
    engine::Ref<engine::SceneObject> ArabaGolf4;
    engine::Ref<engine::SceneObject> Golf4SatinAlButon;
    engine::Ref<engine::SceneObject> Golf4Secili;
    engine::Ref<engine::SceneObject> ArabaGolf5;
    engine::Ref<engine::SceneObject> Golf5SatinAlButon;
    engine::Ref<engine::SceneObject> Golf5Secili;
    engine::Ref<engine::SceneObject> ArabaGolf6;
    engine::Ref<engine::SceneObject> Golf6SatinAlButon;
    engine::Ref<engine::SceneObject> Golf6Secili;
    engine::Ref<engine::SceneObject> ArabaGolf7;
    engine::Ref<engine::SceneObject> Golf7SatinAlButon;
    engine::Ref<engine::SceneObject> Golf7Secili;

    // Takes the audio source and puts the "selected" mark on the stored choice.
    void OnFirstFrame() override;

    void Golf1Sec() { Select(1); }
    void Golf2Sec() { Select(2); }
    void Golf2offroadSec() { Select(8); }
    void Golf3Sec() { Select(3); }
    void Golf4Sec() { Select(4); }
    void Golf5Sec() { Select(5); }
    void Golf6Sec() { Select(6); }
    void Golf7Sec() { Select(7); }
    // Stores the selection only: the selection keys and "currentSelectedCar".
    void SelectCurrentCar(int number);

private:
    // The whole button: sound, keys, the explicit-selection flag and the marks. Ownership is
    // not checked here: the menu's play buttons also require a bought car.
    void Select(int number);
    // Shows car `number`'s "selected" mark and hides the others (all of them for 0).
    void ShowMark(int number);
};
