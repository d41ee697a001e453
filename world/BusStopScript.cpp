/*
 * Finds the bay among the stop's children as the stop is created, and starts it disabled, closed
 * and without its marker.
 */
#include "world/BusStopScript.h"

#include "engine/reflect/TypeRegistry.h"
#include "world/BusStopAreaScript.h"

void BusStopScript::OnCreated() {
    BusStopAreaScript* bay = Owner()->GetComponentInChildren<BusStopAreaScript>(true);
    area = bay;
    if (!bay) return;
    bay->disabled = true;
    bay->closed = true;
    bay->HideMarker();
}

REFLECT_TYPE(BusStopScript) {
    FIELD(startPoint);
    FIELD(id);
    FIELD(area);
    FIELD(destroyed);
}
