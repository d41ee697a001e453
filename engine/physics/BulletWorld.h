#pragma once
// The Bullet objects behind a PhysicsWorld; only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    CollisionFilter filter;
};

} // namespace engine
