/*
 * Checks the conversions between RGB and HSV, and the text forms of a colour. Hue is a fraction of
 * a full turn in [0, 1). Alpha is not part of an Hsv, so it is handed back to HsvToRgb separately.
 */
#include <gtest/gtest.h>

#include "engine/math/ColorHsv.h"
#include "engine/math/ColorText.h"

namespace {

using engine::Color;
using engine::Hsv;

void ExpectSameColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Hue steps by 1/6 from red through yellow, green, cyan and blue to magenta. For {0.2, 0.4, 0.3}
// green is largest and the spread is 0.2, so h = (2 + 0.1 / 0.2) / 6 = 2.5 / 6, s = 0.2 / 0.4 and
// v = 0.4. Greys have no hue and black has no saturation either; both are expected as 0.
TEST(ColorHsv, KnownColoursBothWays) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    for (const Case& c : {Case{{1, 0, 0, 1}, {0, 1, 1}}, Case{{1, 1, 0, 1}, {1 / 6.0f, 1, 1}},
                          Case{{0, 1, 0, 1}, {2 / 6.0f, 1, 1}}, Case{{0, 1, 1, 1}, {3 / 6.0f, 1, 1}},
                          Case{{0, 0, 1, 1}, {4 / 6.0f, 1, 1}}, Case{{1, 0, 1, 1}, {5 / 6.0f, 1, 1}},
                          Case{{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f}}, Case{{0.2f, 0.4f, 0.3f, 1}, {2.5f / 6, 0.5f, 0.4f}},
                          Case{{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}}, Case{{0, 0, 0, 1}, {0, 0, 0}}}) {
        const Hsv hsv = engine::RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
        ExpectSameColor(engine::HsvToRgb(c.hsv, 1), c.rgb);
    }
}

TEST(ColorHsv, RoundTripsOverTheCube) {
    for (int r = 0; r <= 10; ++r)
        for (int g = 0; g <= 10; ++g)
            for (int b = 0; b <= 10; ++b) {
                const Color rgb{r / 10.0f, g / 10.0f, b / 10.0f, 0.25f};
                const Hsv hsv = engine::RgbToHsv(rgb);
                ASSERT_GE(hsv.h, 0);
                // Reds that lean to blue have a negative raw hue and must wrap: {1, 0, 0.1} gives
                // -0.1 / 6, which becomes about 0.983.
                ASSERT_LT(hsv.h, 1);
                ExpectSameColor(engine::HsvToRgb(hsv, 0.25f), rgb);
            }
}

TEST(ColorHsv, HueWrapsAndOutOfRangeInputIsClamped) {
    ExpectSameColor(engine::HsvToRgb({1, 1, 1}), {1, 0, 0, 1});
    ExpectSameColor(engine::HsvToRgb({1 + 1 / 3.0f, 1, 1}), {0, 1, 0, 1});
    ExpectSameColor(engine::HsvToRgb({-1 / 3.0f, 1, 1}), {0, 0, 1, 1});
    ExpectSameColor(engine::HsvToRgb({0, 2, 3}), {1, 0, 0, 1});
    // Clamped to {1, 0, 0} first. Unclamped, the -1 in green would pull the hue away from 0.
    const Hsv over = engine::RgbToHsv({2, -1, 0, 1});
    EXPECT_FLOAT_EQ(over.h, 0);
    EXPECT_FLOAT_EQ(over.s, 1);
    EXPECT_FLOAT_EQ(over.v, 1);
}

TEST(ColorText, LogAndHexForms) {
    EXPECT_EQ(engine::FormatRgba({1, 0, 0, 1}), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(engine::FormatRgba({0.25f, 0.5f, 0.75f, 0.5f}), "RGBA(0.250, 0.500, 0.750, 0.500)");
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80. The alpha pair is left out when alpha is 1.
    EXPECT_EQ(engine::FormatHex({1, 0.5f, 0, 1}), "#FF8000");
    EXPECT_EQ(engine::FormatHex({0, 0, 1, 0.5f}), "#0000FF80");
}

} // namespace
