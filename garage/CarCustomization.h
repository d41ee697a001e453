#pragma once
#include <vector>

#include "core/CarLook.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "garage/CustomizationCatalogue.h"
#include "platform/vehicle/CarRecord.h"

namespace engine {
class Material;
class Slider;
}
namespace platform {
class VehicleController;
}

// Dresses a car from the player's saved choices for it (paint, windows, print, stickers, rims,
// spoiler), adds the bought engine power and suspension travel, and sets the police or racer
// parts. Other players' copies are dressed once from the owner's record instead. Also keeps
// the car's health bar, which online hits lower.
class CarCustomization : public CarLook, public platform::CarRecordApplier {
public:
    int CarId = 0;
    engine::Ref<engine::SceneObject> CarBodyColor;
    int CarBodyTextureNbr = 0;
    bool FullPaintCarBody = true;
    engine::Ref<engine::SceneObject> CarWindowsColor;
    std::vector<engine::Ref<engine::SceneObject>> Wheels;   // each with a child "wheel"
    // The sticker spots on the body: thin quads whose first material shows the picture as
    // "_MainTex" tinted by "_Color" (UI images work too: their sprite and colour).
    std::vector<engine::Ref<engine::SceneObject>> Stickers;
    std::vector<engine::Ref<engine::SceneObject>> Spoilers; // index = spoiler number

    std::vector<WheelsCollection> wheelsCollection;
    std::vector<PrintsCollection> printsCollection;
    std::vector<StickersCollection> stickersCollection;
    std::vector<EnginesCollection> engineCollection;
    std::vector<SuspensionsCollection> suspensionCollection;
    std::vector<SpoilerCollection> spoilerCollection;

    engine::Ref<engine::SceneObject> PoliceSiren;
    engine::Ref<engine::SceneObject> HealthBar; // with a Slider from 0 to 1; may be absent
    engine::Ref<engine::SceneObject> PoliceCollider;
    // The police look: the paint a police car wears until the player paints it, and the
    // livery's panels and markings over it (hidden unless police).
    engine::Color PoliceBodyColor = engine::Color::Black();
    engine::Ref<engine::SceneObject> PoliceLivery;

    engine::Ref<platform::VehicleController> currentController;
    bool canStickerBePainted = false;
    bool totaledDamaged = false;
    engine::Color OrigCarBodyColor;
    engine::Color OrigCarWindowsColor;
    engine::Color OrigCarWheelsColor;
    // The suspension travel the car was built with (metres), front and rear axle.
    float OrigSuspensionFront = 0;
    float OrigSuspensionRear = 0;

    // The car activated most recently: the garage's shop works on it. Null when none is alive.
    static CarCustomization* instance();

    void OnActivated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    void RefreshCar() override;

    // From the saved choices.
    void ChangeCarColor();
    void ChangeWindowsColor();
    void ChangePrintsColor();
    void ChangeStickersColor();
    void ChangeWheelsPrefs(bool checkforPrefs);
    void ChangeWheels();
    void ChangeWheelColorsPrefs(bool checkforPrefs);
    void ChangeWheelColors();
    void AddEnginePower();
    void AddSuspension();
    void AddSpoilers();
    void ResetHealth();

    // Role parts.
    void AddSiren(bool addSiren);
    void ShowHealthBar(bool showHealth);
    void ShowPoliceCollider(int PlayAsCop);
    void ShowPoliceLivery(bool police);

    // From another player's record.
    void ChangeCarColorMulti(engine::Vec3 MultiColor, int PlayAsCop);
    void ChangeWindowsColorMulti(engine::Vec3 MultiColor, float MultiColorAlpha);
    void ChangePrintsColorMulti(int CarPrintNbr, int PlayAsCop);
    void ChangeStickersColorMulti(int StickerNbr, engine::Vec3 StickerColor, float StickerColorAlpha, int PlayAsCop);
    void ChangeWheelsMulti(int WheelsNbr);
    void ChangeWheelColorsMulti(engine::Vec3 WheelColor, float WheelColorAlpha);
    void AddEnginePowerMulti(int EngineNbr);
    void AddSuspensionMulti(float SuspFront, float SuspRear);
    void AddSpoilersMulti(int SpoilerNbr);

    // The driver figure.
    void ShowHideAvatar(bool AvatarState);
    void JumpingAvatar(bool AvatarJumping);
    void MovingAvatar(bool AvatarMoving);

    // Online damage: a hit is announced to every copy; the hit car's copies lower its bar.
    void RemoveHealth(int viewId);
    void RpcDamage(int damagedviewId);

    // platform::CarRecordApplier
    void FillRecord(platform::CarRecord& record) override;
    void ApplyRecord(const platform::CarRecord& record) override;
    void ShowAvatar(bool visible) override { ShowHideAvatar(visible); }
    void SetAvatarWalking(bool walking) override { MovingAvatar(walking); }

    // The parts the garage's shop and paint picker dress too, the same way as the car does.
    // The body's paint: the first material, or number CarBodyTextureNbr unless FullPaintCarBody.
    engine::Material* BodyMaterial() const;
    // The first material of an object's renderer; null when it has none.
    static engine::Material* FirstMaterial(engine::SceneObject* object);
    // A sticker spot shows `picture` (none: no picture) tinted by `color`.
    static void ShowSticker(engine::SceneObject* sticker, const engine::ImageRef& picture, const engine::Color& color);
    // Every sticker spot shows `picture` tinted by `color`.
    void ShowStickers(const engine::ImageRef& picture, const engine::Color& color);
    // Every wheel's child "wheel" gets the entry's rim mesh and its two materials (copies, so
    // tinting one car's rims leaves the catalogue and the other cars alone).
    void FitWheels(const WheelsCollection& entry);
    // Shows spoiler `number` and hides the others; -1 (or any number without a spoiler) hides all.
    void ShowOnlySpoiler(int number);
    // The wheel objects' children "wheel", which carry the rims.
    std::vector<engine::SceneObject*> WheelMeshes() const;

    // What the car wears from the saved choices and the role, the same on the owner's screen
    // and in the record sent to the other players. The body's paint: the stored paint, else a
    // police car's own colour, else the colour it was built with.
    engine::Color BodyPaintWorn() const;
    // The sticker on the spots (-1 none) and its tint: the one chosen for the car, else on a
    // police car its decal in white.
    struct StickerLook {
        int number = -1;
        engine::Color tint{0, 0, 0, 0};
    };
    StickerLook StickerWorn() const;
    // The sticker number a police car wears until the player chooses one.
    static constexpr int kPoliceSticker = 1;

private:
    bool IsPolice() const;
    engine::Slider* HealthSlider() const;
    // Catalogue entry `index`, or null with a logged error naming the list.
    template <class T>
    const T* Entry(const std::vector<T>& list, int index, const char* listName) const;
    void SetBodyTexture(const engine::ImageRef& texture);
    void PaintWheels(const engine::Color& color);
    void AddGameplayBonus();
    void SetSuspension(bool front, float distance);
    void FitWheelEntry(int number);
    void ShowStickerEntry(int number, const engine::Color& color);
    // The driver figure of the car's role behaviour, when it has one.
    engine::SceneObject* DriverAvatar() const;
    bool IsLocalPlayersCar() const;
    engine::TimedSequence ShowGameOverOnceTheHudIsUp();
    bool recordApplied_ = false;
    bool builtLookCaptured_ = false;
    bool gameOverPending_ = false; // the game-over panel is shown, or waits for the HUD
};
