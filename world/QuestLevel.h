#pragma once

namespace engine {
class PrefsStore;
}

// Which career level a quest plays: the mega-ramp quest and the quest screen's PLAY QUEST both
// send the player to the level after the last one finished in that career.
namespace QuestLevel {

// Writes the game context for a quest of career `gameplayType` (0 mega ramp, 1 parking) and
// saves the store. A player already at the career's last levels (19 or more of the mega ramp,
// 9 or more of the parking) keeps the context as it is.
void Choose(engine::PrefsStore& prefs, int gameplayType);
// Chooses, then loads the game scene through the loading screen.
void Play(int gameplayType);

} // namespace QuestLevel
