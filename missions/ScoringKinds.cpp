/*
 * Defines the collecting courses as rows of one table plus one thin class per row. Each
 * constructor finds its row by type name at compile time and hands it to CourseScoring, so the
 * classes differ in data and not in code. The same type name appears in MissionCatalogue, where
 * GorevSecimi takes it to find the behaviour to enable; a renamed class has to change in all these
 * places.
 */
#include "missions/ScoringKinds.h"

#include <string_view>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace {

// Log texts shared between rows: kPoint serves the stunt and aeroplane courses, kHit the other
// seven.
constexpr const char* kHit = "Görev Objesine Çarptı";
constexpr const char* kPoint = "Puan objesine çarptı";
constexpr const char* kReached = "Hedefe Ulaştı";

// type, tag, points, goal, contact log, score log, goal log
constexpr ScoringKind kKinds[ScoringKinds::Count] = {
    {"StuntPuan", "PuanObjeleri", 10, 100, kPoint, true, "100 puana ulaştı"},
    {"TrafikCarpmaScripti", "Trafik Arabalar", 1, 3, kHit, false, kReached},
    {"SandalyeCarpScript", "Sandalye", 1, 50, kHit, false, kReached},
    {"KumCarp", "Kum", 1, 5, kHit, false, kReached},
    {"KonilereCarp", "Koni", 1, 20, kHit, false, kReached},
    {"UcakAltindanGec", "Ucak", 1, 3, kPoint, false, nullptr},
    {"KutuCarp", "Kutu", 1, 7, kHit, false, kReached},
    {"TrafikTableCarp", "TrafikTable", 1, 5, kHit, false, kReached},
    {"ParkLambaCarp", "ParkLambasi", 1, 10, kHit, false, kReached},
};

// A kind's row by its type's name; a name missing from the table does not compile.
consteval const ScoringKind& Row(std::string_view typeName) {
    // Compares the text of the names, not their pointers. The returned reference points into
    // kKinds, which has static storage, so a behaviour may hold it for its whole life.
    for (const ScoringKind& kind : kKinds)
        if (typeName == kind.typeName) return kind;
    // Never thrown at run time: reaching it during constant evaluation is what makes the compiler
    // reject an unknown name.
    throw "no scoring kind of this name";
}

// Registers a kind's fields in its scene data order; the stunt course lists the running
// mission's objects before the score display, the others after.
template <class T>
void ReflectScoringFields(engine::TypeBuilder<T>& t, bool missionObjectsBeforeScore) {
    t.Field("PuanText", &T::PuanText);
    t.Field("puan", &T::puan);
    t.Field("topladiginda", &T::topladiginda);
    // The scene data key contains a letter that the C++ member name lacks, so the key comes from
    // the shared constant.
    t.Field(MissionFinish::CompletePanelField, &T::GorevTamamlandi);
    // Exactly one of the two conditions holds, so the field is registered once for each kind.
    // StuntPuan gets panel, DevredekiGorevObjesi, SkorTexti; the others get panel, SkorTexti,
    // DevredekiGorevObjesi.
    if (missionObjectsBeforeScore) t.Field("DevredekiGorevObjesi", &T::DevredekiGorevObjesi);
    t.Field("SkorTexti", &T::SkorTexti);
    if (!missionObjectsBeforeScore) t.Field("DevredekiGorevObjesi", &T::DevredekiGorevObjesi);
    t.Field("ArabaKontrolCanvasi", &T::ArabaKontrolCanvasi);
    t.Field("PauseMenuButonKaldir", &T::PauseMenuButonKaldir);
    t.Field("dahiliPara", &T::dahiliPara);
    t.Field("ParaOdulu", &T::ParaOdulu);
    t.Field("SonrakiGorevKoduPrefsi", &T::SonrakiGorevKoduPrefsi);
    t.Field("SonrakiGorevAcikKapaliDegeri", &T::SonrakiGorevAcikKapaliDegeri);
    t.Field("rewardLabel", &T::rewardLabel);
}

} // namespace

// Points at the first of ScoringKinds::Count rows; the pointer carries no length, so callers must
// stop at Count.
const ScoringKind* ScoringKinds::All() { return kKinds; }

StuntPuan::StuntPuan() : CourseScoring(Row("StuntPuan")) {}
TrafikCarpmaScripti::TrafikCarpmaScripti() : CourseScoring(Row("TrafikCarpmaScripti")) {}
SandalyeCarpScript::SandalyeCarpScript() : CourseScoring(Row("SandalyeCarpScript")) {}
KumCarp::KumCarp() : CourseScoring(Row("KumCarp")) {}
KonilereCarp::KonilereCarp() : CourseScoring(Row("KonilereCarp")) {}
UcakAltindanGec::UcakAltindanGec() : CourseScoring(Row("UcakAltindanGec")) {}
KutuCarp::KutuCarp() : CourseScoring(Row("KutuCarp")) {}
TrafikTableCarp::TrafikTableCarp() : CourseScoring(Row("TrafikTableCarp")) {}
ParkLambaCarp::ParkLambaCarp() : CourseScoring(Row("ParkLambaCarp")) {}

// The only kind that passes true, for its different field order.
REFLECT_TYPE(StuntPuan) { ReflectScoringFields(t, true); }
REFLECT_TYPE(TrafikCarpmaScripti) { ReflectScoringFields(t, false); }
REFLECT_TYPE(SandalyeCarpScript) { ReflectScoringFields(t, false); }
REFLECT_TYPE(KumCarp) { ReflectScoringFields(t, false); }
REFLECT_TYPE(KonilereCarp) { ReflectScoringFields(t, false); }
REFLECT_TYPE(UcakAltindanGec) { ReflectScoringFields(t, false); }
REFLECT_TYPE(KutuCarp) { ReflectScoringFields(t, false); }
REFLECT_TYPE(TrafikTableCarp) { ReflectScoringFields(t, false); }
REFLECT_TYPE(ParkLambaCarp) { ReflectScoringFields(t, false); }
