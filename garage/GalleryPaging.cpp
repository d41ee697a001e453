/*
 * Converts between car numbers, which the store counts from 1, and list positions, which count
 * from 0, and switches the models at those positions on or off. An empty list gives position 0,
 * which SetShown then ignores.
 */
#include "garage/GalleryPaging.h"

#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace GalleryPaging {

int OpeningPosition(size_t modelCount, const std::string& who) {
    const engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    if (!prefs.HasKey(Keys::currentSelectedCar)) return 0;
    const int position = prefs.GetInt(Keys::currentSelectedCar) - 1;
    if (position < 0 || size_t(position) >= modelCount) {
        engine::Log::Error(who + ": the selected car " + std::to_string(position + 1) + " has no model among " +
                           std::to_string(modelCount) + "; showing the first");
        return 0;
    }
    return position;
}

int Step(int position, int step, size_t modelCount) {
    const int count = int(modelCount);
    if (count == 0) return 0;
    // The remainder keeps the sign of its left side, so count is added to lift a negative one.
    // With 5 models, position 0 and step -1 give (-1 + 5) % 5 = 4.
    return ((position + step) % count + count) % count;
}

void SetShown(const std::vector<engine::Ref<engine::SceneObject>>& models, int position, bool shown) {
    if (position < 0 || size_t(position) >= models.size()) return;
    if (engine::SceneObject* model = models[size_t(position)].Get()) model->SetActive(shown);
}

void HideAll(const std::vector<engine::Ref<engine::SceneObject>>& models) {
    for (const auto& model : models)
        if (engine::SceneObject* o = model.Get()) o->SetActive(false);
}

} // namespace GalleryPaging
