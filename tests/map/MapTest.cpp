#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "map/BuyukHaritaAcKapat.h"
#include "map/MapGeometry.h"
#include "map/ObjectToDrawOnMap.h"
#include "map/RoutePlayerMarker.h"
#include "tests/map/MapTestKit.h"

namespace {

using engine::UiVec2;
using engine::Vec3;

struct WorldToMapCase {
    const char* name;
    UiVec2 baseOffset, realMapScale, imageSize;
    Vec3 world;
    UiVec2 expected;
};
void PrintTo(const WorldToMapCase& c, std::ostream* os) { *os << c.name; }

const WorldToMapCase kWorldToMap[] = {
    {"CentreOnTheGround", {-500, -500}, {1000, 1000}, {1024, 1024}, {0, 0, 0}, {512, 512}},
    {"CentreHighUp", {-500, -500}, {1000, 1000}, {1024, 1024}, {0, 350, 0}, {512, 512}},
    {"CentreBelowGround", {-500, -500}, {1000, 1000}, {1024, 1024}, {0, -80, 0}, {512, 512}},
    {"OriginCorner", {-500, -500}, {1000, 1000}, {1024, 1024}, {-500, 0, -500}, {0, 0}},
    {"FarCorner", {-500, -500}, {1000, 1000}, {1024, 1024}, {500, 0, 500}, {1024, 1024}},
    // Outside the picture the sum runs on: the icon stands off its edge.
    {"PastTheEdges", {-500, -500}, {1000, 1000}, {1024, 1024}, {600, 0, -600}, {1126.4f, -102.4f}},
    // x and z scale each by their own axis.
    {"WideArea", {100, -300}, {2000, 500}, {1024, 256}, {1100, 0, -50}, {512, 128}},
};

class WorldToMap : public ::testing::TestWithParam<WorldToMapCase> {};

TEST_P(WorldToMap, MeasuresFromThePicturesOriginCorner) {
    const WorldToMapCase& c = GetParam();
    const UiVec2 p = mapmath::WorldToMap(c.world, c.baseOffset, c.realMapScale, c.imageSize);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldToMap, ::testing::ValuesIn(kWorldToMap),
                         [](const auto& info) { return std::string(info.param.name); });

class MapPanelTest : public ::testing::Test {
protected:
    engine::World world;
    engine::UiSystem& ui = engine::UiSystem::Instance();
    maptest::MapPanel m = maptest::BuildMapPanel(world);
    engine::SceneObject* player = nullptr;

    void SetUp() override {
        player = world.CreateObject("PlayerCar");
        player->AddComponent<RoutePlayerMarker>();
    }
    void Frame() { world.RunFrame(1.0f / 60.0f); }
    void Key(const char* key) {
        world.input().QueueKey(key, true);
        Frame();
        world.input().QueueKey(key, false);
        Frame();
    }
    void Scroll(float notches) {
        world.input().QueueScroll(notches);
        Frame();
    }
    UiVec2 Centre(engine::SceneObject* o) {
        auto r = ui.ScreenRectOf(*o);
        EXPECT_TRUE(r) << o->Name() << " is not laid out";
        return r ? r->Center() : UiVec2{-1, -1};
    }
    float Zoom() { return m.map->mapContainerTransform->Owner()->LocalScale().x; }
};

TEST_F(MapPanelTest, WorldToMinimapSetsThePictureUpFirst) {
    // Before its first frame the map knows no picture size; the first question sets it up.
    EXPECT_EQ(m.map->mapImageSize, (UiVec2{0, 0}));
    const UiVec2 p = m.map->WorldToMinimapPosition({0, 40, 0});
    EXPECT_EQ(m.map->mapImageSize, (UiVec2{1024, 1024}));
    EXPECT_NEAR(p.x, 512, 1e-3);
    EXPECT_NEAR(p.y, 512, 1e-3);
}

TEST_F(MapPanelTest, NavigatorKeepsThePlayerInTheMiddleHeadingUp) {
    player->SetWorldPosition({100, 0, 200});
    player->SetWorldRotation(engine::Quat::Euler(0, 90, 0)); // facing +x, east
    // A checkpoint 60 m ahead of the car and one 60 m north of it, on its left.
    engine::SceneObject* ahead = m.map->AddObjectToMap(nullptr, {160, 0, 200}, "Ahead");
    engine::SceneObject* left = m.map->AddObjectToMap(nullptr, {100, 0, 260}, "Left");
    Frame();
    Frame();
    ASSERT_TRUE(m.map->workAsNavigator);
    ASSERT_TRUE(m.panel->activeSelf()) << "the navigator is up from the start";
    EXPECT_FLOAT_EQ(Zoom(), 1.5f);

    const UiVec2 middle = Centre(m.map->maskTransform->Owner());
    const UiVec2 me = Centre(m.map->playerIconOnMap->Owner());
    EXPECT_NEAR(me.x, middle.x, 0.5f);
    EXPECT_NEAR(me.y, middle.y, 0.5f);
    // 60 m is 61.44 picture pixels, 92.16 on the screen at zoom 1.5: straight up, and left.
    const UiVec2 a = Centre(ahead), l = Centre(left);
    EXPECT_NEAR(a.x, middle.x, 0.5f);
    EXPECT_NEAR(a.y, middle.y - 92.16f, 0.5f);
    EXPECT_NEAR(l.x, middle.x - 92.16f, 0.5f);
    EXPECT_NEAR(l.y, middle.y, 0.5f);
    // The picture turns about the player's point: its pivot is that point.
    const UiVec2 car = m.map->carUIPosition;
    EXPECT_NEAR(m.map->mapTransform->pivot.x, car.x / 1024, 1e-5);
    EXPECT_NEAR(m.map->mapTransform->pivot.y, 1 - car.y / 1024, 1e-5);
    EXPECT_NEAR(m.map->mapTransform->rotation, 90, 1e-3);
    // The player's arrow, drawn pointing up, shows up the screen: its turn undoes the map's.
    EXPECT_NEAR(m.map->playerIconOnMap->rotation + m.map->mapTransform->rotation, 0, 1e-3);
    EXPECT_NEAR(m.map->carUIRealPosition().x, middle.x, 0.5f);
    // The other marks stand upright on the screen.
    EXPECT_NEAR(ahead->GetComponent<engine::RectTransform>()->rotation + m.map->mapTransform->rotation, 0, 1e-3);

    // As a minimap the picture is north-up: what lies east is to the right of the player.
    Key("m"); // hides the navigator
    EXPECT_FALSE(m.panel->activeSelf());
    Key("m");
    ASSERT_TRUE(m.panel->activeSelf());
    EXPECT_FALSE(m.map->workAsNavigator);
    EXPECT_FLOAT_EQ(m.map->mapTransform->rotation, 0);
    const UiVec2 me2 = Centre(m.map->playerIconOnMap->Owner()), a2 = Centre(ahead);
    EXPECT_NEAR(a2.x - me2.x, 61.44f, 0.5f);
    EXPECT_NEAR(a2.y, me2.y, 0.5f);
}

TEST_F(MapPanelTest, ZoomStaysBetweenOneAndThreeAndComesBackToTheMinimap) {
    Frame();
    Key("m");
    Key("m"); // minimap, at the last minimap zoom: 1 to begin with
    EXPECT_FLOAT_EQ(Zoom(), 1);
    Scroll(5);
    EXPECT_FLOAT_EQ(m.map->zoomValue, 3);
    Scroll(-0.5f);
    EXPECT_NEAR(m.map->zoomValue, 2.5f, 1e-4);
    Scroll(-40);
    EXPECT_FLOAT_EQ(m.map->zoomValue, 1);
    Scroll(1);
    EXPECT_NEAR(Zoom(), 2, 1e-4);

    Key("n"); // hides the minimap...
    Key("n"); // ...and shows the navigator, always at its own zoom
    EXPECT_TRUE(m.map->workAsNavigator);
    EXPECT_FLOAT_EQ(Zoom(), 1.5f);
    Scroll(3); // the wheel does nothing to the navigator
    EXPECT_FLOAT_EQ(Zoom(), 1.5f);
    Key("m");
    Key("m");
    EXPECT_NEAR(Zoom(), 2, 1e-4) << "the minimap's last zoom";
}

TEST_F(MapPanelTest, PinchZoomsTheMinimap) {
    Frame();
    Key("m");
    Key("m");
    engine::Input& input = world.input();
    // Two fingers on the map (its panel spans 100 to 300 on both axes).
    input.QueueTouch(0, true, 120, 200);
    input.QueueTouch(1, true, 180, 200);
    Frame();
    input.QueueTouchMove(1, 240, 200); // the fingers 60 px farther apart: one notch
    Frame();
    EXPECT_NEAR(m.map->zoomValue, 2, 1e-3);
    input.QueueTouch(0, false, 120, 200);
    input.QueueTouch(1, false, 240, 200);
    Frame();

    // Thumbs on the controls, off the map, moving apart: no zoom.
    input.QueueTouch(0, true, 50, 600);
    input.QueueTouch(1, true, 900, 600);
    Frame();
    input.QueueTouchMove(1, 1100, 600);
    Frame();
    EXPECT_NEAR(m.map->zoomValue, 2, 1e-3);
}

TEST_F(MapPanelTest, DragStaysWithinHalfThePictureAtTheZoom) {
    Frame();
    Key("m");
    Key("m");
    Scroll(1); // zoom 2
    m.map->MapPositionChange({5000, -300});
    EXPECT_EQ(m.map->mapContainerTransform->anchoredPosition, (UiVec2{1024, -300}));
    m.map->MapPositionChange({-9000, -9000});
    EXPECT_EQ(m.map->mapContainerTransform->anchoredPosition, (UiVec2{-1024, -1024}));
    // Zooming out pulls it back within the new bounds.
    Scroll(-1);
    EXPECT_EQ(m.map->mapContainerTransform->anchoredPosition, (UiVec2{-512, -512}));

    // A drag moves the minimap, never the navigator.
    m.map->OnDragged({{}, {10, 20, 0}, 0});
    EXPECT_EQ(m.map->mapContainerTransform->anchoredPosition, (UiVec2{-502, -492}));
    m.storage->allowDragMapByMouse = false;
    m.map->OnDragged({{}, {10, 20, 0}, 0});
    EXPECT_EQ(m.map->mapContainerTransform->anchoredPosition, (UiVec2{-502, -492}));
    m.storage->allowDragMapByMouse = true;
    Key("n");
    Key("n");
    const UiVec2 before = m.map->mapContainerTransform->anchoredPosition;
    m.map->OnDragged({{}, {10, 20, 0}, 0});
    EXPECT_EQ(m.map->mapContainerTransform->anchoredPosition, before);
}

TEST_F(MapPanelTest, TrackedIconsStayPairedWithTheirObjects) {
    Frame();
    const char* names[] = {"Thief", "Twin", "Twin", "Cop"};
    std::vector<engine::SceneObject*> cars;
    for (const char* name : names) {
        cars.push_back(world.CreateObject(name));
        m.map->AddObjectToMapAndTrack(nullptr, {}, name, cars.back());
    }
    std::vector<engine::SceneObject*> icons;
    for (auto& icon : m.map->TrackingIcons) icons.push_back(icon.Get());

    // Two of one name: the first live one goes, and its object with it from the pairs.
    m.map->RemoveObjectFromTrackingMap("Twin");
    m.map->RemoveObjectFromTrackingMap("Nobody");
    Frame();
    ASSERT_EQ(m.map->TrackingIcons.size(), 3u);
    ASSERT_EQ(m.map->TrackingIconsObject.size(), 3u);
    EXPECT_EQ(m.map->TrackingIconsObject[1].Get(), cars[2]);

    // A followed car destroyed without its icon taken off: the icon stays where it was.
    world.Destroy(cars[3]);
    Frame();
    const UiVec2 copLast = icons[3]->GetComponent<engine::RectTransform>()->anchoredPosition;
    for (size_t i = 0; i < 3; ++i) cars[i]->SetWorldPosition({float(i) * 100, 0, -float(i) * 50});
    Frame();
    for (size_t i : {size_t(0), size_t(2)}) {
        const UiVec2 want = mapmath::OnPicture(m.map->WorldToMinimapPosition(cars[i]->WorldPosition()));
        EXPECT_EQ(icons[i]->GetComponent<engine::RectTransform>()->anchoredPosition, want) << names[i];
    }
    EXPECT_EQ(icons[3]->GetComponent<engine::RectTransform>()->anchoredPosition, copLast);

    // An icon already gone is passed over.
    world.Destroy(icons[2]);
    Frame();
    m.map->RemoveObjectFromTrackingMap("Twin");
    EXPECT_EQ(m.map->TrackingIcons.size(), 3u);
}

TEST_F(MapPanelTest, ObjectsShowThemselvesFixedOrFollowed) {
    Frame();
    engine::SceneObject* gift = world.CreateObject("Gift");
    gift->SetWorldPosition({50, 0, 50});
    auto* giftIcon = gift->AddComponent<ObjectToDrawOnMap>();
    giftIcon->mapId = "Gift7";
    engine::SceneObject* thief = world.CreateObject("Thief");
    auto* thiefIcon = thief->AddComponent<ObjectToDrawOnMap>();
    thiefIcon->isAi = true;
    Frame();
    ASSERT_EQ(m.map->iconsAddedToMap.size(), 1u);
    EXPECT_EQ(m.map->iconsAddedToMap[0]->Name(), "Gift7");
    ASSERT_EQ(m.map->TrackingIcons.size(), 1u);
    EXPECT_EQ(m.map->TrackingIcons[0]->Name(), "Thief");
    giftIcon->ShowOnMap(); // shown once only
    EXPECT_EQ(m.map->iconsAddedToMap.size(), 1u);

    // Destroyed, a followed car takes its icon along; a fixed icon stays.
    world.Destroy(thief);
    world.Destroy(gift);
    Frame();
    EXPECT_TRUE(m.map->TrackingIcons.empty());
    ASSERT_EQ(m.map->iconsAddedToMap.size(), 1u);
    EXPECT_TRUE(m.map->iconsAddedToMap[0]);

    // Taken off by name, as the hiding checkpoint does.
    engine::SceneObject* cp = world.CreateObject("Checkpoint");
    auto* cpIcon = cp->AddComponent<ObjectToDrawOnMap>();
    cpIcon->mapId = "Checkpoint1";
    Frame();
    ASSERT_EQ(m.map->iconsAddedToMap.size(), 2u);
    cpIcon->HideFromMap();
    EXPECT_EQ(m.map->iconsAddedToMap.size(), 1u);
    EXPECT_FALSE(cpIcon->isShown);
}

TEST(MapAbsent, ObjectsOnNoMapDoNothing) {
    engine::World world;
    auto* icon = world.CreateObject("Gift")->AddComponent<ObjectToDrawOnMap>();
    world.RunFrame(1.0f / 60);
    EXPECT_FALSE(icon->isShown);
    icon->HideFromMap();
    icon->ShowEnemyOnMap();
    EXPECT_FALSE(icon->isShown);
}

TEST(FullMap, PausesTheGameAndComesBackToFullSpeed) {
    engine::World world;
    auto* opener = world.CreateObject("Hud")->AddComponent<BuyukHaritaAcKapat>();
    opener->BuyukHarita = world.CreateObject("FullMap");
    opener->BuyukHarita->SetActive(false);
    world.time().timeScale = 0.3f;
    engine::AudioListener::SetVolume(0.4f);

    opener->BuyukHaritayiAc();
    EXPECT_TRUE(opener->BuyukHarita->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.000001f) << "not stopped: the map's own UI goes on";
    EXPECT_EQ(engine::AudioListener::Volume(), 0);
    const double before = world.time().time;
    world.RunFrame(1.0f / 60);
    EXPECT_LT(world.time().time - before, 1e-6);

    opener->BuyukHaritayiKapat();
    EXPECT_FALSE(opener->BuyukHarita->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(engine::AudioListener::Volume(), 1);
}

} // namespace

namespace {

// An L of two-way roads: west (-400, 0) to the middle (0, 0), then north to (0, 400).
std::shared_ptr<platform::RouteGraph> LRoads() {
    auto graph = std::make_shared<platform::RouteGraph>();
    const int w = graph->AddNode({-400, 0, 0}), c = graph->AddNode({0, 0, 0}), n = graph->AddNode({0, 0, 400});
    graph->AddEdge(w, c, {}, 0);
    graph->AddEdge(c, w, {}, 0);
    graph->AddEdge(c, n, {}, 1);
    graph->AddEdge(n, c, {}, 1);
    return graph;
}

std::vector<engine::SceneObject*> Shown(engine::SceneObject* layer, const std::string& name) {
    std::vector<engine::SceneObject*> out;
    for (size_t i = 0; i < layer->ChildCount(); ++i)
        if (layer->Child(i)->activeSelf() && layer->Child(i)->Name() == name) out.push_back(layer->Child(i));
    return out;
}

class MapRoute : public MapPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MapRoute, IsDrawnToTheTargetFollowsTheCarAndEndsThere) {
    m.storage->useThreadingForOptimization = GetParam();
    m.storage->linesColor = {0, 1, 1, 1};
    m.finder->UseGraph(LRoads());
    player->SetWorldPosition({-300, 0, 6});
    engine::SceneObject* target = world.CreateObject("Garage");
    target->SetWorldPosition({8, 0, 300});
    m.finder->SetTarget(target);
    engine::SceneObject* layer = m.picture->FindChild("RouteLine");
    auto waitForLine = [&](size_t stretches) {
        // The worker answers when it answers; the next frame takes the answer.
        for (int i = 0; i < 2000 && Shown(layer, "RouteStretch").size() != stretches; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return Shown(layer, "RouteStretch");
    };

    // From the car onto the road, east to the corner, north to the target's side.
    auto stretches = waitForLine(4);
    ASSERT_EQ(stretches.size(), 4u);
    EXPECT_EQ(Shown(layer, "RouteTurn").size(), 3u);
    EXPECT_EQ(m.finder->UsesWorkerThread(), GetParam());
    auto* first = stretches[0]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(stretches[0]->GetComponent<engine::Image>()->color, m.storage->linesColor);
    EXPECT_EQ(first->sizeDelta.y, 16);
    const UiVec2 car = mapmath::OnPicture(m.map->WorldToMinimapPosition(player->WorldPosition()));
    EXPECT_NEAR(first->anchoredPosition.x, car.x, 1e-3);
    EXPECT_NEAR(first->anchoredPosition.y, car.y, 1e-3);
    auto* corner = stretches[2]->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(corner->rotation, 90, 1e-3) << "north, up the picture";
    ASSERT_TRUE(m.map->targetIconOnMap->Owner()->activeSelf());
    const UiVec2 goal = mapmath::OnPicture(m.map->WorldToMinimapPosition(target->WorldPosition()));
    EXPECT_EQ(m.map->targetIconOnMap->anchoredPosition, goal);

    // Driven on to the corner's road, the line is planned again from there.
    player->SetWorldPosition({4, 0, 100});
    stretches = waitForLine(3);
    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_NEAR(stretches[0]->GetComponent<engine::RectTransform>()->anchoredPosition.y,
                mapmath::OnPicture(m.map->WorldToMinimapPosition({4, 0, 100})).y, 1e-3);

    // There: the route ends.
    player->SetWorldPosition({5, 0, 292});
    Frame();
    EXPECT_FALSE(m.finder->HasTarget());
    Frame();
    EXPECT_TRUE(Shown(layer, "RouteStretch").empty());
    EXPECT_FALSE(m.map->targetIconOnMap->Owner()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Threads, MapRoute, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnAWorker" : "OnTheMainThread"; });

} // namespace
