#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "missions/KameraTespit.h"

namespace {

TEST(KameraTespit, TheShowCameraIsOnOnlyInsideAZoneTaggedForIt) {
    engine::World world;
    engine::SceneObject* showCamera = world.CreateObject("ShowCamera");
    showCamera->SetActive(false);
    auto* camera = world.CreateObject("Car")->AddComponent<KameraTespit>();
    camera->GorevKamerasi = showCamera;
    world.RunFrame(1.0f / 60.0f);

    struct Case {
        const char* tag;
        bool switches;
    };
    for (const Case c : {Case{"KameraTespit", true}, Case{"kameratespit", false}, Case{"Kamera Tespit", false},
                         Case{"Untagged", false}}) {
        auto* zone = world.CreateObject("Zone")->AddComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        zone->Owner()->SetTag(c.tag);
        const uint64_t from = engine::Log::NextSequence();
        camera->OnZoneEnter(*zone);
        EXPECT_EQ(showCamera->activeSelf(), c.switches) << c.tag;
        EXPECT_EQ(engine::Log::ContainsSince("Car camera off: the course's show camera took over", from), c.switches);
        camera->OnZoneExit(*zone);
        EXPECT_FALSE(showCamera->activeSelf()) << c.tag;
        EXPECT_EQ(engine::Log::ContainsSince("Show camera off: back to the car camera", from), c.switches);
    }
}

TEST(KameraTespit, WithoutAShowCameraTheZoneIsReportedOnce) {
    engine::World world;
    auto* camera = world.CreateObject("Car")->AddComponent<KameraTespit>();
    auto* zone = world.CreateObject("Zone")->AddComponent<engine::BoxCollider>();
    zone->Owner()->SetTag("KameraTespit");
    const uint64_t from = engine::Log::NextSequence();
    camera->OnZoneEnter(*zone);
    camera->OnZoneExit(*zone);
    size_t errors = 0;
    for (const auto& line : engine::Log::LinesSince(from)) errors += line.text.find("has no GorevKamerasi") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

} // namespace
