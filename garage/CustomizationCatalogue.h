#pragma once
#include "engine/reflect/FieldCodec.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/MeshCodec.h"

// One car's shop list entries. An item number is an index into the list of its kind; entries
// priced 0 are free to use. Pictures, textures, meshes and materials are scene data (generated
// pictures and shapes, see ImageCodec.h and MeshCodec.h); prices are in coins.

struct PrintsCollection {
    engine::ImageRef PrintImage;   // shown in the shop list
    engine::ImageRef PrintTexture; // laid on the body's paint
    int Price = 0;

    static void Reflect(engine::StructBuilder<PrintsCollection>& s) {
        s.Field("PrintImage", &PrintsCollection::PrintImage);
        s.Field("PrintTexture", &PrintsCollection::PrintTexture);
        s.Field("Price", &PrintsCollection::Price);
    }
};

struct StickersCollection {
    engine::ImageRef StickerImage; // shown in the shop list and on the car's sticker spots
    engine::ImageRef StickerTexture;
    int Price = 0;

    static void Reflect(engine::StructBuilder<StickersCollection>& s) {
        s.Field("StickerImage", &StickersCollection::StickerImage);
        s.Field("StickerTexture", &StickersCollection::StickerTexture);
        s.Field("Price", &StickersCollection::Price);
    }
};

struct WheelsCollection {
    engine::MeshRef WheelMesh;               // sub-mesh 0 the rim, 1 the tyre
    engine::MaterialRef MaterialReplace1;    // the rim's, tinted by the rim colour
    engine::MaterialRef MaterialReplace2;    // the tyre's
    engine::ImageRef WheelImage;             // shown in the shop list
    int Price = 0;

    static void Reflect(engine::StructBuilder<WheelsCollection>& s) {
        s.Field("WheelMesh", &WheelsCollection::WheelMesh);
        s.Field("MaterialReplace1", &WheelsCollection::MaterialReplace1);
        s.Field("MaterialReplace2", &WheelsCollection::MaterialReplace2);
        s.Field("WheelImage", &WheelsCollection::WheelImage);
        s.Field("Price", &WheelsCollection::Price);
    }
};

struct SpoilerCollection {
    int Price = 0;
    engine::ImageRef SpoilerImage; // shown in the shop list
    engine::ImageRef SpoilerTexture;

    static void Reflect(engine::StructBuilder<SpoilerCollection>& s) {
        s.Field("Price", &SpoilerCollection::Price);
        s.Field("SpoilerImage", &SpoilerCollection::SpoilerImage);
        s.Field("SpoilerTexture", &SpoilerCollection::SpoilerTexture);
    }
};

struct EnginesCollection {
    engine::ImageRef EngineImage; // shown in the shop list
    engine::ImageRef EngineTexture;
    int Price = 0;

    static void Reflect(engine::StructBuilder<EnginesCollection>& s) {
        s.Field("EngineImage", &EnginesCollection::EngineImage);
        s.Field("EngineTexture", &EnginesCollection::EngineTexture);
        s.Field("Price", &EnginesCollection::Price);
    }
};

struct SuspensionsCollection {
    int Price = 0;

    static void Reflect(engine::StructBuilder<SuspensionsCollection>& s) {
        s.Field("Price", &SuspensionsCollection::Price);
    }
};
