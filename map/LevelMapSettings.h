#pragma once
#include "engine/core/Component.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/UiVec2.h"

// The picture of one area seen from above and where it lies in the world. Each area of a
// scene (the city, a career course, a highway) carries its own on its root; the map shows the
// one of the area switched on.
class LevelMapSettings : public engine::Component {
public:
    engine::UiVec2 baseOffset;            // world (x, z) of the picture's origin (bottom-left) corner
    engine::UiVec2 realMapScale{1000, 1000}; // world (x, z) metres the whole picture covers
    engine::ImageRef mapSprite;
};
