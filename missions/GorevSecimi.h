#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Choosing a mission and, in the game scene, switching on the chosen course. On the selection
// screen each mission's button calls its Gorev<N>Sec; the game scene's instance (under the
// mission objects, so it runs only in mission mode) activates the course on its first frame
// and enables the course's scoring kind on the detection objects that travel with the car.
class GorevSecimi : public engine::Behaviour {
public:
    static constexpr int DetectorCount = 8;

    engine::Ref<engine::SceneObject> TespitObjesi1;
    engine::Ref<engine::SceneObject> TespitObjesi2;
    engine::Ref<engine::SceneObject> TespitObjesi3;
    engine::Ref<engine::SceneObject> TespitObjesi4;
    engine::Ref<engine::SceneObject> TespitObjesi5;
    engine::Ref<engine::SceneObject> TespitObjesi6;
    engine::Ref<engine::SceneObject> TespitObjesi7;
    engine::Ref<engine::SceneObject> TespitObjesi8;
    engine::Ref<engine::SceneObject> Loading;
    engine::Ref<engine::SceneObject> Gorev1;
    engine::Ref<engine::SceneObject> Gorev2;
    engine::Ref<engine::SceneObject> Gorev3;
    engine::Ref<engine::SceneObject> Gorev4;
    engine::Ref<engine::SceneObject> Gorev5;
    engine::Ref<engine::SceneObject> Gorev6;
    engine::Ref<engine::SceneObject> Gorev7;
    engine::Ref<engine::SceneObject> Gorev8;
    engine::Ref<engine::SceneObject> Gorev9;
    engine::Ref<engine::SceneObject> Gorev10;
    engine::Ref<engine::SceneObject> Gorev11;
    engine::Ref<engine::SceneObject> Gorev12;
    engine::Ref<engine::SceneObject> Gorev13;
    engine::Ref<engine::SceneObject> Gorev14;
    engine::Ref<engine::SceneObject> Gorev15;
    engine::Ref<engine::SceneObject> Gorev16;
    engine::Ref<engine::SceneObject> Gorev17;
    engine::Ref<engine::SceneObject> Gorev18;
    engine::Ref<engine::SceneObject> Gorev19;
    engine::Ref<engine::SceneObject> Gorev20;
    engine::Ref<engine::SceneObject> Gorev21;
    engine::Ref<engine::SceneObject> Gorev22;
    engine::Ref<engine::SceneObject> Gorev23;
    engine::Ref<engine::SceneObject> Gorev24;
    engine::Ref<engine::SceneObject> Gorev25;
    engine::Ref<engine::SceneObject> Gorev26;
    engine::Ref<engine::SceneObject> Gorev27;
    engine::Ref<engine::SceneObject> Gorev28;
    engine::Ref<engine::SceneObject> Gorev29;
    engine::Ref<engine::SceneObject> Gorev30;

    using ObjectField = engine::Ref<engine::SceneObject> GorevSecimi::*;
    // The course field of mission 1..30, and the detection object field 1..8.
    static ObjectField Course(int mission);
    static ObjectField Detector(int number);

    // Marks the game scene to run mission `mission` and loads it at once.
    void Select(int mission);
    // The mission buttons, each bound to one of these.
    void Gorev1Sec() { Select(1); }
    void Gorev2Sec() { Select(2); }
    void Gorev3Sec() { Select(3); }
    void Gorev4Sec() { Select(4); }
    void Gorev5Sec() { Select(5); }
    void Gorev6Sec() { Select(6); }
    void Gorev7Sec() { Select(7); }
    void Gorev8Sec() { Select(8); }
    void Gorev9Sec() { Select(9); }
    void Gorev10Sec() { Select(10); }
    void Gorev11Sec() { Select(11); }
    void Gorev12Sec() { Select(12); }
    void Gorev13Sec() { Select(13); }
    void Gorev14Sec() { Select(14); }
    void Gorev15Sec() { Select(15); }
    void Gorev16Sec() { Select(16); }
    void Gorev17Sec() { Select(17); }
    void Gorev18Sec() { Select(18); }
    void Gorev19Sec() { Select(19); }
    void Gorev20Sec() { Select(20); }
    void Gorev21Sec() { Select(21); }
    void Gorev22Sec() { Select(22); }
    void Gorev23Sec() { Select(23); }
    void Gorev24Sec() { Select(24); }
    void Gorev25Sec() { Select(25); }
    void Gorev26Sec() { Select(26); }
    void Gorev27Sec() { Select(27); }
    void Gorev28Sec() { Select(28); }
    void Gorev29Sec() { Select(29); }
    void Gorev30Sec() { Select(30); }

    void OnFirstFrame() override;

private:
    void EnableScoring(const char* kind);
};
