#pragma once
#include "core/Component.h"

// Marks the settings screen's root in scene data; the tabs' own behaviours do the work.
class Settings : public engine::Behaviour {};
