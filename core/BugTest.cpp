/*
 * Switches one referenced object off or on through two reflected methods, which share a helper
 * that logs an error naming the owner when the reference is empty.
 */
#include "BugTest.h"

#include "log/Log.h"
#include "reflect/TypeRegistry.h"

namespace {
void SetCarActive(const engine::Ref<engine::SceneObject>& car, bool active, const engine::SceneObject& owner) {
    if (engine::SceneObject* o = car.Get()) o->SetActive(active);
    else engine::Log::Error("BugTest on '" + owner.Path() + "': araba is not set");
}
} // namespace

void BugTest::arabakapat() { SetCarActive(araba, false, *Owner()); }
void BugTest::arabaac() { SetCarActive(araba, true, *Owner()); }

REFLECT_TYPE(BugTest) {
    FIELD(araba);
    METHOD(arabakapat);
    METHOD(arabaac);
}
