/*
 * Drives the garage's colour picker through its sliders, hue strip and hex field, and checks that
 * a change reaches the displayed car, the stored preference and the other controls alike. The
 * fixture first puts the test car on display, because a picker looks up its part and starting
 * colour when it is activated. MakePicker therefore wires a whole picker while it is inactive and
 * switches it on last. Stored colours, the chosen sticker and the player's role must be in place
 * before that moment, or the picker has to be switched off and on again. Log lines serve as
 * evidence of storing, since a stored change writes "Color selected".
 */
#include <optional>

#include "engine/math/ColorText.h"
#include "engine/ui/UiSystem.h"
#include "garage/ArabaGaleri.h"
#include "garage/ColorPicker.h"
#include "garage/StickersShopItem.h"
#include "garage/WheelsShopItem.h"
#include "tests/garage/GarageTestKit.h"

namespace {

using engine::Color;

// The tolerance is just above one step of 1/255, about 0.0039, so a colour that was rounded to
// whole red steps or to two hex digits still matches.
void ExpectColorNear(const Color& actual, const Color& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.r, expected.r, 0.004f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.004f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.004f) << what;
    EXPECT_NEAR(actual.a, expected.a, 0.004f) << what;
}

// The garage showing the test car at list position 2 (its CarId), and pickers on a canvas:
// a hue strip at (100, 100) 360 x 40, the seven sliders (red from 0 to 255 in whole steps, the
// others 0..1), a hex field and a preview.
class PaintPicker : public GarageWorld {
protected:
    void SetUp() override {
        GarageWorld::SetUp();
        // The stored selection counts from one: 3 means index 2 in the models list below, which is
        // why the keys in these tests end in _2.
        prefs().SetInt("currentSelectedCar", 3);
        engine::SceneObject* galleryObject = Object("Gallery");
        gallery = galleryObject->AddComponent<ArabaGaleri>();
        gallery->models = {Object("Golf1"), Object("Golf2"), car.root};
        // The list is filled before the gallery is switched on and given frames, so the car is on
        // display before a test makes a picker.
        galleryObject->SetActive(true);
        Frames();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Moves the starting mark for log checks past whatever the set-up itself logged.
        logFrom = engine::Log::NextSequence();
    }

    // With anchors and pivot at zero, the position is an offset from the parent's corner and
    // sizeDelta is the full size. Tests can then work out screen points straight from the
    // rectangle.
    engine::SceneObject* Place(engine::SceneObject* parent, const std::string& name, engine::UiRect r) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }
    // The sliders start at x 600, clear of the hue strip that ends at 460, so pointer tests on the
    // strip do not touch them.
    engine::Slider* MakeSlider(engine::SceneObject* parent, const std::string& name, float y) {
        return Place(parent, name, {600, y, 300, 30})->AddComponent<engine::Slider>();
    }

    // The picker object covers the full 1280 x 720 area, so a press beside the strip still lands
    // on the picker. The preview member is replaced on each call and belongs to the newest picker.
    ColorPicker* MakePicker(int type) {
        engine::SceneObject* o = Place(canvas, "Picker" + std::to_string(type), {0, 0, 1280, 720});
        // Kept inactive while the fields are set, because on activation the picker binds to its
        // part and fills in its controls.
        o->SetActive(false);
        auto* p = o->AddComponent<ColorPicker>();
        p->PickerTypeSelect = type;
        p->hueGradient = Place(o, "Hue", {100, 100, 360, 40})->AddComponent<engine::Image>();
        p->redSlider = MakeSlider(o, "Red", 0);
        p->redSlider->maxValue = 255;
        p->redSlider->wholeNumbers = true;
        p->greenSlider = MakeSlider(o, "Green", 40);
        p->blueSlider = MakeSlider(o, "Blue", 80);
        p->alphaSlider = MakeSlider(o, "Alpha", 120);
        p->hueSlider = MakeSlider(o, "HueSlider", 160);
        p->saturationSlider = MakeSlider(o, "Saturation", 200);
        p->valueSlider = MakeSlider(o, "Value", 240);
        p->hexField = Place(o, "Hex", {600, 300, 300, 40})->AddComponent<engine::InputField>();
        preview = Place(o, "Preview", {100, 400, 100, 100})->AddComponent<engine::Image>();
        p->CompareLook = {preview};
        o->SetActive(true);
        return p;
    }

    // What the picker's controls show, as a colour and as hue, saturation and value.
    static Color Shown(const ColorPicker& p) {
        // Red alone is divided, because its slider runs to 255 while the other three already run
        // from 0 to 1.
        return {p.redSlider->value() / 255.0f, p.greenSlider->value(), p.blueSlider->value(), p.alphaSlider->value()};
    }
    static engine::Hsv ShownHsv(const ColorPicker& p) {
        return {p.hueSlider->value(), p.saturationSlider->value(), p.valueSlider->value()};
    }

    // Enters text through the UI system by the field's path, as a user would. A failure is
    // reported here, and the result lets the caller skip checks that would only repeat it.
    bool Type(ColorPicker& p, const std::string& text) {
        std::string error;
        const bool typed = engine::UiSystem::Instance().TypeInto(p.hexField->Owner()->Path(), text, error);
        EXPECT_TRUE(typed) << error;
        return typed;
    }

    ArabaGaleri* gallery = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::Image* preview = nullptr;
};

TEST_F(PaintPicker, BindsToThePartOfTheCarOnDisplayAndStartsFromItsStoredColour) {
    // Each channel is a whole number of 255ths: 204, 102, 51 and 153, or CC, 66, 33 and 99 in hex.
    // The expected text #CC663399 therefore involves no rounding.
    const Color stored{0.8f, 0.4f, 0.2f, 0.6f};
    struct Case {
        int type;
        const char* key;
    };
    for (const Case& c : {Case{0, "CarColor_2"}, Case{1, "CarWheelsColor_2"}, Case{2, "CarWindowsColor_2"},
                          Case{3, "CarStickersColor_2"}}) {
        const std::string what = "type " + std::to_string(c.type);
        const Color bodyBefore = FirstMaterial(car.look->CarBodyColor.Get())->color();
        // Stored before the picker is made, since the colour is read when it opens.
        prefs().SetColor(c.key, stored);
        ColorPicker* p = MakePicker(c.type);
        if (c.type == ColorPicker::kBodyPaint || c.type == ColorPicker::kWindows) {
            EXPECT_EQ(p->ItemColorToChange.Get(), c.type == ColorPicker::kBodyPaint ? car.look->CarBodyColor.Get()
                                                                                 : car.look->CarWindowsColor.Get());
        } else if (c.type == ColorPicker::kRims) {
            EXPECT_EQ(p->ItemsColorToChange, car.look->Wheels);
        } else {
            EXPECT_EQ(p->ItemsColorToChange, car.look->Stickers);
            EXPECT_EQ(p->Color, Color::White()) << "a sticker tint counts only while a sticker is chosen";
            // A stored -1 means "no sticker" and must act like the missing key above: the tint is
            // there, but the picker still opens on white.
            prefs().SetInt("CarStickersCurrent_2", -1);
            // Switching the picker off and on makes it read the preferences again; a changed
            // choice is not expected to show before that.
            p->Owner()->SetActive(false);
            p->Owner()->SetActive(true);
            EXPECT_EQ(p->Color, Color::White());
            prefs().SetInt("CarStickersCurrent_2", 1);
            p->Owner()->SetActive(false);
            p->Owner()->SetActive(true);
        }
        EXPECT_EQ(p->Color, stored) << what;
        ExpectColorNear(Shown(*p), stored, what);
        EXPECT_EQ(p->hexField->text, "#CC663399") << what;
        EXPECT_EQ(p->ColorKey(), c.key);
        // Opening a picker must leave the car alone; otherwise looking at the paint page would
        // already change the body.
        EXPECT_EQ(FirstMaterial(car.look->CarBodyColor.Get())->color(), bodyBefore) << "binding paints nothing";
    }
    EXPECT_FALSE(Logged("Color selected")) << "binding stores nothing";
}

// Nothing stored yet: each picker opens on the colour its part shows now (a police car's own
// paint included), not on white.
TEST_F(PaintPicker, WithNothingStoredStartsFromTheColourThePartShows) {
    const Color police{0.1f, 0.15f, 0.3f, 1};
    car.look->PoliceBodyColor = police;
    prefs().SetInt("PlayAsCop", 1);
    // The role and police colour take effect on the body only through this refresh, and the picker
    // takes the colour the body wears at that moment.
    car.look->RefreshCar();
    const std::pair<int, Color> cases[] = {{ColorPicker::kBodyPaint, police},
                                           {ColorPicker::kRims, {0.5f, 0.5f, 0.5f, 1}},
                                           {ColorPicker::kWindows, {0.1f, 0.1f, 0.1f, 0.6f}},
                                           {ColorPicker::kStickers, Color::White()}};
    for (const auto& [type, worn] : cases) {
        ColorPicker* p = MakePicker(type);
        EXPECT_EQ(p->Color, worn) << "type " << type;
        ExpectColorNear(Shown(*p), worn, "type " + std::to_string(type));
        EXPECT_EQ(p->hexField->text, engine::FormatHex(worn)) << "type " << type;
    }
    // A racer's car opens on its built paint, also after the police picker was open.
    prefs().SetInt("PlayAsCop", 0);
    // Takes the police paint off again first. The picker made next must then find the built
    // colour, which also shows that the earlier police picker stored nothing.
    car.look->RefreshCar();
    EXPECT_EQ(MakePicker(ColorPicker::kBodyPaint)->Color, (Color{0.2f, 0.3f, 0.8f, 1}));
    EXPECT_FALSE(Logged("Color selected")) << "opening stores nothing";
}

TEST_F(PaintPicker, MovingAControlPaintsTheBoundPartAndStoresIt) {
    // Without a chosen sticker the sticker picker would neither paint nor store, and the last case
    // would fail.
    prefs().SetInt("CarStickersCurrent_2", 1);
    struct Case {
        int type;
        const char* key;
        std::function<Color(const TestCar&)> painted;
    };
    // The rim and sticker probes look at a later member of the group, rims[3] and stickers[1], so
    // painting just the first one is not enough.
    const Case cases[] = {
        {0, "CarColor_2", [](const TestCar& c) { return c.look->BodyMaterial()->color(); }},
        {1, "CarWheelsColor_2", [](const TestCar& c) { return FirstMaterial(c.rims[3])->color(); }},
        {2, "CarWindowsColor_2", [](const TestCar& c) { return FirstMaterial(c.look->CarWindowsColor.Get())->color(); }},
        {3, "CarStickersColor_2", [](const TestCar& c) { return FirstMaterial(c.stickers[1])->color(); }}};
    for (const Case& c : cases) {
        prefs().SetColor(c.key, Color::White());
        ColorPicker* p = MakePicker(c.type); // white
        // White has hue 0 and saturation 0, so full saturation gives red. Hue 1/6 then turns it to
        // yellow, (1, 1, 0), and the alpha slider changes nothing but the alpha.
        p->saturationSlider->SetValue(1);    // red
        p->hueSlider->SetValue(1 / 6.0f);    // yellow
        p->alphaSlider->SetValue(0.5f);
        const Color yellow{1, 1, 0, 0.5f};
        ExpectColorNear(c.painted(car), yellow, c.key);
        ExpectColorNear(prefs().GetColor(c.key), yellow, c.key);
        ExpectColorNear(preview->color, yellow, c.key);
    }
    // The finished yellow is logged once for each of the four types. Three movements for each type
    // give the total of 12 below.
    EXPECT_EQ(CountLogged("Color selected: RGBA(1.000, 1.000, 0.000, 0.500)"), 4u);
    EXPECT_EQ(CountLogged("Color selected: "), 12u)
        << "one line per movement: the controls the picker moves itself do not report back";
}

TEST_F(PaintPicker, EveryControlFollowsTheOthersAndHueSurvivesGreyAndBlack) {
    prefs().SetColor("CarColor_2", Color::White());
    ColorPicker* p = MakePicker(ColorPicker::kBodyPaint);
    // At saturation 0 the colour stays white whatever the hue, so the 2/3 has to be remembered by
    // the picker itself. Raising saturation to 1 then gives blue; a hue worked out again from
    // white would give red.
    p->hueSlider->SetValue(2 / 3.0f); // white has no hue yet: nothing to turn
    p->saturationSlider->SetValue(0);
    p->saturationSlider->SetValue(1);
    ExpectColorNear(p->Color, {0, 0, 1, 1}, "blue from hue and saturation");
    ExpectColorNear(Shown(*p), {0, 0, 1, 1});
    // Full alpha is left out of the text, which gives six digits here against eight for a
    // part-transparent colour.
    EXPECT_EQ(p->hexField->text, "#0000FF");

    // Black holds no hue or saturation either. Both must outlast value 0 so that raising the value
    // brings back blue and not white or red.
    p->valueSlider->SetValue(0);
    ExpectColorNear(p->Color, {0, 0, 0, 1}, "black");
    p->valueSlider->SetValue(1);
    ExpectColorNear(p->Color, {0, 0, 1, 1}, "the hue came back");

    // Adding full red to blue gives (1, 0, 1), so here the hue is worked out from the channels:
    // 5/6, at full saturation and value.
    p->redSlider->SetValue(255); // magenta
    const engine::Hsv hsv = ShownHsv(*p);
    EXPECT_NEAR(hsv.h, 5 / 6.0f, 1e-4f);
    EXPECT_NEAR(hsv.s, 1, 1e-4f);
    EXPECT_NEAR(hsv.v, 1, 1e-4f);
    EXPECT_EQ(p->hexField->text, "#FF00FF");
    ExpectColorNear(car.look->BodyMaterial()->color(), {1, 0, 1, 1});
}

TEST_F(PaintPicker, TheHexFieldTakesThreeFormsAndIgnoresAnythingElse) {
    ColorPicker* p = MakePicker(ColorPicker::kWindows);
    // Half alpha shows which part of the text counts: six digits keep the 0.5, while the
    // eight-digit form sets its own, 80 in hex or 128/255.
    const Color start{0.5f, 0.5f, 0.5f, 0.5f};
    struct Case {
        const char* typed;
        std::optional<Color> chosen;
    };
    // Accepted are six digits with or without the hash and eight digits with it; spaces around the
    // text are ignored. Eight digits without the hash are refused, as are other lengths and
    // letters outside the hex range.
    for (const Case& c : {Case{"#00FF00", Color{0, 1, 0, 0.5f}}, Case{"00ff00", Color{0, 1, 0, 0.5f}},
                          Case{"#FF000080", Color{1, 0, 0, 128 / 255.0f}}, Case{" #0000FF ", Color{0, 0, 1, 0.5f}},
                          Case{"#GG0000", std::nullopt}, Case{"FF00", std::nullopt}, Case{"#FF00008", std::nullopt},
                          Case{"FF000080", std::nullopt}, Case{"", std::nullopt}, Case{"red", std::nullopt},
                          Case{"#FF0000FF00", std::nullopt}, Case{"##FF0000", std::nullopt}}) {
        p->PickColor(start);
        prefs().SetColor("CarWindowsColor_2", Color::Black()); // so a store shows
        if (!Type(*p, c.typed)) continue;
        // Refused text leaves the start colour in the picker and black in the preferences;
        // accepted text replaces both.
        const Color expected = c.chosen.value_or(start);
        ExpectColorNear(p->Color, expected, c.typed);
        ExpectColorNear(Shown(*p), expected, c.typed);
        // Also holds after refused text: the field goes back to the current colour and does not
        // keep what was typed.
        EXPECT_EQ(p->hexField->text, engine::FormatHex(p->Color)) << "the field shows the colour in use: " << c.typed;
        ExpectColorNear(prefs().GetColor("CarWindowsColor_2"), c.chosen.value_or(Color::Black()), c.typed);
    }
}

TEST_F(PaintPicker, TappingOrDraggingAlongTheHueStripPicksThatHue) {
    ColorPicker* p = MakePicker(ColorPicker::kBodyPaint);
    Frames(); // pointers reach behaviours from their first frame on
    // The test assigns no sprite, so the strip image found here was made by the picker.
    const engine::ImageRef strip = p->hueGradient->sprite;
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width, 256);
    // The hue runs from left to right: column 0 is red, and column 128 of 256 is hue 0.5.
    EXPECT_EQ(strip->Pixel(0, 0)[0], 255);
    EXPECT_EQ(strip->Pixel(128, 0)[2], 255) << "cyan halfway along";

    p->PickColor({0.5f, 0.5f, 0.5f, 1});
    std::string error;
    // The strip starts at x 100 and is 360 wide, so x 220 is a third of the way: hue 1/3, green.
    // The grey's value of 0.5 is kept and its saturation goes to full, giving (0, 0.5, 0).
    ASSERT_TRUE(engine::UiSystem::Instance().Tap(100 + 360 / 3.0f, 120, error)) << error;
    ExpectColorNear(p->Color, {0, 0.5f, 0, 1}, "a grey takes the hue in full at its own brightness");
    EXPECT_NEAR(ShownHsv(*p).h, 1 / 3.0f, 1e-3f);
    ExpectColorNear(prefs().GetColor("CarColor_2"), {0, 0.5f, 0, 1});

    engine::Input& input = world.input();
    input.QueuePointer(0, true, 100 + 360 * 2 / 3.0f, 110);
    Frames();
    ExpectColorNear(p->Color, {0, 0, 0.5f, 1}, "pressed at two thirds");
    // The drag began on the strip, so it goes on outside it. The position is limited to the right
    // end, where hue 1 is red again.
    input.QueuePointerMove(2000, 500); // dragged off the end
    Frames();
    ExpectColorNear(p->Color, {0.5f, 0, 0, 1}, "clamped to the strip's end");
    input.QueuePointer(0, false, 2000, 500);
    Frames();

    const Color before = p->Color;
    // What counts is where the press began: crossing the strip later in the same drag picks
    // nothing.
    input.QueuePointer(0, true, 50, 600); // on the picker, off the strip
    input.QueuePointerMove(300, 120);     // and dragged across it
    input.QueuePointer(0, false, 300, 120);
    Frames();
    EXPECT_EQ(p->Color, before);
}

TEST_F(PaintPicker, AfterNoStickerTheStickerPickerStoresNothingUntilOneIsUsedAgain) {
    Marks noneMarks, freeMarks, lockedMarks;
    // StickerNbr is set before the entry is switched on, so it never runs with an unset number.
    const auto entry = [&](int number, Marks& marks) {
        engine::SceneObject* o = EntryObject("Sticker" + std::to_string(number), marks);
        auto* item = o->AddComponent<StickersShopItem>();
        item->StickerNbr = number;
        o->SetActive(true);
        return item;
    };
    StickersShopItem* none = entry(-1, noneMarks);
    StickersShopItem* free = entry(1, freeMarks);
    StickersShopItem* locked = entry(0, lockedMarks);
    ColorPicker* p = MakePicker(ColorPicker::kStickers);

    p->greenSlider->SetValue(0);
    EXPECT_FALSE(prefs().HasKey("CarStickersColor_2")) << "no sticker chosen yet";

    // This entry's sticker becomes the chosen one, so the next slider movement both paints and
    // stores.
    free->ChangeCarSticker();
    p->greenSlider->SetValue(0.5f);
    ExpectColorNear(prefs().GetColor("CarStickersColor_2"), {1, 0.5f, 1, 1});
    ExpectColorNear(FirstMaterial(car.stickers[0])->color(), {1, 0.5f, 1, 1});

    none->ChangeCarSticker();
    // Marks the log before two movements that must store nothing: one after choosing no sticker,
    // one during a preview.
    const uint64_t before = engine::Log::NextSequence();
    p->greenSlider->SetValue(1);
    locked->ChangeCarSticker(); // a preview: the car still has no sticker chosen
    p->greenSlider->SetValue(0.25f);
    EXPECT_FALSE(engine::Log::ContainsSince("Color selected", before));
    // Still the green of 0.5 from before: neither 1 nor 0.25 reached the key, although the slider
    // did move.
    ExpectColorNear(prefs().GetColor("CarStickersColor_2"), {1, 0.5f, 1, 1});
    ExpectColorNear(FirstMaterial(car.stickers[0])->color(), {1, 0.5f, 1, 1}, "the preview wears the stored tint");

    free->BuyCarSticker();
    p->greenSlider->SetValue(0.75f);
    ExpectColorNear(prefs().GetColor("CarStickersColor_2"), {1, 0.75f, 1, 1});
}

TEST_F(PaintPicker, ARimColourChosenBeforeIsCarriedToNewRims) {
    prefs().SetColor("CarWheelsColor_2", Color::White());
    ColorPicker* p = MakePicker(ColorPicker::kRims);
    // White without red is cyan, (0, 1, 1), the colour that the new rims have to show as well.
    p->redSlider->SetValue(0);
    for (engine::SceneObject* rim : car.rims) ExpectColorNear(FirstMaterial(rim)->color(), {0, 1, 1, 1});
    Marks marks;
    engine::SceneObject* o = EntryObject("Rims", marks);
    auto* rims = o->AddComponent<WheelsShopItem>();
    rims->WheelsNbr = 1;
    o->SetActive(true);
    rims->BuyCarWheels();
    for (engine::SceneObject* rim : car.rims) {
        // The mesh proves that the rims were really exchanged; without it the colour check would
        // also pass on the old ones.
        EXPECT_EQ(rim->GetComponent<engine::MeshRenderer>()->GetMesh(), car.look->wheelsCollection[1].WheelMesh);
        ExpectColorNear(FirstMaterial(rim)->color(), {0, 1, 1, 1});
    }
}

// Type 7 has no part and no key. The picker says so once it opens, and its controls can still be
// moved without storing.
TEST_F(PaintPicker, AnUnknownPickerTypeIsLoggedAndStoresNothing) {
    ColorPicker* p = MakePicker(7);
    EXPECT_TRUE(Logged("PickerTypeSelect 7 is none of"));
    p->redSlider->SetValue(0);
    EXPECT_FALSE(Logged("Color selected"));
}

} // namespace
