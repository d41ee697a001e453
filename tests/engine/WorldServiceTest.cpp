#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

std::vector<std::string> gTurns;

struct LateService : engine::WorldService {
    void OnInput() override { gTurns.push_back("late.input"); }
    void OnFrameEnd() override { gTurns.push_back("late.end"); }
};

// Creates another service from its own turn, as a click that goes online would. Enough
// services are made for the map to grow while it is being walked.
struct GrowingService : engine::WorldService {
    void OnInput() override {
        gTurns.push_back("growing.input");
        engine::World::Current().Service<LateService>();
    }
};

template <int N>
struct Filler : engine::WorldService {};

TEST(WorldServices, ServiceCreatedDuringATurnJoinsFromTheNextOne) {
    gTurns.clear();
    engine::World world;
    world.Service<GrowingService>();
    world.Service<Filler<1>>();
    world.Service<Filler<2>>();
    world.Service<Filler<3>>();
    world.RunFrame(1.0f / 60);
    EXPECT_EQ(gTurns.front(), "growing.input");
    gTurns.clear();
    world.RunFrame(1.0f / 60);
    EXPECT_NE(std::find(gTurns.begin(), gTurns.end(), "late.input"), gTurns.end());
    EXPECT_NE(std::find(gTurns.begin(), gTurns.end(), "late.end"), gTurns.end());
}

} // namespace
