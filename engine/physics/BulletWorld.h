#pragma once
// The Bullet objects behind a PhysicsWorld; only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The child of a compound that a query's hit lies on (Bullet reports it as the triangle
// index), else -1.
inline int HitChild(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    CollisionFilter filter;
};

} // namespace engine
