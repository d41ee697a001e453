// The customization record: what the owner's car puts in it from the saved choices, and how
// another player's copy of the car is dressed from it, once.
#include "tests/garage/CarCustomizationTestKit.h"

#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"
#include "platform/vehicle/NetworkCarSync.h"

namespace {

using engine::Color;
using engine::Vec3;
using platform::CarRecord;
namespace K = CustomizationKeys;

// The record keeps red, green and blue as a Vec3 and a part's alpha in a field of its own, so an
// expected colour drops its alpha here and the test compares alpha separately.
Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// One car fills four fresh records while the saved choices pile up between them, so the order of
// the blocks matters. The bare record has to come first, the sticker needs its tint still missing,
// and the police record relies on the paint, print and sticker stored before it.
TEST_F(CarWorld, TheOwnersRecordComesFromTheSavedChoicesOrTheCarAsBuilt) {
    CarCustomization* car = Dressed(3);
    CarRecord bare;
    car->FillRecord(bare);
    EXPECT_EQ(bare.carColor, Rgb(car->OrigCarBodyColor));
    EXPECT_EQ(bare.windowsColor, Rgb(car->OrigCarWindowsColor));
    EXPECT_FLOAT_EQ(bare.windowsColorAlpha, car->OrigCarWindowsColor.a);
    // Absence is written in two ways: prints, stickers, engine and spoiler use -1, because 0 is a
    // real index for them, while wheels and suspension use 0.
    EXPECT_EQ(bare.carPrints, -1);
    EXPECT_EQ(bare.carStickers, -1);
    // With no sticker at all the tint is zero and fully transparent. That differs from the white
    // sent below for a sticker that has no tint.
    EXPECT_EQ(bare.carStickersColor, Vec3{});
    EXPECT_EQ(bare.carStickersColorAlpha, 0);
    EXPECT_EQ(bare.carWheel, 0);
    EXPECT_EQ(bare.carWheelsColor, Rgb(car->OrigCarWheelsColor));
    EXPECT_EQ(bare.carEngine, -1);
    EXPECT_EQ(bare.carSuspFront, 0);
    EXPECT_EQ(bare.carSuspRear, 0);
    EXPECT_EQ(bare.carSpoilers, -1);
    EXPECT_EQ(bare.PlayAsCop, 0);

    // A sticker without a stored tint goes out white.
    prefs().SetInt(K::CarStickersCurrent(2), 4);
    // A new record for each fill, so a value left over from the previous one cannot make a check
    // pass.
    CarRecord sticker;
    car->FillRecord(sticker);
    EXPECT_EQ(sticker.carStickers, 4);
    EXPECT_EQ(sticker.carStickersColor, (Vec3{1, 1, 1}));
    EXPECT_EQ(sticker.carStickersColorAlpha, 1);

    // Preference keys count cars from zero while Dressed counts from one, so car 3 has its choices
    // under 2.
    const int id = 2;
    prefs().SetColor(K::CarColor(id), {0.1f, 0.2f, 0.3f, 1});
    prefs().SetColor(K::CarWindowsColor(id), {0.4f, 0.5f, 0.6f, 0.7f});
    prefs().SetInt(K::CarPrintsCurrent(id), 3);
    prefs().SetColor(K::CarStickersColor(id), {0, 1, 0, 0.5f});
    prefs().SetInt(K::CarWheelsCurrent(id), 2);
    prefs().SetColor(K::CarWheelsColor(id), {1, 0, 1, 0.9f});
    prefs().SetInt(K::CarEngine(id), 1);
    prefs().SetFloat(K::CarSuspensionFront(id), 0.25f);
    prefs().SetFloat(K::CarSuspensionRear(id), 0.3f);
    prefs().SetInt(K::CarSpoiler(id), 2);
    CarRecord full;
    car->FillRecord(full);
    EXPECT_EQ(full.carColor, (Vec3{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(full.windowsColor, (Vec3{0.4f, 0.5f, 0.6f}));
    EXPECT_FLOAT_EQ(full.windowsColorAlpha, 0.7f);
    // The same key with PlayAsCop set gives -1 further down, so this check shows that the stored
    // print is otherwise sent.
    EXPECT_EQ(full.carPrints, 3);
    EXPECT_EQ(full.carStickersColor, (Vec3{0, 1, 0}));
    EXPECT_FLOAT_EQ(full.carStickersColorAlpha, 0.5f);
    EXPECT_EQ(full.carWheel, 2);
    EXPECT_EQ(full.carWheelsColor, (Vec3{1, 0, 1}));
    EXPECT_FLOAT_EQ(full.carWheelsColorAlpha, 0.9f);
    EXPECT_EQ(full.carEngine, 1);
    EXPECT_FLOAT_EQ(full.carSuspFront, 0.25f);
    EXPECT_FLOAT_EQ(full.carSuspRear, 0.3f);
    EXPECT_EQ(full.carSpoilers, 2);
    EXPECT_EQ(full.PlayAsCop, 0);

    // A police owner sees no print on the car, so the record carries none.
    prefs().SetInt("PlayAsCop", 1);
    CarRecord police;
    car->FillRecord(police);
    // Print 3 is still stored at this point, so the -1 comes from the role and not from a missing
    // key. Paint and sticker do not depend on the role and go out unchanged.
    EXPECT_EQ(police.carPrints, -1);
    EXPECT_EQ(police.carColor, (Vec3{0.1f, 0.2f, 0.3f})) << "painted: the paint";
    EXPECT_EQ(police.carStickers, 4);
    EXPECT_EQ(police.PlayAsCop, 1);
}

// Two copies of a car: the owner's streams, the other reads, as the room would carry it.
class RemoteCopy : public CarWorld {
protected:
    // Carries state from one car to the other as bytes alone, so a field that WriteState and
    // ReadState do not both handle in the same order shows up as a wrong look on the copy. The
    // bytes sit in a local that outlives the reader over them.
    void Stream(platform::NetworkCarSync& from, platform::NetworkCarSync& to) {
        platform::net::ByteWriter out;
        from.WriteState(out);
        std::vector<uint8_t> bytes = out.Data();
        platform::net::ByteReader in(bytes);
        to.ReadState(in);
    }
    // Returns the component by reference without a null check, so the car's own object must carry
    // a NetworkCarSync.
    static platform::NetworkCarSync& Sync(CarCustomization* car) { return *car->Owner()->GetComponent<platform::NetworkCarSync>(); }
};

TEST_F(RemoteCopy, IsDressedFromTheRecordOnceInTheOwnersColoursBlackIncluded) {
    // This player's own choices for the same car must not show on the other player's copy.
    prefs().SetColor(K::CarColor(0), {0, 1, 0, 1});
    // The keys for car 1 end in 0. Green paint and spoiler 2 differ from what the record will say,
    // so a copy dressed from local choices would be noticed.
    prefs().SetInt(K::CarSpoiler(0), 2);
    CarCustomization* owner = Dressed(1);
    CarCustomization* copy = Spawn(1);
    platform::VehicleController& controller = *copy->currentController;
    // Torque and front suspension are read before the record arrives, because the later checks
    // measure against the car as built.
    const float torque = controller.engineTorque;
    const float frontBuilt = Suspension(controller.FrontLeftWheelCollider);

    // A reference to the owner's live record, not a copy: the edits below go out with the next
    // Stream call.
    CarRecord& r = Sync(owner).record;
    // Black is all zeros, so a copy that took a zero colour to mean "not painted" would keep its
    // built paint and fail here.
    r.carColor = {0, 0, 0}; // painted black
    r.windowsColor = {0, 0, 0};
    r.windowsColorAlpha = 0.2f;
    r.carPrints = 1;
    r.carStickers = 2;
    r.carStickersColor = {0, 0, 1};
    r.carStickersColorAlpha = 0.5f;
    r.carWheel = 3;
    r.carWheelsColor = {1, 0, 0};
    r.carWheelsColorAlpha = 1;
    r.carEngine = 3;
    r.carSuspFront = 0.04f; // below any setting the shop sells: not a choice
    r.carSuspRear = 0.3f;
    r.carSpoilers = 0;
    r.PlayAsCop = 0;
    Stream(Sync(owner), Sync(copy));

    EXPECT_TRUE(Sync(copy).triggeredTuning);
    EXPECT_EQ(Body(*copy)->color(), Color::Black());
    EXPECT_EQ(Material(copy->CarWindowsColor.Get())->color(), (Color{0, 0, 0, 0.2f}));
    EXPECT_EQ(Body(*copy)->mainTexture(), copy->printsCollection[1].PrintTexture);
    EXPECT_EQ(Sticker(*copy, 0)->mainTexture(), copy->stickersCollection[2].StickerImage);
    EXPECT_EQ(Sticker(*copy, 0)->color(), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(Rim(*copy, 2)->GetMesh(), copy->wheelsCollection[3].WheelMesh);
    EXPECT_EQ(Rim(*copy, 2)->GetMaterial(0)->color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(controller.engineTorque, torque + 150) << "record level 3";
    // The front value 0.04 is ignored and the built suspension stays, while the rear value 0.3 is
    // applied. The two ends are judged separately.
    EXPECT_FLOAT_EQ(Suspension(controller.FrontLeftWheelCollider), frontBuilt);
    EXPECT_FLOAT_EQ(Suspension(controller.RearRightWheelCollider), 0.3f);
    EXPECT_TRUE(Shown(copy->Spoilers[0]));
    // Spoiler 2 is this player's own saved choice, so it has to stay hidden on the other player's
    // car.
    EXPECT_FALSE(Shown(copy->Spoilers[2]));
    EXPECT_FALSE(Shown(copy->PoliceSiren));
    EXPECT_FALSE(Shown(copy->PoliceCollider));
    EXPECT_TRUE(Shown(copy->HealthBar));

    // A painted record and a later one: only the first counts, also past the copy's first frame.
    r.carColor = {0, 0, 1};
    r.carSpoilers = 1;
    // The second record does reach the copy, but triggeredTuning was already set by the first, and
    // the look below stays black with spoiler 0.
    Stream(Sync(owner), Sync(copy));
    Frame();
    EXPECT_EQ(Body(*copy)->color(), Color::Black());
    EXPECT_TRUE(Shown(copy->Spoilers[0]));
    EXPECT_FALSE(Shown(copy->Spoilers[1]));
    // Checked again after a frame has run, when the copy's own start-up could have put on the
    // locally saved spoiler 2.
    EXPECT_FALSE(Shown(copy->Spoilers[2]));
}

TEST_F(RemoteCopy, APoliceRecordGivesTheCopyItsPoliceParts) {
    CarCustomization* owner = Dressed(7);
    CarCustomization* copy = Spawn(7);
    CarRecord& r = Sync(owner).record;
    r.carColor = {0.2f, 0.4f, 0.6f};
    r.carPrints = 2; // from an owner that still sends its print
    r.carStickers = 3;
    r.carStickersColor = {1, 0, 0};
    r.carStickersColorAlpha = 1;
    r.PlayAsCop = 1;
    Stream(Sync(owner), Sync(copy));
    EXPECT_EQ(Body(*copy)->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    // The record names print 2, yet the body has no texture: the receiving side drops a police
    // car's print itself and does not rely on the sender having done so.
    EXPECT_EQ(Body(*copy)->mainTexture(), nullptr) << "a police car wears no print";
    EXPECT_TRUE(Shown(copy->PoliceSiren));
    EXPECT_TRUE(Shown(copy->PoliceLivery));
    EXPECT_TRUE(Shown(copy->PoliceCollider));
    EXPECT_FALSE(Shown(copy->HealthBar));
    // Goes through all sticker slots, because one sticker choice and one tint dress the whole set.
    for (size_t i = 0; i < copy->Stickers.size(); ++i) {
        EXPECT_EQ(Sticker(*copy, i)->mainTexture(), copy->stickersCollection[3].StickerImage) << "the owner's sticker";
        EXPECT_EQ(Sticker(*copy, i)->color(), (Color{1, 0, 0, 1}));
    }
}

// The owner's car and another player's copy of it, dressed from the record the owner fills:
// the same paint, print, stickers and police parts on both screens.
struct OneLookCase {
    const char* name;
    // Counted from one, so the test takes one off to get the number used in the keys.
    int car;
    int playAsCop;
    bool painted;
    int print;   // -1: none stored
    // Here -1 is itself a choice that can be stored, meaning no sticker, so "nothing stored" needs
    // a value below it.
    int sticker; // -2: none stored
};

class OneLook : public RemoteCopy, public ::testing::WithParamInterface<OneLookCase> {};

TEST_P(OneLook, TheCopyShowsWhatTheOwnerSees) {
    const OneLookCase c = GetParam();
    const int id = c.car - 1;
    prefs().SetInt("PlayAsCop", c.playAsCop);
    if (c.painted) prefs().SetColor(K::CarColor(id), {0.05f, 0.6f, 0.3f, 1});
    if (c.print >= 0) prefs().SetInt(K::CarPrintsCurrent(id), c.print);
    // A sticker of -1 is written to the preferences while -2 leaves the key absent. For prints
    // anything negative leaves it absent.
    if (c.sticker > -2) prefs().SetInt(K::CarStickersCurrent(id), c.sticker);
    // The choices must be stored before this call, since the owner's look and the record filled
    // from it both come from them.
    CarCustomization* owner = Dressed(c.car);
    owner->FillRecord(Sync(owner).record);
    // The other player's own saved choices and role are theirs, not the owner's.
    CarCustomization* copy = Spawn(c.car);
    Stream(Sync(owner), Sync(copy));
    Frame();

    // The copy is compared with the owner's car as shown, not with fixed colours, so the same
    // checks serve all the cases.
    EXPECT_EQ(Body(*copy)->color(), Body(*owner)->color());
    EXPECT_EQ(Body(*copy)->mainTexture(), Body(*owner)->mainTexture());
    for (size_t i = 0; i < owner->Stickers.size(); ++i) {
        EXPECT_EQ(Sticker(*copy, i)->mainTexture(), Sticker(*owner, i)->mainTexture()) << i;
        EXPECT_EQ(Sticker(*copy, i)->color(), Sticker(*owner, i)->color()) << i;
    }
    EXPECT_EQ(Shown(copy->PoliceLivery), Shown(owner->PoliceLivery));
    EXPECT_EQ(Shown(copy->PoliceSiren), Shown(owner->PoliceSiren));
    // Ties the owner's livery to the role; without it, two cars that both wrongly lacked police
    // parts would still agree.
    EXPECT_EQ(Shown(owner->PoliceLivery), c.playAsCop == 1);
}
// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Owners, OneLook,
    ::testing::Values(OneLookCase{"UnpaintedPoliceWithAStrippedPrint", 1, 1, false, 2, -2},
                      OneLookCase{"UnpaintedBlackAndWhitePolice", 6, 1, false, -1, -2},
                      OneLookCase{"PaintedPoliceWithASticker", 3, 1, true, 1, 3},
                      OneLookCase{"PoliceThatChoseNoSticker", 4, 1, false, -1, -1},
                      OneLookCase{"UnpaintedRacer", 5, 0, false, -1, -2},
                      OneLookCase{"RacerWithPrintAndSticker", 2, 0, true, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
