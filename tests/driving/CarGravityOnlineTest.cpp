// Online, a car's name tags show its owner's name, through a real room server on the loopback.
#include "driving/CarGravity.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/ui/TextMesh.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RpcCatalog.h"
#include "tests/platform/net/GameRoomFixture.h"

namespace {

// Opens a room, spawns a car in it and runs frames until the car's hub has had its first one, by
// which time both tags must be visible and hold the name set before the room opened.
class CarGravityOnline : public GameRoomFixture {};

TEST_F(CarGravityOnline, TheTagsShowTheOwnersName) {
    world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
    world.Prefs().SetInt("isMultiplayer", 1);
    room().SetPlayerName("Ayse");
    OpenARoom();
    // A fatal assertion inside OpenARoom ends only that helper, so the test itself has to leave.
    if (HasFatalFailure()) return;

    engine::SceneObject* car = room().Spawn("Golf-1", {0, 0, 0}, engine::Quat::Identity());
    ASSERT_NE(car, nullptr);
    auto* hub = car->AddComponent<CarGravity>();
    // Both tags start hidden, so being visible below shows that the hub switched them on.
    for (auto* tag : {&hub->PlayerName, &hub->AvatarPlayerName}) {
        *tag = world.CreateObject("NameTag", car);
        (*tag)->SetActive(false);
        (*tag)->AddComponent<engine::TextMesh>();
    }
    ASSERT_TRUE(FramesUntil([&] { return hub->HasRunFirstFrame(); }));
    for (auto* tag : {&hub->PlayerName, &hub->AvatarPlayerName}) {
        EXPECT_TRUE((*tag)->activeSelf());
        EXPECT_EQ((*tag)->GetComponent<engine::TextMesh>()->text, "Ayse");
    }
}

} // namespace
