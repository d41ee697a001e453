/*
 * Shows one car model of a list at a time and keeps CurrentCar pointing at it. SelectFirstCar runs
 * on creation: it registers this object as the world's instance, hides every model and shows the
 * opening one. Paging then hides the shown model, steps `selection` and shows the new one; with no
 * models it does nothing.
 */
#include "garage/ArabaGaleri.h"

#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/CarCustomization.h"
#include "garage/GalleryPaging.h"

ArabaGaleri* ArabaGaleri::instance() {
    return engine::CurrentWorldInstance<ArabaGaleri>();
}

void ArabaGaleri::OnCreated() { SelectFirstCar(); }

void ArabaGaleri::OnDestroyed() {
    engine::ForgetWorldInstance(this);
}

void ArabaGaleri::SelectFirstCar() {
    // Set before the empty check, so instance() finds the gallery even when it has no models.
    engine::WorldInstance<ArabaGaleri>() = this;
    if (models.empty()) {
        engine::Log::Error("ArabaGaleri on '" + Owner()->Path() + "': no car models to show");
        return;
    }
    GalleryPaging::HideAll(models);
    selection = GalleryPaging::OpeningPosition(models.size(), "ArabaGaleri");
    CurrentCar = models[size_t(selection)];
    GalleryPaging::SetShown(models, selection, true);
}

void ArabaGaleri::SonrakiAraba() {
    if (models.empty()) return;
    // Must come before the step: afterwards `selection` no longer tells which model to hide.
    GalleryPaging::SetShown(models, selection, false);
    selection = GalleryPaging::Step(selection, +1, models.size());
    CurrentCar = models[size_t(selection)];
    GalleryPaging::SetShown(models, selection, true);
}

// Going back also puts the saved look back on the car now shown.
void ArabaGaleri::OncekiAraba() {
    if (models.empty()) return;
    GalleryPaging::SetShown(models, selection, false);
    selection = GalleryPaging::Step(selection, -1, models.size());
    CurrentCar = models[size_t(selection)];
    GalleryPaging::SetShown(models, selection, true);
    // Comes after SetShown because CarCustomization::instance() is the applier activated last, and
    // showing a car can change which one that is.
    if (CarCustomization* car = CarCustomization::instance()) car->RefreshCar();
}

void ArabaGaleri::YetersizParaPaneliKapat() {
    if (engine::SceneObject* panel = YetersizParaPaneli.Get()) panel->SetActive(false);
}

REFLECT_TYPE(ArabaGaleri) {
    FIELD(YetersizParaPaneli);
    FIELD(selection);
    FIELD(models);
    FIELD(CurrentCar);
    METHOD(SelectFirstCar);
    METHOD(SonrakiAraba);
    METHOD(OncekiAraba);
    METHOD(YetersizParaPaneliKapat);
}
