/*
 * Times the use of an item: starting it loads the countdown and fires the animation, and each
 * active frame drains it until the controller is asked to stop the ability.
 */
#include "platform/avatar/ItemAbility.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/avatar/AvatarController.h"

namespace platform::avatar {

void ItemAbility::AbilityStarted() {
    remaining_ = useSeconds;
    if (AvatarController* controller = Controller()) controller->FireAnimatorTrigger(animatorTrigger);
}

void ItemAbility::AbilityStopped(bool) { remaining_ = 0; }

void ItemAbility::OnFrame() {
    if (!IsActive()) return;
    remaining_ -= engine::World::Current().time().deltaTime;
    // If the stop is refused, the next frame asks again, as the timer stays spent.
    if (remaining_ > 0) return;
    if (AvatarController* controller = Controller()) controller->TryStopAbility(*this);
}

REFLECT_TYPE(ItemAbility) {
    t.Base<Ability>();
    FIELD(itemName);
    FIELD(useSeconds);
    FIELD(animatorTrigger);
    METHOD(Use);
}

} // namespace platform::avatar
