#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/reflect/FieldCodec.h"

// One step of a parking sensor: the beep it plays (a looping source) and how near an obstacle
// must be for it, as a fraction of the sensor's `maxdistance`.
struct SensorLevel {
    engine::Ref<engine::AudioSource> AS;
    float rate = 0;

    static void Reflect(engine::StructBuilder<SensorLevel>& s) {
        s.Field("AS", &SensorLevel::AS);
        s.Field("rate", &SensorLevel::rate);
    }
};
