#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"
#include "engine/ui/UiEnumCodec.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct FieldCodec<SliderDirection> {
    static constexpr const char* kName = "slider direction";
    static constexpr std::array<const char*, 4> kNames = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    static void Read(const Json& j, SliderDirection& out, const LoadContext& ctx) {
        UiEnumCodec<SliderDirection, 4>::Read(j, out, ctx, kNames);
    }
    static Json Write(const SliderDirection& v) { return UiEnumCodec<SliderDirection, 4>::Write(v, kNames); }
};

// A value between minValue and maxValue, e.g. a progress bar or a volume control. Pressing
// the track jumps the value there; pressing the handle grabs it where it was touched; dragging
// follows the pointer along the slider's rectangle. The fill and handle objects, if given,
// have their anchors moved to show the value.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<SceneObject> fillRect;
    Ref<SceneObject> handleRect;
    std::vector<UiBinding> onValueChanged; // bindings without "arg" get the new value

    float value() const { return value_; }
    void SetValue(float v);
    // Value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // One wheel notch moves a whole number, or a tenth of the range.
    void Scroll(float notches);

    void OnCreated() override { SetValue(value_); }
    void OnLayout(UiSystem& ui, const UiNode& node) override;
    bool LayoutOutdated() const override;
    void OnPress(const UiPointer& pointer) override;
    void OnDrag(const UiPointer& pointer) override;

private:
    friend struct SliderReflection;
    // Where along the value axis a screen point lies, 0..1.
    float FractionAt(const UiNode& node, UiVec2 screen) const;

    float value_ = 0;
    float grabOffset_ = 0;
    // What the fill and handle were last moved to show.
    struct Shown {
        float fraction = -1;
        SliderDirection direction = SliderDirection::LeftToRight;
        SceneObject* fill = nullptr;
        SceneObject* handle = nullptr;
        bool operator==(const Shown&) const = default;
    } shown_;
    Shown ToShow() const;
};

} // namespace engine
