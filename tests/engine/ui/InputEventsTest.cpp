/*
 * Checks how Input turns queued platform events into per-frame state and ordered event lists. The
 * Queue calls collect input, and BeginFrame makes it readable for one frame; the next BeginFrame
 * empties the lists while held touches stay held. Repeats and events that do not fit the current
 * state must leave no trace in the lists.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using PointerKind = Input::PointerInput::Kind;

TEST(InputEvents, TouchesAreOrderedPointersOfTheirOwnAndCountAsAnyKey) {
    Input input;
    input.QueueTouch(0, true, 10, 20);
    input.QueueTouch(0, true, 11, 21); // the platform repeating a press is not a second press
    input.QueueTouchMove(1, 50, 50);   // a finger that is not down does not move
    input.QueueTouch(1, true, 30, 40);
    input.QueueTouch(0, false, 12, 22);
    input.BeginFrame();
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_FALSE(input.GetPointerDown(0)); // touches are not mouse buttons
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.GetTouch(1));
    EXPECT_EQ(input.TouchPosition(1), (engine::Vec3{30, 40, 0}));
    const auto& e = input.PointerEvents();
    ASSERT_EQ(e.size(), 3u);
    // Five calls leave three events. The first x is 10, not 11, so the repeated press neither adds
    // an event nor alters the one already queued.
    EXPECT_TRUE(e[0].kind == PointerKind::Down && e[0].pointerId == 0 && e[0].x == 10);
    EXPECT_TRUE(e[1].kind == PointerKind::Down && e[1].pointerId == 1);
    EXPECT_TRUE(e[2].kind == PointerKind::Up && e[2].pointerId == 0 && e[2].x == 12);
    input.BeginFrame();
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_TRUE(input.GetTouch(1));
}

TEST(InputEvents, MouseKeepsItsOldStateAndAddsOrderedEvents) {
    Input input;
    input.QueuePointer(0, true, 5, 6);
    input.QueuePointerMove(7, 8);
    input.QueuePointer(0, false, 7, 8);
    input.QueuePointer(0, false, 7, 8); // a release of a button that is up is noise
    input.BeginFrame();
    // Press and release fell into the same frame: the button reads as pressed this frame yet no
    // longer held, so a quick click is not lost.
    EXPECT_TRUE(input.GetPointerDown(0));
    EXPECT_FALSE(input.GetPointer(0));
    EXPECT_EQ(input.PointerPosition(), (engine::Vec3{7, 8, 0}));
    const auto& e = input.PointerEvents();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0].kind == PointerKind::Down && e[0].pointerId == Input::kMousePointerId);
    EXPECT_TRUE(e[1].kind == PointerKind::Move);
    EXPECT_TRUE(e[2].kind == PointerKind::Up);
}

TEST(InputEvents, TypingKeepsTextAndKeyPressesInOrderWithRepeats) {
    Input input;
    input.QueueTextInput("ğ");
    input.QueueKey("backspace", true);
    input.QueueKeyRepeat("backspace");
    input.QueueKey("backspace", true); // still held: not a new press
    input.QueueTextInput("");
    input.QueueTextInput("İ");
    input.BeginFrame();
    const auto& t = input.TypingEvents();
    // Six calls leave four events, as the second press of the held key and the empty text are
    // dropped. Text and keys share one list, which keeps the backspaces between the two letters.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "ğ");
    EXPECT_EQ(t[1].key, "backspace");
    EXPECT_EQ(t[2].key, "backspace");
    EXPECT_EQ(t[3].text, "İ");
    EXPECT_TRUE(input.GetKeyDown("backspace"));
    input.BeginFrame();
    EXPECT_TRUE(input.TypingEvents().empty());
    // Backspace was never released, but only a new press counts here, not a held key.
    EXPECT_FALSE(input.AnyKeyDown());
}

} // namespace
