#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

// What the two garage galleries share: which model they open on and how they page.
namespace GalleryPaging {

// The selected car's place in the list ("currentSelectedCar" - 1), or 0 when no car was ever
// selected or the stored number has no model. `who` names the gallery in the log.
int OpeningPosition(size_t modelCount, const std::string& who);
// One step forwards (+1) or backwards (-1), wrapping round at both ends.
int Step(int position, int step, size_t modelCount);
void SetShown(const std::vector<engine::Ref<engine::SceneObject>>& models, int position, bool shown);
void HideAll(const std::vector<engine::Ref<engine::SceneObject>>& models);

} // namespace GalleryPaging
