#include "AutoIncreaseSlider.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "reflect/TypeRegistry.h"
#include "ui/Slider.h"

void AutoIncreaseSlider::OnActivated() {
    if (engine::Slider* slider = Owner()->GetComponent<engine::Slider>()) slider->SetValue(0);
    else engine::Log::Error("AutoIncreaseSlider on '" + Owner()->Path() + "': the object has no slider");
}

void AutoIncreaseSlider::OnFrame() {
    if (engine::Slider* slider = Owner()->GetComponent<engine::Slider>())
        slider->SetValue(slider->value() + secondsToIncrease * engine::World::Current().time().deltaTime);
}

REFLECT_TYPE(AutoIncreaseSlider) { FIELD(secondsToIncrease); }
