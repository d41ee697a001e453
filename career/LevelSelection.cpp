/*
 * Records the menu's choice of mode in the prefs store and builds the paged grid of level cells
 * for a career. The grid runs on totalLevels and currentTab: after either changes, SetLevels must
 * run first, because it clamps the page, and NavigationState second, because it reads the clamped
 * page. A tap on a cell stores that cell's level under the current gameplay type and then loads
 * the scene of the career's current world, so gameplayType and CurrentWorldId both have to be set
 * before the tap.
 */
#include "career/LevelSelection.h"

#include <algorithm>

#include "career/CareerKeys.h"
#include "career/CareerManager.h"
#include "career/LevelCell.h"
#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/ui/Widgets.h"

using engine::PrefsStore;

namespace {
constexpr float kCellGap = 40; // pixels between the cells of a page
} // namespace

// Play resumes one past the stored finished level: a stored 4 selects level 5. A missing key means
// nothing is finished yet and selects level 0, while a value of MegaRampLevels or more leaves the
// selection as it was. No scene is loaded here.
void LevelSelection::StartCareer() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, GameContext::MegaRampCareer);
    prefs.SetInt(CareerKeys::isMultiplayer, 0);
    const std::string finished = CareerKeys::FinishedLvl(0);
    if (!prefs.HasKey(finished)) prefs.SetInt(Keys::CurrentSelectedLevel(0), 0);
    else if (prefs.GetInt(finished) < GameContext::MegaRampLevels)
        prefs.SetInt(Keys::CurrentSelectedLevel(0), prefs.GetInt(finished) + 1);
    prefs.Save();
}

void LevelSelection::StartFreeRide() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, GameContext::FreeRide);
    prefs.SetInt(CareerKeys::isMultiplayer, 0);
    prefs.Save();
}

void LevelSelection::StartFreeRideMulti() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, GameContext::FreeRide);
    prefs.SetInt(CareerKeys::isMultiplayer, 1);
    prefs.Save();
}

// Resumes one past the finished level as StartCareer does, but loads the game scene itself, after
// saving.
void LevelSelection::StartMegaRampMulti() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, GameContext::MegaRampCareer);
    prefs.SetInt(CareerKeys::isMultiplayer, 1);
    const std::string finished = CareerKeys::FinishedLvl(0);
    prefs.SetInt(Keys::CurrentSelectedLevel(0), prefs.HasKey(finished) ? prefs.GetInt(finished) + 1 : 0);
    prefs.Save();
    SceneRouting::LoadThroughLoader(SceneNames::GameScene);
}

// Changes only the role; the gameplay type and the multiplayer flag stay as an earlier mode button
// left them.
void LevelSelection::PlayAsCop() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::PlayAsCop, 1);
    prefs.Save();
    LoadGameScene();
}

void LevelSelection::PlayAsRacer() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::PlayAsCop, 0);
    prefs.Save();
    LoadGameScene();
}

void LevelSelection::SetGameplayType(int type) {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, type);
    prefs.Save();
    // SelectedCell builds its prefs key from this field, so it has to follow the stored type; a
    // stale value would file the tapped level under the other mode.
    gameplayType = type;
    ShowWorldGrid(type);
    // Written last; it reaches the disk with the next save or the end-of-frame write.
    prefs.SetInt(CareerKeys::isMultiplayer, 0);
}

// MegaRampCareer maps to world 0 and every other type to world 1.
void LevelSelection::ShowWorldGrid(int type) {
    // The grid's counts are the careers' own, whatever the world table says.
    const int world = type != GameContext::MegaRampCareer ? 1 : 0;
    // StartGame takes the scene to load from this id, so it must match the grid on show.
    if (CareerManager* career = CareerManager::Instance()) career->CurrentWorldId = world;
    totalLevels = world == 1 ? GameContext::ParkingLevelsInGrid : GameContext::MegaRampLevels;
    SetLevels();
    NavigationState();
}

void LevelSelection::OnActivated() {
    // A child named LevelsGrid replaces whatever parent held; without one the field keeps its
    // value.
    if (engine::SceneObject* grid = Owner()->FindChild("LevelsGrid")) parent = grid;
    PrefsStore& prefs = PrefsStore::Instance();
    gameplayType = prefs.GetInt(Keys::GameplayType);
    current_level = prefs.GetInt(Keys::CurrentSelectedLevel(gameplayType));
}

void LevelSelection::SetWorldData(int levels) {
    totalLevels = levels;
    SetLevels();
    NavigationState();
}

// Pages count from 0. With 3 cells per page, 7 levels give 7 / 3 = 2 with a remainder, so the last
// page is 2; 6 levels divide evenly, so it is 2 - 1 = 1. No levels, or a page size of zero or
// less, gives page 0.
int LevelSelection::LastPage() const {
    if (levelsPerTab <= 0) return 0;
    const int pages = totalLevels / levelsPerTab;
    return totalLevels % levelsPerTab != 0 ? pages : std::max(0, pages - 1);
}

// Rebuilds the page from nothing, so a highlight set by a tap does not survive a page change;
// SetCell lights the next level to play again. Without a grid it returns before currentTab is
// clamped.
void LevelSelection::SetLevels() {
    engine::SceneObject* grid = parent.Get();
    if (!grid) return;
    engine::World& world = engine::World::Current();
    for (const auto& child : grid->Children()) world.Destroy(child.get());

    // The grid can be left on a page that a shorter world does not have.
    currentTab = std::clamp(currentTab, 0, LastPage());
    // On page 2 of 7 levels the slots stand for indices 6, 7 and 8, and only 6 gets a cell. That
    // cell keeps the leftmost slot, since its position comes from i and not from the number of
    // cells made.
    for (int i = 0; i < levelsPerTab; ++i) {
        const int index = i + levelsPerTab * currentTab;
        if (index >= totalLevels) continue;
        engine::SceneObject* cell = world.Resources().Instantiate("cell", grid);
        if (!cell) return;
        cell->SetLocalScale(engine::Vec3::One());
        // The page's cells stand side by side, centred in the grid.
        if (auto* place = cell->GetComponent<engine::RectTransform>())
            place->anchoredPosition.x = (float(i) - float(levelsPerTab - 1) * 0.5f) * (place->sizeDelta.x + kCellGap);
        if (auto* levelCell = cell->GetComponent<LevelCell>()) levelCell->SetCell(index);
        if (auto* button = cell->GetComponent<engine::Button>()) {
            // Both handlers are bound by type and method name, so renaming either method means
            // changing these strings too. SelectCell is pushed first so that the level is stored
            // before StartGame leaves the menu.
            engine::UiBinding select;
            select.target = Owner();
            select.typeName = "LevelSelection";
            select.method = "SelectCell";
            select.objectArg = cell;
            engine::UiBinding start;
            start.target = Owner();
            start.typeName = "LevelSelection";
            start.method = "StartGame";
            button->onClick.push_back(select);
            button->onClick.push_back(start);
        }
    }
}

// Each arrow shows only when there is a page on its side, so a single page hides both.
void LevelSelection::NavigationState() {
    if (previous_btn) previous_btn->SetActive(currentTab != 0);
    if (next_btn) next_btn->SetActive(currentTab != LastPage());
}

void LevelSelection::NextPage() {
    currentTab = std::min(currentTab + 1, LastPage());
    SetLevels();
    NavigationState();
}

void LevelSelection::PreviousPage() {
    currentTab = std::max(currentTab - 1, 0);
    SetLevels();
    NavigationState();
}

// Clears every cell before lighting one, which also removes the highlight SetCell gave to the next
// level to play. The index is stored even when grid or cell is null.
void LevelSelection::SelectedCell(engine::SceneObject* grid, engine::SceneObject* cell, int index) {
    if (grid)
        for (const auto& child : grid->Children())
            if (auto* other = child->GetComponent<LevelCell>()) other->SetSelected(false);
    if (cell)
        if (auto* levelCell = cell->GetComponent<LevelCell>()) levelCell->SetSelected(true);
    PrefsStore::Instance().SetInt(Keys::CurrentSelectedLevel(gameplayType), index);
}

// The cell's own level is its index in the whole career, not its slot: the first cell of page 1
// with 3 per page is level 3. A null cell, or one without a LevelCell, leaves the selection
// unchanged.
void LevelSelection::SelectCell(engine::SceneObject* cell) {
    const auto* levelCell = cell ? cell->GetComponent<LevelCell>() : nullptr;
    if (levelCell) SelectedCell(parent.Get(), cell, levelCell->level);
}

// The world decides the scene here, unlike LoadGameScene, which goes to one fixed scene. With no
// career manager or no scene name it logs an error and stays in the menu.
void LevelSelection::StartGame() {
    PrefsStore::Instance().SetInt(CareerKeys::FREEROAM, 0);
    CareerManager* career = CareerManager::Instance();
    const std::string scene = career ? career->GetWorldSceneName(career->CurrentWorldId) : std::string();
    if (scene.empty()) {
        engine::Log::Error("LevelSelection: no scene for the current career world");
        return;
    }
    SceneRouting::LoadThroughLoader(scene);
}

void LevelSelection::LoadGameScene() { SceneRouting::LoadThroughLoader(SceneNames::GameScene); }

// SelectCell and StartGame have to stay listed, as SetLevels binds them by name.
REFLECT_TYPE(LevelSelection) {
    FIELD(gameplayType);
    FIELD(totalLevels);
    FIELD(current_level);
    FIELD(currentTab);
    FIELD(parent);
    FIELD(previous_btn);
    FIELD(next_btn);
    FIELD(levelsPerTab);
    METHOD(StartCareer);
    METHOD(StartFreeRide);
    METHOD(StartFreeRideMulti);
    METHOD(StartMegaRampMulti);
    METHOD(PlayAsCop);
    METHOD(PlayAsRacer);
    METHOD(SetGameplayType);
    METHOD(LoadGameScene);
    METHOD(SetWorldData);
    METHOD(NextPage);
    METHOD(PreviousPage);
    METHOD(SelectCell);
    METHOD(StartGame);
}
