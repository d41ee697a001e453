#include "career/CareerManager.h"

#include "career/CareerKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

template <class T>
T At(const std::vector<T>& table, int index) {
    // A world the table does not list has no levels, no keys and no scene rather than
    // reading past the table.
    return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : T{};
}
} // namespace

CareerManager* CareerManager::Instance() {
    return engine::CurrentWorldInstance<CareerManager>();
}

void CareerManager::OnCreated() {
    // A scene that carries the manager can be entered again (back to the menu); the first
    // manager of the run keeps its world, the newcomer goes.
    CareerManager* existing = engine::WorldInstance<CareerManager>().Get();
    if (existing && existing != this) {
        engine::World::Current().Destroy(Owner());
        return;
    }
    // Reachable from the other behaviours' first frames, whichever runs first.
    engine::WorldInstance<CareerManager>() = this;
}

void CareerManager::OnFirstFrame() {
    if (engine::WorldInstance<CareerManager>().Get() != this) return;
    engine::World::Current().MarkPersistent(Owner());
}

void CareerManager::OnDestroyed() {
    engine::ForgetWorldInstance(this);
}

std::string CareerManager::GetWorldPrefsID(int worldId) const { return At(WorldsPrefsIds, worldId); }
int CareerManager::GetWorldLevelsNumber(int worldId) const { return At(WorldsLevelsNumber, worldId); }
std::string CareerManager::GetWorldSceneName(int worldId) const { return At(WorldsSceneName, worldId); }
void CareerManager::SetWorldData(int worldId) { CurrentWorldId = worldId; }

int CareerManager::GetLevelStars(int level) const {
    return engine::PrefsStore::Instance().GetInt(CareerKeys::LevelStars(GetWorldPrefsID(CurrentWorldId), level));
}

int CareerManager::GetLevelLockedState(int level) const {
    return engine::PrefsStore::Instance().GetInt(CareerKeys::LevelLocked(GetWorldPrefsID(CurrentWorldId), level));
}

void CareerManager::SetLevelStars(int level, int stars) {
    const std::string key = CareerKeys::LevelStars(GetWorldPrefsID(CurrentWorldId), level);
    engine::Log::Info(key);
    engine::PrefsStore::Instance().SetInt(key, stars);
}

void CareerManager::SetLevelLockedState(int level, int state) {
    engine::PrefsStore::Instance().SetInt(CareerKeys::LevelLocked(GetWorldPrefsID(CurrentWorldId), level), state);
}

REFLECT_TYPE(CareerManager) {
    FIELD(WorldsPrefsIds);
    FIELD(WorldsLevelsNumber);
    FIELD(WorldsSceneName);
    FIELD(CurrentWorldId);
    METHOD(SetWorldData);
}
