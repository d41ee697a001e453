/*
 * Adds up career stars for a world button of the menu, writes them on its labels and decides once,
 * on the first frame, whether the button is open. An open button gets a tap handler that lays out
 * its world's levels in the LevelSelection grid.
 */
#include "career/MenuTotalStars.h"

#include "career/CareerManager.h"
#include "career/LevelSelection.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Widgets.h"

namespace {
// The worlds whose stars open the star-locked buttons.
constexpr int kStarWorlds = 3;

// GetLevelStars takes no world, so the caller sets CurrentWorldId to the same world first.
int WorldStars(CareerManager& career, int world) {
    int sum = 0;
    for (int level = 0; level < career.GetWorldLevelsNumber(world); ++level) sum += career.GetLevelStars(level);
    return sum;
}
} // namespace

void MenuTotalStars::OnFirstFrame() {
    CareerManager* career = CareerManager::Instance();
    if (!career) return;
    career->CurrentWorldId = Id;
    const int levels = career->GetWorldLevelsNumber(Id);
    if (WorldStarsStats)
        WorldStarsStats->text = std::to_string(WorldStars(*career, Id)) + "/" + std::to_string(3 * levels);

    // A button lacking the lock label or the panel shows its star count only; its state and
    // handlers are left alone.
    if (!WolrdStarsUnlockStats || !LockPanel) return;
    int total = 0;
    for (int world = 0; world < kStarWorlds; ++world) {
        career->CurrentWorldId = world;
        total += WorldStars(*career, world);
    }

    auto* button = Owner()->GetComponent<engine::Button>();
    // Reaching the number exactly is enough: with 20 needed, 19 stars show "UNLOCK: 19/20" and 20
    // open the button.
    if (total < TotalWorldStarsNeeded) {
        if (button) button->SetInteractable(false);
        LockPanel->SetActive(true);
        WolrdStarsUnlockStats->text = "UNLOCK: " + std::to_string(total) + "/" + std::to_string(TotalWorldStarsNeeded);
        return;
    }
    if (button) {
        button->SetInteractable(true);
        engine::UiBinding show;
        show.target = Owner();
        show.typeName = "MenuTotalStars";
        show.method = "ShowWorldLevels";
        button->onClick.push_back(show);
    }
    LockPanel->SetActive(false);
}

void MenuTotalStars::ShowWorldLevels() {
    CareerManager* career = CareerManager::Instance();
    LevelSelection* grid = LevelSelection_.Get();
    if (!career || !grid) return;
    // The total goes in before SetLevels, which works out pages and cells from it.
    grid->totalLevels = career->GetWorldLevelsNumber(Id);
    grid->SetLevels();
    grid->NavigationState();
}

REFLECT_TYPE(MenuTotalStars) {
    FIELD(Id);
    FIELD(WorldStarsStats);
    FIELD(WolrdStarsUnlockStats);
    FIELD(TotalWorldStarsNeeded);
    FIELD(LockPanel);
    FIELD(LevelSelection_);
    METHOD(ShowWorldLevels);
}
