/*
 * Dresses a car in its paint, tint, print, stickers, wheels, upgrades and police parts. The look
 * has two sources: RefreshCar reads this device's saved choices under CarId, and ApplyRecord takes
 * another player's record; both work through shared helpers that change materials, meshes and the
 * vehicle controller. FillRecord goes the other way, turning the saved choices into a record.
 * OnActivated has to run first, since it finds the controller and captures the built colours that
 * unpainted parts fall back to. The rest animates the driver figure and handles online damage,
 * from RemoveHealth's network call to the game-over panel.
 */
#include "garage/CarCustomization.h"

#include <algorithm>

#include "core/PrefsKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "garage/CustomizationKeys.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkView.h"
#include "platform/net/TextRules.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

using engine::Color;
using engine::PrefsStore;
using engine::SceneObject;
using engine::Vec3;
namespace K = CustomizationKeys;

namespace {

constexpr const char* kGarageScene = "Menu";
constexpr float kHitDamage = 0.34f; // three hits empty a full bar
constexpr float kShortestSuspension = 0.05f; // record values below this are not a bought setting

Color Rgb(const Vec3& rgb, float alpha) { return {rgb.x, rgb.y, rgb.z, alpha}; }
Vec3 RgbOf(const Color& c) { return {c.r, c.g, c.b}; }

// These three readers return nothing when the key is missing, so callers can tell "no choice
// saved" from a saved value such as -1, which stands for a chosen "none".
std::optional<int> ReadInt(const std::string& key) {
    PrefsStore& prefs = PrefsStore::Instance();
    if (!prefs.HasKey(key)) return std::nullopt;
    return prefs.GetInt(key);
}
std::optional<Color> ReadColor(const std::string& key) {
    PrefsStore& prefs = PrefsStore::Instance();
    if (!prefs.HasKey(key)) return std::nullopt;
    return prefs.GetColor(key);
}
std::optional<float> ReadFloat(const std::string& key) {
    PrefsStore& prefs = PrefsStore::Instance();
    if (!prefs.HasKey(key)) return std::nullopt;
    return prefs.GetFloat(key);
}

// Torque added for an engine level bought here, and for the level numbers of the record.
float LocalEngineBonus(int level) {
    switch (level) {
    case 0: return 50;
    case 1: return 100;
    case 2: return 150;
    default: return 0;
    }
}
float RecordEngineBonus(int number) {
    switch (number) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 150;
    default: return 0;
    }
}

// An object reference held by another behaviour's field, read through reflection so the
// garage needs none of that behaviour's code. The path is searched inside `near` first, which
// tells apart cars that share a name.
SceneObject* ReflectedObjectField(const engine::Component& holder, const char* field, SceneObject& near) {
    const engine::TypeInfo* type = holder.Type();
    const engine::FieldInfo* info = type ? engine::TypeRegistry::Get().FindField(*type, field) : nullptr;
    if (!info) return nullptr;
    // The field is written out as JSON, where a usable object reference has the form {"ref":
    // path}. Anything else counts as no object.
    const engine::Json ref = info->write(holder);
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) return nullptr;
    const std::string path = ref["ref"].get<std::string>();
    SceneObject* found = nullptr;
    near.VisitDepthFirst([&](SceneObject& o) {
        // Keeps the first match in depth-first order; the visit itself runs on to the end.
        if (!found && o.Path() == path) found = &o;
    });
    // An object outside `near` is still found, by searching the whole world for the path.
    return found ? found : engine::World::Current().FindByPath(path);
}

// An animator on `object`, driven by name: its state on layer 0 is the string field
// "currentState"; "Play" enters a state; "SetMoving" and "SetAiming" set its two flags.
engine::Component* AnimatorOf(SceneObject* object) {
    return object ? object->GetComponentByTypeName("Animator") : nullptr;
}
bool AnimatorInState(const engine::Component& animator, const std::string& state) {
    const engine::TypeInfo* type = animator.Type();
    const engine::FieldInfo* info = type ? engine::TypeRegistry::Get().FindField(*type, "currentState") : nullptr;
    // A state that cannot be read counts as a different one, so the caller goes on to play its
    // own.
    if (!info) return false;
    const engine::Json value = info->write(animator);
    return value.is_string() && value.get<std::string>() == state;
}

} // namespace

CarCustomization* CarCustomization::instance() {
    return engine::CurrentWorldInstance<CarCustomization>();
}

// ---- Lifecycle ------------------------------------------------------------------------------

void CarCustomization::OnActivated() {
    // The applier the garage's shop works on, and the look the main menu puts back: the car
    // activated last.
    engine::WorldInstance<CarCustomization>() = this;
    BecomeCurrent();
    currentController = Owner()->GetComponent<platform::VehicleController>();
    // The car is activated again each time the garage pages back to it, by then dressed:
    // what it was built with is taken the first time only.
    if (builtLookCaptured_) return;
    builtLookCaptured_ = true;
    // White stands in for a part that is missing or has no material.
    auto colorOf = [](SceneObject* object) {
        engine::Material* material = FirstMaterial(object);
        return material ? material->color() : Color::White();
    };
    OrigCarBodyColor = colorOf(CarBodyColor.Get());
    OrigCarWindowsColor = colorOf(CarWindowsColor.Get());
    const std::vector<SceneObject*> rims = WheelMeshes();
    // One rim speaks for all of them, as PaintWheels also gives every rim the same colour.
    OrigCarWheelsColor = colorOf(rims.empty() ? nullptr : rims.front());
    if (platform::VehicleController* controller = currentController.Get()) {
        // The left wheel answers for its axle and the right one is asked when the left is not set;
        // with neither, the travel is 0.
        const auto travel = [](const engine::Ref<platform::WheelCollider>& left,
                               const engine::Ref<platform::WheelCollider>& right) {
            if (const platform::WheelCollider* wheel = left ? left.Get() : right.Get()) return wheel->suspensionDistance;
            return 0.0f;
        };
        OrigSuspensionFront = travel(controller->FrontLeftWheelCollider, controller->FrontRightWheelCollider);
        OrigSuspensionRear = travel(controller->RearLeftWheelCollider, controller->RearRightWheelCollider);
    }
}

void CarCustomization::OnFirstFrame() {
    canStickerBePainted = true;
    // Another player's copy may have been dressed from its owner's record before its first
    // frame; this player's saved choices would only undo that.
    if (recordApplied_) return;
    RefreshCar();
}

void CarCustomization::OnDestroyed() {
    engine::ForgetWorldInstance(this);
    StopBeingCurrent();
}

// The wheels must be fitted before they are coloured: FitWheels can put fresh material copies on
// the rims, which would throw away a colour painted earlier. ChangeCarColor also sets the siren,
// livery and health bar for the player's role. Parts without a saved choice are left to each
// step's own fallback.
void CarCustomization::RefreshCar() {
    ChangeCarColor();
    ChangeWindowsColor();
    ChangePrintsColor();
    ChangeStickersColor();
    ChangeWheelsPrefs(true);
    ChangeWheelColorsPrefs(true);
    AddEnginePower();
    AddSuspension();
    AddSpoilers();
    ResetHealth();
}

// ---- Parts ----------------------------------------------------------------------------------

bool CarCustomization::IsPolice() const { return PrefsStore::Instance().GetInt(Keys::PlayAsCop) == 1; }

// Gives null when the object or its renderer is missing, so callers need a single check before
// painting.
engine::Material* CarCustomization::FirstMaterial(SceneObject* object) {
    if (!object) return nullptr;
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->GetMaterial(0) : nullptr;
}

engine::Material* CarCustomization::BodyMaterial() const {
    SceneObject* body = CarBodyColor.Get();
    if (!body) {
        engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': CarBodyColor is not set");
        return nullptr;
    }
    auto* renderer = body->GetComponent<engine::MeshRenderer>();
    // A fully painted body uses slot 0. Otherwise CarBodyTextureNbr names the slot, with negative
    // numbers taken as 0: -1 gives slot 0 and 2 gives slot 2.
    const size_t index = FullPaintCarBody ? 0 : size_t(std::max(CarBodyTextureNbr, 0));
    if (!renderer || index >= renderer->materials.size() || !renderer->materials[index]) {
        engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': body '" + body->Name() + "' has no material " +
                           std::to_string(index));
        return nullptr;
    }
    // The renderer's list keeps ownership, so the pointer is for immediate use and must not
    // outlive the material's place in that list.
    return renderer->materials[index].get();
}

void CarCustomization::ShowSticker(SceneObject* sticker, const engine::ImageRef& picture, const Color& color) {
    if (!sticker) return;
    // A sticker spot may carry a UI image, a mesh renderer or both, and whichever it has is
    // dressed. It is an error only when both are missing.
    auto* image = sticker->GetComponent<engine::Image>();
    if (image) {
        image->sprite = picture;
        image->color = color;
    }
    auto* renderer = sticker->GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        if (!image) engine::Log::Error("Sticker spot '" + sticker->Name() + "' has neither a renderer nor an image");
        return;
    }
    // Slot 0 has to hold a material before the next line dereferences it, so a spot without one
    // gets a new material.
    if (renderer->materials.empty() || !renderer->materials[0]) renderer->SetMaterial(std::make_shared<engine::Material>());
    engine::Material& material = *renderer->materials[0];
    material.SetMainTexture(picture);
    material.SetColor(color);
    material.transparent = true; // a decal's picture has see-through parts
}

void CarCustomization::ShowStickers(const engine::ImageRef& picture, const Color& color) {
    for (const auto& sticker : Stickers) ShowSticker(sticker.Get(), picture, color);
}

// Unset wheels are skipped silently, while a wheel without a "wheel" child is logged. The result
// can therefore be shorter than Wheels, and its indices need not match.
std::vector<SceneObject*> CarCustomization::WheelMeshes() const {
    std::vector<SceneObject*> rims;
    for (const auto& wheel : Wheels) {
        if (!wheel) continue;
        if (SceneObject* rim = wheel->FindChild("wheel")) rims.push_back(rim);
        else engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': wheel '" + wheel->Name() + "' has no child \"wheel\"");
    }
    return rims;
}

void CarCustomization::FitWheels(const WheelsCollection& entry) {
    for (SceneObject* rim : WheelMeshes()) {
        auto* renderer = rim->GetComponent<engine::MeshRenderer>();
        if (!renderer) {
            engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': '" + rim->Path() + "' has no renderer");
            continue;
        }
        // An entry without a mesh keeps the rim's shape and changes only its materials.
        if (entry.WheelMesh) renderer->SetMesh(entry.WheelMesh);
        // Makes slots 0 and 1 exist before they are written. Longer lists keep their extra slots,
        // and a new slot stays empty when the entry has no replacement for it.
        if (renderer->materials.size() < 2) renderer->materials.resize(2);
        // Each rim gets its own copy. PaintWheels recolours the rim's material in place, and with
        // a shared one that colour would end up in the collection entry and on everything else
        // fitted from it.
        if (entry.MaterialReplace1) renderer->materials[0] = std::make_shared<engine::Material>(*entry.MaterialReplace1);
        if (entry.MaterialReplace2) renderer->materials[1] = std::make_shared<engine::Material>(*entry.MaterialReplace2);
    }
}

// A number that matches no index hides every spoiler, which is how -1 comes to mean "none". With
// three spoilers, 1 shows the middle one and 3 shows nothing.
void CarCustomization::ShowOnlySpoiler(int number) {
    for (size_t i = 0; i < Spoilers.size(); ++i)
        if (SceneObject* spoiler = Spoilers[i].Get()) spoiler->SetActive(int(i) == number);
}

template <class T>
const T* CarCustomization::Entry(const std::vector<T>& list, int index, const char* listName) const {
    // The returned pointer leads into the list itself, so it holds only while the list is not
    // changed. A bad number is logged and gives null, and callers then leave the part as it was.
    if (index >= 0 && size_t(index) < list.size()) return &list[size_t(index)];
    engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': " + listName + " has no entry " +
                       std::to_string(index) + " (it has " + std::to_string(list.size()) + ")");
    return nullptr;
}

// A null texture takes the print off; callers use that for "no print".
void CarCustomization::SetBodyTexture(const engine::ImageRef& texture) {
    if (engine::Material* body = BodyMaterial()) body->SetMainTexture(texture);
}

// Recolours the first material of each rim and leaves the second as fitted.
void CarCustomization::PaintWheels(const Color& color) {
    for (SceneObject* rim : WheelMeshes())
        if (engine::Material* material = FirstMaterial(rim)) material->SetColor(color);
}

void CarCustomization::FitWheelEntry(int number) {
    if (const WheelsCollection* entry = Entry(wheelsCollection, number, "wheelsCollection")) FitWheels(*entry);
}

void CarCustomization::ShowStickerEntry(int number, const Color& color) {
    if (const StickersCollection* entry = Entry(stickersCollection, number, "stickersCollection"))
        ShowStickers(entry->StickerImage, color);
}

// ---- From the saved choices ------------------------------------------------------------------

void CarCustomization::ChangeCarColor() {
    const bool police = IsPolice();
    // The role's parts are set before the body is looked up, so a car whose body material is
    // missing still gets the right siren, livery and health bar.
    AddSiren(police);
    ShowPoliceLivery(police);
    ShowHealthBar(!police);
    engine::Material* body = BodyMaterial();
    if (!body) return;
    // Unpainted and not police: back to the paint it was built with, also after a police run.
    body->SetColor(BodyPaintWorn());
}

Color CarCustomization::BodyPaintWorn() const {
    // Saved paint wins over the police colour, and the police colour over the built one. A painted
    // police car therefore keeps its paint.
    if (std::optional<Color> paint = ReadColor(K::CarColor(CarId))) return *paint;
    return IsPolice() ? PoliceBodyColor : OrigCarBodyColor;
}

CarCustomization::StickerLook CarCustomization::StickerWorn() const {
    const std::optional<int> chosen = ReadInt(K::CarStickersCurrent(CarId));
    if (chosen) {
        // A saved negative number is a choice of "no sticker" and also beats the police decal. The
        // decal appears only when nothing is saved.
        if (*chosen < 0) return {};
        return {*chosen, ReadColor(K::CarStickersColor(CarId)).value_or(Color::White())};
    }
    if (IsPolice()) return {kPoliceSticker, Color::White()};
    return {};
}

void CarCustomization::ChangeWindowsColor() {
    std::optional<Color> tint = ReadColor(K::CarWindowsColor(CarId));
    // With no saved tint the windows keep whatever colour they have now; unlike the body, they are
    // not set back to the built one.
    if (!tint) return;
    if (engine::Material* windows = FirstMaterial(CarWindowsColor.Get())) windows->SetColor(*tint);
    else engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': the windows have no material");
}

void CarCustomization::ChangePrintsColor() {
    // Three cases: nothing saved leaves the texture alone, a negative number removes it, and any
    // other number fits that entry or logs that it does not exist.
    if (std::optional<int> print = ReadInt(K::CarPrintsCurrent(CarId))) {
        if (*print < 0) SetBodyTexture(nullptr);
        else if (const PrintsCollection* entry = Entry(printsCollection, *print, "printsCollection"))
            SetBodyTexture(entry->PrintTexture);
    }
    // A police car wears its own livery, never a print.
    if (IsPolice()) {
        if (engine::Material* first = FirstMaterial(CarBodyColor.Get())) first->SetMainTexture(nullptr);
    }
}

void CarCustomization::ChangeStickersColor() {
    // A police car wears its decal until the player chooses a sticker (or none) for it; the
    // livery keeps it a police car either way.
    const StickerLook sticker = StickerWorn();
    // With no sticker the spots lose their picture and are also given a colour of alpha 0, so that
    // no plain patch is left showing.
    if (sticker.number >= 0) ShowStickerEntry(sticker.number, sticker.tint);
    else ShowStickers(nullptr, {0, 0, 0, 0});
}

void CarCustomization::ChangeWheelsPrefs(bool checkforPrefs) {
    // With false the call does nothing at all; it does not mean "fit without checking".
    if (!checkforPrefs) return;
    const std::optional<int> wheels = ReadInt(K::CarWheelsCurrent(CarId));
    if (wheels && *wheels >= 0) ChangeWheels();
}

void CarCustomization::ChangeWheels() {
    // Reads the key again, because this method is also callable by name without ChangeWheelsPrefs
    // having checked it.
    const std::optional<int> wheels = ReadInt(K::CarWheelsCurrent(CarId));
    if (wheels && *wheels >= 0) FitWheelEntry(*wheels);
}

void CarCustomization::ChangeWheelColorsPrefs(bool checkforPrefs) {
    if (!checkforPrefs) return;
    if (PrefsStore::Instance().HasKey(K::CarWheelsColor(CarId))) ChangeWheelColors();
}

void CarCustomization::ChangeWheelColors() {
    // Nothing saved means nothing painted, so the rims keep the colours their materials came with.
    if (std::optional<Color> color = ReadColor(K::CarWheelsColor(CarId))) PaintWheels(*color);
}

void CarCustomization::AddGameplayBonus() {
    platform::VehicleController* controller = currentController.Get();
    if (!controller) return;
    // The careers' ramps and car parks are built for a livelier car than the city.
    const int gameplayType = PrefsStore::Instance().GetInt(Keys::GameplayType);
    if (gameplayType == 0 || gameplayType == 1) {
        controller->engineTorque += 150;
        controller->maxspeed += 100;
    }
}

void CarCustomization::AddEnginePower() {
    platform::VehicleController* controller = currentController.Get();
    if (!controller) {
        engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': no VehicleController for the engine upgrade");
        return;
    }
    // The bonus is added to the controller's present torque. Level 1 in game type 0 adds 100 here
    // and 150 in AddGameplayBonus, 250 together, and raises the top speed by 100. Without a saved
    // level the gameplay bonus still applies.
    if (std::optional<int> level = ReadInt(K::CarEngine(CarId))) controller->engineTorque += LocalEngineBonus(*level);
    AddGameplayBonus();
}

void CarCustomization::SetSuspension(bool front, float distance) {
    platform::VehicleController* controller = currentController.Get();
    if (!controller) {
        engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': no VehicleController for the suspension");
        return;
    }
    // `front` picks the axle. Both wheels of it get the same distance, and one that is not set is
    // skipped.
    engine::Ref<platform::WheelCollider>& left = front ? controller->FrontLeftWheelCollider : controller->RearLeftWheelCollider;
    engine::Ref<platform::WheelCollider>& right = front ? controller->FrontRightWheelCollider : controller->RearRightWheelCollider;
    for (platform::WheelCollider* wheel : {left.Get(), right.Get()})
        if (wheel) wheel->suspensionDistance = distance;
}

void CarCustomization::AddSuspension() {
    // The axles are saved separately, so an axle without a saved value keeps its present travel
    // while the other changes.
    if (std::optional<float> front = ReadFloat(K::CarSuspensionFront(CarId))) SetSuspension(true, *front);
    if (std::optional<float> rear = ReadFloat(K::CarSuspensionRear(CarId))) SetSuspension(false, *rear);
}

void CarCustomization::AddSpoilers() {
    const std::optional<int> spoiler = ReadInt(K::CarSpoiler(CarId));
    // Nothing saved and a saved -1 both hide every spoiler. A number outside the list is logged
    // and then also hides them all, since it matches no index.
    if (spoiler && *spoiler != -1) {
        if (*spoiler < 0 || size_t(*spoiler) >= Spoilers.size())
            engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': no spoiler " + std::to_string(*spoiler));
        ShowOnlySpoiler(*spoiler);
    } else {
        ShowOnlySpoiler(-1);
    }
}

engine::Slider* CarCustomization::HealthSlider() const {
    SceneObject* bar = HealthBar.Get();
    return bar ? bar->GetComponent<engine::Slider>() : nullptr;
}

void CarCustomization::ResetHealth() {
    // 1 is a full bar: RpcDamage takes its hits off this value and treats 0 as wrecked.
    if (engine::Slider* slider = HealthSlider()) slider->SetValue(1);
}

// ---- Role parts -----------------------------------------------------------------------------

void CarCustomization::AddSiren(bool addSiren) {
    SceneObject* siren = PoliceSiren.Get();
    if (!siren) return;
    siren->SetActive(addSiren);
    // The sound is only touched when the siren is on, and only in the garage. Nothing here enables
    // it again, so elsewhere it keeps the state it was given.
    if (!addSiren) return;
    // The garage shows the police car's lights without its noise.
    if (engine::World::Current().ActiveScene().Name() == kGarageScene) {
        if (auto* sound = siren->GetComponent<engine::AudioSource>()) sound->SetEnabled(false);
    }
}

void CarCustomization::ShowHealthBar(bool showHealth) {
    SceneObject* bar = HealthBar.Get();
    if (!bar) return;
    bar->SetActive(showHealth);
    // The bar is refilled when it is hidden as well as when it is shown, so it starts full the
    // next time it appears.
    ResetHealth();
}

void CarCustomization::ShowPoliceCollider(int PlayAsCop) {
    if (SceneObject* collider = PoliceCollider.Get()) collider->SetActive(PlayAsCop == 1);
}

void CarCustomization::ShowPoliceLivery(bool police) {
    if (SceneObject* livery = PoliceLivery.Get()) livery->SetActive(police);
}

// ---- From another player's record ------------------------------------------------------------

void CarCustomization::ChangeCarColorMulti(Vec3 MultiColor, int PlayAsCop) {
    AddSiren(PlayAsCop != 0);
    ShowPoliceLivery(PlayAsCop != 0);
    // The record has no alpha for the body paint, so the body is made opaque.
    if (engine::Material* body = BodyMaterial()) body->SetColor(Rgb(MultiColor, 1));
}

void CarCustomization::ChangeWindowsColorMulti(Vec3 MultiColor, float MultiColorAlpha) {
    // A copy without a windows material is passed over silently, where ChangeWindowsColor would
    // log an error.
    if (engine::Material* windows = FirstMaterial(CarWindowsColor.Get())) windows->SetColor(Rgb(MultiColor, MultiColorAlpha));
}

void CarCustomization::ChangePrintsColorMulti(int CarPrintNbr, int PlayAsCop) {
    // A police car shows no print on its owner's screen, so none on the others' either.
    if (CarPrintNbr < 0 || PlayAsCop == 1) SetBodyTexture(nullptr);
    else if (const PrintsCollection* entry = Entry(printsCollection, CarPrintNbr, "printsCollection"))
        SetBodyTexture(entry->PrintTexture);
}

void CarCustomization::ChangeStickersColorMulti(int StickerNbr, Vec3 StickerColor, float StickerColorAlpha,
                                                 int /*PlayAsCop*/) {
    // The record names the sticker the owner sees, the police decal included.
    if (StickerNbr < 0) ShowStickers(nullptr, {0, 0, 0, 0});
    else ShowStickerEntry(StickerNbr, Rgb(StickerColor, StickerColorAlpha));
}

void CarCustomization::ChangeWheelsMulti(int WheelsNbr) {
    // A negative number leaves the rims as they are.
    if (WheelsNbr >= 0) FitWheelEntry(WheelsNbr);
}

void CarCustomization::ChangeWheelColorsMulti(Vec3 WheelColor, float WheelColorAlpha) {
    PaintWheels(Rgb(WheelColor, WheelColorAlpha));
}

void CarCustomization::AddEnginePowerMulti(int EngineNbr) {
    if (platform::VehicleController* controller = currentController.Get())
        controller->engineTorque += RecordEngineBonus(EngineNbr);
    // Added whatever the engine number is, as AddEnginePower does for the player's own car. It
    // checks for the controller itself.
    AddGameplayBonus();
}

void CarCustomization::AddSuspensionMulti(float SuspFront, float SuspRear) {
    // An owner without a bought setting sends 0, which fails this test and leaves the wheels at
    // their present travel; 0.2 passes and is set.
    if (SuspFront >= kShortestSuspension) SetSuspension(true, SuspFront);
    if (SuspRear >= kShortestSuspension) SetSuspension(false, SuspRear);
}

void CarCustomization::AddSpoilersMulti(int SpoilerNbr) {
    // The owner's car shows one spoiler at most, so the copy hides the rest.
    ShowOnlySpoiler(SpoilerNbr < 0 ? -1 : SpoilerNbr);
}

// ---- The driver figure -----------------------------------------------------------------------

SceneObject* CarCustomization::DriverAvatar() const {
    // Both the component and its field are found by name at run time. Renaming either would still
    // compile, but the avatar would no longer be found.
    engine::Component* role = Owner()->GetComponentByTypeName("CarGravity");
    return role ? ReflectedObjectField(*role, "AdventureAvatarToHide", *Owner()) : nullptr;
}

bool CarCustomization::IsLocalPlayersCar() const {
    // In single play the sync is switched off and the car is this device's.
    if (auto* sync = Owner()->GetComponent<platform::NetworkCarSync>()) return !sync->enabled() || sync->isMine;
    // Without a sync the network view decides, and a car that has neither counts as the local
    // player's.
    auto* view = Owner()->GetComponent<platform::net::NetworkView>();
    return !view || view->IsMine();
}

void CarCustomization::ShowHideAvatar(bool AvatarState) {
    SceneObject* avatar = DriverAvatar();
    // Switches the avatar only when its state differs, so repeated calls with the same value do
    // nothing.
    if (avatar && avatar->activeSelf() != AvatarState) avatar->SetActive(AvatarState);
}

void CarCustomization::MovingAvatar(bool AvatarMoving) {
    if (IsLocalPlayersCar()) return; // the local player's own controls move its avatar
    engine::Component* animator = AnimatorOf(DriverAvatar());
    if (!animator) return;
    const std::string state = AvatarMoving ? "Base Layer.Movement" : "Base Layer.Idle";
    // Stops repeated calls from entering the same state again. Without it, a caller reporting
    // movement over and over would play the state anew each time.
    if (AnimatorInState(*animator, state)) return;
    const engine::TypeRegistry& types = engine::TypeRegistry::Get();
    types.Invoke(*animator, "SetMoving", AvatarMoving);
    types.Invoke(*animator, "SetAiming", false);
    types.Invoke(*animator, "Play", state);
}

void CarCustomization::JumpingAvatar(bool AvatarJumping) {
    if (!AvatarJumping) return;
    // Here the animator is looked up on this behaviour's own object, not on the driver avatar that
    // MovingAvatar uses. An argument of false returns earlier and leaves the current state
    // playing.
    engine::Component* animator = AnimatorOf(Owner());
    if (!animator || AnimatorInState(*animator, "Base Layer.Jump")) return;
    engine::TypeRegistry::Get().Invoke(*animator, "Play", std::string("Base Layer.Jump"));
}

// ---- Online damage ---------------------------------------------------------------------------

void CarCustomization::RemoveHealth(int viewId) {
    auto* view = Owner()->GetComponent<platform::net::NetworkView>();
    if (!view) {
        engine::Log::Error("CarCustomization on '" + Owner()->Name() + "': RemoveHealth needs the car's NetworkView");
        return;
    }
    // The target car is named by view id and not by this object: RpcDamage compares the id with
    // its own view and ignores hits meant for others. The method is named by a string, which has
    // to change together with RpcDamage.
    view->RPC("RpcDamage", platform::net::RpcTarget::All, {platform::net::RpcArg(int32_t(viewId))});
}

void CarCustomization::RpcDamage(int damagedviewId) {
    // Casting the id back to unsigned restores values that do not fit a signed integer: 3000000000
    // travels as -1294967296 and compares equal again here.
    auto* view = Owner()->GetComponent<platform::net::NetworkView>();
    // Ids travel as 32-bit integers; 0 is a view the room has not numbered yet.
    if (!view || view->ViewID() == 0 || view->ViewID() != uint32_t(damagedviewId)) return;
    // A hit that came over the network counts only from a player in this car's room who has a
    // car there too; a call made here (sender 0) is this game's own.
    const platform::net::PlayerInfo& sender = view->RpcSender();
    if (sender.id != 0 && !platform::net::NetworkRoom::Instance().HasPlayerWithView(sender.id)) {
        engine::Log::Warning("CarCustomization on '" + platform::net::EscapeForLog(Owner()->Name()) +
                             "': ignored a hit from player " + std::to_string(sender.id) +
                             ", who has no car in this room");
        return;
    }
    engine::Slider* slider = HealthSlider();
    if (!slider) return;
    // From a full bar the hits give 0.66, 0.32 and then -0.02, which is raised to 0. The test
    // below relies on an empty bar reading no more than 0.
    slider->SetValue(std::max(0.0f, slider->value() - kHitDamage));
    // On other players' devices the copy just shows its empty bar; the game is over only for the
    // player who owns the car.
    if (slider->value() > 0 || !IsLocalPlayersCar()) return;
    totaledDamaged = true;
    // Further hits on a wrecked car get this far too, because the bar stays at 0. The flag keeps
    // them from starting a second sequence.
    if (gameOverPending_) return;
    gameOverPending_ = true;
    // Before the start lights go green the HUD is not up yet: the panel waits for it.
    StartSequence(ShowGameOverOnceTheHudIsUp());
}

engine::TimedSequence CarCustomization::ShowGameOverOnceTheHudIsUp() {
    // The wait ends only once the HUD exists, and that is what allows the next line to dereference
    // Instance() without a check.
    co_await engine::WaitUntil([] { return platform::MobileHud::Instance() != nullptr; });
    if (SceneObject* popup = platform::MobileHud::Instance()->GameOverPopup.Get()) popup->SetActive(true);
}

// ---- The record -------------------------------------------------------------------------------

void CarCustomization::FillRecord(platform::CarRecord& record) {
    // The record carries what the owner sees, so every player sees the one car.
    const int id = CarId;
    const bool police = IsPolice();
    record.carColor = RgbOf(BodyPaintWorn());
    // Without a saved tint the colour captured by OnActivated is sent, so the record names an
    // explicit colour either way. RgbOf drops the alpha, which is why it travels in a field of its
    // own.
    const Color windows = ReadColor(K::CarWindowsColor(id)).value_or(OrigCarWindowsColor);
    record.windowsColor = RgbOf(windows);
    record.windowsColorAlpha = windows.a;
    // Sent as -1 for a police car even if a print is saved, matching ChangePrintsColor, which
    // takes the print off its owner's car.
    record.carPrints = police ? -1 : ReadInt(K::CarPrintsCurrent(id)).value_or(-1);
    const StickerLook sticker = StickerWorn();
    // Comes from the same StickerWorn that dresses the owner's car, so the police decal is sent as
    // an ordinary sticker number.
    record.carStickers = sticker.number;
    record.carStickersColor = RgbOf(sticker.tint);
    record.carStickersColorAlpha = sticker.tint.a;
    record.carWheel = ReadInt(K::CarWheelsCurrent(id)).value_or(0);
    const Color rims = ReadColor(K::CarWheelsColor(id)).value_or(OrigCarWheelsColor);
    record.carWheelsColor = RgbOf(rims);
    record.carWheelsColorAlpha = rims.a;
    record.carEngine = ReadInt(K::CarEngine(id)).value_or(-1);
    record.carSuspFront = ReadFloat(K::CarSuspensionFront(id)).value_or(0);
    record.carSuspRear = ReadFloat(K::CarSuspensionRear(id)).value_or(0);
    // -1 makes the receiving copy hide all its spoilers, as the owner's car does with nothing
    // saved.
    record.carSpoilers = ReadInt(K::CarSpoiler(id)).value_or(-1);
    record.PlayAsCop = PrefsStore::Instance().GetInt(Keys::PlayAsCop);
}

void CarCustomization::ApplyRecord(const platform::CarRecord& record) {
    // Tells a later OnFirstFrame not to run RefreshCar, which would put this device's saved
    // choices over the record.
    recordApplied_ = true;
    // Every colour is the owner's own, black included: a painted black is a choice, and an
    // unpainted car arrives in the colour it wears.
    ChangeCarColorMulti(record.carColor, record.PlayAsCop);
    ChangeWindowsColorMulti(record.windowsColor, record.windowsColorAlpha);
    ChangePrintsColorMulti(record.carPrints, record.PlayAsCop);
    ChangeStickersColorMulti(record.carStickers, record.carStickersColor, record.carStickersColorAlpha, record.PlayAsCop);
    // Wheels before their colour, as in RefreshCar, so that newly fitted materials receive the
    // paint.
    ChangeWheelsMulti(record.carWheel);
    ChangeWheelColorsMulti(record.carWheelsColor, record.carWheelsColorAlpha);
    AddEnginePowerMulti(record.carEngine);
    AddSuspensionMulti(record.carSuspFront, record.carSuspRear);
    AddSpoilersMulti(record.carSpoilers);
    // The police collider is set here and not in RefreshCar, so refreshing from saved choices
    // leaves it as it is.
    ShowPoliceCollider(record.PlayAsCop);
    ShowHealthBar(record.PlayAsCop != 1);
}

REFLECT_TYPE(CarCustomization) {
    FIELD(CarId);
    FIELD(CarBodyColor);
    FIELD(CarBodyTextureNbr);
    FIELD(FullPaintCarBody);
    FIELD(CarWindowsColor);
    FIELD(Wheels);
    FIELD(Stickers);
    FIELD(Spoilers);
    FIELD(wheelsCollection);
    FIELD(printsCollection);
    FIELD(stickersCollection);
    FIELD(engineCollection);
    FIELD(suspensionCollection);
    FIELD(spoilerCollection);
    FIELD(PoliceSiren);
    FIELD(HealthBar);
    FIELD(PoliceCollider);
    FIELD(PoliceBodyColor);
    FIELD(PoliceLivery);
    FIELD(canStickerBePainted);
    FIELD(totaledDamaged);
    FIELD(OrigCarBodyColor);
    FIELD(OrigCarWindowsColor);
    FIELD(OrigCarWheelsColor);
    FIELD(OrigSuspensionFront);
    FIELD(OrigSuspensionRear);
    // The methods listed from here on can be reached by name. The ones ending in Multi are not
    // among them; ApplyRecord calls those directly.
    METHOD(RefreshCar);
    METHOD(ChangeCarColor);
    METHOD(ChangeWindowsColor);
    METHOD(ChangePrintsColor);
    METHOD(ChangeStickersColor);
    METHOD(ChangeWheelsPrefs);
    METHOD(ChangeWheels);
    METHOD(ChangeWheelColorsPrefs);
    METHOD(ChangeWheelColors);
    METHOD(AddEnginePower);
    METHOD(AddSuspension);
    METHOD(AddSpoilers);
    METHOD(ResetHealth);
    METHOD(AddSiren);
    METHOD(ShowHealthBar);
    METHOD(ShowPoliceCollider);
    METHOD(ShowPoliceLivery);
    METHOD(ShowHideAvatar);
    METHOD(JumpingAvatar);
    METHOD(MovingAvatar);
    METHOD(RemoveHealth);
    METHOD(RpcDamage);
}
