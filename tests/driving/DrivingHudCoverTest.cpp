// A panel that takes the screen puts the driving HUD away while it shows, and gives back exactly
// what was up, including a HUD the start sequence brought up under it.
#include "driving/DrivingHudCover.h"
#include "engine/core/SceneObject.h"
#include "tests/GameWorld.h"

namespace {

using engine::SceneObject;

class HudCover : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load("BigScene");
        hud = world.CreateObject("UiCanvas");
        roomList = world.CreateObject("OnlineHud");
        roomList->SetActive(false);
        panel = world.CreateObject("FailPanel");
        panel->SetActive(false);
        auto* cover = panel->AddComponent<DrivingHudCover>();
        cover->covered = {hud, roomList};
    }
    SceneObject *hud = nullptr, *roomList = nullptr, *panel = nullptr;
};

TEST_F(HudCover, ThePanelHidesWhatWasUpAndGivesBackOnlyThat) {
    panel->SetActive(true);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(roomList->activeSelf());
    panel->SetActive(false);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(roomList->activeSelf()) << "the room list was not up before the panel";
}

TEST_F(HudCover, AHudBroughtUpUnderThePanelWaitsForThePanelToGo) {
    hud->SetActive(false);
    panel->SetActive(true);
    hud->SetActive(true); // the start lights go green under the panel
    Frames();
    EXPECT_FALSE(hud->activeSelf()) << "put away before the frame is drawn";
    panel->SetActive(false);
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(HudCover, TwoPanelsGiveTheHudBackWhenTheLastOneGoes) {
    SceneObject* endScreen = world.CreateObject("EndScreen");
    endScreen->SetActive(false);
    endScreen->AddComponent<DrivingHudCover>()->covered = {hud};
    panel->SetActive(true);
    endScreen->SetActive(true);
    panel->SetActive(false);
    Frames();
    EXPECT_FALSE(hud->activeSelf()) << "the end screen still shows";
    endScreen->SetActive(false);
    EXPECT_TRUE(hud->activeSelf());
}

} // namespace
