/*
 * Offers the inspection of a parked car to this player's walking avatar. Coming in shows the HUD
 * prompt, hands the detector and its verdict to the popup, and outlines the car; going out takes
 * the prompt and the outline away. The popup reaches back through its Detector handle to set
 * hasBeenChecked, after which both zone events are ignored.
 */
#include "world/PoliceParkingDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/net/NetworkView.h"
#include "platform/outline/OutlineHighlight.h"
#include "platform/vehicle/MobileHud.h"
#include "world/PoliceParkingPopup.h"

namespace {
constexpr const char* kAvatarTag = "PlayerCollider";

void ShowPrompt(bool shown) {
    platform::MobileHud* hud = platform::MobileHud::Instance();
    if (engine::SceneObject* prompt = hud ? hud->CheckParkingPopup.Get() : nullptr) prompt->SetActive(shown);
}
} // namespace

bool PoliceParkingDetector::IsLocalAvatar(const engine::Collider& other) {
    const engine::SceneObject* avatar = other.Owner();
    // An inspected car ignores the avatar leaving as well, so its outline is cleared by the popup
    // as it closes.
    if (hasBeenChecked || !avatar || avatar->Tag() != kAvatarTag) return false;
    const engine::SceneObject* parent = avatar->Parent();
    const engine::SceneObject* root = parent ? parent->Parent() : nullptr;
    CharacterNetworkView = root ? root->GetComponent<platform::net::NetworkView>() : nullptr;
    // Another player's avatar walks here on their own screen only.
    const platform::net::NetworkView* view = CharacterNetworkView.Get();
    // Passes with no view, a disabled one, or one this device owns; only an enabled view owned
    // elsewhere is refused.
    return !(view && view->enabled() && !view->IsMine());
}

void PoliceParkingDetector::OnZoneEnter(engine::Collider& other) {
    if (!IsLocalAvatar(other)) return;
    ShowPrompt(true);
    platform::MobileHud* hud = platform::MobileHud::Instance();
    engine::SceneObject* popupObject = hud ? hud->PoliceParkingPopup.Get() : nullptr;
    if (auto* popup = popupObject ? popupObject->GetComponent<PoliceParkingPopup>() : nullptr) {
        // The popup serves whichever car was entered last, so both values are written again on
        // each entry.
        popup->Detector = Owner();
        popup->isParkedCorrectly = isParkedCorrectly;
    }
    OutlineCar(true);
}

void PoliceParkingDetector::OnZoneExit(engine::Collider& other) {
    if (!IsLocalAvatar(other)) return;
    ShowPrompt(false);
    OutlineCar(false);
}

void PoliceParkingDetector::OutlineCar(bool on) {
    engine::SceneObject* body = CarBody.Get();
    if (auto* outline = body ? body->GetComponent<platform::OutlineHighlight>() : nullptr) outline->SetEnabled(on);
}

REFLECT_TYPE(PoliceParkingDetector) {
    FIELD(CharacterNetworkView);
    FIELD(CarBody);
    FIELD(hasBeenChecked);
    FIELD(isParkedCorrectly);
    METHOD(OutlineCar);
}
