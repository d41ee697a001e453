// The game's screens in windows of every shape a player may give them: portrait, 4:3, 16:9,
// phone-wide and ultra-wide. On each, no two buttons a player sees together overlap, every
// button is on the screen, and none sits in the 5% band along the edges that phone corners,
// notches and bezels eat.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/GameWorld.h"

namespace screenlayout {
namespace {

using engine::SceneObject;
using engine::UiRect;

struct WindowShape {
    int width, height;
};

const WindowShape kShapes[] = {{1280, 720}, {720, 1280}, {640, 480}, {1024, 768}, {2560, 1080}, {2340, 1080},
                               {1920, 1080}, {800, 1280}};

// One screen as the player sees it: the scene, what is shown and hidden on top of how it
// loads, and the parts whose buttons are on screen together.
struct Screen {
    const char* name;
    const char* scene;
    std::vector<std::string> show, hide, roots;
};

// Keeps the test names readable.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

std::string PrintScreen(const ::testing::TestParamInfo<Screen>& info) { return info.param.name; }

const Screen kScreens[] = {
    {"LanguageScreen", "FirstScreen", {}, {}, {"Canvas"}},
    {"MainMenu", "Menu", {}, {}, {"Canvas/AnaMenu1", "Canvas/TopBar"}},
    {"CareerPage", "Menu", {"Canvas/LevelSelection"}, {"Canvas/AnaMenu1"}, {"Canvas/LevelSelection", "Canvas/TopBar"}},
    {"HighwayPage", "Menu", {"Canvas/HighwaySelection"}, {"Canvas/AnaMenu1"}, {"Canvas/HighwaySelection", "Canvas/TopBar"}},
    {"MissionsPage", "Menu", {"Canvas/GorevlerMenu"}, {"Canvas/AnaMenu1"}, {"Canvas/GorevlerMenu", "Canvas/TopBar"}},
    {"MissionsLastPage", "Menu", {"Canvas/GorevlerMenu", "Canvas/GorevlerMenu/Page3"},
     {"Canvas/AnaMenu1", "Canvas/GorevlerMenu/Page1"}, {"Canvas/GorevlerMenu", "Canvas/TopBar"}},
    {"SettingsPage", "Menu", {"Canvas/AyarlarMenu", "Canvas/AyarlarMenu/GrafikAyari"}, {"Canvas/AnaMenu1"},
     {"Canvas/AyarlarMenu", "Canvas/TopBar"}},
    {"ShopPage", "Menu", {"Canvas/Market"}, {"Canvas/AnaMenu1"}, {"Canvas/Market", "Canvas/TopBar"}},
    {"GaragePage", "Menu", {"Canvas/GarajAcMenu"}, {"Canvas/AnaMenu1"}, {"Canvas/GarajAcMenu", "Canvas/TopBar"}},
    // The owned first car's page over the garage: select and customize beside the arrows.
    {"CarPage", "Menu", {"Canvas/GarajAcMenu", "Garage/Turntable/Golf-1/ArabaUIAc1"}, {"Canvas/AnaMenu1"},
     {"Canvas/GarajAcMenu", "Garage/Turntable/Golf-1/ArabaUIAc1", "Canvas/TopBar"}},
    {"SuspensionPanel", "Menu",
     {"Canvas/ModifiyePaneli", "Canvas/ModifiyePaneli/MiniSubCateg", "Canvas/ModifiyePaneli/SpoilerModifiyesi",
      "Canvas/ModifiyePaneli/SpoilerModifiyesi/SuspensionMini"},
     {"Canvas/AnaMenu1"}, {"Canvas/ModifiyePaneli", "Canvas/TopBar"}},
    {"LevelHud", "GameScene", {"Canvas/UiCanvas"}, {}, {"Canvas/UiCanvas"}},
    {"LevelHudSteeringWheel", "GameScene",
     {"Canvas/UiCanvas", "Canvas/UiCanvas/MobileHud/SteeringWheel", "Canvas/UiCanvas/MobileHud/NosWheel"},
     {"Canvas/UiCanvas/MobileHud/Left", "Canvas/UiCanvas/MobileHud/Right", "Canvas/UiCanvas/MobileHud/Nos"},
     {"Canvas/UiCanvas"}},
    {"EndScreen", "GameScene", {"Canvas/EndScreen"}, {}, {"Canvas/EndScreen"}},
    {"FailPanel", "GameScene", {"Canvas/FailPanel"}, {}, {"Canvas/FailPanel"}},
    {"PausePanel", "GameScene", {"Canvas/PausePanel"}, {}, {"Canvas/PausePanel"}},
    {"MissionHud", "GameScene", {"Canvas/UiCanvas", "Canvas/MissionHud", "Canvas/MissionHud/Score"}, {},
     {"Canvas/UiCanvas", "Canvas/MissionHud"}},
    {"MissionComplete", "GameScene", {"Canvas/MissionComplete"}, {}, {"Canvas/MissionComplete"}},
    {"TimeUp", "GameScene", {"Canvas/TimeUp"}, {}, {"Canvas/TimeUp"}},
    {"TestAreaHud", "TestAlani", {}, {}, {"Canvas"}},
};

bool Overlap(const UiRect& a, const UiRect& b) {
    // A pixel of slack: touching edges are fine, rounding is not a fault.
    constexpr float kSlack = 1;
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

std::string Describe(const UiRect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
           "x" + std::to_string(int(r.height)) + ")";
}

class ScreenLayout : public GameWorld, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // A player with a car, so the menu opens on its pages and not on a popup.
        prefs().SetInt("GOLF1SatinAlindimi", 1);
        prefs().SetInt("currentSelectedCar", 1);
        prefs().SetString("plaka", "RC 34");
    }

    struct Placed {
        std::string path;
        UiRect rect;
    };

    std::vector<Placed> ButtonsOnScreen(const std::vector<std::string>& roots) {
        std::vector<Placed> placed;
        engine::UiSystem& ui = engine::UiSystem::Instance();
        for (const std::string& root : roots) {
            SceneObject* top = world.FindByPath(root);
            EXPECT_NE(top, nullptr) << root;
            if (!top) continue;
            std::vector<SceneObject*> stack{top};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                if (!o->activeInHierarchy()) continue;
                if (o->GetComponent<engine::Button>()) {
                    const auto rect = ui.ScreenRectOf(*o);
                    EXPECT_TRUE(rect) << o->Path() << " is not laid out";
                    if (rect) placed.push_back({o->Path(), *rect});
                }
                for (size_t i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
            }
        }
        return placed;
    }
};

TEST_P(ScreenLayout, ButtonsNeverOverlapAndKeepClearOfTheEdgesInEveryWindowShape) {
    const Screen& screen = GetParam();
    Load(screen.scene);
    Frames(2);
    for (const std::string& path : screen.show) {
        SceneObject* o = world.FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        o->SetActive(true);
    }
    for (const std::string& path : screen.hide) {
        SceneObject* o = world.FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        o->SetActive(false);
    }
    engine::UiSystem& ui = engine::UiSystem::Instance();
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ui.SetScreenSize(shape.width, shape.height);
        const std::vector<Placed> buttons = ButtonsOnScreen(screen.roots);
        ASSERT_FALSE(buttons.empty());
        // The band is 5% of the 1280x720 layout, as it lands on this window.
        const float scale = engine::Canvas::ScaleFor(engine::Canvas::kDefaultReference, float(shape.width),
                                                     float(shape.height));
        const float marginX = 0.05f * engine::Canvas::kDefaultReference.x * scale;
        const float marginY = 0.05f * engine::Canvas::kDefaultReference.y * scale;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const UiRect& r = buttons[i].rect;
            EXPECT_TRUE(r.x >= marginX - 1 && r.y >= marginY - 1 && r.x + r.width <= shape.width - marginX + 1 &&
                        r.y + r.height <= shape.height - marginY + 1)
                << buttons[i].path << " " << Describe(r) << " is within " << int(marginX) << "x" << int(marginY)
                << " px of the screen's edge";
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(r, buttons[j].rect))
                    << buttons[i].path << " " << Describe(r) << " overlaps " << buttons[j].path << " "
                    << Describe(buttons[j].rect);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(kScreens), PrintScreen);

// The canvas fits its reference to the window's shorter side: never smaller than the layout
// in either direction, and exactly the window at the reference's own shape.
TEST(CanvasScale, FitsTheReferenceToTheShorterSide) {
    struct Case {
        float width, height, scale;
    } cases[] = {{1280, 720, 1}, {2560, 1440, 2}, {2560, 1080, 1.5f}, {720, 1280, 0.5625f}, {640, 480, 0.5f},
                 {1280, 1024, 1}};
    for (const Case& c : cases) {
        const float scale = engine::Canvas::ScaleFor(engine::Canvas::kDefaultReference, c.width, c.height);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.width << "x" << c.height;
        EXPECT_GE(c.width / scale, 1280 - 0.01f);
        EXPECT_GE(c.height / scale, 720 - 0.01f);
    }
}

} // namespace
} // namespace screenlayout
