#pragma once
#include <filesystem>
#include <string>

namespace engine {
class World;
}

// The pieces of the game's main loop that the benchmarks run too, so that what they time is
// what the player's game does.

// Headless frames advance the clocks by this much, whatever the real time.
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

// Points the world at the game's content and reads the build list. Headless, a scene's
// background loads are waited for, so a run plays the same frame by frame. False with `error`.
bool PrepareGameWorld(engine::World& world, const std::filesystem::path& content, bool headless, std::string& error);

// One frame of the game without a window: the world's frame, then the mixer's clock (no sound
// device keeps it going).
void RunHeadlessFrame(engine::World& world, float seconds = kHeadlessFrameSeconds);
