/*
 * Takes a level from the car's first move to the next scene: the clock, the stop zone's countdown,
 * the payout with its result, and putting the car back. ResetCount starts Countdown, which calls
 * EndLevel at zero; a skip calls it directly. NextLevel is a separate step that moves the stored
 * selection on and loads a scene. respawns and levelSeconds build up during play and feed
 * ShowResult, while isEnded, isCounting, movedOn_ and isRepoPressed hold off repeated calls.
 */
#include "career/EndLevelScript.h"

#include <algorithm>
#include <cmath>

#include "career/CareerKeys.h"
#include "career/CareerManager.h"
#include "career/CheckPointManager.h"
#include "career/PlayerCar.h"
#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "core/Wallet.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

using engine::PrefsStore;

namespace {
constexpr int kFinishReward = 1000;

void SetTimeScale(float scale) { engine::World::Current().time().timeScale = scale; }
} // namespace

// Read once; NextLevel picks its key and its last-level test by this copy.
void EndLevelScript::OnFirstFrame() { gameplayType = PrefsStore::Instance().GetInt(Keys::GameplayType); }

void EndLevelScript::EndLevel() {
    // A level pays and unlocks once per run, however often the car crosses the finish or the
    // level is skipped after finishing.
    if (isEnded) return;
    isEnded = true;
    PrefsStore& prefs = PrefsStore::Instance();
    const int level = prefs.GetInt(Keys::CurrentSelectedLevel(gameplayType));
    // Finishing level 4 writes 1 to the lock key of level 5 in the current world.
    if (CareerManager* career = CareerManager::Instance()) career->SetLevelLockedState(level + 1, 1);
    else engine::Log::Error("EndLevelScript: no career manager to unlock the next level");
    Wallet::Current().Earn(kFinishReward, "the level's finish");
    const std::string finished = CareerKeys::FinishedLvl(prefs.GetInt(Keys::GameplayType));
    // Only ever raised: replaying level 2 after finishing 6 leaves 6 stored.
    if (prefs.GetInt(finished) < level) prefs.SetInt(finished, level);
    ShowResult();
    if (endScreen) endScreen->SetActive(true);
    if (!prefs.HasKey(CareerKeys::AllCarsUnlocked) && unlockAllCarsPopup) unlockAllCarsPopup->SetActive(true);
}

// No respawn gives 3 stars, one or two give 2, three or more give 1.
int EndLevelScript::StarsFor(int respawnCount) { return respawnCount <= 0 ? 3 : respawnCount <= 2 ? 2 : 1; }

// Drops the fraction and pads the seconds: 75.9 gives "1:15" and 125 gives "2:05". Negative or
// non-finite times read "0:00".
std::string EndLevelScript::TimeText(float seconds) {
    const int whole = std::isfinite(seconds) && seconds > 0 ? int(seconds) : 0;
    const int rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void EndLevelScript::ShowResult() {
    if (engine::SceneObject* row = starFiller.Get()) {
        const int stars = StarsFor(respawns);
        // Stars light in child order: with 2 stars, children 0 and 1 show their "Lit" object and
        // the rest hide it.
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            if (engine::SceneObject* lit = row->Child(i)->FindChild("Lit")) lit->SetActive(int(i) < stars);
        }
    }
    if (engine::SceneObject* label = LevelTimer.Get()) {
        if (auto* text = label->GetComponent<engine::Text>()) text->text = TimeText(levelSeconds);
    }
}

void EndLevelScript::NextLevel() {
    // A second call while the loader is at work would move the selection on by another level.
    if (movedOn_) return;
    movedOn_ = true;
    PrefsStore& prefs = PrefsStore::Instance();
    const std::string key = Keys::CurrentSelectedLevel(gameplayType);
    const int next = prefs.GetInt(key) + 1;
    // After a career's last level the selection stays on that level rather than on one the
    // course does not have.
    const int levels = GameContext::LevelsInGrid(gameplayType);
    // Levels count from 0: in a grid of 20, finishing 19 makes next 20, which is stored as 19. A
    // grid size of 0 leaves next unclamped.
    prefs.SetInt(key, levels > 0 ? std::min(next, levels - 1) : next);

    // Tested on the unclamped next, so the last level leads to the menu although the stored
    // selection stays on it. Other gameplay types go on to the game scene.
    bool goesOn = true;
    if (gameplayType == GameContext::ParkingCareer) goesOn = next < GameContext::ParkingLevelsInRow;
    else if (gameplayType == GameContext::MegaRampCareer) goesOn = next < GameContext::MegaRampLevels;
    SceneRouting::LoadThroughLoader(goesOn ? SceneNames::GameScene : SceneNames::Menu);
}

void EndLevelScript::RestartLevel() { SceneRouting::LoadThroughLoader(SceneNames::GameScene); }

void EndLevelScript::GoGarage() { SceneRouting::LoadThroughLoader(SceneNames::Menu); }

void EndLevelScript::LoadURL(std::string url) { engine::Application::OpenURL(url); }

// Audio and time scale are stopped separately, and ResumePause has to undo both; it sets the scale
// to 1 whatever it was before.
void EndLevelScript::Pause() {
    engine::AudioListener::SetPause(true);
    SetTimeScale(0);
}

void EndLevelScript::ResumePause() {
    engine::AudioListener::SetPause(false);
    SetTimeScale(1);
}

void EndLevelScript::SkipLevel() { RewardedLevelSkipFinish(0); }

void EndLevelScript::RewardedLevelSkipFinish(int) {
    PrefsStore& prefs = PrefsStore::Instance();
    const int type = prefs.GetInt(Keys::GameplayType);
    const int level = prefs.GetInt(Keys::CurrentSelectedLevel(type));
    // From these levels up a skip does nothing, neither paying nor moving on.
    if ((type == GameContext::MegaRampCareer && level >= 20) || (type == GameContext::ParkingCareer && level >= 45))
        return;
    // EndLevel must come first: it reads the stored selection to know which level was finished,
    // and NextLevel advances that selection. If the level has already ended, only the move
    // happens.
    EndLevel();
    NextLevel();
}

void EndLevelScript::ResetCount() {
    // A countdown under way is not restarted, so entering the zone again does not prolong it.
    if (isCounting || isEnded) return;
    count = 3;
    StartSequence(Countdown());
}

// Waits a second before each step, so the label shows 2, 1, 0 and the level ends about three
// seconds after the start.
engine::TimedSequence EndLevelScript::Countdown() {
    isCounting = true;
    while (isCounting && count > 0) {
        co_await engine::WaitSeconds(1);
        --count;
        if (countScreenText) countScreenText->text = std::to_string(count);
    }
    if (count <= 0) EndLevel();
    isCounting = false;
}

// A running countdown reads count at each step, so this makes it carry on from 3.
void EndLevelScript::ResetStats() { count = 3; }

void EndLevelScript::RespawnPlayer() {
    platform::VehicleController* car = PlayerCar::ActiveVehicle();
    if (!car) return;
    engine::SceneObject* vehicle = car->Owner();
    engine::SceneObject* target = CheckPointManager::RespawnTarget(*vehicle);
    if (!target) return;

    // A checkpoint placed facing back along the course turns the car round; the checkpoint
    // itself keeps its pose, so its zone does not swing with the car.
    engine::Quat rotation = target->WorldRotation();
    const engine::Vec3 euler = rotation.ToEuler();
    // Both values are rounded first: w has to lie below -0.5 and the yaw has to round to more than
    // 180. With w at -0.7 and a yaw of 270, the car ends up facing 90.
    if (std::nearbyint(rotation.w) < 0 && std::nearbyint(euler.y) > 180)
        rotation = engine::Quat::Euler(euler.x, euler.y - 180, euler.z);

    // Counted only once there is a car and a target, as each respawn can cost stars in ShowResult.
    ++respawns;
    vehicle->SetWorldPosition(target->WorldPosition());
    vehicle->SetWorldRotation(rotation);
    // Without this the car would keep its old speed at the new place; it is then held still until
    // Unfrze runs a second later.
    if (engine::Rigidbody* body = car->Body()) {
        body->SetVelocity(engine::Vec3{});
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    CallLater("Unfrze", 1);
}

// Looks the active car up again, as it may have changed or gone since the call was scheduled. All
// constraints are lifted, not just those RespawnPlayer set.
void EndLevelScript::Unfrze() {
    platform::VehicleController* car = PlayerCar::ActiveVehicle();
    if (engine::Rigidbody* body = car ? car->Body() : nullptr) body->constraints = engine::RigidbodyConstraints::None;
}

// Nudges a stuck car free where it stands, without counting a respawn. Further presses are ignored
// until OnFrame has run the one-second cooldown down.
void EndLevelScript::RepositionPlayer() {
    platform::VehicleController* car = PlayerCar::ActiveVehicle();
    if (!car) return;
    engine::SceneObject* vehicle = car->Owner();
    if (PlayerCar::IsThisPlayersRoot(*vehicle) && !isRepoPressed) {
        const engine::Camera* camera = engine::Camera::FindActive(engine::World::Current());
        const engine::Vec3 back = camera ? camera->Owner()->Forward() * -2.0f : engine::Vec3{};
        // Two up and one along world z, plus two against the camera's view: with the camera
        // looking along +z the car moves by (0, 2, -1), with no camera by (0, 2, 1).
        vehicle->SetWorldPosition(vehicle->WorldPosition() + engine::Vec3{0, 2, 1} + back);
        if (engine::Rigidbody* body = car->Body()) body->SetVelocity(engine::Vec3{});
        CallLater("Unfrze", 0);
    }
    if (!isRepoPressed) {
        isRepoPressed = true;
        counterForReposition = 1;
    }
}

void EndLevelScript::OnFrame() {
    // The clock runs from the car's first move, not through the start lights.
    const platform::VehicleController* car = PlayerCar::ActiveVehicle();
    // Speed beyond 1 either way starts the clock, so reversing counts; once above zero it keeps
    // running while the car stands, until the level ends.
    if (!isEnded && (levelSeconds > 0 || (car && std::abs(car->speed) > 1)))
        levelSeconds += engine::World::Current().time().deltaTime;
    if (!isRepoPressed) return;
    counterForReposition -= engine::World::Current().time().deltaTime;
    if (counterForReposition <= 0) {
        isRepoPressed = false;
        counterForReposition = 0;
    }
}

REFLECT_TYPE(EndLevelScript) {
    FIELD(countingScreen);
    FIELD(countScreenText);
    FIELD(endScreen);
    FIELD(starFiller);
    FIELD(levelSeconds);
    FIELD(respawns);
    FIELD(LevelTimer);
    FIELD(settings);
    FIELD(RateUs);
    FIELD(lifeFiller);
    FIELD(refill);
    FIELD(unlockAllCarsPopup);
    FIELD(gameplayType);
    FIELD(isCounting);
    FIELD(count);
    FIELD(isEnded);
    FIELD(counterForReposition);
    FIELD(isRepoPressed);
    METHOD(EndLevel);
    METHOD(NextLevel);
    METHOD(RestartLevel);
    METHOD(GoGarage);
    METHOD(GoGarageEnd);
    METHOD(InterstitialClosed);
    METHOD(LoadURL);
    METHOD(Pause);
    METHOD(ResumePause);
    METHOD(SkipLevel);
    METHOD(RewardedLevelSkipFinish);
    METHOD(ResetCount);
    METHOD(ResetStats);
    METHOD(EndAllLevelsRewarded);
    METHOD(ContinuePlaying);
    METHOD(CompetitiveDrivingCheck);
    METHOD(RespawnPlayer);
    METHOD(RepositionPlayer);
    METHOD(Unfrze);
}
