/*
 * Feeds small images with known pixels to MipChain and checks the sizes and bytes of the levels it
 * returns. The chain holds only the reduced levels, so its first entry is already half the source.
 * Flat colours test the sizes, single 2x2 blocks the rounding, and a 3x4 image which source pixels
 * each result may draw on.
 */
#include <gtest/gtest.h>

#include "engine/render/MipChain.h"

namespace {

using engine::Image2D;
using engine::MipChain;

// The list is copied whole at each pixel, so it must hold four bytes; more would run into the next
// pixel.
Image2D Filled(int width, int height, std::initializer_list<uint8_t> rgba) {
    Image2D image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::copy(rgba.begin(), rgba.end(), image.Pixel(x, y));
    return image;
}

TEST(MipChain, HalvesEachSideRoundingDownToOnePixel) {
    // A 1x1 source has nothing left to halve and gives an empty chain. At 256x64 the height
    // reaches 1 after six levels and stays there while the width goes on halving.
    const struct {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    } cases[] = {
        {1, 1, {}},
        {2, 2, {{1, 1}}},
        {256, 64, {{128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<Image2D> chain = MipChain(Filled(c.width, c.height, {10, 20, 30, 40}));
        // Stops the test on a mismatch, because the loop uses the chain's index to read the
        // expected levels.
        ASSERT_EQ(chain.size(), c.levels.size());
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].width, c.levels[i].first);
            EXPECT_EQ(chain[i].height, c.levels[i].second);
            for (int y = 0; y < chain[i].height; ++y)
                for (int x = 0; x < chain[i].width; ++x)
                    EXPECT_EQ(std::vector<uint8_t>(chain[i].Pixel(x, y), chain[i].Pixel(x, y) + 4),
                              (std::vector<uint8_t>{10, 20, 30, 40}))
                        << "level " << i << " at " << x << "," << y;
        }
    }
}

TEST(MipChain, EachPixelAveragesItsBlockAcrossThenDownRoundingHalvesUp) {
    // Left to right, top to bottom: the 2x2 block, then what the one smaller pixel holds.
    const struct {
        uint8_t a, b, c, d, expected;
    } cases[] = {
        {0, 0, 0, 0, 0}, {255, 255, 255, 255, 255}, {0, 255, 0, 255, 128}, {0, 1, 0, 1, 1},
        {0, 1, 0, 0, 1}, {0, 0, 0, 1, 1}, {10, 20, 30, 40, 25}, {0, 255, 255, 0, 128},
    };
    for (const auto& c : cases) {
        Image2D block(2, 2);
        const uint8_t values[4] = {c.a, c.b, c.c, c.d};
        // Index 2 lands at column 0, row 1. All four channels get the same value, so alpha is
        // averaged like the colours.
        for (int i = 0; i < 4; ++i) std::fill_n(block.Pixel(i % 2, i / 2), 4, values[i]);
        const std::vector<Image2D> chain = MipChain(block);
        ASSERT_EQ(chain.size(), 1u);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(chain[0].Pixel(0, 0)[channel], c.expected)
                << int(c.a) << " " << int(c.b) << " / " << int(c.c) << " " << int(c.d);
    }
}

TEST(MipChain, AnOddLastColumnIsLeftOutAndRowsStayApart) {
    // Three columns: the third (red) falls off when three halve to one.
    Image2D image = Filled(3, 4, {0, 0, 0, 255});
    for (int y = 0; y < 4; ++y) image.Pixel(2, y)[0] = 255;
    // The bottom two rows are white: the top pixel of the next level must not see them.
    for (int y = 2; y < 4; ++y)
        for (int x = 0; x < 2; ++x) std::fill_n(image.Pixel(x, y), 4, 255);
    const std::vector<Image2D> chain = MipChain(image);
    ASSERT_FALSE(chain.empty());
    ASSERT_EQ(chain[0].width, 1);
    ASSERT_EQ(chain[0].height, 2);
    EXPECT_EQ(chain[0].Pixel(0, 0)[0], 0);
    EXPECT_EQ(chain[0].Pixel(0, 1)[0], 255);
    // Green tells the columns apart here: the third has none, so mixing it in would pull this
    // below 255, while red would stay at 255 either way.
    EXPECT_EQ(chain[0].Pixel(0, 1)[1], 255);
}

} // namespace
