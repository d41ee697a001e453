#pragma once
#include <string>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace engine {
class Camera;
}

// Another player's name floating over their car, kept upright and turned to the camera so it
// reads the same from every side.
class PlayerNameTag : public engine::Behaviour {
public:
    std::string playerName;
    float height = 2.8f; // metres above the car's origin

    // Puts a tag named "NameTag" showing `name` over `car` (or renames the one it has).
    static PlayerNameTag* Attach(engine::SceneObject& car, const std::string& name);

    void OnLateFrame() override;

private:
    engine::Camera* ViewingCamera();

    engine::Ref<engine::Camera> camera_;
    double nextCameraSearch_ = 0;
};
