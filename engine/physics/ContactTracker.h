#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

class Collider;

// Turns the pairs seen touching in each step into changes: zone pairs entering, staying and
// leaving, and solid contacts beginning. Pairs are keyed by the colliders' join order, so the
// changes come out in the same order on every run of the same scene.
class ContactTracker {
public:
    enum class ZoneChangeKind { Exit, Enter, Stay };
    struct ZoneChange {
        ZoneChangeKind kind;
        Collider* a; // the collider that joined first
        Collider* b;
    };
    struct Touch {
        uint64_t key = 0;
        Collider* a = nullptr; // the collider that joined first
        Collider* b = nullptr;
        float distance = 0;    // metres, negative when overlapping
        Vec3 point;            // world
        Vec3 normal;           // world, from b towards a
    };

    void BeginStep();
    // A point of a pair where one side is a trigger, at this step.
    void AddZonePoint(Collider& first, Collider& second);
    // A point of a solid pair; `normal` points from `second` towards `first`.
    void AddContactPoint(Collider& first, Collider& second, float distance, const Vec3& point, const Vec3& normal);
    // Exits, then enters, then stays, each in pair order; and the contacts that began.
    void EndStep(std::vector<ZoneChange>& zoneChanges, std::vector<Touch>& begun);
    // Drops every pair of a collider leaving the simulation, so it gets no further events.
    void Forget(const Collider& collider);

    size_t ZonePairCount() const { return zones_.size(); }
    size_t ContactPairCount() const { return contacts_.size(); }

private:
    struct ZonePair {
        uint64_t key;
        Collider* a;
        Collider* b;
    };
    static uint64_t KeyOf(const Collider& a, const Collider& b, bool& swapped);

    std::vector<ZonePair> zones_;   // overlapping after the last step, by key
    std::vector<ZonePair> zonesNow_;
    std::vector<Touch> contacts_;   // touching after the last step, by key
    std::vector<Touch> contactsNow_;
};

} // namespace engine
