#include "core/AutoHide.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

// A scheduled call outlives deactivation, so a hide left over from an earlier showing is
// dropped: each showing gets its full time.
void AutoHide::OnActivated() {
    CancelCallLater("HideInSeconds");
    CallLater("HideInSeconds", secondsToHide);
}

void AutoHide::HideInSeconds() { Owner()->SetActive(false); }

REFLECT_TYPE(AutoHide) {
    FIELD(secondsToHide);
    METHOD(HideInSeconds);
}
