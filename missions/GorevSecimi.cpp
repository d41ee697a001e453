/*
 * Carries a mission choice from the selection screen into the game scene and switches on what that
 * mission needs there. Select stores the number and loads the scene; OnFirstFrame reads it back,
 * looks up its MissionCatalogue row and activates the course object, then the detection objects if
 * the row asks for them, then the scoring behaviour the row names. Two tables of member pointers
 * turn a 1-based number into one of the numbered fields, so the code can pick a field by number or
 * loop over them.
 */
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

namespace {

// Position decides the mission: entry n - 1 belongs to mission n, so mission 10 reads index 9,
// &Gorev10. The array is sized by Keys::MissionCount, so raising that count without adding entries
// here would leave null member pointers at the end.
constexpr GorevSecimi::ObjectField kCourses[Keys::MissionCount] = {
    &GorevSecimi::Gorev1, &GorevSecimi::Gorev2, &GorevSecimi::Gorev3, &GorevSecimi::Gorev4, &GorevSecimi::Gorev5,
    &GorevSecimi::Gorev6, &GorevSecimi::Gorev7, &GorevSecimi::Gorev8, &GorevSecimi::Gorev9, &GorevSecimi::Gorev10,
    &GorevSecimi::Gorev11, &GorevSecimi::Gorev12, &GorevSecimi::Gorev13, &GorevSecimi::Gorev14, &GorevSecimi::Gorev15,
    &GorevSecimi::Gorev16, &GorevSecimi::Gorev17, &GorevSecimi::Gorev18, &GorevSecimi::Gorev19, &GorevSecimi::Gorev20,
    &GorevSecimi::Gorev21, &GorevSecimi::Gorev22, &GorevSecimi::Gorev23, &GorevSecimi::Gorev24, &GorevSecimi::Gorev25,
    &GorevSecimi::Gorev26, &GorevSecimi::Gorev27, &GorevSecimi::Gorev28, &GorevSecimi::Gorev29, &GorevSecimi::Gorev30,
};
constexpr GorevSecimi::ObjectField kDetectors[GorevSecimi::DetectorCount] = {
    &GorevSecimi::TespitObjesi1, &GorevSecimi::TespitObjesi2, &GorevSecimi::TespitObjesi3, &GorevSecimi::TespitObjesi4,
    &GorevSecimi::TespitObjesi5, &GorevSecimi::TespitObjesi6, &GorevSecimi::TespitObjesi7, &GorevSecimi::TespitObjesi8,
};

} // namespace

// Gives a null member pointer outside the range. Applying ->* to that is undefined, so a caller
// must check the result or know that its number is in range.
GorevSecimi::ObjectField GorevSecimi::Course(int mission) {
    return mission >= 1 && mission <= Keys::MissionCount ? kCourses[mission - 1] : nullptr;
}

GorevSecimi::ObjectField GorevSecimi::Detector(int number) {
    return number >= 1 && number <= DetectorCount ? kDetectors[number - 1] : nullptr;
}

// The choice reaches the game scene through the store only; the store is saved by its own
// schedule, not here.
void GorevSecimi::Select(int mission) {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // Both keys have to be written before the load, because OnFirstFrame in the loaded scene takes
    // its mission number from Keys::gorev.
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
    // A null row means the number is outside 1..MissionCount, the same range Course accepts, so
    // Course(mission) below cannot be null.
    if (!row) return;
    if (engine::SceneObject* course = (this->*Course(mission)).Get()) course->SetActive(true);
    else engine::Log::Error("GorevSecimi on '" + Owner()->Path() + "': Gorev" + std::to_string(mission) + " is not set");
    // Mission 7 has a row with true and a kind, so Gorev7, the eight detection objects and their
    // scoring all come on. Mission 11 has a kind but false: its scoring is enabled while the
    // objects keep their active flags. Mission 1 has neither and gets its course only.
    if (row->activatesDetectors)
        for (ObjectField detector : kDetectors) SetActive(this->*detector, true);
    if (row->scoringKind) EnableScoring(row->scoringKind);
}

// Only the course's own kind is enabled; the other kinds on the detection objects stay off.
void GorevSecimi::EnableScoring(const char* kind) {
    for (int n = 1; n <= DetectorCount; ++n) {
        engine::SceneObject* detector = (this->*Detector(n)).Get();
        engine::Component* scoring = detector ? detector->GetComponentByTypeName(kind) : nullptr;
        // A cast from null gives null, so an unset object, a missing component and a component
        // that is no Behaviour all reach the error below. The loop then goes on, and one bad
        // detection object does not stop the others from scoring.
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(scoring)) {
            behaviour->SetEnabled(true);
            continue;
        }
        engine::Log::Error("GorevSecimi on '" + Owner()->Path() + "': TespitObjesi" + std::to_string(n) +
                           (detector ? " carries no " + std::string(kind) : std::string(" is not set")));
    }
}

// A further mission needs its field and method registered here as well as its entry in kCourses.
REFLECT_TYPE(GorevSecimi) {
    FIELD(TespitObjesi1);
    FIELD(TespitObjesi2);
    FIELD(TespitObjesi3);
    FIELD(TespitObjesi4);
    FIELD(TespitObjesi5);
    FIELD(TespitObjesi6);
    FIELD(TespitObjesi7);
    FIELD(TespitObjesi8);
    FIELD(Loading);
    FIELD(Gorev1);
    FIELD(Gorev2);
    FIELD(Gorev3);
    FIELD(Gorev4);
    FIELD(Gorev5);
    FIELD(Gorev6);
    FIELD(Gorev7);
    FIELD(Gorev8);
    FIELD(Gorev9);
    FIELD(Gorev10);
    FIELD(Gorev11);
    FIELD(Gorev12);
    FIELD(Gorev13);
    FIELD(Gorev14);
    FIELD(Gorev15);
    FIELD(Gorev16);
    FIELD(Gorev17);
    FIELD(Gorev18);
    FIELD(Gorev19);
    FIELD(Gorev20);
    FIELD(Gorev21);
    FIELD(Gorev22);
    FIELD(Gorev23);
    FIELD(Gorev24);
    FIELD(Gorev25);
    FIELD(Gorev26);
    FIELD(Gorev27);
    FIELD(Gorev28);
    FIELD(Gorev29);
    FIELD(Gorev30);
    METHOD(Gorev1Sec);
    METHOD(Gorev2Sec);
    METHOD(Gorev3Sec);
    METHOD(Gorev4Sec);
    METHOD(Gorev5Sec);
    METHOD(Gorev6Sec);
    METHOD(Gorev7Sec);
    METHOD(Gorev8Sec);
    METHOD(Gorev9Sec);
    METHOD(Gorev10Sec);
    METHOD(Gorev11Sec);
    METHOD(Gorev12Sec);
    METHOD(Gorev13Sec);
    METHOD(Gorev14Sec);
    METHOD(Gorev15Sec);
    METHOD(Gorev16Sec);
    METHOD(Gorev17Sec);
    METHOD(Gorev18Sec);
    METHOD(Gorev19Sec);
    METHOD(Gorev20Sec);
    METHOD(Gorev21Sec);
    METHOD(Gorev22Sec);
    METHOD(Gorev23Sec);
    METHOD(Gorev24Sec);
    METHOD(Gorev25Sec);
    METHOD(Gorev26Sec);
    METHOD(Gorev27Sec);
    METHOD(Gorev28Sec);
    METHOD(Gorev29Sec);
    METHOD(Gorev30Sec);
}
