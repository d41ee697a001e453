#include "missions/GorevSecimi.h"

#include <string>

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "missions/MissionCatalogue.h"

using SceneObjectExtensions::SetActive;

// The choice reaches the game scene through the store only; the store is saved by its own
// schedule, not here.
void GorevSecimi::Select(int mission) {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    prefs.SetInt(Keys::GorevSistemi, 1);
    prefs.SetInt(Keys::gorev, mission);
    SetActive(Loading, true);
    SceneRouting::LoadImmediately(SceneNames::GameScene);
}

// Reads only the chosen mission: this instance lives under the mission objects, which the
// game scene switches off in free play.
void GorevSecimi::OnFirstFrame() {
    const int mission = engine::PrefsStore::Instance().GetInt(Keys::gorev);
    const MissionCatalogue::CourseActivation* row = MissionCatalogue::Activation(mission);
    if (!row) return;
    if (engine::SceneObject* course = Gorev[size_t(mission - 1)].Get()) course->SetActive(true);
    else engine::Log::Error("GorevSecimi on '" + Owner()->Path() + "': Gorev" + std::to_string(mission) + " is not set");
    if (row->activatesDetectors)
        for (const auto& detector : TespitObjesi) SetActive(detector, true);
    if (row->scoringKind) EnableScoring(row->scoringKind);
}

// Only the course's own kind is enabled; the other kinds on the detection objects stay off.
void GorevSecimi::EnableScoring(const char* kind) {
    for (int n = 1; n <= DetectorCount; ++n) {
        engine::SceneObject* detector = TespitObjesi[size_t(n - 1)].Get();
        engine::Component* scoring = detector ? detector->GetComponentByTypeName(kind) : nullptr;
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(scoring)) {
            behaviour->SetEnabled(true);
            continue;
        }
        engine::Log::Error("GorevSecimi on '" + Owner()->Path() + "': TespitObjesi" + std::to_string(n) +
                           (detector ? " carries no " + std::string(kind) : std::string(" is not set")));
    }
}

REFLECT_TYPE(GorevSecimi) {
    t.NumberedFields("TespitObjesi", &GorevSecimi::TespitObjesi);
    FIELD(Loading);
    t.NumberedFields("Gorev", &GorevSecimi::Gorev);
    t.NumberedMethods("Gorev", "Sec", Keys::MissionCount, &GorevSecimi::Select);
}
