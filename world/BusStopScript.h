#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class BusStopAreaScript;

// A stop of the bus route: it owns the bay under it and starts it closed (the route opens its
// stops); a bay created after its stop opens itself.
class BusStopScript : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> startPoint; // the stop's own on/off is the behaviour's enabled flag
    int id = 0;
    engine::Ref<BusStopAreaScript> area;
    bool destroyed = false;

    void OnCreated() override;
    void StopDetected(BusStopAreaScript*) {}
};
