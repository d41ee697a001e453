/*
 * Empties the slider on its own object at each activation, then adds to its value every frame; a
 * missing slider is logged at activation and skipped quietly on later frames.
 */
#include "core/AutoIncreaseSlider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"

void AutoIncreaseSlider::OnActivated() {
    if (engine::Slider* slider = Owner()->GetComponent<engine::Slider>()) slider->SetValue(0);
    else engine::Log::Error("AutoIncreaseSlider on '" + Owner()->Path() + "': the object has no slider");
}

void AutoIncreaseSlider::OnFrame() {
    // Scaling by the frame time keeps the rate steady at any frame rate: at 1 per second, a 0.02 s
    // frame adds 0.02.
    if (engine::Slider* slider = Owner()->GetComponent<engine::Slider>())
        slider->SetValue(slider->value() + secondsToIncrease * engine::World::Current().time().deltaTime);
}

REFLECT_TYPE(AutoIncreaseSlider) { FIELD(secondsToIncrease); }
