/*
 * Runs the same shop rules over prints, stickers, wheels and spoilers, then checks where the kinds
 * differ. Kind adapts each item class to one set of names, so the typed tests on ShopList are
 * written once and run for each of the four. ShopList wires a full list of entries in its set-up,
 * while the ShopKinds tests add just the entries they need and call the items by their own method
 * names. Results are read from the stored keys, the coin balance, the entries' marks and the car's
 * own materials, meshes and objects.
 */
#include <algorithm>

#include "garage/PrintShopItem.h"
#include "garage/SpoilersShopItem.h"
#include "garage/StickersShopItem.h"
#include "garage/WheelsShopItem.h"
#include "tests/garage/GarageTestKit.h"

namespace {

// What the tests need to know of each kind: how to reach its named operations and fields, its
// keys as the store spells them, how to see its look on the car, and which entry a car that
// never chose one shows as in use (-2: none does).
template <class Item>
struct Kind;

template <>
struct Kind<PrintShopItem> {
    static constexpr const char* kCurrent = "CarPrintsCurrent_";
    static constexpr const char* kUnlocked = "CarPrintsUnlocked_";
    // With nothing stored the "none" entry, numbered -1, carries the mark.
    static constexpr int kInUseWithNothingStored = -1;
    static void Number(PrintShopItem& i, int n) { i.PrintNbr = n; }
    static void Picture(PrintShopItem& i, engine::Image* p) { i.PrintImage = p; }
    static void TryOn(PrintShopItem& i) { i.ChangeCarPrint(); }
    static void Buy(PrintShopItem& i) { i.BuyCarPrint(); }
    static engine::ImageRef ShopPicture(const CarCustomization& c, int n) { return c.printsCollection[n].PrintImage; }
    static bool Wears(const GarageWorld::TestCar& car, int n) {
        // Compared with the print's texture, not its shop picture: the catalogue holds two
        // separate images for them, and only the texture goes on the body.
        return car.look->BodyMaterial()->mainTexture() == car.look->printsCollection[n].PrintTexture;
    }
};

template <>
struct Kind<StickersShopItem> {
    static constexpr const char* kCurrent = "CarStickersCurrent_";
    static constexpr const char* kUnlocked = "CarStickersUnlocked_";
    static constexpr int kInUseWithNothingStored = -1;
    static void Number(StickersShopItem& i, int n) { i.StickerNbr = n; }
    static void Picture(StickersShopItem& i, engine::Image* p) { i.StickerImage = p; }
    static void TryOn(StickersShopItem& i) { i.ChangeCarSticker(); }
    static void Buy(StickersShopItem& i) { i.BuyCarSticker(); }
    static engine::ImageRef ShopPicture(const CarCustomization& c, int n) { return c.stickersCollection[n].StickerImage; }
    static bool Wears(const GarageWorld::TestCar& car, int n) {
        // Each spot on the car has to carry the sticker; one left behind counts as not worn. Here
        // the shop picture and the worn image are the same field.
        for (engine::SceneObject* spot : car.stickers)
            if (GarageWorld::FirstMaterial(spot)->mainTexture() != car.look->stickersCollection[n].StickerImage) return false;
        return true;
    }
};

template <>
struct Kind<WheelsShopItem> {
    static constexpr const char* kCurrent = "CarWheelsCurrent_";
    static constexpr const char* kUnlocked = "CarWheelsUnlocked_";
    // Entry 0 is marked although it costs 100 and has no unlock key: a car that never chose rims
    // is shown as using the first set.
    static constexpr int kInUseWithNothingStored = 0;
    static void Number(WheelsShopItem& i, int n) { i.WheelsNbr = n; }
    static void Picture(WheelsShopItem& i, engine::Image* p) { i.WheelImage = p; }
    static void TryOn(WheelsShopItem& i) { i.ChangeCarWheels(); }
    static void Buy(WheelsShopItem& i) { i.BuyCarWheels(); }
    static engine::ImageRef ShopPicture(const CarCustomization& c, int n) { return c.wheelsCollection[n].WheelImage; }
    static bool Wears(const GarageWorld::TestCar& car, int n) {
        // Meshes are compared by pointer. The kit makes a separate empty mesh for each entry, so
        // identity alone tells them apart.
        for (engine::SceneObject* rim : car.rims)
            if (rim->GetComponent<engine::MeshRenderer>()->GetMesh() != car.look->wheelsCollection[n].WheelMesh) return false;
        return true;
    }
};

template <>
struct Kind<SpoilersShopItem> {
    // This key has no "Current" in it, unlike those of the other three kinds.
    static constexpr const char* kCurrent = "CarSpoiler_";
    static constexpr const char* kUnlocked = "CarSpoilersUnlocked_";
    // No entry has the number -2, so with nothing stored even the "none" entry is offered with
    // "USE".
    static constexpr int kInUseWithNothingStored = -2;
    static void Number(SpoilersShopItem& i, int n) { i.SpoilerNbr = n; }
    static void Picture(SpoilersShopItem& i, engine::Image* p) { i.SpoilerImage = p; }
    static void TryOn(SpoilersShopItem& i) { i.ChangeCarSpoiler(); }
    static void Buy(SpoilersShopItem& i) { i.BuyCarSpoilers(); }
    static engine::ImageRef ShopPicture(const CarCustomization& c, int n) { return c.spoilerCollection[n].SpoilerImage; }
    static bool Wears(const GarageWorld::TestCar& car, int n) {
        // Exactly spoiler n may be active. A second one left on from an earlier choice fails the
        // check.
        for (size_t i = 0; i < car.spoilers.size(); ++i)
            if (car.spoilers[i]->activeSelf() != (int(i) == n)) return false;
        return true;
    }
};

// One shop list of a kind: the "none" entry and entries 0, 1 and 2 of the car's catalogue.
template <class Item>
class ShopList : public GarageWorld {
protected:
    using K = Kind<Item>;
    struct ShopEntry {
        Item* item = nullptr;
        Marks marks;
    };

    void SetUp() override {
        GarageWorld::SetUp();
        // Added in the order -1, 0, 1, 2, which Entry relies on to turn a number into an index.
        for (int n = -1; n <= 2; ++n) entries.push_back(Add(n));
    }

    // Builds one entry and returns it without adding it to the list, so a test can make a stray
    // one. The item's fields are all set while the object is inactive, because its first drawing
    // happens on activation and needs the number, label and marks.
    ShopEntry Add(int number) {
        ShopEntry e;
        engine::SceneObject* o = EntryObject("Entry" + std::to_string(number), e.marks);
        e.item = o->AddComponent<Item>();
        K::Number(*e.item, number);
        K::Picture(*e.item, e.marks.picture);
        e.item->Price = e.marks.label;
        e.item->PriceObj = e.marks.priceObj;
        e.item->CoinObj = e.marks.coin;
        e.item->SelectedObj = e.marks.selected;
        o->SetActive(true); // its labels are drawn on activation
        return e;
    }
    // Entry -1 sits at index 0 and entry 2 at index 3. The number is not checked, so it must lie
    // between -1 and 2.
    ShopEntry& Entry(int number) { return entries[size_t(number + 1)]; }

    std::string Current(int carId = kCarId) { return K::kCurrent + std::to_string(carId); }
    // The item comes before the car: print 2 on car 1 gives "CarPrintsUnlocked_2_CarId_1".
    std::string Unlock(int n, int carId = kCarId) {
        return K::kUnlocked + std::to_string(n) + "_CarId_" + std::to_string(carId);
    }
    // Entry `inUse` shows the mark; every other shows its price, or "USE" when it costs
    // nothing to wear (free, bought, or the "none" entry).
    void ExpectLabels(int inUse, const std::vector<int>& bought = {}) {
        // ExpectLabels(2, {2}) wants "USE" on the "none" entry, "100" on entry 0, "USE" on the
        // free entry 1 and the in-use mark on entry 2. Passing -2 as the entry in use means that
        // none carries the mark.
        for (int n = -1; n <= 2; ++n) {
            const std::string what = "entry " + std::to_string(n);
            if (n == inUse) {
                ExpectInUse(Entry(n).marks, what);
                continue;
            }
            // The test for -1 has to come first: it keeps kPrices from being read at index -1.
            const bool free = n == -1 || kPrices[n] == 0 || std::count(bought.begin(), bought.end(), n);
            ExpectOffered(Entry(n).marks, free ? "USE" : std::to_string(kPrices[n]), what);
        }
    }

    std::vector<ShopEntry> entries;
};

using Kinds = ::testing::Types<PrintShopItem, StickersShopItem, WheelsShopItem, SpoilersShopItem>;
// Each TYPED_TEST below runs once per kind. The fixture's base depends on the type parameter, so
// inherited members have to be reached through this->.
TYPED_TEST_SUITE(ShopList, Kinds);

TYPED_TEST(ShopList, LabelsOfACarThatNeverChose) {
    using K = Kind<TypeParam>;
    this->ExpectLabels(K::kInUseWithNothingStored);
    for (int n = 0; n <= 2; ++n)
        EXPECT_EQ(this->Entry(n).marks.picture->sprite, K::ShopPicture(*this->car.look, n)) << n;
    // The "none" entry has no catalogue item to take a picture from, so its image stays empty and
    // is only given a faint colour.
    EXPECT_EQ(this->Entry(-1).marks.picture->sprite, nullptr);
    const engine::Color faint{1, 1, 225 / 255.0f, 50 / 255.0f};
    EXPECT_EQ(this->Entry(-1).marks.picture->color, faint);
    // Add never sets CarId, so the value can only have come from the item itself.
    EXPECT_EQ(this->Entry(0).item->CarId, this->kCarId) << "copied from the car on display";
}

TYPED_TEST(ShopList, AFreeEntryIsUsedWithoutCoinsOrAnUnlock) {
    using K = Kind<TypeParam>;
    // A balance above zero, so that a wrong charge would show.
    this->SetCoins(50);
    K::Buy(*this->Entry(1).item);
    EXPECT_EQ(this->prefs().GetInt(this->Current()), 1);
    // The price of 0 is enough to make the entry usable; an unlock key is written only for a paid
    // one.
    EXPECT_FALSE(this->prefs().HasKey(this->Unlock(1)));
    EXPECT_EQ(this->Coins(), 50);
    EXPECT_TRUE(K::Wears(this->car, 1));
    this->ExpectLabels(1);
}

TYPED_TEST(ShopList, ABalanceEqualToThePriceBuysTheEntryForThisCarOnly) {
    using K = Kind<TypeParam>;
    // Exactly the price of entry 2: the purchase must accept an equal balance and leave 0.
    this->SetCoins(300);
    K::Buy(*this->Entry(2).item);
    EXPECT_EQ(this->Coins(), 0);
    EXPECT_EQ(this->prefs().GetInt(this->Unlock(2)), 1);
    EXPECT_EQ(this->prefs().GetInt(this->Current()), 2);
    EXPECT_TRUE(K::Wears(this->car, 2));
    this->ExpectLabels(2, {2});
    // Car 1 must have neither a choice nor an unlock: both keys carry the id of the car they
    // belong to.
    EXPECT_FALSE(this->prefs().HasKey(this->Current(1)));
    EXPECT_FALSE(this->prefs().HasKey(this->Unlock(2, 1)));
    EXPECT_FALSE(this->popup->activeSelf());
}

TYPED_TEST(ShopList, ABoughtEntryIsUsedFreeLaterAndALockedOneIsOnlyPreviewed) {
    using K = Kind<TypeParam>;
    this->SetCoins(1000);
    K::Buy(*this->Entry(2).item);
    // Moves the choice away from entry 2, so that the next call really has to switch back to a
    // bought entry.
    K::Buy(*this->Entry(1).item);
    K::Buy(*this->Entry(2).item); // back to the bought one: no second charge
    // 1000 - 300, charged once.
    EXPECT_EQ(this->Coins(), 700);
    this->ExpectLabels(2, {2});

    K::TryOn(*this->Entry(0).item); // locked: shown on the car, nothing else changes
    EXPECT_TRUE(K::Wears(this->car, 0));
    // The preview changes the car alone. The store still names entry 2, so the marks stay where
    // they were.
    EXPECT_EQ(this->prefs().GetInt(this->Current()), 2);
    EXPECT_FALSE(this->prefs().HasKey(this->Unlock(0)));
    EXPECT_EQ(this->Coins(), 700);
    this->ExpectLabels(2, {2});

    K::TryOn(*this->Entry(2).item); // a usable one is applied and stored
    EXPECT_TRUE(K::Wears(this->car, 2));
    this->ExpectLabels(2, {2});
}

TYPED_TEST(ShopList, TooFewCoinsShowThePanelAndChangeNothing) {
    using K = Kind<TypeParam>;
    // Gives the car a known choice first, so the refused purchase has something it could wrongly
    // replace.
    K::Buy(*this->Entry(1).item);
    // One coin below the price of entry 2.
    this->SetCoins(299);
    K::Buy(*this->Entry(2).item);
    EXPECT_TRUE(this->popup->activeSelf());
    EXPECT_EQ(this->Coins(), 299);
    EXPECT_FALSE(this->prefs().HasKey(this->Unlock(2)));
    EXPECT_EQ(this->prefs().GetInt(this->Current()), 1);
    EXPECT_TRUE(K::Wears(this->car, 1));
    this->ExpectLabels(1);
}

TYPED_TEST(ShopList, CoinsCreditedAfterTheLabelsWereDrawnAreKept) {
    using K = Kind<TypeParam>;
    this->SetCoins(100);
    // Draws the label while the balance is 100, too low for this entry.
    this->Entry(2).item->UpdatePrices();
    this->SetCoins(this->Coins() + 500); // e.g. a reward paid while the list is open
    K::Buy(*this->Entry(2).item);
    // 100 + 500 - 300. An item that kept the balance from its last drawing would refuse the
    // purchase or overwrite the added 500.
    EXPECT_EQ(this->Coins(), 300);
}

TYPED_TEST(ShopList, AnEntryTheCatalogueLacksOrNoCarOnDisplayIsLoggedAndIgnored) {
    using K = Kind<TypeParam>;
    this->SetCoins(1000);
    // The catalogue ends at entry 2. Activating the stray entry already draws its labels, so that
    // has to cope with a missing item as well.
    auto stray = this->Add(7);
    K::Buy(*stray.item);
    K::TryOn(*stray.item);
    EXPECT_TRUE(this->Logged("item 7 is not in the catalogue of car 2"));
    // Neither buying nor trying on may store a number the catalogue lacks.
    EXPECT_FALSE(this->prefs().HasKey(this->Current()));

    // The entries outlive the car they were made for, so each call has to look for the car again
    // instead of relying on the one found earlier.
    this->world.Destroy(this->car.root);
    this->Frames();
    K::Buy(*this->Entry(2).item);
    EXPECT_TRUE(this->Logged("no customizable car on display"));
    // The balance is still whole after the stray purchase and the one without a car.
    EXPECT_EQ(this->Coins(), 1000);
}

// Kind by kind: the "none" entries and what a look takes from the car's colours.
class ShopKinds : public GarageWorld {
protected:
    // The marks are filled in for the caller. The item keeps pointers to the objects, not to the
    // Marks, which may therefore be a local of the test.
    template <class Item>
    Item* Add(int number, Marks& marks) {
        engine::SceneObject* o = EntryObject("Entry" + std::to_string(number), marks);
        auto* item = o->AddComponent<Item>();
        Kind<Item>::Number(*item, number);
        Kind<Item>::Picture(*item, marks.picture);
        item->Price = marks.label;
        item->PriceObj = marks.priceObj;
        item->CoinObj = marks.coin;
        item->SelectedObj = marks.selected;
        o->SetActive(true);
        return item;
    }
};

TEST_F(ShopKinds, NoStickerStoresMinusOneClearsTheSpotsAndStopsTheStickerPaint) {
    Marks noneMarks, twoMarks;
    auto* none = Add<StickersShopItem>(-1, noneMarks);
    auto* two = Add<StickersShopItem>(2, twoMarks);
    SetCoins(300);
    two->BuyCarSticker();
    const engine::ImageRef noneIcon = Picture();
    // Set after activation, so the check further down can tell whether choosing the entry wipes
    // its picture.
    noneMarks.picture->sprite = noneIcon;

    none->ChangeCarSticker();
    // Checked apart from the value, because a stored -1 differs from no key at all: on a police
    // car only the missing key lets the decal show.
    EXPECT_TRUE(prefs().HasKey("CarStickersCurrent_2"));
    EXPECT_EQ(prefs().GetInt("CarStickersCurrent_2"), -1);
    for (engine::SceneObject* spot : car.stickers) {
        EXPECT_EQ(FirstMaterial(spot)->mainTexture(), nullptr);
        // Both the texture and the colour are cleared; a spot that kept an opaque colour could
        // still be drawn as a plain patch.
        EXPECT_EQ(FirstMaterial(spot)->color(), (engine::Color{0, 0, 0, 0}));
    }
    EXPECT_FALSE(car.look->canStickerBePainted);
    ExpectInUse(noneMarks, "none");
    EXPECT_EQ(noneMarks.picture->sprite, noneIcon) << "the chosen 'none' entry keeps its picture";
    ExpectOffered(twoMarks, "USE", "bought sticker");

    Marks zeroMarks;
    Add<StickersShopItem>(0, zeroMarks)->ChangeCarSticker(); // a locked preview paints again
    EXPECT_TRUE(car.look->canStickerBePainted);
    // The preview switches the sticker paint back on for the car, but the stored choice is still
    // "none".
    EXPECT_EQ(prefs().GetInt("CarStickersCurrent_2"), -1);
}

// A police car wears its decal until a sticker is chosen for it: the list marks the decal.
TEST_F(ShopKinds, OnAPoliceCarTheStickerListMarksTheDecalItWears) {
    // Set before the car is refreshed and before the entries are made, since both the look and the
    // first labels depend on it.
    prefs().SetInt("PlayAsCop", 1);
    car.look->RefreshCar();
    EXPECT_EQ(FirstMaterial(car.stickers[0])->mainTexture(), car.look->stickersCollection[1].StickerImage);
    Marks noneMarks, decalMarks, twoMarks;
    auto* none = Add<StickersShopItem>(-1, noneMarks);
    Add<StickersShopItem>(1, decalMarks);
    Add<StickersShopItem>(2, twoMarks);
    // Nothing is stored yet, so the mark follows the decal, entry 1, where another car would have
    // it on "none".
    ExpectInUse(decalMarks, "the police decal");
    ExpectOffered(noneMarks, "USE", "none");
    ExpectOffered(twoMarks, "300", "locked sticker");

    none->ChangeCarSticker();
    ExpectInUse(noneMarks, "none chosen");
    ExpectOffered(decalMarks, "USE", "the decal, free");
    // The refresh dresses the car from the store again, where the key now holds -1, and the decal
    // must not come back.
    car.look->RefreshCar();
    EXPECT_EQ(FirstMaterial(car.stickers[0])->mainTexture(), nullptr) << "the choice holds on a police car";

    prefs().SetInt("PlayAsCop", 0);
    // Written straight to the store, so no item has redrawn its labels yet.
    prefs().SetInt("CarStickersCurrent_2", 1);
    // Called on the "none" entry, yet it has to bring the decal's marks up to date too.
    none->UpdateAllOthers();
    ExpectInUse(decalMarks, "chosen by a racer");
}

TEST_F(ShopKinds, StickersTakeTheStoredTintOrWhite) {
    Marks marks;
    auto* free = Add<StickersShopItem>(1, marks);
    free->ChangeCarSticker();
    EXPECT_EQ(FirstMaterial(car.stickers[0])->color(), engine::Color::White());
    const engine::Color tint{0.9f, 0.1f, 0.4f, 0.8f};
    // Stored without telling the car: the tint is picked up when the sticker is next applied, even
    // if it is the same one.
    prefs().SetColor("CarStickersColor_2", tint);
    free->ChangeCarSticker();
    for (engine::SceneObject* spot : car.stickers) EXPECT_EQ(FirstMaterial(spot)->color(), tint);
}

TEST_F(ShopKinds, RimsTakeTheRimColourChosenBefore) {
    Marks marks;
    auto* rims = Add<WheelsShopItem>(1, marks);
    rims->BuyCarWheels();
    EXPECT_EQ(FirstMaterial(car.rims[0])->color(), engine::Color::White());
    const engine::Color green{0.1f, 0.8f, 0.2f, 1};
    // The rims on the car are still white at this point; the colour is read when the next set is
    // put on.
    prefs().SetColor("CarWheelsColor_2", green);
    Marks twoMarks;
    SetCoins(300);
    Add<WheelsShopItem>(2, twoMarks)->BuyCarWheels();
    for (engine::SceneObject* rim : car.rims) EXPECT_EQ(FirstMaterial(rim)->color(), green);
    // The catalogue's material serves whoever picks this entry, so the colour has to go on the
    // rim's own copy. Tinting the shared one would carry the green over to later uses.
    EXPECT_EQ(car.look->wheelsCollection[2].MaterialReplace1->color(), engine::Color::White())
        << "the catalogue's material is not tinted";
}

TEST_F(ShopKinds, TheOwnRimsEntryOnlyStoresWhenUsed) {
    Marks oneMarks, noneMarks;
    Add<WheelsShopItem>(1, oneMarks)->BuyCarWheels();
    auto* own = Add<WheelsShopItem>(-1, noneMarks);
    // Trying on entry -1 stores nothing here, whereas for prints, stickers and spoilers the same
    // step stores -1 at once.
    own->ChangeCarWheels();
    EXPECT_EQ(prefs().GetInt("CarWheelsCurrent_2"), 1);
    // Only the purchase call stores -1. It needs no coins, and none were set.
    own->BuyCarWheels();
    EXPECT_EQ(prefs().GetInt("CarWheelsCurrent_2"), -1);
    EXPECT_EQ(car.rims[0]->GetComponent<engine::MeshRenderer>()->GetMesh(), car.look->wheelsCollection[1].WheelMesh)
        << "the car keeps the rims it has until it is refreshed";
    ExpectInUse(noneMarks, "own rims");
    ExpectOffered(oneMarks, "USE", "free rims");
}

TEST_F(ShopKinds, NoPrintRemovesTheTextureAndNoSpoilerHidesThemAll) {
    Marks printMarks, noPrintMarks, spoilerMarks, noSpoilerMarks;
    Add<PrintShopItem>(1, printMarks)->BuyCarPrint();
    // Stops the test if no print went on; otherwise the check for an empty texture below would
    // prove nothing.
    ASSERT_NE(car.look->BodyMaterial()->mainTexture(), nullptr);
    // Trying on is enough to take the print off and store -1, since the "none" entry is always
    // usable.
    Add<PrintShopItem>(-1, noPrintMarks)->ChangeCarPrint();
    EXPECT_EQ(car.look->BodyMaterial()->mainTexture(), nullptr);
    EXPECT_EQ(prefs().GetInt("CarPrintsCurrent_2"), -1);
    ExpectInUse(noPrintMarks, "no print");
    ExpectOffered(printMarks, "USE", "free print");

    Add<SpoilersShopItem>(1, spoilerMarks)->BuyCarSpoilers();
    EXPECT_TRUE(car.spoilers[1]->activeSelf());
    Add<SpoilersShopItem>(-1, noSpoilerMarks)->ChangeCarSpoiler();
    EXPECT_EQ(prefs().GetInt("CarSpoiler_2"), -1);
    // Hiding covers the whole set, not just the spoiler that was chosen before.
    for (engine::SceneObject* spoiler : car.spoilers) EXPECT_FALSE(spoiler->activeSelf());
    ExpectInUse(noSpoilerMarks, "no spoiler");
}

} // namespace
