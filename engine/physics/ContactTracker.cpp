/*
 * Compares the pairs gathered in this step with those kept from the last one and reports the
 * differences. A step runs BeginStep, then any number of points, then EndStep, which sorts, merges
 * and swaps the lists. The kept lists stay sorted by key, which lets EndStep compare old and new
 * in a single pass.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {
namespace {
// A solid pair begins touching once this close; it then counts as touching for as long as Bullet
// keeps any point for it (within its breaking distance), so resting contacts do not flicker.
constexpr float kTouchDistance = 0.002f; // metres
} // namespace

// The lower serial fills the upper 32 bits, so serials 7 and 3 give 3 << 32 | 7 in either argument
// order. `swapped` tells the caller to exchange its pointers to match.
uint64_t ContactTracker::KeyOf(const Collider& a, const Collider& b, bool& swapped) {
    swapped = b.serial_ < a.serial_;
    const uint64_t lo = swapped ? b.serial_ : a.serial_, hi = swapped ? a.serial_ : b.serial_;
    return lo << 32 | hi;
}

// After the swap in EndStep these lists hold older pairs, which would count as seen again if not
// cleared.
void ContactTracker::BeginStep() {
    zonesNow_.clear();
    contactsNow_.clear();
}

void ContactTracker::AddZonePoint(Collider& first, Collider& second) {
    bool swapped;
    const uint64_t key = KeyOf(first, second, swapped);
    zonesNow_.push_back({key, swapped ? &second : &first, swapped ? &first : &second});
}

void ContactTracker::AddContactPoint(Collider& first, Collider& second, float distance, const Vec3& point,
                                     const Vec3& normal) {
    bool swapped;
    const uint64_t key = KeyOf(first, second, swapped);
    // The normal is negated along with the swap so that it still points from b towards a.
    contactsNow_.push_back({key, swapped ? &second : &first, swapped ? &first : &second, distance, point,
                            swapped ? -normal : normal});
}

void ContactTracker::EndStep(std::vector<ZoneChange>& zoneChanges, std::vector<Touch>& begun) {
    auto byKey = [](const auto& x, const auto& y) { return x.key < y.key; };
    std::sort(zonesNow_.begin(), zonesNow_.end(), byKey);
    zonesNow_.erase(std::unique(zonesNow_.begin(), zonesNow_.end(), [](auto& x, auto& y) { return x.key == y.key; }),
                    zonesNow_.end());

    const size_t firstChange = zoneChanges.size();
    size_t i = 0, j = 0;
    // Walks both sorted lists together. Old keys {1, 3} against new keys {3, 5} give Exit 1, Stay
    // 3, Enter 5, which the sort below reorders to Exit 1, Enter 5, Stay 3.
    while (i < zones_.size() || j < zonesNow_.size()) {
        if (j == zonesNow_.size() || (i < zones_.size() && zones_[i].key < zonesNow_[j].key)) {
            zoneChanges.push_back({ZoneChangeKind::Exit, zones_[i].a, zones_[i].b});
            ++i;
        } else if (i == zones_.size() || zonesNow_[j].key < zones_[i].key) {
            zoneChanges.push_back({ZoneChangeKind::Enter, zonesNow_[j].a, zonesNow_[j].b});
            ++j;
        } else {
            zoneChanges.push_back({ZoneChangeKind::Stay, zonesNow_[j].a, zonesNow_[j].b});
            ++i;
            ++j;
        }
    }
    // Relies on the declaration order of ZoneChangeKind. Being stable it keeps key order within a
    // kind, and entries the caller already had are left alone.
    std::stable_sort(zoneChanges.begin() + long(firstChange), zoneChanges.end(),
                     [](const ZoneChange& x, const ZoneChange& y) { return int(x.kind) < int(y.kind); });
    zones_.swap(zonesNow_);

    // Several points per pair: keep the deepest.
    std::sort(contactsNow_.begin(), contactsNow_.end(), [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });
    contactsNow_.erase(std::unique(contactsNow_.begin(), contactsNow_.end(), [](auto& x, auto& y) { return x.key == y.key; }),
                       contactsNow_.end());
    size_t kept = 0;
    size_t p = 0;
    for (Touch& touch : contactsNow_) {
        while (p < contacts_.size() && contacts_[p].key < touch.key) ++p;
        const bool wasTouching = p < contacts_.size() && contacts_[p].key == touch.key;
        // A new pair at 0.005 is dropped and not remembered, so it can still begin later at 0.001.
        // Once kept, it stays at 0.005.
        if (!wasTouching && touch.distance > kTouchDistance) continue;
        if (!wasTouching) begun.push_back(touch);
        // Compacts in place; kept never passes the element being read, so no unread touch is
        // overwritten.
        contactsNow_[kept++] = touch;
    }
    contactsNow_.resize(kept);
    contacts_.swap(contactsNow_);
}

// remove_if preserves the order of the remaining pairs, which the next EndStep needs. The removed
// pairs produce no Exit.
void ContactTracker::Forget(const Collider& collider) {
    auto involves = [&](const auto& pair) { return pair.a == &collider || pair.b == &collider; };
    zones_.erase(std::remove_if(zones_.begin(), zones_.end(), involves), zones_.end());
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), involves), contacts_.end());
}

} // namespace engine
