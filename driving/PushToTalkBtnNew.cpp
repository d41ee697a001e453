/*
 * Decides once, at the first frame, whether the button stays; the empty talk handlers are
 * registered so that bindings can name them.
 */
#include "driving/PushToTalkBtnNew.h"

#include "driving/PlayerVehicle.h"
#include "engine/reflect/TypeRegistry.h"

void PushToTalkBtnNew::OnFirstFrame() {
    if (!PlayerVehicle::PlayingOnline() && pushtotalkBtn) pushtotalkBtn->SetActive(false);
}

REFLECT_TYPE(PushToTalkBtnNew) {
    FIELD(pushtotalkBtn);
    METHOD(TalkOn);
    METHOD(TalkOff);
}
