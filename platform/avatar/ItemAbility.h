#pragma once
#include <string>

#include "platform/avatar/Ability.h"

namespace platform::avatar {

// Using or equipping an item: it plays for `useSeconds` (the animator's `animatorTrigger`
// fired as it starts) and then stops by itself. Other abilities tell it apart to keep items
// out of their way (no item while driving).
class ItemAbility : public Ability {
public:
    std::string itemName = "Wave";
    float useSeconds = 1.0f; // scaled seconds
    std::string animatorTrigger = "UseItem";

    // Reflected for the HUD's item button: tries to start it.
    void Use() { StartAbility(); }
    float RemainingSeconds() const { return remaining_; }

    void AbilityStarted() override;
    void AbilityStopped(bool force) override;
    void OnFrame() override;

private:
    float remaining_ = 0;
};

} // namespace platform::avatar
