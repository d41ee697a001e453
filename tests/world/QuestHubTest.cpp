// Free ride's quest zones, the quest screen, gifts and the objects only free ride shows.
#include <set>

#include "core/DilSistemim1.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tests/career/CareerTestKit.h"
#include "tests/driving/DrivingTestKit.h"
#include "world/DraqQuestEnter.h"
#include "world/GiftReward.h"
#include "world/HideOnMission.h"
#include "world/LocalCarTest.h"
#include "world/QuestEnter.h"
#include "world/QuestEnterDirectPopup.h"
#include "world/QuestLevel.h"
#include "world/QuestScreen.h"

namespace {

using engine::SceneObject;

// The career level a quest plays, from the two keys of its career.
TEST(QuestLevelChoice, PlaysTheLevelAfterTheLastFinishedUnlessAtTheCareersEnd) {
    struct Case {
        int type;
        int finished, level; // -1: the key is missing
        int wantLevel;
        int wantGameplayType;
    } cases[] = {
        {0, -1, 19, 19, 2}, // the mega ramp's last levels replay as they are, type untouched
        {0, 10, 25, 25, 2},
        {1, -1, 9, 9, 2},   // so do the parking career's from level 9
        {1, -1, -1, 0, 1},  // a career never played starts at its first level
        {0, 4, 2, 5, 0},    // the level after the last finished one
        {0, 4, 4, 4, 0},    // already there
        {1, 3, -1, 4, 1},   // finished levels but no selection yet
        {0, 17, 18, 18, 0}, // one below the limit still moves: 17 + 1
        {1, 7, 8, 8, 1},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::PrefsStore& prefs = world.Prefs();
        prefs.SetInt("GameplayType", 2);
        const std::string finished = "FinishedLvl" + std::to_string(c.type);
        const std::string level = "current_selected_level" + std::to_string(c.type);
        if (c.finished >= 0) prefs.SetInt(finished, c.finished);
        if (c.level >= 0) prefs.SetInt(level, c.level);
        QuestLevel::Choose(prefs, c.type);
        const std::string which = "type " + std::to_string(c.type) + " finished " + std::to_string(c.finished) +
                                  " level " + std::to_string(c.level);
        EXPECT_EQ(prefs.GetInt(level), c.wantLevel) << which;
        EXPECT_EQ(prefs.GetInt("GameplayType"), c.wantGameplayType) << which;
        EXPECT_EQ(prefs.HasKey(finished), c.finished >= 0) << which;
    }
}

// A quest screen panel with its parts, the zones that open it, and cars to drive in.
class QuestZones : public CareerWorld {
protected:
    void SetUp() override {
        CareerWorld::SetUp();
        prefs().SetInt("GameplayType", 2);
        panel = Object("QuestScreen");
        screen = panel->AddComponent<QuestScreen>();
        screen->GameTypeTxt = world.CreateObject("Title", panel)->AddComponent<engine::Text>();
        screen->RewardObj = world.CreateObject("Reward", panel);
        screen->PlayQuestBtn = world.CreateObject("PlayQuest", panel);
        screen->PlayDragBtn = world.CreateObject("PlayDrag", panel);
        spawn = world.CreateObject("SpawnPoint");
    }
    template <class Zone>
    Zone* MakeZone(SceneObject* ui) {
        SceneObject* object = Object("Zone");
        auto* zone = object->AddComponent<Zone>();
        zone->QuestScreenUi = ui;
        object->SetActive(true);
        Frames();
        return zone;
    }
    bool Shows(const engine::Ref<SceneObject>& part) { return part->activeSelf(); }

    SceneObject* panel = nullptr;
    QuestScreen* screen = nullptr;
    SceneObject* spawn = nullptr;
};

TEST_F(QuestZones, OnlyThisPlayersCarPassesTheLocalCarTest) {
    struct Case {
        bool online, mine;
        const char* tag;
        bool passes;
    } cases[] = {
        {false, false, "Araba", true}, // single play: the sync is off
        {true, true, "Araba", true},   // online, this device's car
        {true, false, "Araba", false}, // online, another player's car
        {false, false, "Player", false},
    };
    for (const Case& c : cases) {
        Car car = MakeCar(spawn, c.online, c.mine, c.tag);
        EXPECT_EQ(LocalCarTest::Passes(*car.body), c.passes) << "online " << c.online << " mine " << c.mine << " " << c.tag;
        if (c.tag == std::string("Araba")) {
            EXPECT_EQ(LocalCarTest::IsLocalCarRoot(car.root), c.passes);
        }
    }
    EXPECT_FALSE(LocalCarTest::IsLocalCarRoot(nullptr));
}

TEST_F(QuestZones, ACareerQuestZoneOpensTheScreenForItsCareerAndClosesAsTheCarLeaves) {
    for (bool parking : {false, true}) {
        screen->PlayDragBtn->SetActive(true);
        screen->RewardObj->SetActive(false);
        auto* zone = MakeZone<QuestEnter>(panel);
        zone->isParkingQuest = parking;
        Car car = MakeCar(spawn);
        zone->OnZoneEnter(*car.body);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(Shows(screen->RewardObj));
        EXPECT_TRUE(Shows(screen->PlayQuestBtn));
        EXPECT_FALSE(Shows(screen->PlayDragBtn));
        EXPECT_EQ(screen->GameTypeTxt->text, "Police Mega Ramp");
        EXPECT_EQ(screen->GameplayType, parking ? 1 : 0);
        zone->OnZoneExit(*car.body);
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(QuestZones, TheDragZoneShowsOnlyTheDragButtonWithItsTitleInThePlayersLanguage) {
    // The title label carries the words of both titles it can show.
    for (auto [english, turkish] : {std::pair{"Police Mega Ramp", "Polis Mega Rampa"}, std::pair{"Drag Race", "Drag Yarışı"}}) {
        auto* words = screen->GameTypeTxt->Owner()->AddComponent<DilSistemim>();
        words->MetinIngilizce = english;
        words->MetinTurkce = turkish;
    }
    auto* zone = MakeZone<DraqQuestEnter>(panel);
    Car car = MakeCar(spawn);
    zone->OnZoneEnter(*car.body);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(Shows(screen->RewardObj));
    EXPECT_FALSE(Shows(screen->PlayQuestBtn));
    EXPECT_TRUE(Shows(screen->PlayDragBtn));
    EXPECT_EQ(screen->GameTypeTxt->text, "Drag Race") << "before a language is chosen";
    prefs().SetInt("DilAyari", 1);
    zone->OnZoneEnter(*car.body);
    EXPECT_EQ(screen->GameTypeTxt->text, "Drag Yarışı");
    zone->OnZoneExit(*car.body);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(QuestZones, AnotherPlayersCarOpensAndClosesNothing) {
    SceneObject* popup = Object("Popup");
    auto* quest = MakeZone<QuestEnter>(panel);
    auto* drag = MakeZone<DraqQuestEnter>(panel);
    auto* direct = MakeZone<QuestEnterDirectPopup>(popup);
    Car remote = MakeCar(spawn, true, false);
    Car mine = MakeCar(spawn, true, true);
    for (engine::Behaviour* zone : std::initializer_list<engine::Behaviour*>{quest, drag, direct}) {
        zone->OnZoneEnter(*remote.body);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(popup->activeSelf());
        zone->OnZoneEnter(*mine.body);
        zone->OnZoneExit(*remote.body);
        EXPECT_TRUE(panel->activeSelf() || popup->activeSelf()) << "the remote car leaving closes nothing";
        zone->OnZoneExit(*mine.body);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(popup->activeSelf());
    }
    EXPECT_EQ(screen->GameTypeTxt->text, "Drag Race");
}

TEST_F(QuestZones, QuestZonesAndFreeRideObjectsGoInTheCareers) {
    for (int type : {0, 1, 2}) {
        prefs().SetInt("GameplayType", type);
        SceneObject* zone = Object("QuestZone");
        zone->AddComponent<QuestEnter>();
        SceneObject* hidden = Object("Gift");
        hidden->AddComponent<HideOnMission>();
        zone->SetActive(true);
        hidden->SetActive(true);
        Frames(2);
        const bool career = type != 2;
        EXPECT_EQ(world.FindByName("QuestZone", true) == nullptr, career) << "type " << type;
        EXPECT_EQ(hidden->activeSelf(), !career) << "type " << type;
        if (!career) world.Destroy(zone);
        world.Destroy(hidden);
        Frames();
    }
}

// A gift box: the zone with its box model, and the panel it shows.
class GiftBox : public QuestZones {
protected:
    GiftReward* MakeGift() {
        SceneObject* object = Object("Gift");
        gift = object->AddComponent<GiftReward>();
        gift->GiftUi = giftPanel = Object("GiftPanel");
        gift->MysteryBox = box = world.CreateObject("Box", object);
        object->SetActive(true);
        Frames();
        return gift;
    }
    GiftReward* gift = nullptr;
    SceneObject* giftPanel = nullptr;
    engine::Ref<SceneObject> box;
};

TEST_F(GiftBox, PaysTwoHundredOnceAtTheBalanceOfTheMomentAndTakesTheBoxAway) {
    prefs().SetInt("DahiliPara", 100);
    MakeGift();
    // Paid elsewhere after the gift came up: the gift adds to the balance as it is now.
    prefs().SetInt("DahiliPara", 1100);
    Car car = MakeCar(spawn);
    gift->OnZoneEnter(*car.body);
    EXPECT_EQ(Coins(), 1300);
    EXPECT_TRUE(giftPanel->activeSelf());
    Frames();
    EXPECT_FALSE(box) << "the box is gone";
    // Its zone is still there: driving out and back through it pays nothing more.
    giftPanel->SetActive(false);
    gift->OnZoneExit(*car.body);
    gift->OnZoneEnter(*car.body);
    EXPECT_EQ(Coins(), 1300);
    EXPECT_FALSE(giftPanel->activeSelf());
}

TEST_F(GiftBox, AnotherPlayersCarTakesNoGift) {
    prefs().SetInt("DahiliPara", 100);
    MakeGift();
    Car remote = MakeCar(spawn, true, false);
    gift->OnZoneEnter(*remote.body);
    Frames();
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(box);
    EXPECT_FALSE(giftPanel->activeSelf());
    // The gift is still there for this player.
    gift->OnZoneEnter(*MakeCar(spawn).body);
    EXPECT_EQ(Coins(), 300);
}

// The drag start, with the real car on the scene's vehicle manager.
class DragStart : public DrivingWorld {};

TEST_F(DragStart, TheCarDropsOntoTheStartAtOneOfThreePlacesSideBySide) {
    SceneObject* car = PlayerCar();
    SceneObject* start = world.CreateObject("DragStartPoint");
    start->SetWorldPosition({100, 2, -50});
    start->SetWorldRotation(engine::Quat::Euler(0, 90, 0));
    auto* screen = world.CreateObject("QuestScreen")->AddComponent<QuestScreen>();
    screen->DragStartPoint = start;
    Frame();
    auto* body = car->GetComponent<engine::Rigidbody>();
    std::set<float> offsets;
    for (int i = 0; i < 90; ++i) {
        body->SetVelocity({30, 0, 0});
        screen->GoToDrag();
        const engine::Vec3 at = car->WorldPosition() - start->WorldPosition();
        EXPECT_FLOAT_EQ(at.y, 10);
        EXPECT_FLOAT_EQ(at.z, 0);
        offsets.insert(at.x);
        EXPECT_FLOAT_EQ(body->Velocity().Length(), 0);
        EXPECT_NEAR(car->WorldRotation().ToEuler().y, 90, 0.01);
    }
    EXPECT_EQ(offsets, (std::set<float>{-5, 0, 5}));

    // Another player's copy of the car is left where it is.
    auto* sync = car->GetComponent<platform::NetworkCarSync>();
    ASSERT_NE(sync, nullptr);
    sync->SetEnabled(true);
    sync->isMine = false;
    car->SetWorldPosition({0, 1, 0});
    screen->GoToDrag();
    EXPECT_FLOAT_EQ(car->WorldPosition().x, 0);
}

} // namespace
