/*
 * Pages through a list of car models, showing one at a time and remembering just the list
 * position. The first frame hides all models and shows the opening one; both paging buttons go
 * through Page, which does nothing when the list is empty.
 */
#include "garage/ArabaGaleriUI.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/GalleryPaging.h"

void ArabaGaleriUI::OnFirstFrame() {
    if (models.empty()) {
        engine::Log::Error("ArabaGaleriUI on '" + Owner()->Path() + "': no car models to show");
        return;
    }
    GalleryPaging::HideAll(models);
    selection = GalleryPaging::OpeningPosition(models.size(), "ArabaGaleriUI");
    GalleryPaging::SetShown(models, selection, true);
}

void ArabaGaleriUI::Page(int step) {
    if (models.empty()) return;
    // Hides the old model while `selection` still names it; after the step its position would be
    // lost.
    GalleryPaging::SetShown(models, selection, false);
    selection = GalleryPaging::Step(selection, step, models.size());
    GalleryPaging::SetShown(models, selection, true);
}

void ArabaGaleriUI::SonrakiAraba() { Page(+1); }
void ArabaGaleriUI::OncekiAraba() { Page(-1); }

void ArabaGaleriUI::YetersizParaPaneliKapat() {
    if (engine::SceneObject* panel = YetersizParaPaneli.Get()) panel->SetActive(false);
}

REFLECT_TYPE(ArabaGaleriUI) {
    FIELD(YetersizParaPaneli);
    FIELD(selection);
    FIELD(models);
    METHOD(SonrakiAraba);
    METHOD(OncekiAraba);
    METHOD(YetersizParaPaneliKapat);
}
