#pragma once

namespace engine {

class SceneObject;

// The object a shadow caster belongs to: the nearest one up its tree that a rigid body moves
// (a car), else the nearest one with a behaviour of its own besides renderers (a walking
// person), else the top of the tree. All of that object's tree casts as one (a car's body flags
// the shadow, its wheels cast too) and never catches its own shadow, while a city the car is
// placed in stays apart from it.
const SceneObject* ShadowCasterBody(const SceneObject& caster);

// True when `object` is `body` or lies under it.
bool IsPartOf(const SceneObject* object, const SceneObject* body);

} // namespace engine
