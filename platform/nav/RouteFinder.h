#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiVec2.h"
#include "platform/nav/RouteGraph.h"

namespace engine {
class SceneObject;
}

namespace platform {

class RoutePlanner;
class RouteMapView;

// The navigator: plans the way by road from the player to the target and draws it on the map
// it sits beside (the RouteMapView on the same object), as stretches of line with round joints
// at the turns, in the storage's colour and width. The route is planned again every
// `rebuildLineEverySeconds` of game time, on a thread of its own when the storage says so.
// Reaching the target ends the route.
class RouteFinder : public engine::Behaviour {
public:
    // A crossroad of the road graph with its place on the map picture, kept until told that
    // the map moved (`PositionChanged`).
    struct CrossroadPoint {
        engine::Vec3 world;
        engine::UiVec2 onMap;
        bool stale = true;
        void PositionChanged() { stale = true; }
    };

    // The names of the line's parts on the map: its stretches and the joints at its turns.
    static constexpr const char* kStretchName = "RouteStretch";
    static constexpr const char* kJointName = "RouteTurn";

    std::string roadsFile;                   // the scene's road network, under the content folder
    engine::Ref<engine::SceneObject> target; // where the route goes; none: no route
    float reachedDistance = 15;              // metres on the ground that count as there
    float routeMetres = 0;                   // the route drawn now, along the roads; 0 for none

    RouteFinder();
    ~RouteFinder() override;

    void OnFrame() override;
    void OnDestroyed() override;

    void SetTarget(engine::SceneObject* object);
    void ClearTarget();

    // A target switched off (an area not being played) leads nowhere.
    bool HasTarget() const { return target && target->activeInHierarchy(); }
    // The target's place on the map picture (pixels from its origin corner).
    engine::UiVec2 targetUIPoint() const { return targetUIPoint_; }
    bool UsesWorkerThread() const;
    std::vector<CrossroadPoint>& CrossroadPoints() { return points_; }
    void PointsPositionChanged();

    // The route drawn last; empty when none.
    const RouteGraph::Route& CurrentRoute() const { return route_; }
    const RouteGraph* Graph() const { return graph_.get(); }
    // Uses `graph` in place of the scene's road file (tests, scenes with roads of their own).
    void UseGraph(std::shared_ptr<const RouteGraph> graph);

private:
    RouteMapView* View() const;
    bool LoadGraph();
    void Plan(engine::SceneObject& player);
    RouteGraph::Closed ClosedRoads() const;
    void Draw(RouteMapView& view);
    void HideLine();

    std::shared_ptr<const RouteGraph> graph_;
    std::unique_ptr<RoutePlanner> planner_;
    bool graphFailed_ = false;
    uint64_t nextQuestion_ = 1;
    float untilPlan_ = 0;
    RouteGraph::Route route_;
    bool redraw_ = false;
    engine::UiVec2 targetUIPoint_;
    std::vector<CrossroadPoint> points_;
    std::vector<engine::Ref<engine::SceneObject>> stretches_, joints_;
};

} // namespace platform
