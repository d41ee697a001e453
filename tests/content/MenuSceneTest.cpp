#include <cmath>

#include "MenuSceneKit.h"
#include "core/AnaMenu.h"
#include "core/Grafik.h"
#include "core/Kontroller.h"
#include "core/Performans.h"
#include "garage/ArabaGaleri.h"
#include "garage/ArabaSecimi.h"
#include "garage/CarCustomization.h"
#include "garage/EngineShopItem.h"
#include "garage/PrintShopItem.h"
#include "garage/ShopManager.h"
#include "garage/SpoilersShopItem.h"
#include "garage/StickersShopItem.h"
#include "garage/WheelsShopItem.h"
#include "physics/Rigidbody.h"
#include "ui/UiSystem.h"
#include "vehicle/VehicleController.h"

namespace {

using engine::SceneObject;

TEST_F(MenuScene, EveryPanelAndPartTheMenuBehavioursNameIsInTheScene) {
    auto* menu = world.FindComponent<AnaMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(UnsetReferences(*menu), std::vector<std::string>{});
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
        ASSERT_EQ(car, At("Garage/Turntable/Golf-" + std::to_string(i + 1))) << i;
        EXPECT_EQ(car->GetComponent<CarCustomization>()->CarId, i) << "the paint keys are the garage position's";
        EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic) << i;
        EXPECT_FALSE(car->GetComponent<platform::VehicleController>()->canControl) << i;
    }
    // Only the selected car stands there, and it stays put.
    SceneObject* shown = gallery->CurrentCar.Get();
    ASSERT_EQ(shown, At("Garage/Turntable/Golf-1"));
    for (const auto& model : gallery->models) EXPECT_EQ(model->activeSelf(), model.Get() == shown);
    const engine::Vec3 before = shown->WorldPosition();
    Frames(120);
    const engine::Vec3 after = shown->WorldPosition();
    EXPECT_LT(std::abs(after.x - before.x) + std::abs(after.y - before.y) + std::abs(after.z - before.z), 1e-4f);
}

// The numbers of the entries of one kind of list, in list order.
template <class Item>
std::vector<int> Numbers(engine::World& world, int Item::*number) {
    std::vector<int> numbers;
    for (Item* item : world.FindAllComponents<Item>(true)) numbers.push_back(item->*number);
    return numbers;
}

std::vector<int> Count(int from, size_t entries) {
    std::vector<int> numbers;
    for (int i = from; i < int(entries); ++i) numbers.push_back(i);
    return numbers;
}

// The lists offer each entry of the cars' catalogues once, plus "none" where a kind has it; an
// entry past a car's catalogue would be a dead card.
TEST_F(MenuScene, TheShopListsMatchEveryCarsCatalogue) {
    for (const auto& model : ArabaGaleri::instance()->models) {
        const auto* car = model->GetComponent<CarCustomization>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(Numbers(world, &PrintShopItem::PrintNbr), Count(-1, car->printsCollection.size())) << model->Name();
        EXPECT_EQ(Numbers(world, &StickersShopItem::StickerNbr), Count(-1, car->stickersCollection.size()));
        EXPECT_EQ(Numbers(world, &WheelsShopItem::WheelsNbr), Count(0, car->wheelsCollection.size()));
        EXPECT_EQ(Numbers(world, &SpoilersShopItem::SpoilerNbr), Count(-1, car->spoilerCollection.size()));
        EXPECT_EQ(Numbers(world, &EngineShopItem::EngineNbr), Count(0, car->engineCollection.size()));
        EXPECT_EQ(car->suspensionCollection.size(), 1u) << "the suspension panel sells entry 0";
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
        const std::string owned = number == 8 ? "GOLF22SatinAlindimi" : "GOLF" + std::to_string(number) + "SatinAlindimi";
        if (number == 1) {
            EXPECT_FALSE(Shown(panel + "/Buy")) << "the starter car is owned";
        } else {
            const std::string label = At(panel + "/Buy/Price")->GetComponent<engine::Text>()->text;
            const int price = std::stoi(label.substr(label.find(' ') + 1));
            prefs().SetInt("DahiliPara", price + 7);
            Press(panel + "/Buy");
            EXPECT_EQ(prefs().GetInt(owned), 1) << number;
            EXPECT_EQ(prefs().GetInt("DahiliPara"), 7) << "car " << number << " costs what its label says";
            EXPECT_EQ(prefs().GetInt("currentSelectedCar"), number);
            EXPECT_FALSE(Shown(panel + "/Buy")) << "bought: the select button is uncovered";
        }
        Press(panel + "/Select");
        EXPECT_EQ(prefs().GetInt("currentSelectedCar"), number);
        EXPECT_EQ(prefs().GetInt("ArabaSatinSecildimi"), 1);
        EXPECT_TRUE(Shown(panel + "/Selected")) << number;
        Press("Canvas/GarajAcMenu/Next");
    }
    EXPECT_TRUE(Shown(CarPanel(1))) << "next from the last car wraps round to the first";
}

TEST_F(MenuScene, ACarNotOwnedOffersOnlyItsBuyButtonAndTooFewCoinsBuyNothing) {
    Press("Canvas/AnaMenu1/Garage");
    Press("Canvas/GarajAcMenu/Previous");
    const std::string panel = CarPanel(8);
    ASSERT_TRUE(Shown(panel));
    // The buy button lies over select and customize, so a tap there can only buy.
    engine::UiSystem& ui = engine::UiSystem::Instance();
    for (const char* covered : {"/Select", "/Customize"}) {
        const std::optional<engine::UiRect> r = ui.ScreenRectOf(*At(panel + covered));
        ASSERT_TRUE(r) << covered;
        EXPECT_EQ(ui.HitTest(r->x + r->width / 2, r->y + r->height / 2), At(panel + "/Buy")) << covered;
    }
    Press(panel + "/Buy");
    EXPECT_EQ(prefs().GetInt("GOLF22SatinAlindimi"), 0);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 1000);
    EXPECT_TRUE(Shown("Popups/YetersizParaPanel"));
    Press("Popups/YetersizParaPanel/Box/Ok");
    EXPECT_FALSE(Shown("Popups/YetersizParaPanel"));
}

// Where each button of the menu leads: what is on screen afterwards, and what is not.
TEST_F(MenuScene, ButtonsLeadToTheirPagesAndBackAgain) {
    struct Step {
        std::string press;
        std::vector<std::string> shown, hidden;
    };
    const std::string car = CarPanel(1);
    const std::string custom = "Canvas/ModifiyePaneli";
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
        for (const auto& path : step.hidden) EXPECT_FALSE(Shown(path)) << path << " after " << step.press;
    }
}

TEST_F(MenuScene, EachCustomizationCategoryShowsOnlyItsOwnPanel) {
    Press("Canvas/AnaMenu1/Garage");
    Press(CarPanel(1) + "/Customize");
    const std::string custom = "Canvas/ModifiyePaneli/";
    const std::pair<const char*, const char*> categories[] = {
        {"Paint", "RenkModifiyesi/BodyPaintMini"},         {"Wheels", "RenkModifiyesi/WheelsPaintMini"},
        {"Windows", "RenkModifiyesi/WindowsPaintMini"},    {"Stickers", "RenkModifiyesi/StickersPaintMini"},
        {"Spoilers", "SpoilerModifiyesi/SpoilersMini"},    {"Engine", "SpoilerModifiyesi/EngineMini"},
        {"Suspension", "SpoilerModifiyesi/SuspensionMini"}, {"Plate", "PlakaModifiyesi"},
    };
    for (const auto& [button, shown] : categories) {
        Press(custom + "MiniSubCateg/" + button);
        for (const auto& [other, panel] : categories)
            EXPECT_EQ(Shown(custom + panel), panel == shown) << panel << " after " << button;
    }
}

TEST_F(MenuScene, PlayRefusesUntilACarIsBoughtAndSelectedThenStartsFreeRide) {
    prefs().SetInt("GameplayType", 0);
    Press("Canvas/AnaMenu1/Play");
    EXPECT_TRUE(Shown("Popups/ArabaSecmedin"));
    EXPECT_FALSE(world.Scenes().HasPendingSwitch());
    Press("Popups/ArabaSecmedin/Box/Ok");
    prefs().SetInt("ArabaSatinAlindimi", 1);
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
    Frames(2);
    EXPECT_EQ(At("Canvas/AnaMenu1/Play/Label")->GetComponent<engine::Text>()->text, "SPIELEN");
    EXPECT_EQ(At("Canvas/AnaMenu1/Garage/Label")->GetComponent<engine::Text>()->text, "GARAGE");
    EXPECT_EQ(At("Canvas/AnaMenu1/Settings/Label")->GetComponent<engine::Text>()->text, "EINSTELLUNGEN");
}

TEST_F(MenuScene, TheSceneryShownAroundTheDeckFollowsThePerformanceSwitches) {
    // Stored choices are applied when the menu opens; the icons say which way each stands.
    prefs().SetInt("Agaclar", 0);
    prefs().SetInt("SokakLamba", 1);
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
    Press(tab + "Agaclar/On");
    EXPECT_EQ(prefs().GetInt("Agaclar"), 1);
    EXPECT_TRUE(Shown(tab + "Agaclar/OnIcon"));
}

class NameScreenScene : public GameWorld {};

TEST_F(NameScreenScene, TheNameTypedIsKeptAndTheMenuFollows) {
    prefs().SetString("oyuncuadi", "Deniz");
    Load("NameScreen");
    Frames();
    EXPECT_EQ(world.FindByPath("Canvas/Box/Current")->GetComponent<engine::Text>()->text, "Deniz");
    world.FindByPath("Canvas/Box/Input")->GetComponent<engine::InputField>()->SetText("Ayşe");
    ASSERT_TRUE(world.FindByPath("Canvas/Box/Continue")->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(prefs().GetString("oyuncuadi"), "Ayşe");
    EXPECT_TRUE(RunUntilScene("Menu", 5));
}

} // namespace
