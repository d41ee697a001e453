/*
 * Hides the entries of locked missions once, on the first frame: it walks the mission numbers,
 * reads each lock key from the preferences and switches off the object whose field Entry returns.
 * Nothing is watched afterwards, so a lock changed later does not alter a screen already set up.
 */
#include "missions/GorevKilitSistemi.h"

#include "core/PrefsKeys.h"
#include "core/SceneObjectExtensions.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// Slot i holds the field of mission i + 1, so the order here is what ties a lock key to its entry.
// A slot left without an initialiser would be a null member pointer.
constexpr GorevKilitSistemi::ObjectField kEntries[Keys::MissionCount] = {
    &GorevKilitSistemi::Gorev1, &GorevKilitSistemi::Gorev2, &GorevKilitSistemi::Gorev3, &GorevKilitSistemi::Gorev4, &GorevKilitSistemi::Gorev5,
    &GorevKilitSistemi::Gorev6, &GorevKilitSistemi::Gorev7, &GorevKilitSistemi::Gorev8, &GorevKilitSistemi::Gorev9, &GorevKilitSistemi::Gorev10,
    &GorevKilitSistemi::Gorev11, &GorevKilitSistemi::Gorev12, &GorevKilitSistemi::Gorev13, &GorevKilitSistemi::Gorev14, &GorevKilitSistemi::Gorev15,
    &GorevKilitSistemi::Gorev16, &GorevKilitSistemi::Gorev17, &GorevKilitSistemi::Gorev18, &GorevKilitSistemi::Gorev19, &GorevKilitSistemi::Gorev20,
    &GorevKilitSistemi::Gorev21, &GorevKilitSistemi::Gorev22, &GorevKilitSistemi::Gorev23, &GorevKilitSistemi::Gorev24, &GorevKilitSistemi::Gorev25,
    &GorevKilitSistemi::Gorev26, &GorevKilitSistemi::Gorev27, &GorevKilitSistemi::Gorev28, &GorevKilitSistemi::Gorev29, &GorevKilitSistemi::Gorev30,
};
} // namespace

// Mission 1 gives slot 0 and mission 30 slot 29; 0 gives a null member pointer, which must not be
// applied to an object.
GorevKilitSistemi::ObjectField GorevKilitSistemi::Entry(int mission) {
    return mission >= 1 && mission <= Keys::MissionCount ? kEntries[mission - 1] : nullptr;
}

// A missing lock key reads 0, so a mission the first run never opened stays hidden too.
void GorevKilitSistemi::OnFirstFrame() {
    const engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // These bounds match the range Entry accepts, so its result is used without a null test.
    for (int mission = 1; mission <= Keys::MissionCount; ++mission)
        if (prefs.GetInt(Keys::GorevKilit(mission)) == 0) SceneObjectExtensions::SetActive(this->*Entry(mission), false);
}

REFLECT_TYPE(GorevKilitSistemi) {
    FIELD(Gorev1);
    FIELD(Gorev2);
    FIELD(Gorev3);
    FIELD(Gorev4);
    FIELD(Gorev5);
    FIELD(Gorev6);
    FIELD(Gorev7);
    FIELD(Gorev8);
    FIELD(Gorev9);
    FIELD(Gorev10);
    FIELD(Gorev11);
    FIELD(Gorev12);
    FIELD(Gorev13);
    FIELD(Gorev14);
    FIELD(Gorev15);
    FIELD(Gorev16);
    FIELD(Gorev17);
    FIELD(Gorev18);
    FIELD(Gorev19);
    FIELD(Gorev20);
    FIELD(Gorev21);
    FIELD(Gorev22);
    FIELD(Gorev23);
    FIELD(Gorev24);
    FIELD(Gorev25);
    FIELD(Gorev26);
    FIELD(Gorev27);
    FIELD(Gorev28);
    FIELD(Gorev29);
    FIELD(Gorev30);
}
