#include "driving/CarGravity.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "garage/CarCustomization.h"
#include "map/RoutePlayerMarker.h"
#include "platform/net/MotionSmoother.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace {

// A name tag is a world text over the car or a UI label; either shows the name.
void ShowName(engine::SceneObject* tag, const std::string& name) {
    if (!tag) return;
    if (auto* text = tag->GetComponent<engine::TextMesh>()) text->text = name;
    if (auto* label = tag->GetComponent<engine::Text>()) label->text = name;
    tag->SetActive(true);
}

void Disable(engine::Component* component) {
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component)) behaviour->SetEnabled(false);
}

} // namespace

void CarGravity::OnCreated() {
    rigidbody = Owner()->GetComponent<engine::Rigidbody>();
    sync_ = PlayerVehicle::SyncOf(Owner());
}

void CarGravity::OnFirstFrame() {
    gameplayType = engine::PrefsStore::Instance().GetInt(Keys::GameplayType);
    // Online, the car stays as the network made it: synced, smoothed, and with its default
    // walking avatar even for a police player.
    if (PlayerVehicle::PlayingOnline()) ShowOwnersName();
    else SetUpForSinglePlay();
}

void CarGravity::OnPhysicsStep() {
    engine::Rigidbody* body = rigidbody.Get();
    // A car held up for the moment (gravity off, as while it is put back on the road) is not
    // pressed down either.
    if (!body || !body->useGravity || body->isKinematic) return;
    // Another player's car follows its owner's stream; the owner's device presses it down.
    if (PlayerVehicle::OwnedByAnotherPlayer(sync_.Get())) return;
    const float share = gameplayType == GameContext::MegaRampCareer ? kMegaRampGravityShare : kGravityShare;
    body->AddForce(engine::PhysicsWorld::Get().Gravity() * (body->mass * share), engine::ForceMode::Force);
}

void CarGravity::ShowOwnersName() {
    auto* view = Owner()->GetComponent<platform::net::NetworkView>();
    if (!PlayerName || !view) return;
    const platform::net::PlayerInfo& owner = view->OwnerPlayer();
    // A view the room has not given to a player has no owner (player numbers start at 1).
    if (owner.id == 0 || owner.name.empty()) return;
    ShowName(PlayerName.Get(), owner.name);
    ShowName(AvatarPlayerName.Get(), owner.name);
}

void CarGravity::SetUpForSinglePlay() {
    engine::SceneObject& car = *Owner();
    Disable(car.GetComponent<platform::net::MotionSmoother>());
    Disable(car.GetComponent<platform::NetworkCarSync>());
    // The map's marker is the map's own; it is reached by name so the car needs none of its code.
    Disable(car.GetComponentByTypeName("ObjectToDrawOnMap"));
    if (engine::PrefsStore::Instance().GetInt(Keys::PlayAsCop) == 1) ChangeToCop();
    if (auto* customization = car.GetComponent<CarCustomization>()) {
        for (const auto& wheel : customization->Wheels) {
            engine::SceneObject* w = wheel.Get();
            if (auto* smoother = w ? w->GetComponent<platform::net::MotionSmoother>() : nullptr)
                engine::World::Current().Destroy(smoother);
        }
    }
    if (!car.GetComponent<RoutePlayerMarker>()) car.AddComponent<RoutePlayerMarker>();
}

void CarGravity::ChangeToCop() {
    AdventureAvatarToHide = PoliceMan;
    engine::SceneObject* rig = AdventureAvatarCamera.Get();
    // The avatar camera is the avatar package's; it takes the character it follows by name.
    engine::Component* camera = rig ? rig->GetComponentByTypeName("AvatarCamera") : nullptr;
    if (!camera) return;
    engine::TypeRegistry::Get().Invoke(*camera, "SetCharacter", engine::Ref<engine::SceneObject>(PoliceMan.Get()));
}

void CarGravity::SelectVehicle() {
    auto* controller = Owner()->GetComponent<platform::VehicleController>();
    if (platform::VehicleSceneManager* manager = platform::VehicleSceneManager::Instance())
        manager->RegisterPlayerVehicle(controller);
    if (!controller) return;
    controller->StartEngine();
    controller->canControl = true;
}

REFLECT_TYPE(CarGravity) {
    FIELD(rigidbody);
    FIELD(gameplayType);
    FIELD(PlayerName);
    FIELD(AvatarToHide);
    FIELD(AdventureAvatarToHide);
    FIELD(AdventureAvatarCamera);
    FIELD(AvatarPlayerName);
    FIELD(AvatarSpawnLocation);
    FIELD(PoliceMan);
    FIELD(PlayerInCar);
    FIELD(ArrowCarObj);
    METHOD(ChangeToCop);
    METHOD(SelectVehicle);
}
