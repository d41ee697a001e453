/*
 * Pays the gift when this player's car drives in, then shows the panel and destroys the box.
 */
#include "world/GiftReward.h"

#include "core/Wallet.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "world/LocalCarTest.h"

void GiftReward::OnZoneEnter(engine::Collider& other) {
    if (paid_ || !LocalCarTest::Passes(other)) return;
    // Set before paying, so another collider or a later visit stops at the check above.
    paid_ = true;
    Wallet::Current().Earn(kReward, "a gift box");
    if (engine::SceneObject* panel = GiftUi.Get()) panel->SetActive(true);
    if (engine::SceneObject* box = MysteryBox.Get()) engine::World::Current().Destroy(box);
}

REFLECT_TYPE(GiftReward) {
    FIELD(GiftUi);
    FIELD(MysteryBox);
}
