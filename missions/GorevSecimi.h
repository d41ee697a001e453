#pragma once
#include <array>

#include "core/PrefsKeys.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Choosing a mission and, in the game scene, switching on the chosen course. On the selection
// screen each mission's button calls its Gorev<N>Sec; the game scene's instance (under the
// mission objects, so it runs only in mission mode) activates the course on its first frame
// and enables the course's scoring kind on the detection objects that travel with the car.
class GorevSecimi : public engine::Behaviour {
public:
    static constexpr int DetectorCount = 8;

    // The eight detection objects that travel with the car (TespitObjesi1..8 in scene data).
    std::array<engine::Ref<engine::SceneObject>, DetectorCount> TespitObjesi;
    engine::Ref<engine::SceneObject> Loading;
    // Each mission's course (Gorev1..30 in scene data), inactive until chosen.
    std::array<engine::Ref<engine::SceneObject>, Keys::MissionCount> Gorev;

    // Marks the game scene to run mission `mission` and loads it at once. Scene data binds the
    // mission buttons to Gorev1Sec ... Gorev30Sec, each of which calls this with its number.
    void Select(int mission);

    void OnFirstFrame() override;

private:
    void EnableScoring(const char* kind);
};
