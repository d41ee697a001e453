#pragma once

// What the game scene switches on for each of the thirty missions once the course is chosen.
namespace MissionCatalogue {

struct CourseActivation {
    int mission;
    // The scoring behaviour enabled on every detection object, or null for a course won at a
    // finish line.
    const char* scoringKind;
    // Whether the eight detection objects are switched on after the course; otherwise their
    // active flags stay as the scene left them.
    bool activatesDetectors;
};

// The row of mission 1..30; null for any other number (0 before a mission was ever chosen).
const CourseActivation* Activation(int mission);

} // namespace MissionCatalogue
