/*
 * Stores which car is selected and keeps the "selected" marks in step with it. A button goes
 * through Select, which plays the sound, stores the choice, raises the flag that a car was picked
 * and moves the mark. OnFirstFrame reads the same keys back to put the mark on the stored car when
 * the panel starts.
 */
#include "garage/ArabaSecimi.h"

#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/CarCatalogue.h"

namespace {
constexpr float kSelectVolume = 0.7f;

// Each car's "selected" mark, by car number 1 to 8.
using A = ArabaSecimi;
// Index n - 1 holds car n's mark, so the last entry, Golf22Secili, belongs to number 8. Member
// pointers let one constant table serve any panel object.
constexpr engine::Ref<engine::SceneObject> A::*kMarks[CarCatalogue::CarCount] = {
    &A::Golf1Secili, &A::Golf2Secili, &A::Golf3Secili, &A::Golf4Secili,
    &A::Golf5Secili, &A::Golf6Secili, &A::Golf7Secili, &A::Golf22Secili,
};
} // namespace

void ArabaSecimi::OnFirstFrame() {
    if (!audioSource) audioSource = Owner()->GetComponent<engine::AudioSource>();
    // The garage opens with the mark on the car the levels spawn, but only once the player has
    // picked a car with a select button: before that (a fresh installation, or purchases
    // alone) no car is marked.
    const engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // No car has number 0, so ShowMark(0) hides every mark. It stays 0 when the stored number is
    // not in the catalogue.
    int marked = 0;
    if (prefs.GetInt(Keys::ArabaSatinSecildimi) == 1) {
        const int number = prefs.GetInt(Keys::currentSelectedCar);
        if (CarCatalogue::Find(number)) marked = number;
        else engine::Log::Error("ArabaSecimi: the selected car " + std::to_string(number) + " is none of the garage's");
    }
    ShowMark(marked);
}

void ArabaSecimi::ShowMark(int number) {
    // For number 3 the mark at index 2 goes on and the other seven go off; a mark that is not set
    // is skipped.
    for (int n = 1; n <= CarCatalogue::CarCount; ++n)
        if (engine::SceneObject* mark = (this->*kMarks[n - 1]).Get()) mark->SetActive(n == number);
}

void ArabaSecimi::SelectCurrentCar(int number) {
    if (const CarEntry* car = CarCatalogue::Find(number)) CarCatalogue::StoreSelection(*car);
    else engine::Log::Error("ArabaSecimi: there is no car number " + std::to_string(number));
}

void ArabaSecimi::Select(int number) {
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(SatinAlmaSesi, kSelectVolume);
    SelectCurrentCar(number);
    // OnFirstFrame shows no mark until this flag is 1, so a stored car number alone is not enough.
    engine::PrefsStore::Instance().SetInt(Keys::ArabaSatinSecildimi, 1);
    ShowMark(number);
}

REFLECT_TYPE(ArabaSecimi) {
    FIELD(SatinAlmaSesi);
    FIELD(audioSource);
    FIELD(ArabaGolf1);
    FIELD(Golf1SatinAlButon);
    FIELD(Golf1Secili);
    FIELD(ArabaGolf2);
    FIELD(Golf2SatinAlButon);
    FIELD(Golf2Secili);
    FIELD(ArabaGolf2offroad);
    FIELD(Golf22SatinAlButon);
    FIELD(Golf22Secili);
    FIELD(ArabaGolf3);
    FIELD(Golf3SatinAlButon);
    FIELD(Golf3Secili);
    FIELD(ArabaGolf4);
    FIELD(Golf4SatinAlButon);
    FIELD(Golf4Secili);
    FIELD(ArabaGolf5);
    FIELD(Golf5SatinAlButon);
    FIELD(Golf5Secili);
    FIELD(ArabaGolf6);
    FIELD(Golf6SatinAlButon);
    FIELD(Golf6Secili);
    FIELD(ArabaGolf7);
    FIELD(Golf7SatinAlButon);
    FIELD(Golf7Secili);
    METHOD(Golf1Sec);
    METHOD(Golf2Sec);
    METHOD(Golf2offroadSec);
    METHOD(Golf3Sec);
    METHOD(Golf4Sec);
    METHOD(Golf5Sec);
    METHOD(Golf6Sec);
    METHOD(Golf7Sec);
    METHOD(SelectCurrentCar);
}
