#pragma once
#include "missions/CourseScoring.h"

// The nine collecting courses, each its own behaviour for the scene data.
namespace ScoringKinds {
// Every kind's row, in mission order.
const ScoringKind* All();
inline constexpr int Count = 9;
} // namespace ScoringKinds

// Point objects of the stunt course (mission 3).
class StuntPuan : public CourseScoring {
public:
    StuntPuan();
};
// Traffic cars (mission 7).
class TrafikCarpmaScripti : public CourseScoring {
public:
    TrafikCarpmaScripti();
};
// Chairs (mission 9).
class SandalyeCarpScript : public CourseScoring {
public:
    SandalyeCarpScript();
};
// Sand piles (mission 10).
class KumCarp : public CourseScoring {
public:
    KumCarp();
};
// Cones (mission 11).
class KonilereCarp : public CourseScoring {
public:
    KonilereCarp();
};
// The markers under the aeroplanes the car passes beneath (mission 12).
class UcakAltindanGec : public CourseScoring {
public:
    UcakAltindanGec();
};
// Boxes (mission 18).
class KutuCarp : public CourseScoring {
public:
    KutuCarp();
};
// Traffic signs (mission 20).
class TrafikTableCarp : public CourseScoring {
public:
    TrafikTableCarp();
};
// Park lamps (mission 25).
class ParkLambaCarp : public CourseScoring {
public:
    ParkLambaCarp();
};
