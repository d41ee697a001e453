/*
 * Drives the loaded menu scene through its buttons, sliders and text fields, then checks two
 * things: which objects are on screen and what was stored in the preferences. Each test starts
 * from a freshly opened menu with car 1 selected and 1000 coins, and walks to its page by pressing
 * buttons in order, since a button that is not on screen refuses the press. The paint picker tests
 * share a fixture that first opens the customization of car 1, and are steered by tables of panels
 * and sliders. The last test leaves the menu out and starts on the name screen.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "core/AnaMenu.h"
#include "core/GameContext.h"
#include "core/Grafik.h"
#include "core/Kontroller.h"
#include "core/Performans.h"
#include "engine/math/ColorHsv.h"
#include "engine/math/ColorText.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiSystem.h"
#include "garage/ArabaGaleri.h"
#include "garage/ArabaSecimi.h"
#include "garage/CarCustomization.h"
#include "garage/ColorPicker.h"
#include "garage/EngineShopItem.h"
#include "garage/PrintShopItem.h"
#include "garage/ShopManager.h"
#include "garage/SpoilersShopItem.h"
#include "garage/StickersShopItem.h"
#include "garage/WheelsShopItem.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/content/MenuSceneKit.h"

namespace {

using engine::SceneObject;

TEST_F(MenuScene, EveryPanelAndPartTheMenuBehavioursNameIsInTheScene) {
    auto* menu = world.FindComponent<AnaMenu>();
    ASSERT_NE(menu, nullptr);
    // Comparing the list of names with an empty one, and not just its size, makes a failure print
    // which references are unset.
    EXPECT_EQ(UnsetReferences(*menu), std::vector<std::string>{});
    // The element type is spelled out because these pointers have different types and need their
    // common base to stand in one list.
    for (const engine::Component* c : std::initializer_list<const engine::Component*>{
             world.FindComponent<ShopManager>(), world.FindComponent<ArabaSecimi>(), world.FindComponent<Performans>(),
             world.FindComponent<Grafik>(), world.FindComponent<Kontroller>()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(UnsetReferences(*c), std::vector<std::string>{}) << engine::TypeRegistry::Get().TypeOf(*c)->name;
    }
}

TEST_F(MenuScene, TheGalleryShowsTheEightCarsInCatalogueOrderHeldStillOnTheTurntable) {
    auto* gallery = ArabaGaleri::instance();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->models.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SceneObject* car = gallery->models[size_t(i)].Get();
        // Positions count from 0 but the object names from 1, so models[0] has to be Golf-1 and
        // models[7] Golf-8.
        ASSERT_EQ(car, At("Garage/Turntable/Golf-" + std::to_string(i + 1))) << i;
        EXPECT_EQ(car->GetComponent<CarCustomization>()->CarId, i) << "the paint keys are the garage position's";
        EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic) << i;
        EXPECT_FALSE(car->GetComponent<platform::VehicleController>()->canControl) << i;
    }
    // Only the selected car stands there, and it stays put.
    SceneObject* shown = gallery->CurrentCar.Get();
    ASSERT_EQ(shown, At("Garage/Turntable/Golf-1"));
    // Compares each car's own active flag with whether it is the current one, so a second visible
    // car fails as surely as a hidden current one.
    for (const auto& model : gallery->models) EXPECT_EQ(model->activeSelf(), model.Get() == shown);
    const engine::Vec3 before = shown->WorldPosition();
    Frames(120);
    const engine::Vec3 after = shown->WorldPosition();
    // The drift on the three axes is summed without signs, so movement one way can't cancel
    // movement another way.
    EXPECT_LT(std::abs(after.x - before.x) + std::abs(after.y - before.y) + std::abs(after.z - before.z), 1e-4f);
}

// The numbers of the entries of one kind of list, in list order.
template <class Item>
std::vector<int> Numbers(engine::World& world, int Item::*number) {
    std::vector<int> numbers;
    // The member pointer picks the number to read, which lets one function serve the different
    // kinds of list entry.
    for (Item* item : world.FindAllComponents<Item>(true)) numbers.push_back(item->*number);
    return numbers;
}

// The numbers from `from` up to, but not including, `entries`. Count(-1, 3) gives -1, 0, 1, 2,
// where -1 is the "none" card, and Count(0, 3) gives 0, 1, 2.
std::vector<int> Count(int from, size_t entries) {
    std::vector<int> numbers;
    // The cast keeps the comparison signed. Against a size_t, -1 would turn into a huge number and
    // the loop would end before its first turn.
    for (int i = from; i < int(entries); ++i) numbers.push_back(i);
    return numbers;
}

// The lists offer each entry of the cars' catalogues once, plus "none" where a kind has it; an
// entry past a car's catalogue would be a dead card.
TEST_F(MenuScene, TheShopListsMatchEveryCarsCatalogue) {
    // The same shop lists are held against every car in turn, so the cars' catalogues must also
    // agree in length with one another. A part added to one car alone fails here.
    for (const auto& model : ArabaGaleri::instance()->models) {
        const auto* car = model->GetComponent<CarCustomization>();
        ASSERT_NE(car, nullptr);
        // Whole vectors are compared, so a missing, doubled or misplaced entry fails, not only a
        // wrong count.
        EXPECT_EQ(Numbers(world, &PrintShopItem::PrintNbr), Count(-1, car->printsCollection.size())) << model->Name();
        EXPECT_EQ(Numbers(world, &StickersShopItem::StickerNbr), Count(-1, car->stickersCollection.size()));
        EXPECT_EQ(Numbers(world, &WheelsShopItem::WheelsNbr), Count(0, car->wheelsCollection.size()));
        EXPECT_EQ(Numbers(world, &SpoilersShopItem::SpoilerNbr), Count(-1, car->spoilerCollection.size()));
        EXPECT_EQ(Numbers(world, &EngineShopItem::EngineNbr), Count(0, car->engineCollection.size()));
        EXPECT_EQ(car->suspensionCollection.size(), 1u) << "the suspension panel sells entry 0";
        // The car carries one spoiler object per catalogue entry; "none" has no object of its own.
        EXPECT_EQ(car->Spoilers.size(), car->spoilerCollection.size()) << model->Name();
    }
}

// Every car's own buttons: its price label is what the shop charges, its buy button buys that
// car and no other, and once bought its select button makes it the car the levels spawn.
TEST_F(MenuScene, EachCarsButtonsBuyAndSelectThatCarAtThePriceShown) {
    Press("Canvas/AnaMenu1/Garage");
    for (int number = 1; number <= 8; ++number) {
        const std::string panel = CarPanel(number);
        ASSERT_TRUE(Shown(panel)) << "the gallery shows car " << number << " with its panel";
        // The eighth car is stored under 22, in its ownership key as in its panel's name. The
        // others use their own number.
        const std::string owned = number == 8 ? "GOLF22SatinAlindimi" : "GOLF" + std::to_string(number) + "SatinAlindimi";
        if (number == 1) {
            EXPECT_FALSE(Shown(panel + "/Buy")) << "the starter car is owned";
        } else {
            const std::string label = At(panel + "/Buy/Price")->GetComponent<engine::Text>()->text;
            // Takes the number after the label's first space. A label without a space is read from
            // its start, because npos + 1 wraps to 0.
            const int price = std::stoi(label.substr(label.find(' ') + 1));
            // Seven coins more than the price make the charge exact to check: any other cost
            // leaves something other than 7. Setting the purse anew also keeps one car's purchase
            // from paying for the next.
            prefs().SetInt("DahiliPara", price + 7);
            Press(panel + "/Buy");
            EXPECT_EQ(prefs().GetInt(owned), 1) << number;
            EXPECT_EQ(prefs().GetInt("DahiliPara"), 7) << "car " << number << " costs what its label says";
            // Buying already makes the car the current one, before its select button is touched.
            EXPECT_EQ(prefs().GetInt("currentSelectedCar"), number);
            EXPECT_FALSE(Shown(panel + "/Buy")) << "bought: the select button is uncovered";
        }
        Press(panel + "/Select");
        EXPECT_EQ(prefs().GetInt("currentSelectedCar"), number);
        EXPECT_EQ(prefs().GetInt("ArabaSatinSecildimi"), 1);
        EXPECT_TRUE(Shown(panel + "/Selected")) << number;
        // The gallery moves on by one car, which the next turn relies on to find its panel shown.
        // After car 8 this same press brings the wrap checked below the loop.
        Press("Canvas/GarajAcMenu/Next");
    }
    EXPECT_TRUE(Shown(CarPanel(1))) << "next from the last car wraps round to the first";
}

// A new player has 1000 coins and each of the careers' 35 levels pays 1000: the second car
// comes after two or three levels, the supercar, dearest of all, after most of the career, and
// a faster road car never costs less than a slower one.
TEST_F(MenuScene, CarPricesFollowTheCarsWorthAlongTheCareer) {
    const ShopManager* shop = world.FindComponent<ShopManager>();
    ASSERT_NE(shop, nullptr);
    // Keyed by car number, so the price field named with 22 goes in as car 8.
    const std::map<int, int> price = {{1, shop->Arac1Fiyati}, {2, shop->Arac2Fiyati}, {3, shop->Arac3Fiyati},
                                      {4, shop->Arac4Fiyati}, {5, shop->Arac5Fiyati}, {6, shop->Arac6Fiyati},
                                      {7, shop->Arac7Fiyati}, {8, shop->Arac22Fiyati}};
    const int startCoins = 1000, perLevel = 1000;
    const int careerLevels = GameContext::MegaRampLevels + GameContext::ParkingLevelsInGrid;
    // Levels to play before a price can be paid, rounded up. For 2500 coins it is (2500 - 1000 +
    // 999) / 1000 = 2, and for anything up to the starting 1000 it is 0.
    const auto levelsFor = [&](int coins) { return std::max(0, (coins - startCoins + perLevel - 1) / perLevel); };

    EXPECT_EQ(price.at(1), 0) << "the starter car";
    // Starts above any real price so that the first car looked at replaces it. The free starter
    // car is skipped, as its 0 would win.
    int cheapest = INT_MAX;
    for (const auto& [number, coins] : price)
        if (number != 1) cheapest = std::min(cheapest, coins);
    // Two or three levels together allow a cheapest price from 2001 to 4000 coins.
    EXPECT_GE(levelsFor(cheapest), 2);
    EXPECT_LE(levelsFor(cheapest), 3);
    for (const auto& [number, coins] : price) {
        if (number != 6) {
            EXPECT_LT(coins, price.at(6)) << "car " << number << " against the supercar";
        }
    }
    // With 35 levels the integer divisions give 21 and 29, so the supercar must take 22 to 29
    // levels, a price from 22001 to 30000 coins.
    EXPECT_GT(levelsFor(price.at(6)), careerLevels * 6 / 10);
    EXPECT_LE(levelsFor(price.at(6)), careerLevels * 85 / 100);

    // Road cars (the off-road car trades speed for its wheels) by price, slowest first, at the
    // top speed each is built with.
    std::vector<std::pair<int, float>> byPrice;
    // Ends at 7, which leaves the eighth car out of the comparison of price and speed.
    for (int number = 1; number <= 7; ++number) {
        std::ifstream file(std::string(RAMPCITY_CONTENT_DIR) + "/prefabs/Golf-" + std::to_string(number) + ".json");
        // The last argument turns exceptions off, so a missing or malformed prefab file comes back
        // as something that is no object, and the assertion names the car.
        const engine::Json prefab = engine::Json::parse(file, nullptr, false);
        ASSERT_TRUE(prefab.is_object()) << number;
        // Stays 0 when the prefab has no vehicle controller or no top speed, which the assertion
        // after the loop catches.
        float topKmh = 0;
        for (const engine::Json& c : prefab["components"])
            if (c.value("type", "") == "VehicleController") topKmh = c.value("maxspeed", 0.0f);
        ASSERT_GT(topKmh, 0) << number;
        byPrice.push_back({price.at(number), topKmh});
    }
    // Pairs sort by price first and by speed second. Two cars at the same price therefore stand
    // slowest first and can't fail the check of neighbours below.
    std::sort(byPrice.begin(), byPrice.end());
    for (size_t i = 1; i < byPrice.size(); ++i)
        EXPECT_LE(byPrice[i - 1].second, byPrice[i].second) << "the car for " << byPrice[i].first << " coins is slower";
}

TEST_F(MenuScene, ACarNotOwnedOffersOnlyItsBuyButtonAndTooFewCoinsBuyNothing) {
    Press("Canvas/AnaMenu1/Garage");
    // One step back from the first car wraps round to the last, which the player doesn't own yet.
    Press("Canvas/GarajAcMenu/Previous");
    const std::string panel = CarPanel(8);
    ASSERT_TRUE(Shown(panel));
    // The buy button lies over select and customize, so a tap there can only buy.
    engine::UiSystem& ui = engine::UiSystem::Instance();
    for (const char* covered : {"/Select", "/Customize"}) {
        const std::optional<engine::UiRect> r = ui.ScreenRectOf(*At(panel + covered));
        ASSERT_TRUE(r) << covered;
        // Asks what a tap at the middle of the covered button would reach. Being drawn is not
        // enough: the buy button has to be the one that takes the tap.
        EXPECT_EQ(ui.HitTest(r->x + r->width / 2, r->y + r->height / 2), At(panel + "/Buy")) << covered;
    }
    // Only the 1000 coins of the setup are there. The refusal must leave both the ownership key
    // and the purse as they were, and say so in a popup.
    Press(panel + "/Buy");
    EXPECT_EQ(prefs().GetInt("GOLF22SatinAlindimi"), 0);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 1000);
    EXPECT_TRUE(Shown("Popups/YetersizParaPanel"));
    Press("Popups/YetersizParaPanel/Box/Ok");
    EXPECT_FALSE(Shown("Popups/YetersizParaPanel"));
}

// Where each button of the menu leads: what is on screen afterwards, and what is not.
TEST_F(MenuScene, ButtonsLeadToTheirPagesAndBackAgain) {
    // One press with the paths that must be visible after it and those that must not. An empty
    // list means nothing is checked on that side.
    struct Step {
        std::string press;
        std::vector<std::string> shown, hidden;
    };
    const std::string car = CarPanel(1);
    const std::string custom = "Canvas/ModifiyePaneli";
    // The steps form one walk, each starting on the page the one before it left, so their order
    // matters. The first has no press and checks the menu as it opens.
    const Step steps[] = {
        {"", {"Canvas/AnaMenu1", "Canvas/TopBar/Coins", "Garage/Turntable/Golf-1"},
         {"Canvas/GarajAcMenu", car, "Canvas/LevelSelection", "Popups/PlakaPopup"}},
        {"Canvas/AnaMenu1/Career", {"Canvas/LevelSelection"}, {"Canvas/AnaMenu1"}},
        {"Canvas/LevelSelection/ParkingLevels", {"Canvas/LevelSelection/GridScreen", "Canvas/LevelSelection/LevelsGrid/cell"}, {}},
        {"Canvas/LevelSelection/GridScreen/Back", {"Canvas/LevelSelection"}, {"Canvas/LevelSelection/GridScreen"}},
        {"Canvas/LevelSelection/Back", {"Canvas/AnaMenu1"}, {"Canvas/LevelSelection"}},
        {"Canvas/AnaMenu1/Garage", {"Canvas/GarajAcMenu", car}, {"Canvas/AnaMenu1"}},
        {car + "/Customize", {custom, custom + "/MiniSubCateg", custom + "/RenkModifiyesi/BodyPaintMini"},
         {"Canvas/GarajAcMenu", car}},
        {custom + "/MiniSubCateg/Engine", {custom + "/SpoilerModifiyesi/EngineMini"},
         {custom + "/RenkModifiyesi", custom + "/SpoilerModifiyesi/SpoilersMini"}},
        {custom + "/MiniSubCateg/Plate", {custom + "/PlakaModifiyesi"}, {custom + "/SpoilerModifiyesi"}},
        {custom + "/PlakaModifiyesi/Box/Edit", {"Popups/PlakaPopup"}, {}},
        {"Popups/PlakaPopup/Box/Save", {}, {"Popups/PlakaPopup"}},
        {custom + "/Back", {"Canvas/GarajAcMenu", car, "Popups/GarajAC"}, {custom}},
        {"Canvas/GarajAcMenu/Back", {"Canvas/AnaMenu1"}, {"Canvas/GarajAcMenu", car}},
        {"Canvas/AnaMenu1/Shop", {"Canvas/Market"}, {"Canvas/AnaMenu1"}},
        {"Canvas/Market/UnlockAll/Go", {"Popups/UnlockAllPopup"}, {}},
        {"Popups/UnlockAllPopup/Box/Ok", {"Canvas/Market"}, {"Popups/UnlockAllPopup"}},
        {"Canvas/Market/Coins/Go", {"Canvas/LevelSelection"}, {"Canvas/Market"}},
        {"Canvas/LevelSelection/Back", {"Canvas/AnaMenu1"}, {}},
        {"Canvas/AnaMenu1/Settings", {"Canvas/AyarlarMenu/GrafikAyari"}, {"Canvas/AyarlarMenu/PerformansAyari"}},
        {"Canvas/AyarlarMenu/Language", {"Canvas/AyarlarMenu/DilAyari"}, {"Canvas/AyarlarMenu/GrafikAyari"}},
        {"Canvas/AyarlarMenu/Back", {"Canvas/AnaMenu1"}, {"Canvas/AyarlarMenu"}},
        {"Canvas/AnaMenu1/About", {"Popups/Hakkinda"}, {}},
        {"Popups/Hakkinda/Box/Close", {}, {"Popups/Hakkinda"}},
        {"Canvas/AnaMenu1/Missions", {"Popups/ArabaSecmedin"}, {"Canvas/GorevlerMenu"}},
        {"Popups/ArabaSecmedin/Box/Garage", {"Canvas/ArabaSecimMenusu", car}, {"Popups/ArabaSecmedin", "Canvas/AnaMenu1"}},
        {car + "/Select", {car + "/Selected"}, {}},
        {"Canvas/ArabaSecimMenusu/Back", {"Canvas/AnaMenu1"}, {"Canvas/ArabaSecimMenusu", car}},
    };
    for (const Step& step : steps) {
        if (!step.press.empty()) Press(step.press);
        for (const auto& path : step.shown) EXPECT_TRUE(Shown(path)) << path << " after " << step.press;
        // Shown() also records a failure for a path that doesn't exist, so a mistyped or renamed
        // object can't pass for a hidden one.
        for (const auto& path : step.hidden) EXPECT_FALSE(Shown(path)) << path << " after " << step.press;
    }
}

TEST_F(MenuScene, EachCustomizationCategoryShowsOnlyItsOwnPanel) {
    Press("Canvas/AnaMenu1/Garage");
    Press(CarPanel(1) + "/Customize");
    const std::string custom = "Canvas/ModifiyePaneli/";
    // Button name and the panel it opens. Several panels share a parent, so the check has to look
    // at the panels themselves and not at the parent.
    const std::pair<const char*, const char*> categories[] = {
        {"Paint", "RenkModifiyesi/BodyPaintMini"},         {"Wheels", "RenkModifiyesi/WheelsPaintMini"},
        {"Windows", "RenkModifiyesi/WindowsPaintMini"},    {"Stickers", "RenkModifiyesi/StickersPaintMini"},
        {"Spoilers", "SpoilerModifiyesi/SpoilersMini"},    {"Engine", "SpoilerModifiyesi/EngineMini"},
        {"Suspension", "SpoilerModifiyesi/SuspensionMini"}, {"Plate", "PlakaModifiyesi"},
    };
    EXPECT_TRUE(Shown(custom + "MiniSubCateg/Paint/Mark")) << "the first category is lit as the panel opens";
    for (const auto& [button, shown] : categories) {
        Press(custom + "MiniSubCateg/" + button);
        for (const auto& [other, panel] : categories) {
            // This compares pointers, not text. It works because both come from the same table,
            // whose panel texts all differ, so they are equal just for the row whose button was
            // pressed.
            EXPECT_EQ(Shown(custom + panel), panel == shown) << panel << " after " << button;
            // Only the open category's tab is lit.
            EXPECT_EQ(Shown(custom + "MiniSubCateg/" + other + "/Mark"), std::string(other) == button)
                << other << " after " << button;
        }
    }
}

TEST_F(MenuScene, TheLevelGridLightsTheWorldWhoseLevelsShow) {
    const std::string page = "Canvas/LevelSelection/";
    const std::string mega = page + "GridScreen/MegaRampWorld/Mark", parking = page + "GridScreen/ParkingWorld/Mark";
    Press("Canvas/AnaMenu1/Career");
    Press(page + "ParkingLevels");
    EXPECT_TRUE(Shown(parking));
    EXPECT_FALSE(Shown(mega));
    Press(page + "GridScreen/MegaRampWorld");
    EXPECT_TRUE(Shown(mega));
    EXPECT_FALSE(Shown(parking));
    // The grid is left with the mega ramp world lit. Coming in again by the parking button must
    // light parking, not bring back the last choice.
    Press(page + "GridScreen/Back");
    Press(page + "ParkingLevels");
    EXPECT_TRUE(Shown(parking));
    EXPECT_FALSE(Shown(mega));
}

TEST_F(MenuScene, OnlyTheOpenSettingsTabIsLitAndTheSettingsReopenOnGraphics) {
    const std::string settings = "Canvas/AyarlarMenu/";
    const char* tabs[] = {"Graphics", "Performance", "Controls", "Language"};
    // Checks the marks of all four tabs, so a second lit tab fails just like a dark one that
    // should be lit.
    auto lit = [&](const std::string& open) {
        for (const char* tab : tabs) EXPECT_EQ(Shown(settings + tab + "/Mark"), open == tab) << tab << " with " << open;
    };
    Press("Canvas/AnaMenu1/Settings");
    lit("Graphics");
    // Ends on Language so that the page is closed away from Graphics. Only then does reopening on
    // Graphics show that the choice was reset.
    for (const char* tab : {"Language", "Performance", "Controls", "Graphics", "Language"}) {
        Press(settings + tab);
        lit(tab);
    }
    Press(settings + "Back");
    Press("Canvas/AnaMenu1/Settings");
    EXPECT_TRUE(Shown(settings + "GrafikAyari"));
    lit("Graphics");
}

// ---- The paint pickers ----------------------------------------------------------------------

// The four paint panels, the category button opening each, and the part its picker paints.
struct PaintPanel {
    // Names the button among the category tabs, while `mini` names the panel holding the picker.
    // The two together give the path to press and the path to look in.
    const char* category;
    const char* mini;
    // Compared with the picker's own type, and also used as an index into the table of expected
    // colour keys.
    int type;
};
const PaintPanel kPaintPanels[] = {{"Paint", "BodyPaintMini", ColorPicker::kBodyPaint},
                                   {"Wheels", "WheelsPaintMini", ColorPicker::kRims},
                                   {"Windows", "WindowsPaintMini", ColorPicker::kWindows},
                                   {"Stickers", "StickersPaintMini", ColorPicker::kStickers}};

// A slider of the picker, the tab showing it ("" for both tabs) and what it sets of the colour.
struct PickerSlider {
    const char* name;
    const char* tab;
    // Points to the member and not to a slider, so one table serves the pickers of all four
    // panels.
    engine::Ref<engine::Slider> ColorPicker::*field;
    // Reads the slider's share back out of a colour as 0 to 1, the same scale as the position
    // tapped along the slider. The lambdas in the table capture nothing, which is what lets them
    // convert to a plain function pointer.
    float (*channel)(const engine::Color&);
};
const PickerSlider kPickerSliders[] = {
    {"Hue", "Hsv", &ColorPicker::hueSlider, [](const engine::Color& c) { return engine::RgbToHsv(c).h; }},
    {"Saturation", "Hsv", &ColorPicker::saturationSlider, [](const engine::Color& c) { return engine::RgbToHsv(c).s; }},
    {"Value", "Hsv", &ColorPicker::valueSlider, [](const engine::Color& c) { return engine::RgbToHsv(c).v; }},
    {"Red", "Rgb", &ColorPicker::redSlider, [](const engine::Color& c) { return c.r; }},
    {"Green", "Rgb", &ColorPicker::greenSlider, [](const engine::Color& c) { return c.g; }},
    {"Blue", "Rgb", &ColorPicker::blueSlider, [](const engine::Color& c) { return c.b; }},
    {"Alpha", "", &ColorPicker::alphaSlider, [](const engine::Color& c) { return c.a; }},
};

// Strict comparisons let neighbours touch: a box ending at x 10 and one starting at x 10 don't
// overlap.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
// Edges count as inside here, so a control may lie flush with the border of its box.
bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}
// Only for failure messages: position and size are cut to whole pixels, so 64.9 prints as 64.
std::string Describe(const engine::UiRect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) +
           "x" + std::to_string(int(r.height));
}

class PaintPickers : public MenuScene {
protected:
    // The picker paths lie under the customization page, and Press() refuses buttons that aren't
    // shown, so the page is opened through the garage before each test.
    void SetUp() override {
        MenuScene::SetUp();
        Press("Canvas/AnaMenu1/Garage");
        Press(CarPanel(1) + "/Customize");
    }
    static std::string PickerPath(const PaintPanel& panel) {
        return "Canvas/ModifiyePaneli/RenkModifiyesi/" + std::string(panel.mini) + "/Picker";
    }
    // Opens the category and returns its picker, or null when the panel is missing. A failed
    // assertion inside Press() leaves only Press(), so callers have to check the result
    // themselves.
    ColorPicker* Open(const PaintPanel& panel) {
        Press("Canvas/ModifiyePaneli/MiniSubCateg/" + std::string(panel.category));
        SceneObject* o = At(PickerPath(panel));
        return o ? o->GetComponent<ColorPicker>() : nullptr;
    }
    engine::UiRect RectOf(const std::string& path) {
        SceneObject* o = At(path);
        const std::optional<engine::UiRect> r = o ? engine::UiSystem::Instance().ScreenRectOf(*o) : std::nullopt;
        EXPECT_TRUE(r) << path << " is not laid out";
        // An object without a layout gives an empty rectangle after the failure is recorded, which
        // lets a caller go on to report its other checks.
        return r.value_or(engine::UiRect{});
    }
    // A tap as the player makes it, `along` the control's width (or height for the hue strip).
    void TapAlong(const std::string& path, float along, bool vertical = false) {
        const engine::UiRect r = RectOf(path);
        // A slider at x 100 and 200 wide, tapped at 0.35, is hit at x 170, halfway up its height.
        // With `vertical` the two axes swap roles, and 0 is the top edge.
        const float x = vertical ? r.x + r.width / 2 : r.x + along * r.width;
        const float y = vertical ? r.y + along * r.height : r.y + r.height / 2;
        std::string error;
        // The tap goes by screen position and not to a named object, so a control covered by
        // another would not get it.
        ASSERT_TRUE(engine::UiSystem::Instance().Tap(x, y, error)) << path << ": " << error;
        Frames();
    }
    // The objects drawn on the picker as it stands: its children, and those of the shown tab.
    std::vector<SceneObject*> ShownControls(SceneObject& picker) {
        // Goes one level into a tab and no further. The tab objects themselves are left out
        // because they only group controls, and a box around its own content would count as
        // overlapping it.
        std::vector<SceneObject*> controls;
        for (const auto& child : picker.Children()) {
            if (!child->activeSelf()) continue;
            if (child->Name() == "Hsv" || child->Name() == "Rgb") {
                for (const auto& inner : child->Children())
                    if (inner->activeSelf()) controls.push_back(inner.get());
            } else {
                controls.push_back(child.get());
            }
        }
        return controls;
    }
};

// Every picker is the whole widget, and every control of it moves the colour the way its name
// says, the others following, the part painted and the colour stored for the car on display.
TEST_F(PaintPickers, EveryPickerHasItsWholeWidgetAndEachControlPaints) {
    prefs().SetInt("DahiliPara", 100000);
    // A set drops repeats, so it can reach four entries at the end only if the four panels hold
    // pickers of four different types.
    std::set<int> types;
    for (const PaintPanel& panel : kPaintPanels) {
        SCOPED_TRACE(panel.mini);
        if (panel.type == ColorPicker::kStickers) {
            // A sticker takes a tint only while the car wears one.
            Press("Canvas/ModifiyePaneli/MiniSubCateg/Stickers");
            // The sticker is put on before the picker is opened, as the tint would otherwise have
            // nothing to colour.
            Press("Canvas/ModifiyePaneli/RenkModifiyesi/StickersPaintMini/StickerList/Sticker0/Buy");
        }
        ColorPicker* picker = Open(panel);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->PickerTypeSelect, panel.type);
        types.insert(picker->PickerTypeSelect);
        const std::string path = PickerPath(panel);
        SceneObject* owner = picker->Owner();
        // Climbs from the control through its parents until it meets the picker's object. A null
        // control never enters the loop and counts as not owned, so an unset reference fails here
        // without being dereferenced.
        const auto ownedHere = [&](const engine::Component* c) {
            for (const SceneObject* o = c ? c->Owner() : nullptr; o; o = o->Parent())
                if (o == owner) return true;
            return false;
        };
        // Must stop the test when the list is empty, because front() is called on it from here on.
        ASSERT_FALSE(picker->CompareLook.empty());
        for (const engine::Component* control :
             std::initializer_list<const engine::Component*>{picker->hueGradient.Get(), picker->hexField.Get(),
                                                              picker->CompareLook.front().Get()})
            EXPECT_TRUE(ownedHere(control)) << "a control is missing or not on the picker";
        EXPECT_TRUE(picker->hueGradientVertical) << "the strip stands beside the sliders";

        const std::string key = picker->ColorKey();
        const char* keys[] = {"CarColor_0", "CarWheelsColor_0", "CarWindowsColor_0", "CarStickersColor_0"};
        // Looks up the expected key by the part's type. A picker writing to another part's key
        // would paint one thing and store another.
        ASSERT_EQ(key, keys[panel.type]) << "the car on display is at garage position 0";

        // RGB comes first and HSV second. Whatever the first round leaves behind is overwritten by
        // the colour typed at the start of the next.
        for (const char* tab : {"Rgb", "Hsv"}) {
            Press(path + "/" + std::string(tab) + "Tab");
            // Each tab starts from a colour with a hue, typed in the hex field (opaque: the
            // windows picker opens on the glass's own see-through tint).
            std::string error;
            // The RGB round ends with red, green and blue all at 0.35, a grey without a hue.
            // Typing a colour again gives the hue and saturation sliders something to work from.
            ASSERT_TRUE(engine::UiSystem::Instance().TypeInto(path + "/Hex", "#336699FF", error)) << error;
            Frames();
            // An opaque colour is written without its alpha digits, so the FF that was typed
            // doesn't come back.
            EXPECT_EQ(engine::FormatHex(picker->Color), "#336699");
            EXPECT_EQ(prefs().GetColor(key), picker->Color);
            EXPECT_TRUE(Shown(path + "/" + tab + "Tab/Mark"));
            for (const PickerSlider& s : kPickerSliders) {
                engine::Slider* slider = (picker->*s.field).Get();
                ASSERT_TRUE(ownedHere(slider)) << s.name;
                // Tab sliders lie under their tab, such as Hsv/Hue, while Alpha has an empty tab
                // name and lies directly on the picker.
                const std::string sliderPath = path + (*s.tab ? "/" + std::string(s.tab) : "") + "/" + s.name;
                ASSERT_EQ(slider->Owner(), At(sliderPath));
                // Alpha must be visible on both tabs, the other sliders only on their own.
                EXPECT_EQ(Shown(sliderPath), !*s.tab || std::string(s.tab) == tab) << s.name << " on tab " << tab;
                // Skips the sliders of the hidden tab, which can't be tapped. Alpha is shown on
                // both but is tried only on the HSV tab, so it isn't run through twice.
                if (!Shown(sliderPath) || (!*s.tab && std::string(tab) == "Rgb")) continue;
                // Each one twice, so the second tap lands off its handle and the colour moves.
                for (const float along : {0.8f, 0.35f}) {
                    TapAlong(sliderPath, along);
                    // The tap is checked against five things: the colour itself, the slider's
                    // handle, the hex text, the comparison swatch and the stored preference. A
                    // control that changes the colour but forgets to pass it on fails at the one
                    // left behind.
                    EXPECT_NEAR(s.channel(picker->Color), along, 0.01f) << s.name;
                    EXPECT_NEAR(slider->NormalizedValue(), along, 0.01f) << s.name;
                    EXPECT_EQ(picker->hexField->text, engine::FormatHex(picker->Color)) << s.name;
                    EXPECT_EQ(picker->CompareLook.front()->color, picker->Color) << s.name;
                    EXPECT_EQ(prefs().GetColor(key), picker->Color) << s.name;
                }
            }
        }
        // The strip: red at the top, round the wheel to red at the bottom.
        picker->PickColor({0.2f, 0.4f, 0.6f, 1});
        TapAlong(path + "/HueStrip", 0.5f, true);
        EXPECT_NEAR(engine::RgbToHsv(picker->Color).h, 0.5f, 0.01f);
        EXPECT_NEAR(picker->hueSlider->NormalizedValue(), 0.5f, 0.01f) << "the hue slider follows the strip";
        EXPECT_EQ(prefs().GetColor(key), picker->Color);
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3})) << "one picker per paintable part";
    // The loop opened four pickers, so a count of four means that no further one sits elsewhere in
    // the scene.
    EXPECT_EQ(world.FindAllComponents<ColorPicker>(true).size(), 4u);
}

// The pickers sit beside the car on the 1280x720 canvas: clear of the screen's edges, the
// category buttons, the coins and the list under them, every control inside the box, none over
// another, and each control a tap can reach is what a tap at its middle finds.
TEST_F(PaintPickers, EachPickerFitsBesideTheCarWithNothingOverlapping) {
    engine::UiSystem& ui = engine::UiSystem::Instance();
    // Keeps 64 units free at the left and right and 36 at the top and bottom, so a box has to stay
    // within x 64 to 1216 and y 36 to 684.
    const engine::UiRect safe{64, 36, 1280 - 128, 720 - 72};
    for (const PaintPanel& panel : kPaintPanels) {
        SCOPED_TRACE(panel.mini);
        ColorPicker* picker = Open(panel);
        ASSERT_NE(picker, nullptr);
        const std::string path = PickerPath(panel);
        const engine::UiRect box = RectOf(path);
        EXPECT_TRUE(Inside(box, safe)) << Describe(box);
        std::vector<std::string> neighbours = {"Canvas/TopBar/Coins", "Canvas/ModifiyePaneli/Back",
                                               "Canvas/ModifiyePaneli/Title"};
        // The category buttons are read from the scene and not listed here, so a button added
        // later is checked as well.
        for (const auto& button : At("Canvas/ModifiyePaneli/MiniSubCateg")->Children())
            neighbours.push_back(button->Path());
        for (const auto& sibling : picker->Owner()->Parent()->Children())
            if (sibling.get() != picker->Owner()) neighbours.push_back(sibling->Path()); // the list strip
        for (const std::string& other : neighbours)
            EXPECT_FALSE(Overlap(box, RectOf(other))) << path << " covers " << other;

        for (const char* tab : {"Hsv", "Rgb"}) {
            // Both tabs are laid out in the same box, so each has to be opened and measured in
            // turn.
            Press(path + "/" + std::string(tab) + "Tab");
            const std::vector<SceneObject*> controls = ShownControls(*picker->Owner());
            // Six controls stay whatever the tab: title, swatch, hex field, two tab buttons and
            // the strip. Three sliders of the tab with Alpha, and a letter for each of the four,
            // add eight.
            EXPECT_EQ(controls.size(), 14u) << "title, swatch, hex, two tabs, the strip, four sliders, their letters";
            for (size_t i = 0; i < controls.size(); ++i) {
                const engine::UiRect r = RectOf(controls[i]->Path());
                EXPECT_TRUE(Inside(r, box)) << controls[i]->Path() << " " << Describe(r);
                // Starting after i checks each pair once and never a control against itself, 91
                // pairs for 14 controls.
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(r, RectOf(controls[j]->Path())))
                        << controls[i]->Path() << " and " << controls[j]->Name() << " on tab " << tab;
                // The title, swatch and letters are only there to be looked at, so nothing is
                // asked of a tap on them. The strip is recognised by its name.
                const bool takesTaps = controls[i]->GetComponent<engine::Slider>() ||
                                       controls[i]->GetComponent<engine::InputField>() ||
                                       controls[i]->GetComponent<engine::Button>() || controls[i]->Name() == "HueStrip";
                if (takesTaps) {
                    // Rectangles that don't overlap could still lie under something outside this
                    // list. Asking the UI what is hit covers that too.
                    EXPECT_EQ(ui.HitTest(r.Center().x, r.Center().y), controls[i]) << controls[i]->Path();
                }
            }
        }
    }
}

TEST_F(MenuScene, PlayRefusesUntilACarIsBoughtAndSelectedThenStartsFreeRide) {
    // Set to another value first, so that the 2 read after playing can only have been written by
    // the play button.
    prefs().SetInt("GameplayType", 0);
    Press("Canvas/AnaMenu1/Play");
    EXPECT_TRUE(Shown("Popups/ArabaSecmedin"));
    // The popup alone would not prove the refusal, as the scene change could still be waiting to
    // happen.
    EXPECT_FALSE(world.Scenes().HasPendingSwitch());
    Press("Popups/ArabaSecmedin/Box/Ok");
    prefs().SetInt("ArabaSatinAlindimi", 1);
    // Play needs both marks, a car bought and a car selected. They are written straight to the
    // preferences here, as the buttons that set them have their own test.
    prefs().SetInt("ArabaSatinSecildimi", 1);
    Press("Canvas/AnaMenu1/Play");
    EXPECT_EQ(prefs().GetInt("GameplayType"), 2) << "the play button is free ride";
    EXPECT_TRUE(RunUntilScene("GameScene"));
}

TEST_F(MenuScene, ALanguageButtonReloadsTheMenuInThatLanguage) {
    Press("Canvas/AnaMenu1/Settings");
    Press("Canvas/AyarlarMenu/Language");
    Press("Canvas/AyarlarMenu/DilAyari/Almanca");
    EXPECT_EQ(prefs().GetInt("DilAyari"), 3);
    // The scene is loaded anew, and these frames give it time to be replaced before the labels are
    // read.
    Frames(2);
    // Looked up by path after the reload. A pointer taken before it would belong to the scene that
    // was replaced.
    EXPECT_EQ(At("Canvas/AnaMenu1/Play/Label")->GetComponent<engine::Text>()->text, "SPIELEN");
    EXPECT_EQ(At("Canvas/AnaMenu1/Garage/Label")->GetComponent<engine::Text>()->text, "GARAGE");
    EXPECT_EQ(At("Canvas/AnaMenu1/Settings/Label")->GetComponent<engine::Text>()->text, "EINSTELLUNGEN");
}

TEST_F(MenuScene, TheSceneryShownAroundTheDeckFollowsThePerformanceSwitches) {
    // Stored choices are applied when the menu opens; the icons say which way each stands.
    prefs().SetInt("Agaclar", 0);
    prefs().SetInt("SokakLamba", 1);
    // The setup already opened the menu once without these choices. Loading it again is what
    // applies them.
    Load("Menu");
    Frames();
    EXPECT_FALSE(Shown("Garage/Trees"));
    EXPECT_TRUE(Shown("Garage/StreetLamps"));
    Press("Canvas/AnaMenu1/Settings");
    Press("Canvas/AyarlarMenu/Performance");
    const std::string tab = "Canvas/AyarlarMenu/PerformansAyari/";
    EXPECT_TRUE(Shown(tab + "Agaclar/OffIcon"));
    EXPECT_FALSE(Shown(tab + "Agaclar/OnIcon"));
    EXPECT_TRUE(Shown(tab + "SokakLambalari/OnIcon"));
    // The switch must both store the choice and turn the icon over, without the menu being opened
    // again.
    Press(tab + "Agaclar/On");
    EXPECT_EQ(prefs().GetInt("Agaclar"), 1);
    EXPECT_TRUE(Shown(tab + "Agaclar/OnIcon"));
}

// Built on the plain world and not on the menu fixture, so no menu is loaded and no car or coins
// are stored before the name screen opens.
class NameScreenScene : public GameWorld {};

TEST_F(NameScreenScene, TheNameTypedIsKeptAndTheMenuFollows) {
    // Stored before the scene loads, so the screen has a name to show as the current one.
    prefs().SetString("oyuncuadi", "Deniz");
    Load("NameScreen");
    Frames();
    EXPECT_EQ(world.FindByPath("Canvas/Box/Current")->GetComponent<engine::Text>()->text, "Deniz");
    // The new name has a letter outside ASCII, so it also has to come through the field and the
    // preferences with its bytes unchanged.
    world.FindByPath("Canvas/Box/Input")->GetComponent<engine::InputField>()->SetText("Ayşe");
    ASSERT_TRUE(world.FindByPath("Canvas/Box/Continue")->GetComponent<engine::Button>()->Click());
    // Read straight after the click, with no frame in between: the name has to be stored by the
    // click itself, before the change to the menu.
    EXPECT_EQ(prefs().GetString("oyuncuadi"), "Ayşe");
    EXPECT_TRUE(RunUntilScene("Menu", 5));
}

} // namespace
