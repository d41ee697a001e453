/*
 * Paints the car body's renderer in one of a fixed set of colours, chosen by a number that counts
 * from 1. Nothing is kept between calls.
 */
#include "garage/Renk.h"

#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace {
struct Rgb8 {
    uint8_t r, g, b;
};
// White, grey, yellow, orange, blue, green, red, maroon, purple, violet, black.
constexpr Rgb8 kPalette[] = {{250, 250, 250}, {114, 114, 114}, {174, 157, 0}, {171, 105, 0},
                             {0, 27, 123},    {0, 123, 6},     {169, 0, 8},   {77, 0, 6},
                             {128, 0, 100},   {88, 0, 154},    {8, 8, 8}};
// Taken from the table, so a colour added there widens the range ChangeColor accepts: 33 bytes / 3
// = 11.
constexpr int kPaletteSize = int(sizeof(kPalette) / sizeof(kPalette[0]));
} // namespace

void Renk::ChangeColor(int colorNbr) {
    if (colorNbr < 1 || colorNbr > kPaletteSize) return;
    engine::SceneObject* body = ArabaKaportasi.Get();
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        engine::Log::Error("Renk on '" + Owner()->Path() + "': ArabaKaportasi is not a body with a renderer");
        return;
    }
    // Colour 3 reads index 2, the yellow {174, 157, 0}, whose red becomes 174 / 255 = 0.68.
    const Rgb8& c = kPalette[colorNbr - 1];
    renderer->SetColor(engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0});
}

REFLECT_TYPE(Renk) {
    FIELD(ArabaKaportasi);
    METHOD(ChangeColor);
}
