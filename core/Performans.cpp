/*
 * Keeps on/off switches for groups of scenery and for the frame counter, each described by one
 * table row that ties a stored key to its object and its two icons. The first frame reads the
 * stored values and applies them to objects and icons. The buttons only store a value and swap the
 * icons, so the objects themselves follow the next time a first frame runs.
 */
#include "core/Performans.h"

#include "core/PrefsKeys.h"
#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/QualitySettings.h"

using SceneObjectExtensions::SetActive;

namespace {

// Phones run the game at 30 frames a second to save battery and heat.
constexpr int kFrameRateCap = 30;

using P = Performans;
// The members are pointers to fields of Performans, so one constant row works for any instance.
// The final false means that a stored 1 does not activate the group: it stays as the scene has it,
// and only a stored 0 changes it.
constexpr P::Switch kTraffic{Keys::TrafikSistemi, &P::TrafikSistemi, &P::TrafikSistemiAcikIkon,
                             &P::TrafikSistemiKapaliIkon, false};
constexpr P::Switch kTrees{Keys::Agaclar, &P::Agaclar, &P::AgaclarAcikIkon, &P::AgaclarKapaliIkon, true};
constexpr P::Switch kTables{Keys::Masalar, &P::Masalar, &P::MasalarAcikIkon, &P::MasalarKapaliIkon, true};
constexpr P::Switch kSigns{Keys::TrafikTabelalari, &P::TrafikTabelalari, &P::TrafikTabelalariAcikIkon,
                           &P::TrafikTabelalariKapaliIkon, false};
constexpr P::Switch kCones{Keys::Koniler, &P::Koniler, &P::KonilerAcikIkon, &P::KonilerKapaliIkon, true};
constexpr P::Switch kLamps{Keys::SokakLamba, &P::SokakLambalari, &P::SokakLambalariAcikIkon,
                           &P::SokakLambalariKapaliIkon, true};
// Kept out of the scenery list below because its object is expected in each scene with this tab,
// and its absence is reported instead of skipped.
constexpr P::Switch kFrameCounter{Keys::FPSsayaci, &P::FPSsayaci, &P::FPSsayaciAcikIkon, &P::FPSsayaciKapaliIkon,
                                  true};
// The rows the first frame walks through; a new scenery switch must be added here to be applied at
// start.
constexpr const P::Switch* kScenery[] = {&kTraffic, &kTrees, &kTables, &kSigns, &kCones, &kLamps};

} // namespace

void Performans::OnFirstFrame() {
    engine::QualitySettings::Instance().SetTargetFrameRate(kFrameRateCap);
    const engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    for (const Switch* s : kScenery) {
        if (!(this->*s->group)) continue; // this scene has no such scenery
        // Read at the first frame, after OyunModuSecimi has had its chance at creation to set the
        // scenery keys to 1 for a mission. A value other than 0 or 1 leaves both the group and its
        // icons untouched.
        const int value = prefs.GetInt(s->key);
        if (value == 0) {
            SetActive(this->*s->group, false);
            ShowIcons(*s, false);
        } else if (value == 1) {
            ShowIcons(*s, true);
            // Trees, tables, cones and lamps are switched on here even if the scene starts with
            // them hidden; traffic and signs get only their icon.
            if (s->showGroupWhenOn) SetActive(this->*s->group, true);
        }
    }
    // Every scene with this tab has a frame counter.
    if (!FPSsayaci) engine::Log::Error("Performans on '" + Owner()->Path() + "': FPSsayaci is not set");
    // Unlike the scenery, the counter is set both ways from its value: 1 shows it, 0 hides it, and
    // others change nothing.
    const int counter = prefs.GetInt(Keys::FPSsayaci);
    if (counter == 0 || counter == 1) {
        SetActive(FPSsayaci, counter == 1);
        ShowIcons(kFrameCounter, counter == 1);
    }
}

// The two icons are always set as opposites, so one call is enough to move from either state to
// the other.
void Performans::ShowIcons(const Switch& s, bool on) {
    SetActive(this->*s.onIcon, on);
    SetActive(this->*s.offIcon, !on);
}

// Leaves the group itself alone: turning trees off stores 0 and shows the off icon, while trees
// already in the scene stay until the next first frame reads the key.
void Performans::Store(const Switch& s, bool on) {
    engine::PrefsStore::Instance().SetInt(s.key, on ? 1 : 0);
    ShowIcons(s, on);
}

void Performans::TrafikSistemiKapat() { Store(kTraffic, false); }
void Performans::TrafikSistemiAc() { Store(kTraffic, true); }
void Performans::AgaclarKapat() { Store(kTrees, false); }
void Performans::AgaclarAc() { Store(kTrees, true); }
void Performans::MasalariKapat() { Store(kTables, false); }
void Performans::MasalariAc() { Store(kTables, true); }
void Performans::TrafikTabelaKapat() { Store(kSigns, false); }
void Performans::TrafikTabelaAc() { Store(kSigns, true); }
void Performans::KonileriKapat() { Store(kCones, false); }
void Performans::MKonileriAc() { Store(kCones, true); }
void Performans::SokaklambalariKapat() { Store(kLamps, false); }
void Performans::SokaklambalariAc() { Store(kLamps, true); }
void Performans::FPSsayaciKapat() { Store(kFrameCounter, false); }
void Performans::FPSsayaciAc() { Store(kFrameCounter, true); }

REFLECT_TYPE(Performans) {
    FIELD(TrafikSistemi);
    FIELD(TrafikSistemiAcikIkon);
    FIELD(TrafikSistemiKapaliIkon);
    FIELD(Agaclar);
    FIELD(AgaclarAcikIkon);
    FIELD(AgaclarKapaliIkon);
    FIELD(Masalar);
    FIELD(MasalarAcikIkon);
    FIELD(MasalarKapaliIkon);
    FIELD(TrafikTabelalari);
    FIELD(TrafikTabelalariAcikIkon);
    FIELD(TrafikTabelalariKapaliIkon);
    FIELD(Koniler);
    FIELD(KonilerAcikIkon);
    FIELD(KonilerKapaliIkon);
    FIELD(SokakLambalari);
    FIELD(SokakLambalariAcikIkon);
    FIELD(SokakLambalariKapaliIkon);
    FIELD(FPSsayaci);
    FIELD(FPSsayaciAcikIkon);
    FIELD(FPSsayaciKapaliIkon);
    METHOD(TrafikSistemiKapat);
    METHOD(TrafikSistemiAc);
    METHOD(AgaclarKapat);
    METHOD(AgaclarAc);
    METHOD(MasalariKapat);
    METHOD(MasalariAc);
    METHOD(TrafikTabelaKapat);
    METHOD(TrafikTabelaAc);
    METHOD(KonileriKapat);
    METHOD(MKonileriAc);
    METHOD(SokaklambalariKapat);
    METHOD(SokaklambalariAc);
    METHOD(FPSsayaciKapat);
    METHOD(FPSsayaciAc);
}
