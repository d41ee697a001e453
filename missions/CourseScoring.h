#pragma once
#include <string>

#include "missions/MissionFinish.h"

namespace engine {
class Collider;
class Text;
} // namespace engine

// What sets one collecting course apart from the others.
struct ScoringKind {
    const char* typeName;   // the behaviour's registered name
    const char* tag;        // the collected objects' tag, matched exactly
    int points;             // per collected object
    int goal;               // the score that wins the course
    const char* contactLog; // logged on each collected object
    bool logsScore;         // a second line with the new score, once the object is collected
    const char* goalLog;    // logged at the goal before the finish line's text; null for none
};

// A course won by collecting objects of one kind: each one touched scores, leaves the scene
// and plays the pick-up sound; at the goal the mission is won. Sits disabled on every
// detection object that travels with the car until the chosen mission enables its kind.
class CourseScoring : public MissionFinish {
public:
    engine::Ref<engine::Text> PuanText;
    int puan = 0;
    std::string topladiginda; // pick-up sound clip, played on this object's audio source
    engine::Ref<engine::SceneObject> SkorTexti;

    const ScoringKind& Kind() const { return kind_; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnZoneEnter(engine::Collider& other) override;

protected:
    explicit CourseScoring(const ScoringKind& kind) : kind_(kind) {}

private:
    const ScoringKind& kind_;
};
