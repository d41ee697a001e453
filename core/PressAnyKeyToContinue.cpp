/*
 * Subscribes to the loader's signal that a scene waits for activation. The callback shows the
 * label and raises sceneIsReady, the flag that lets a key press in OnFrame activate the scene.
 */
#include "core/PressAnyKeyToContinue.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/loading/SceneLoader.h"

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

// The callback captures this behaviour, so the subscription must not outlive it.
void PressAnyKeyToContinue::OnDestroyed() {
    if (subscription_) platform::SceneLoader::Instance().Unsubscribe(subscription_);
    subscription_ = 0;
}

REFLECT_TYPE(PressAnyKeyToContinue) { FIELD(sceneIsReady); }
