#pragma once
#include "engine/reflect/FieldCodec.h"

namespace platform {

// Tyre grip as a function of slip. Up to the extremum slip the tyre holds with the extremum
// value; past it the grip falls to the asymptote, where a sliding tyre stays. Values are
// friction coefficients (force per newton of load).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // The most grip the tyre has at this slip (sideways: slip speed in m/s; forward: the
    // speed difference between tread and ground, m/s).
    float Grip(float slip) const;

    static void Reflect(engine::StructBuilder<WheelFrictionCurve>& s) {
        s.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
            .Field("extremumValue", &WheelFrictionCurve::extremumValue)
            .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
            .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
            .Field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

// The suspension's spring (N/m) and damper (N per m/s); targetPosition is where along the
// travel (0 fully extended .. 1 fully compressed) the wheel rests when unloaded.
struct SuspensionSpring {
    float spring = 60000;
    float damper = 4500;
    float targetPosition = 0.5f;

    static void Reflect(engine::StructBuilder<SuspensionSpring>& s) {
        s.Field("spring", &SuspensionSpring::spring)
            .Field("damper", &SuspensionSpring::damper)
            .Field("targetPosition", &SuspensionSpring::targetPosition);
    }
};

} // namespace platform
