/*
 * Turns the distance between an obstacle and the car into one lit indicator and one beep. Zone
 * callbacks only record the latest solid obstacle and whether contact lasts; OnFrame does the
 * measuring, picks a level and updates lights and sounds. It needs carCollider, which
 * SensorConnector supplies, and looks up the indicators itself on its first frame if none are set.
 * SetSensing turns the whole sensor on or off and clears what it left behind.
 */
#include "missions/SensorScript.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// Order matters: levels[i] lights the i-th name.
const char* const kFrontIndicators[] = {"SensorFrontGreen", "SensorFrontYellow", "SensorFrontRed"};
const char* const kBackIndicators[] = {"SensorBackGreen", "SensorBackYellow", "SensorBackRed"};
} // namespace

size_t SensorScript::UsableLevels() const { return std::min(levels.size(), kIndicators); }

void SensorScript::OnFirstFrame() {
    myCol = Owner()->GetComponent<engine::Collider>();
    if (levels.size() > kIndicators)
        engine::Log::Error("Parking sensor '" + Owner()->Path() + "' has " + std::to_string(levels.size()) +
                           " levels but only three indicators; levels after the third are ignored");
    // Each beep starts once and is held paused, so that a near obstacle only has to resume it.
    for (size_t i = 0; i < UsableLevels(); ++i) {
        if (engine::AudioSource* sound = levels[i].AS.Get()) {
            sound->Play();
            sound->Pause();
        }
    }
}

void SensorScript::OnZoneStay(engine::Collider& other) {
    if (other.isTrigger) return; // other sensors and zones are no obstacle
    col = &other;
    colliding = true;
}

// `col` keeps the last obstacle, so the indicators go on following it after it left.
void SensorScript::OnZoneExit(engine::Collider&) { colliding = false; }

void SensorScript::SetSensing(bool on) {
    if (on == enabled()) return;
    if (!on) {
        // Goes over all levels, not just the usable ones, so that no source is left sounding once
        // the sensor is off.
        for (const SensorLevel& level : levels)
            if (level.AS) level.AS->Pause();
        for (const auto& light : ParkingSensors)
            if (light) light->SetActive(false);
        // With the obstacle forgotten, a sensor switched on again lights nothing until OnZoneStay
        // reports a new one.
        col = nullptr;
        colliding = false;
    }
    SetEnabled(on);
}

void SensorScript::FindIndicators() {
    // Set before the search, so a failed one is not repeated, with its error line, every frame.
    indicatorsSearched_ = true;
    engine::SceneObject* panel = engine::World::Current().FindWithTag("ParkingSensor");
    if (!panel) {
        engine::Log::Error("Parking sensor '" + Owner()->Path() +
                           "' found no object tagged ParkingSensor; it will light no indicators");
        return;
    }
    for (const char* name : isFront ? kFrontIndicators : kBackIndicators) {
        engine::SceneObject* indicator = panel->FindChild(name);
        if (!indicator)
            engine::Log::Error("Parking sensor '" + Owner()->Path() + "': '" + panel->Path() + "' has no child " +
                               name + "; that indicator stays as it is");
        // A missing indicator is stored as null to keep the positions in step with levels: without
        // the yellow child, slot 1 is empty and red stays at 2.
        ParkingSensors.emplace_back(indicator);
    }
}

void SensorScript::OnFrame() {
    if (ParkingSensors.empty() && !indicatorsSearched_) FindIndicators();

    engine::Collider* own = myCol.Get();
    engine::Collider* obstacle = col.Get();
    engine::Collider* body = carCollider.Get();
    if (!own) {
        if (!reportedNoCollider_)
            engine::Log::Error("Parking sensor '" + Owner()->Path() + "' has no collider of its own; it senses nothing");
        reportedNoCollider_ = true;
        return;
    }
    if (!obstacle || !body) return; // nothing seen yet, or the car body not handed over yet
    // Written as a negation so that NaN is refused along with zero and negatives, before the
    // division below.
    if (!(maxdistance > 0)) {
        if (!reportedBadDistance_)
            engine::Log::Error("Parking sensor '" + Owner()->Path() + "': maxdistance must be above 0, is " +
                               std::to_string(maxdistance));
        reportedBadDistance_ = true;
        return;
    }

    // Takes the obstacle's point nearest to the sensor, but measures from there to the position of
    // the car collider's object. At 1.5 units with maxdistance 3, r is 0.5.
    collidePoint = obstacle->ClosestPoint(own->Owner()->WorldPosition());
    point = body->Owner()->WorldPosition();
    const float r = (collidePoint - point).Length() / maxdistance;

    // The first level in order whose rate exceeds r lights its indicator; only it may beep.
    engine::AudioSource* beep = nullptr;
    bool picked = false;
    for (counter = 0; counter < int(UsableLevels()); ++counter) {
        const SensorLevel& level = levels[size_t(counter)];
        // With rates 0.3, 0.6 and 1.0, an r of 0.5 picks the second level. Rates must rise along
        // the list, since a level whose rate is no higher than an earlier one's is never reached.
        // If r is at or above every rate, all indicators go dark and all beeps pause.
        const bool lit = !picked && r < level.rate;
        if (lit) {
            picked = true;
            beep = level.AS.Get();
        } else if (level.AS) {
            level.AS->Pause();
        }
        // The list may be shorter than the levels, or empty after a failed search; the beep works
        // without it.
        if (size_t(counter) < ParkingSensors.size())
            if (engine::SceneObject* indicator = ParkingSensors[size_t(counter)].Get()) indicator->SetActive(lit);
    }
    if (!beep) return;
    // Contact and mute affect the sound only, so an indicator can stay lit in silence. UnPause
    // relies on OnFirstFrame having started the source.
    if (colliding && !mute) beep->UnPause();
    else beep->Pause();
}

REFLECT_TYPE(SensorScript) {
    FIELD(myCol);
    FIELD(carCollider);
    FIELD(levels);
    FIELD(distance);
    FIELD(maxdistance);
    FIELD(point);
    FIELD(collidePoint);
    FIELD(mute);
    FIELD(col);
    FIELD(colliding);
    FIELD(isFront);
    FIELD(counter);
    FIELD(ParkingSensors);
}
