/*
 * Looks up the slider once on the first frame, then copies the loader's progress to it on later
 * updates.
 */
#include "core/ProgressBar.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/loading/SceneLoader.h"

void ProgressBar::OnFirstFrame() { slider_ = Owner()->GetComponent<engine::Slider>(); }

void ProgressBar::OnFrame() {
    if (slider_) slider_->SetValue(platform::SceneLoader::Instance().LoadProgress());
}

REFLECT_TYPE(ProgressBar) {}
