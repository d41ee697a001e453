#include "missions/MissionCatalogue.h"

#include "core/PrefsKeys.h"

namespace MissionCatalogue {
namespace {

// The courses won by collecting objects; every other mission is won at its finish line.
// The first four collect along the whole city, so their detection objects are switched on
// with the course.
constexpr CourseActivation kScoredCourses[] = {
    {3, "StuntPuan", true},
    {7, "TrafikCarpmaScripti", true},
    {9, "SandalyeCarpScript", true},
    {10, "KumCarp", true},
    {11, "KonilereCarp", false},
    {12, "UcakAltindanGec", false},
    {18, "KutuCarp", false},
    {20, "TrafikTableCarp", false},
    {25, "ParkLambaCarp", false},
};

struct Table {
    CourseActivation rows[Keys::MissionCount];
    constexpr Table() : rows() {
        for (int n = 1; n <= Keys::MissionCount; ++n) rows[n - 1] = {n, nullptr, false};
        for (const CourseActivation& scored : kScoredCourses) rows[scored.mission - 1] = scored;
    }
};
constexpr Table kTable;

} // namespace

const CourseActivation* Activation(int mission) {
    if (mission < 1 || mission > Keys::MissionCount) return nullptr;
    return &kTable.rows[mission - 1];
}

} // namespace MissionCatalogue
