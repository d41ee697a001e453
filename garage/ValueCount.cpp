/*
 * Moves MainSlider up or down by MainInt at each press, both buttons sharing one signed Step. The
 * slider's own range limits the sum, and without a slider a press only logs an error.
 */
#include "garage/ValueCount.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"

void ValueCount::Step(float delta) {
    engine::Slider* slider = MainSlider.Get();
    if (!slider) {
        engine::Log::Error("ValueCount '" + (Owner() ? Owner()->Path() : "") + "' has no MainSlider");
        return;
    }
    slider->SetValue(slider->value() + delta);
}

void ValueCount::PlusVal() { Step(MainInt); }
void ValueCount::MinusVal() { Step(-MainInt); }

REFLECT_TYPE(ValueCount) {
    FIELD(MainSlider);
    FIELD(MainInt);
    METHOD(PlusVal);
    METHOD(MinusVal);
}
