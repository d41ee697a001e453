#include "GarageUIController.h"

#include "reflect/TypeRegistry.h"

REFLECT_TYPE(GarageUIController) {}
