#include "PressAnyKeyToContinue.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "input/Input.h"
#include "loading/SceneLoader.h"
#include "reflect/TypeRegistry.h"

void PressAnyKeyToContinue::OnFirstFrame() {
    label_ = Owner()->GetComponent<engine::Text>();
    if (label_) label_->SetEnabled(false);
    subscription_ = platform::SceneLoader::Instance().SubscribeWaitingForActivation([this] {
        if (label_) label_->SetEnabled(true);
        sceneIsReady = true;
    });
}

void PressAnyKeyToContinue::OnFrame() {
    if (sceneIsReady && engine::World::Current().input().AnyKeyDown())
        platform::SceneLoader::Instance().ActivateLoadedScene();
}

void PressAnyKeyToContinue::OnDestroyed() {
    if (subscription_) platform::SceneLoader::Instance().Unsubscribe(subscription_);
    subscription_ = 0;
}

REFLECT_TYPE(PressAnyKeyToContinue) { FIELD(sceneIsReady); }
