#include "ProgressBar.h"

#include "core/SceneObject.h"
#include "loading/SceneLoader.h"
#include "reflect/TypeRegistry.h"

void ProgressBar::OnFirstFrame() { slider_ = Owner()->GetComponent<engine::Slider>(); }

void ProgressBar::OnFrame() {
    if (slider_) slider_->SetValue(platform::SceneLoader::Instance().LoadProgress());
}

REFLECT_TYPE(ProgressBar) {}
