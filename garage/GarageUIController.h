#pragma once
#include "engine/core/Behaviour.h"

// Marks the garage's UI root in scene data; the panels' own behaviours do the work.
class GarageUIController : public engine::Behaviour {};
