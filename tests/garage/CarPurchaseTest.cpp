/*
 * Drives the garage's shop, selection panel and turntable, and checks what they leave in prefs and
 * on screen. Prefs are the state they share: a purchase or a selection writes keys, and the
 * panels, the turntable and the main menu read them later. The table of cars on sale both builds
 * the scene data and supplies the expected values. Tests store their keys before opening a scene,
 * because the components read them while opening, and run frames before reading labels.
 */
#include "core/AnaMenu.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "garage/ArabaGaleri.h"
#include "garage/ArabaGaleriUI.h"
#include "garage/ArabaSecimi.h"
#include "garage/CarCatalogue.h"
#include "garage/CarCustomization.h"
#include "garage/ShopManager.h"
#include "tests/core/MenuTestKit.h"

namespace {

using engine::SceneObject;

// Car numbers in the shop's own order, with the item codes and prices this garage uses.
struct CarOnSale {
    // Runs from 1 to 8. The off-road car is 8 here although its code and keys say 22.
    int number;
    // Passed to BuyItem, and also a prefs key of its own that is 1 when the car was bought on the
    // current visit.
    const char* code;
    int price;
    // Prefs key of lasting ownership, which opening the shop does not reset.
    const char* owned;
    const char* selected;
};
// The order is the shop's, with car 8 in third place, so an index into this table is not a car
// number. Look cars up by their number field.
const CarOnSale kCars[] = {
    {1, "golf_1", 0, "GOLF1SatinAlindimi", "GOLF1Sec"},       {2, "golf_2", 2500, "GOLF2SatinAlindimi", "GOLF2Sec"},
    {8, "golf_22", 6000, "GOLF22SatinAlindimi", "GOLF22Sec"}, {3, "golf_3", 4000, "GOLF3SatinAlindimi", "GOLF3Sec"},
    {4, "golf_4", 7000, "GOLF4SatinAlindimi", "GOLF4Sec"},    {5, "golf_5", 9000, "GOLF5SatinAlindimi", "GOLF5Sec"},
    {6, "golf_6", 15000, "GOLF6SatinAlindimi", "GOLF6Sec"},   {7, "golf_7", 11000, "GOLF7SatinAlindimi", "GOLF7Sec"},
};
// The suffix the shop's and selection panel's fields use for a car: 1..7, 22 for the off-road car.
std::string FieldSuffix(int number) { return number == 8 ? "22" : std::to_string(number); }

// Opens the shop from scene data and reads its state back from prefs and from the objects in the
// scene.
class CarShop : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        // Car 1 is therefore owned in every shop test unless the test clears the key.
        prefs().SetInt("GOLF1SatinAlindimi", 1); // the first run's gift
    }

    // The shop as scene data builds it: coin label, panel, and a buy button per car.
    ShopManager* OpenShop() {
        // Fields given as "ref" name another object by its path in the scene, so these paths must
        // match the names of the children built below.
        engine::Json shop = {{"type", "ShopManager"},
                             {"SatinAlmaSesi", "coin"},
                             {"DahiliParaText", {{"ref", "Shop/Coins"}}},
                             {"YetersizParaPaneli", {{"ref", "Shop/NotEnough"}}}};
        engine::Json children = {{{"name", "Coins"}, {"components", {{{"type", "Text"}}}}},
                                 {{"name", "NotEnough"}, {"active", false}}};
        // Each car adds three fields and one child. Car 8 gives Arac22Adi = "golf_22",
        // Arac22Fiyati = 6000 and SatinAlButonu22, which refers to Shop/Buy22.
        for (const CarOnSale& c : kCars) {
            const std::string n = FieldSuffix(c.number);
            shop["Arac" + n + "Adi"] = c.code;
            shop["Arac" + n + "Fiyati"] = c.price;
            shop["SatinAlButonu" + n] = {{"ref", "Shop/Buy" + n}};
            children.push_back({{"name", "Buy" + n}});
        }
        const engine::Json scene = {
            {"objects",
             {{{"name", "Shop"}, {"components", {{{"type", "AudioSource"}}, shop}}, {"children", children}}}}};
        EXPECT_TRUE(world.Scenes().LoadSceneFromData("Garage", scene));
        // Frames run before the shop is handed back, so tests see it after its opening work and
        // with the coin label drawn.
        Frames();
        return world.FindComponent<ShopManager>();
    }
    SceneObject* BuyButton(int number) { return world.FindByPath("Shop/Buy" + FieldSuffix(number)); }
    bool PanelShown() { return world.FindByPath("Shop/NotEnough")->activeSelf(); }
    // This is the drawn text, which follows the balance in prefs once frames have run, not at the
    // moment of buying.
    std::string CoinLabel() { return world.FindByPath("Shop/Coins")->GetComponent<engine::Text>()->text; }
    // The selection keys as a string of 0s and 1s, cars 1 to 8.
    std::string Selection() {
        std::string s;
        // The catalogue is in number order, so car n is character n - 1: car 3 selected alone
        // reads "00100000". A key that was never stored reads as 0.
        for (const CarEntry& car : CarCatalogue::Cars()) s += char('0' + prefs().GetInt(car.selectionKey));
        return s;
    }
    const CarOnSale& Car(int number) {
        for (const CarOnSale& c : kCars)
            if (c.number == number) return c;
        throw std::out_of_range("car");
    }
};

// Uses no fixture because the catalogue is a static table and needs neither world nor prefs.
TEST(CarCatalogueTable, NumbersPositionsAndKeys) {
    ASSERT_EQ(CarCatalogue::Cars().size(), 8u);
    for (const CarOnSale& c : kCars) {
        const CarEntry* car = CarCatalogue::Find(c.number);
        ASSERT_NE(car, nullptr) << c.number;
        EXPECT_EQ(car->number, c.number);
        // Positions count from 0, so car 1 is at 0 and car 8 at 7.
        EXPECT_EQ(car->position, c.number - 1);
        EXPECT_STREQ(car->ownershipKey, c.owned);
        EXPECT_STREQ(car->selectionKey, c.selected);
    }
    // 0 and 9 are the nearest numbers outside the range, and both give null.
    EXPECT_EQ(CarCatalogue::Find(0), nullptr);
    EXPECT_EQ(CarCatalogue::Find(9), nullptr);
}

TEST_F(CarShop, OpeningHidesOwnedCarsButtonsAndForgetsLastVisitsPurchases) {
    prefs().SetInt("GOLF5SatinAlindimi", 1);
    prefs().SetInt("GOLF22SatinAlindimi", 1);
    // This code key is set together with the ownership key above, to show that opening clears the
    // one and keeps the other.
    prefs().SetInt("golf_5", 1); // bought on an earlier visit
    ShopManager* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ShopManager::instance(), shop);
    for (const CarOnSale& c : kCars) {
        // Hidden are car 1 from the fixture's gift and cars 5 and 8 from the keys stored above;
        // the other five stay on sale.
        EXPECT_EQ(BuyButton(c.number)->activeSelf(), c.number != 1 && c.number != 5 && c.number != 8) << c.number;
        // A missing key would also read as 0 below, so this proves that opening writes the 0 and
        // does not just leave the key out.
        EXPECT_TRUE(prefs().HasKey(c.code));
        EXPECT_EQ(prefs().GetInt(c.code), 0) << c.code;
    }
}

// The boundary of the price check: 4000 coins against a price of 4000 is enough and leaves 0.
TEST_F(CarShop, ABalanceExactlyThePriceBuysTheCarAndSelectsItForTheLevels) {
    prefs().SetInt("DahiliPara", 4000);
    ShopManager* shop = OpenShop();
    shop->BuyItem("golf_3");
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 0);
    EXPECT_EQ(prefs().GetInt("GOLF3SatinAlindimi"), 1);
    EXPECT_EQ(prefs().GetInt("golf_3"), 1) << "bought on this visit";
    EXPECT_FALSE(BuyButton(3)->activeSelf());
    // Says that some car was bought. The menu wants this flag and the one for an explicit
    // selection, so buying sets just the first.
    EXPECT_EQ(prefs().GetInt("ArabaSatinAlindimi"), 1);
    EXPECT_FALSE(prefs().HasKey("ArabaSatinSecildimi")) << "buying is not an explicit selection";
    EXPECT_EQ(Selection(), "00100000");
    EXPECT_EQ(prefs().GetInt("currentSelectedCar"), 3);
    EXPECT_TRUE(LoggedLine("Kalan Paranız: 0"));
    EXPECT_FALSE(PanelShown());
    // The label is redrawn in a frame, so it is read after these.
    Frames();
    EXPECT_EQ(CoinLabel(), "0");
}

// One coin under the price of 4000, the other side of the same boundary.
TEST_F(CarShop, ShortOfCoinsNothingIsStored) {
    prefs().SetInt("DahiliPara", 3999);
    ShopManager* shop = OpenShop();
    shop->BuyItem("golf_3");
    EXPECT_TRUE(LoggedLine("Yetersiz Para"));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 3999);
    EXPECT_EQ(prefs().GetInt("GOLF3SatinAlindimi"), 0);
    EXPECT_EQ(prefs().GetInt("golf_3"), 0);
    // HasKey is used because GetInt gives 0 for a missing key too and could not tell "never
    // written" from "written as 0".
    EXPECT_FALSE(prefs().HasKey("ArabaSatinAlindimi"));
    EXPECT_FALSE(prefs().HasKey("currentSelectedCar"));
    EXPECT_TRUE(BuyButton(3)->activeSelf());

    // An item code no car has is ignored.
    shop->BuyItem("golf_9");
    shop->BuyItem("");
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 3999);
    EXPECT_EQ(Selection(), "00000000");
}

// The code golf_22 begins with golf_2, and so do the keys built from it. Car 2's ownership and
// button are checked as well, so a mix-up of the two cars would show.
TEST_F(CarShop, TheOffRoadCarKeepsItsOwnKeysAndIsNumberEight) {
    prefs().SetInt("DahiliPara", 10000);
    OpenShop()->BuyItem("golf_22");
    EXPECT_EQ(prefs().GetInt("GOLF22SatinAlindimi"), 1);
    EXPECT_EQ(prefs().GetInt("GOLF2SatinAlindimi"), 0);
    EXPECT_EQ(Selection(), "00000001");
    EXPECT_EQ(prefs().GetInt("currentSelectedCar"), 8);
    // 10000 - 6000 = 4000.
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 4000);
    EXPECT_FALSE(BuyButton(8)->activeSelf());
    EXPECT_TRUE(BuyButton(2)->activeSelf());
}

TEST_F(CarShop, PaymentReadsTheBalanceAtTheMomentOfBuying) {
    prefs().SetInt("DahiliPara", 500);
    ShopManager* shop = OpenShop();
    Frames();
    ASSERT_EQ(CoinLabel(), "500");
    // A reward lands after the label was drawn: the purchase sees it, and keeps it.
    prefs().SetInt("DahiliPara", prefs().GetInt("DahiliPara") + 2200);
    shop->BuyItem("golf_2");
    EXPECT_EQ(prefs().GetInt("GOLF2SatinAlindimi"), 1);
    // 500 + 2200 - 2500 = 200. Had the purchase worked from the 500 on the label, it would have
    // been refused; had it written back a balance based on that figure, the reward would be lost.
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 200);
    Frames();
    EXPECT_EQ(CoinLabel(), "200");
}


// Car 1 sells for nothing: bought with an empty wallet. A price below zero, a fault of the scene
// data, sells nothing rather than paying the player for buying.
TEST_F(CarShop, AFreeCarIsBoughtWithNoCoinsAndANegativePriceSellsNothing) {
    // Takes back the fixture's gift so that car 1 is there to be bought.
    prefs().SetInt("GOLF1SatinAlindimi", 0);
    ShopManager* shop = OpenShop();
    shop->BuyItem("golf_1");
    EXPECT_EQ(prefs().GetInt("GOLF1SatinAlindimi"), 1);
    // The balance was never stored and reads as 0, which covers a price of 0.
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 0);
    EXPECT_FALSE(PanelShown());

    prefs().SetInt("DahiliPara", 1000);
    // Set on the open shop, so BuyItem has to use the field's value at the time of the call.
    // Paying -500 from 1000 would have raised the balance to 1500.
    shop->Arac2Fiyati = -500;
    shop->BuyItem("golf_2");
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 1000);
    EXPECT_EQ(prefs().GetInt("GOLF2SatinAlindimi"), 0);
    EXPECT_FALSE(PanelShown()) << "not a shortage of coins";
    EXPECT_TRUE(Logged("car golf_2: price -500 is negative; not sold"));
}
// The selection panel, loaded from scene data: a mark per car.
class CarSelection : public CarShop {
protected:
    // The marks start as the scene leaves them: all hidden, or all shown with `marksShown`.
    ArabaSecimi* OpenSelection(bool marksShown = false) {
        engine::Json panel = {{"type", "ArabaSecimi"}, {"SatinAlmaSesi", "click"}};
        engine::Json children = engine::Json::array();
        for (const CarOnSale& c : kCars) {
            // The same string serves as the component's field, the child's name and the end of the
            // path, for example Golf22Secili for car 8.
            const std::string mark = "Golf" + FieldSuffix(c.number) + "Secili";
            panel[mark] = {{"ref", "Selection/" + mark}};
            children.push_back({{"name", mark}, {"active", marksShown}});
        }
        const engine::Json scene = {
            {"objects",
             {{{"name", "Selection"}, {"components", {{{"type", "AudioSource"}}, panel}}, {"children", children}}}}};
        EXPECT_TRUE(world.Scenes().LoadSceneFromData("Garage", scene));
        Frames();
        return world.FindComponent<ArabaSecimi>();
    }
    std::string Marks() {
        std::string s;
        // Goes by car number and not in the order of kCars, so the result can be compared directly
        // with Selection().
        for (int n = 1; n <= 8; ++n)
            s += world.FindByPath("Selection/Golf" + FieldSuffix(n) + "Secili")->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(CarSelection, EachButtonSelectsItsCarAndMovesTheMark) {
    ArabaSecimi* panel = OpenSelection();
    // Pairs each button's handler with the car number it must select. The off-road handler belongs
    // to 8, not to 2.
    const std::pair<void (ArabaSecimi::*)(), int> buttons[] = {
        {&ArabaSecimi::Golf1Sec, 1}, {&ArabaSecimi::Golf2Sec, 2}, {&ArabaSecimi::Golf2offroadSec, 8},
        {&ArabaSecimi::Golf3Sec, 3}, {&ArabaSecimi::Golf4Sec, 4}, {&ArabaSecimi::Golf5Sec, 5},
        {&ArabaSecimi::Golf6Sec, 6}, {&ArabaSecimi::Golf7Sec, 7}};
    // The panel stays open through the loop, so each press must also clear the key and the mark
    // that the press before it set.
    for (const auto& [press, number] : buttons) {
        (panel->*press)();
        std::string only(8, '0');
        // Car numbers count from 1 and characters from 0: car 8 gives "00000001".
        only[size_t(number - 1)] = '1';
        EXPECT_EQ(Selection(), only) << number;
        EXPECT_EQ(Marks(), only) << number;
        EXPECT_EQ(prefs().GetInt("currentSelectedCar"), number);
        EXPECT_EQ(prefs().GetInt("ArabaSatinSecildimi"), 1);
    }
    // Selecting checks no ownership (the menu's bought flag guards play).
    EXPECT_EQ(prefs().GetInt("GOLF7SatinAlindimi"), 0);
}

// The garage opens with the mark on the player's explicit choice only, whatever marks the
// scene left shown.
TEST_F(CarSelection, OpeningMarksTheStoredChoiceOnlyOnceTheCarWasExplicitlySelected) {
    // Opened with all marks shown, so an opening that merely left them alone would fail.
    OpenSelection(true);
    EXPECT_EQ(Marks(), "00000000") << "a fresh installation has chosen nothing";
    struct Case {
        int chosen; // "ArabaSatinSecildimi"
        int car;    // "currentSelectedCar"
        const char* marks;
        // Whether opening should log that the stored number belongs to no car.
        bool complaint;
    };
    // The flag counts when it is exactly 1: a 2 with car 3 marks nothing, like a 0. With the flag
    // at 1, cars 9 and 0 lie outside 1 to 8, so nothing is marked and a complaint is logged.
    const Case cases[] = {
        {1, 3, "00100000", false}, {1, 8, "00000001", false}, {1, 1, "10000000", false},
        {0, 3, "00000000", false}, {2, 3, "00000000", false}, {1, 9, "00000000", true},
        {1, 0, "00000000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chosen) + " " + std::to_string(c.car));
        prefs().SetInt("ArabaSatinSecildimi", c.chosen);
        prefs().SetInt("currentSelectedCar", c.car);
        // Both starting states must give the same marks, which shows that they come from the prefs
        // and not from the scene.
        for (const bool shown : {false, true}) {
            // Clears what earlier rounds logged; otherwise one complaint would make the later
            // checks for silence fail.
            ForgetLog();
            OpenSelection(shown);
            EXPECT_EQ(Marks(), c.marks) << "marks shown at first: " << shown;
            EXPECT_EQ(Logged("is none of the garage's"), c.complaint);
        }
    }
    EXPECT_EQ(Selection(), "00000000") << "opening only shows";
}

TEST_F(CarSelection, BuyingFiveThenSelectingThreeLeavesThreeTheOnlySelection) {
    prefs().SetInt("DahiliPara", 20000);
    // The purchase also moves the selection keys to car 5, but stores no explicit choice, which is
    // why the panel opened next shows no mark.
    OpenShop()->BuyItem("golf_5");
    ASSERT_EQ(Selection(), "00001000");
    ArabaSecimi* panel = OpenSelection();
    EXPECT_EQ(Marks(), "00000000") << "a purchase does not move the marks";
    panel->Golf3Sec();
    EXPECT_EQ(Selection(), "00100000");
    EXPECT_EQ(prefs().GetInt("currentSelectedCar"), 3);
    EXPECT_EQ(Marks(), "00100000");

    // The button handlers move keys and marks together. This call moves the keys alone, so the
    // mark stays on car 3 while the selection is car 6.
    panel->SelectCurrentCar(6); // keys only
    EXPECT_EQ(Selection(), "00000100");
    EXPECT_EQ(Marks(), "00100000");
    // An unknown number is logged and refused before anything is written, so car 6 stays the
    // current one.
    panel->SelectCurrentCar(0);
    EXPECT_TRUE(Logged("no car number 0"));
    EXPECT_EQ(prefs().GetInt("currentSelectedCar"), 6);
}

TEST_F(CarSelection, AFreshPlayerMustBuyAndSelectBeforeTheMenuPlays) {
    prefs().SetInt("DahiliPara", 3000);
    prefs().SetInt("ArabaSatinAlindimi", 0);
    prefs().SetInt("ArabaSatinSecildimi", 0);
    // Builds a new menu on each call, fills in its panels before activating it, and clears the log
    // just before Basla so that the checks see what that press logged.
    auto play = [&] {
        SceneObject* o = Object("Menu");
        auto* menu = o->AddComponent<AnaMenu>();
        menu->ArabaSecmedin = Panel("NoCar", false, o);
        menu->Loading = Panel("Loading", false, o);
        o->SetActive(true);
        ForgetLog();
        menu->Basla();
    };
    // 3000 coins cover the price of 2500. This sets the bought flag and leaves the explicit
    // selection at 0.
    OpenShop()->BuyItem("golf_2");
    play();
    EXPECT_TRUE(LoggedLine("Araba secilmedi"));
    // The check for a bought car has passed, so the refusal comes from the missing selection
    // alone.
    EXPECT_FALSE(Logged("Araba Satın Alınmadı"));
    Frames();
    EXPECT_EQ(ActiveScene(), "Garage");

    // Pressing the button for the car already bought sets the explicit flag, the one thing the
    // menu still lacked.
    OpenSelection()->Golf2Sec();
    play();
    EXPECT_FALSE(Logged("Araba secilmedi"));
    EXPECT_TRUE(RunUntilScene("GameScene", 3));
}

// ---- The turntable -------------------------------------------------------------------------

class CarGallery : public MenuWorld {
protected:
    // Eight models, all shown as the scene might leave them, and the gallery over them.
    template <class Gallery>
    Gallery* Open() {
        SceneObject* o = Object("Gallery");
        auto* gallery = o->template AddComponent<Gallery>();
        // Open can run several times in one test. Clearing makes `models`, and with it Shown(),
        // refer to the gallery opened last.
        models.clear();
        for (int n = 1; n <= 8; ++n) {
            models.push_back(Panel("Golf-" + std::to_string(n), true, o));
            // Models go in by number, so list position is car number minus 1.
            gallery->models.push_back(models.back());
        }
        // Starts shown so that the closing calls have something to hide.
        gallery->YetersizParaPaneli = Panel("NotEnough", true, o);
        // Activation comes after the models and the panel are filled in, since the gallery picks
        // its first car from that list.
        o->SetActive(true);
        Frames();
        return gallery;
    }
    // The list positions shown.
    std::string Shown() {
        std::string s;
        // Reports all eight models, so a second one left visible fails the comparison as surely as
        // a wrong one.
        for (SceneObject* m : models) s += m->activeSelf() ? '1' : '0';
        return s;
    }
    // Takes a list position, not a car number: Only(2) is car 3.
    static std::string Only(int position) {
        std::string s(8, '0');
        s[size_t(position)] = '1';
        return s;
    }
    std::vector<SceneObject*> models;
};

TEST_F(CarGallery, OpensOnTheSelectedCarOrTheFirst) {
    struct Case {
        std::optional<int> stored;
        int position;
    };
    // The empty case has to stay first: prefs last through the loop and no case removes the key.
    // Car 3 opens at position 2 and car 8 at 7; 0 and 9 have no model and fall back to position 0.
    const Case cases[] = {{std::nullopt, 0}, {1, 0}, {3, 2}, {8, 7}, {0, 0}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        if (c.stored) prefs().SetInt("currentSelectedCar", *c.stored);
        ArabaGaleri* gallery = Open<ArabaGaleri>();
        // The gallery opened last is the current instance, although those of earlier rounds were
        // not destroyed.
        EXPECT_EQ(ArabaGaleri::instance(), gallery);
        EXPECT_EQ(gallery->selection, c.position);
        EXPECT_EQ(gallery->CurrentCar.Get(), models[size_t(c.position)]);
        EXPECT_EQ(Shown(), Only(c.position));
        // The second class must open on the same car from the same key. From here on Shown() reads
        // the twin's models.
        ArabaGaleriUI* twin = Open<ArabaGaleriUI>();
        EXPECT_EQ(twin->selection, c.position);
        EXPECT_EQ(Shown(), Only(c.position));
    }
    EXPECT_TRUE(Logged("the selected car 9 has no model"));
}

TEST_F(CarGallery, PagingWrapsBothWaysAndWritesNothing) {
    // Car 8 sits at position 7, the end of the list, so the first step forward already wraps to 0
    // and the step back returns to 7.
    prefs().SetInt("currentSelectedCar", 8);
    ArabaGaleri* gallery = Open<ArabaGaleri>();
    gallery->SonrakiAraba();
    EXPECT_EQ(gallery->selection, 0);
    EXPECT_EQ(gallery->CurrentCar.Get(), models[0]);
    EXPECT_EQ(Shown(), Only(0));
    gallery->OncekiAraba();
    EXPECT_EQ(gallery->selection, 7);
    EXPECT_EQ(Shown(), Only(7));
    gallery->OncekiAraba();
    EXPECT_EQ(Shown(), Only(6));
    EXPECT_EQ(prefs().GetInt("currentSelectedCar"), 8) << "paging only shows";

    // Since paging stored nothing, the twin opens at position 7 again: back to 6, forward to 7,
    // forward once more to 0.
    ArabaGaleriUI* twin = Open<ArabaGaleriUI>();
    twin->OncekiAraba();
    EXPECT_EQ(Shown(), Only(6));
    twin->SonrakiAraba();
    twin->SonrakiAraba();
    EXPECT_EQ(twin->selection, 0);
    EXPECT_EQ(Shown(), Only(0));

    twin->YetersizParaPaneliKapat();
    EXPECT_FALSE(twin->YetersizParaPaneli->activeSelf());
    gallery->YetersizParaPaneliKapat();
    EXPECT_FALSE(gallery->YetersizParaPaneli->activeSelf());
}

TEST_F(CarGallery, OnlyThePreviousButtonPutsTheSavedLookBack) {
    SceneObject* car = Object("ShownCar");
    SceneObject* body = Panel("Body", true, car);
    auto* paint = body->AddComponent<engine::MeshRenderer>();
    paint->SetColor({1, 1, 1, 1});
    // The body is assigned before activation. No CarId is set, so the car uses its default, and
    // the colour key stored below is for index 0.
    car->AddComponent<CarCustomization>()->CarBodyColor = body;
    car->SetActive(true);
    prefs().SetColor("CarColor_0", {0, 1, 0, 1});
    ArabaGaleri* gallery = Open<ArabaGaleri>();

    const engine::Color preview{1, 0, 0, 1};
    // Painted after Open, whose frames give the car its saved look; painted earlier, the preview
    // would be gone before the buttons are pressed.
    paint->SetColor(preview);
    gallery->SonrakiAraba();
    EXPECT_EQ(paint->GetMaterial(0)->color(), preview);
    // Going back puts the stored green in place of the red preview, while the step forward above
    // left the red alone.
    gallery->OncekiAraba();
    EXPECT_EQ(paint->GetMaterial(0)->color(), (engine::Color{0, 1, 0, 1}));
}

TEST_F(CarGallery, NoModelsIsReportedNotFatal) {
    SceneObject* o = Object("Empty");
    auto* gallery = o->AddComponent<ArabaGaleri>();
    o->SetActive(true);
    // With an empty list there is no position to wrap to, so both buttons must return without
    // moving the selection from 0.
    gallery->SonrakiAraba();
    gallery->OncekiAraba();
    EXPECT_TRUE(Logged("no car models to show"));
    EXPECT_EQ(gallery->selection, 0);
}

} // namespace
