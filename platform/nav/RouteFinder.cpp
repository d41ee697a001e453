/*
 * Keeps a road route from the player to the target and draws it on the map picture. OnFrame drives
 * it all: it checks for arrival, plans again when the timer runs out, collects a worker's answer
 * and redraws if redraw_ is set. Planning runs either in place or through the planner, and both
 * ways end in route_. Drawing reuses pooled UI objects and the crossroads' kept map places, which
 * share their indices with the graph's nodes.
 */
#include "platform/nav/RouteFinder.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/nav/Obstacle.h"
#include "platform/nav/RouteMapView.h"
#include "platform/nav/RoutePlanner.h"
#include "platform/nav/Storage.h"
#include "platform/nav/UiCopy.h"
#include "platform/traffic/RoadGraphs.h"

namespace platform {
namespace {


// Map pixels (y along world z, up the picture) to the UI's plane under the picture's bottom
// left corner (y down).
engine::UiVec2 OnPicture(engine::UiVec2 map) { return {map.x, -map.y}; }

} // namespace

// Defined here, where RoutePlanner is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
RouteFinder::RouteFinder() = default;
RouteFinder::~RouteFinder() = default;

RouteMapView* RouteFinder::View() const {
    for (const auto& component : Owner()->Components())
        if (auto* view = dynamic_cast<RouteMapView*>(component.get())) return view;
    return nullptr;
}

bool RouteFinder::UsesWorkerThread() const {
    RouteMapView* view = View();
    Storage* storage = view ? view->MapStorage() : nullptr;
    return storage && storage->useThreadingForOptimization;
}

void RouteFinder::UseGraph(std::shared_ptr<const RouteGraph> graph) {
    // The planner was built on the old graph, so it goes first; the next threaded plan makes a new
    // one.
    planner_.reset();
    graph_ = std::move(graph);
    points_.clear();
    // One point per node in the same order, so a node index from a route also indexes points_.
    for (const RouteGraph::Node& node : graph_->Nodes()) points_.push_back({node.position, {}, true});
}

bool RouteFinder::LoadGraph() {
    if (graph_) return true;
    // A failed file is remembered and not tried again every frame. An empty name isn't, so the
    // file may still be named later.
    if (graphFailed_ || roadsFile.empty()) return false;
    auto lanes = RoadGraphs::Instance().Get(roadsFile);
    if (!lanes) {
        graphFailed_ = true; // the road graphs have said why
        return false;
    }
    UseGraph(std::make_shared<RouteGraph>(lanes->Network()));
    return true;
}

void RouteFinder::SetTarget(engine::SceneObject* object) {
    target = object;
    untilPlan_ = 0; // a new target is planned for at once
}

void RouteFinder::ClearTarget() {
    target.Reset();
    route_ = {};
    // Hidden at once, as OnFrame finds the route already empty and would not ask for a redraw on
    // that account.
    HideLine();
}

void RouteFinder::PointsPositionChanged() {
    // Only marks the places; Draw works out anew just those the route passes.
    for (CrossroadPoint& point : points_) point.PositionChanged();
    redraw_ = true;
}

RouteGraph::Closed RouteFinder::ClosedRoads() const {
    RouteGraph::Closed closed;
    for (Obstacle* obstacle : engine::World::Current().ActiveComponents<Obstacle>()) {
        const RouteGraph::Place place = graph_->Nearest(obstacle->Owner()->WorldPosition());
        // Each obstacle closes at most the one road nearest to it: with a radius of 6, one
        // standing 4 m from the line closes the road and one 8 m away doesn't. The edge is
        // negative when the graph has no roads. Closing goes by road id, so both directions shut
        // together.
        if (place.edge >= 0 && place.distance <= obstacle->radius)
            closed.push_back(graph_->Edges()[size_t(place.edge)].road);
    }
    return closed;
}

// Needs a target and a graph, which OnFrame makes sure of. On the worker path route_ stays as it
// was until OnFrame takes the answer, so the old line remains visible meanwhile.
void RouteFinder::Plan(engine::SceneObject& player) {
    RoutePlanner::Question question{nextQuestion_++, player.WorldPosition(), target->WorldPosition(), ClosedRoads()};
    if (UsesWorkerThread()) {
        if (!planner_) planner_ = std::make_unique<RoutePlanner>(graph_);
        planner_->Ask(std::move(question));
        return;
    }
    route_ = graph_->Find(question.start, question.goal, question.closed);
    redraw_ = true;
}

void RouteFinder::OnFrame() {
    RouteMapView* view = View();
    if (!view || !view->MapStorage() || !LoadGraph()) return;
    engine::World& world = engine::World::Current();
    engine::SceneObject* player = view->RoutePlayer();

    if (HasTarget()) {
        targetUIPoint_ = view->WorldToMapPixels(target->WorldPosition());
        // Measured on the ground, so a target on a bridge above the player counts as reached.
        if (player && engine::FlatDistance(player->WorldPosition(), target->WorldPosition()) <= reachedDistance) {
            engine::Log::Info("Route target reached: " + target->Name());
            ClearTarget();
        }
    }
    // Asked again because arriving just above may have cleared the target.
    if (HasTarget() && player) {
        untilPlan_ -= world.time().deltaTime;
        if (untilPlan_ <= 0) {
            // Restarts from the full interval; any overshoot below zero is dropped, so a long
            // frame causes one plan, not several.
            untilPlan_ = view->MapStorage()->rebuildLineEverySeconds;
            Plan(*player);
        }
    }
    if (planner_) {
        // Taken even without a target, so that a late answer is removed instead of waiting for the
        // next target.
        if (std::optional<RoutePlanner::Answer> answer = planner_->Take()) {
            // An answer for a target since cleared is old news.
            if (HasTarget()) {
                route_ = std::move(answer->route);
                redraw_ = true;
            }
        }
    }
    // Catches a target that was destroyed or switched off without ClearTarget being called.
    if (!HasTarget() && !route_.points.empty()) {
        route_ = {};
        redraw_ = true;
    }
    if (redraw_) {
        redraw_ = false;
        // Zero both without a target and when no way was found, which also hides the line.
        routeMetres = HasTarget() && route_.found ? route_.length : 0;
        if (HasTarget() && route_.found) Draw(*view);
        else HideLine();
    }
}

void RouteFinder::OnDestroyed() { planner_.reset(); }

// The parts are switched off, not destroyed, so Draw can use them again. A part may have been
// destroyed with its parent, hence the check.
void RouteFinder::HideLine() {
    for (auto& part : stretches_)
        if (part) part->SetActive(false);
    for (auto& part : joints_)
        if (part) part->SetActive(false);
}

void RouteFinder::Draw(RouteMapView& view) {
    engine::SceneObject* picture = view.MapPicture();
    Storage* storage = view.MapStorage();
    if (!picture || !storage) return;
    // A layer of its own under the icons, where the picture has one.
    engine::SceneObject* layer = picture->FindChild("RouteLine");
    if (!layer) layer = picture;

    // The route's crossroads come from the points' kept places; bends and ends are placed new.
    std::vector<engine::UiVec2> line;
    line.reserve(route_.points.size());
    size_t nextNode = 0;
    for (const engine::Vec3& p : route_.points) {
        engine::UiVec2 at;
        bool fromPoint = false;
        // route_.nodes lists the crossroads in the order the points pass them, so one cursor is
        // enough. The 0.01 m tolerance equals the one within which the graph merges neighbouring
        // points, so a crossroad merged into a near copy still matches.
        if (nextNode < route_.nodes.size()) {
            CrossroadPoint& point = points_[size_t(route_.nodes[nextNode])];
            if (engine::FlatDistance(point.world, p) < 0.01f) {
                if (point.stale) {
                    point.onMap = view.WorldToMapPixels(point.world);
                    point.stale = false;
                }
                at = point.onMap;
                fromPoint = true;
                ++nextNode;
            }
        }
        line.push_back(OnPicture(fromPoint ? at : view.WorldToMapPixels(p)));
    }

    const float scaling = view.WorksAsNavigator() ? storage->navigatorIconsScaling : storage->mapIconsScaling;
    const float width = float(storage->lineWidthInPx) * scaling;
    // Gives the pool's part number i, copying the template when the slot is new or its object has
    // been destroyed. The colour is set on every use, so a changed storage colour shows at the
    // next redraw.
    auto part = [&](std::vector<engine::Ref<engine::SceneObject>>& pool, size_t i, engine::SceneObject* model,
                    const char* name) -> engine::SceneObject* {
        if (i >= pool.size() || !pool[i]) {
            engine::Image* image = CopyUiObject(model, *layer, name);
            if (i >= pool.size()) pool.resize(i + 1);
            pool[i] = image->Owner();
        }
        engine::SceneObject* object = pool[i].Get();
        object->SetActive(true);
        object->GetComponent<engine::Image>()->color = storage->linesColor;
        return object;
    };
    size_t stretches = 0, joints = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const engine::UiVec2 a = line[i], b = line[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::hypot(dx, dy);
        // Too short to see, and its direction would be unreliable. The next stretch starts from
        // its own point, leaving a gap under half a pixel.
        if (length < 0.5f) continue;
        auto* rect = part(stretches_, stretches++, storage->lineTemplate.Get(), kStretchName)
                         ->GetComponent<engine::RectTransform>();
        // The pivot sits at the middle of the left edge, so the bar starts at a and turns about
        // it. From (0, 0) to (30, -40) it is 50 long, turned by about 53 degrees.
        rect->pivot = {0, 0.5f};
        rect->anchoredPosition = a;
        rect->sizeDelta = {length, width};
        // The UI turns counter-clockwise on the screen, its y running down.
        rect->rotation = std::atan2(-dy, dx) * 180.0f / 3.14159265f;
        // A circle as wide as the line fills the notch where two stretches meet. The route's first
        // point gets none: four points spaced well apart give three stretches and two joints.
        if (i > 0) {
            auto* joint = part(joints_, joints++, storage->connectorCircleTemplate.Get(), kJointName)
                              ->GetComponent<engine::RectTransform>();
            joint->pivot = {0.5f, 0.5f};
            joint->anchoredPosition = a;
            joint->sizeDelta = {width, width};
            joint->rotation = 0;
        }
    }
    // Parts left from a longer line are hidden: after nine stretches, a line of six switches off
    // numbers 6 to 8.
    for (size_t i = stretches; i < stretches_.size(); ++i)
        if (stretches_[i]) stretches_[i]->SetActive(false);
    for (size_t i = joints; i < joints_.size(); ++i)
        if (joints_[i]) joints_[i]->SetActive(false);
}

REFLECT_TYPE(RouteFinder) {
    FIELD(roadsFile);
    FIELD(target);
    FIELD(reachedDistance);
    FIELD(routeMetres);
    METHOD(SetTarget);
    METHOD(ClearTarget);
}

REFLECT_TYPE(Storage) {
    FIELD(mapIconsScaling);
    FIELD(navigatorIconsScaling);
    FIELD(linesColor);
    FIELD(lineWidthInPx);
    FIELD(busIconAngleOffset);
    FIELD(allowDragMapByMouse);
    FIELD(mapZoomSpeed);
    FIELD(playerIcon);
    FIELD(targetIcon);
    FIELD(navigatorZoom);
    FIELD(rebuildLineEverySeconds);
    FIELD(useThreadingForOptimization);
    FIELD(showMapKey);
    FIELD(showNavigatorKey);
    FIELD(iconTemplate);
    FIELD(lineTemplate);
    FIELD(connectorCircleTemplate);
}

REFLECT_TYPE(Obstacle) { FIELD(radius); }

} // namespace platform
