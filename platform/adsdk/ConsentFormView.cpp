/*
 * Passes the player's answer from the consent screen to the ConsentForm that opened it, and keeps
 * the game covered meanwhile. The three buttons and the back key all go through Decide, and the
 * form then takes the screen down.
 */
#include "platform/adsdk/ConsentFormView.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/AdScreenView.h"
#include "platform/adsdk/ConsentInformation.h"

namespace platform::ads {

namespace {
// Locking the form keeps it alive for the whole of Dismissed, even if its owner lets go meanwhile.
void Decide(std::weak_ptr<ConsentForm>& form, engine::SceneObject* screen, ConsentInformation::Choice choice) {
    if (auto shown = form.lock()) shown->Dismissed(choice);
    else engine::World::Current().Destroy(screen); // a form whose SDK side is gone
}
} // namespace

void ConsentFormView::Attach(std::weak_ptr<ConsentForm> form) {
    form_ = std::move(form);
    // The flag pairs one cover with one uncover, although ReleaseCover runs both from
    // ConsentForm::Dismissed and from OnDestroyed.
    if (!covering_) AdNetwork::Instance().CoverGame();
    covering_ = true;
}

void ConsentFormView::ReleaseCover() {
    if (covering_) AdNetwork::Instance().UncoverGame();
    covering_ = false;
}

void ConsentFormView::OnFrame() {
    if (BackKeyDown()) Dismiss();
}

void ConsentFormView::Accept() { Decide(form_, Owner(), ConsentInformation::Granted); }
void ConsentFormView::Refuse() { Decide(form_, Owner(), ConsentInformation::Refused); }
// None stores nothing, so a choice saved earlier stays as it was.
void ConsentFormView::Dismiss() { Decide(form_, Owner(), ConsentInformation::None); }

REFLECT_TYPE(ConsentFormView) {
    METHOD(Accept);
    METHOD(Refuse);
    METHOD(Dismiss);
}

} // namespace platform::ads
