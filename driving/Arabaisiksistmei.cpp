/*
 * Activates the Stoplar object on request; an unset reference is skipped.
 */
#include "driving/Arabaisiksistmei.h"

#include "engine/reflect/TypeRegistry.h"

void Arabaisiksistmei::StopAc() {
    if (Stoplar) Stoplar->SetActive(true);
}

REFLECT_TYPE(Arabaisiksistmei) {
    FIELD(Stoplar);
    FIELD(GeriIsiklar);
    FIELD(OnFarlar);
    METHOD(StopAc);
}
