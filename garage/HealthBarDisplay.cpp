/*
 * Turns the bar's owner to the camera on every late frame, then reshapes and recolours the fill
 * only when the slider's value differs from the one last drawn, kept in shown_.
 */
#include "garage/HealthBarDisplay.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"

namespace {
const engine::Color kFull{0.2f, 0.85f, 0.25f, 1};
const engine::Color kEmpty{0.9f, 0.15f, 0.1f, 1};
} // namespace

void HealthBarDisplay::OnLateFrame() {
    if (faceCamera) {
        if (engine::Camera* camera = engine::Camera::FindActive(engine::World::Current())) {
            // Turned about the vertical only, so the bar stays level over the car.
            engine::Vec3 away = Owner()->WorldPosition() - camera->Owner()->WorldPosition();
            away.y = 0;
            // With the camera straight above or below, nothing is left of `away` to give a
            // direction, so the last rotation stays.
            if (away.LengthSquared() > 1e-6f) Owner()->SetWorldRotation(engine::Quat::LookRotation(away.Normalized()));
        }
    }
    auto* slider = Owner()->GetComponent<engine::Slider>();
    engine::SceneObject* bar = fill.Get();
    if (!slider || !bar) return;
    const float value = std::clamp(slider->NormalizedValue(), 0.0f, 1.0f);
    if (value == shown_) return;
    shown_ = value;
    engine::Vec3 scale = bar->LocalScale(), position = bar->LocalPosition();
    scale.x = std::max(value, 1e-3f); // a zero scale would leave the bar without a face
    // Scaling shrinks a centred mesh from both ends, so it moves left by half the lost width. With
    // fullWidth 2 and value 0.25 the centre goes to -0.75, and the bar spans -1 to -0.5.
    position.x = -(1 - value) * fullWidth * 0.5f;
    bar->SetLocalScale(scale);
    bar->SetLocalPosition(position);
    if (auto* renderer = bar->GetComponent<engine::MeshRenderer>()) {
        const float t = value;
        renderer->SetColor({kEmpty.r + (kFull.r - kEmpty.r) * t, kEmpty.g + (kFull.g - kEmpty.g) * t,
                            kEmpty.b + (kFull.b - kEmpty.b) * t, 1});
    }
}

REFLECT_TYPE(HealthBarDisplay) {
    FIELD(fill);
    FIELD(fullWidth);
    FIELD(faceCamera);
}
