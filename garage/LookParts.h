#pragma once
// Small null-safe steps the garage's shop items take on their marks and labels (scene data may
// leave any of them empty) and on the car's catalogue lists.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace LookParts {

inline void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

inline void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

// Entry `item` of a catalogue list, or null when the list has no such entry.
template <class Record>
const Record* At(const std::vector<Record>& list, int item) {
    return item >= 0 && size_t(item) < list.size() ? &list[size_t(item)] : nullptr;
}

} // namespace LookParts
