#include "map/FullMapView.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "map/Map.h"
#include "platform/nav/RouteFinder.h"
#include "platform/nav/UiCopy.h"

void FullMapView::OnFrame() {
    Map* map = Map::sceneInstance.Get();
    if (!map || !picture || !map->mapTransform) return;
    engine::RectTransform* frame = Owner()->GetComponent<engine::RectTransform>();
    const engine::UiVec2 size = map->mapImageSize;
    if (size.x <= 0 || size.y <= 0) return;
    if (pictureImage && map->mapImage) pictureImage->sprite = map->mapImage->sprite;
    // The picture keeps its own pixels and is scaled to fit, so the copies' places carry over.
    const engine::UiVec2 room = frame ? frame->Size() : size;
    const float fit = room.x > 0 && room.y > 0 ? std::min(room.x / size.x, room.y / size.y) : 1;
    picture->sizeDelta = size;
    picture->Owner()->SetLocalScale(engine::Vec3{fit, fit, 1});

    // Everything drawn on the map's picture, in its order: the route's layer, then the icons.
    std::vector<engine::SceneObject*> shown;
    engine::SceneObject* root = map->mapTransform->Owner();
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        engine::SceneObject* child = root->Child(i);
        if (!child->activeSelf()) continue;
        if (child->GetComponent<engine::Image>()) shown.push_back(child);
        for (size_t j = 0; j < child->ChildCount(); ++j)
            if (child->Child(j)->activeSelf() && child->Child(j)->GetComponent<engine::Image>())
                shown.push_back(child->Child(j));
    }
    size_t used = 0;
    for (engine::SceneObject* original : shown) {
        auto* from = original->GetComponent<engine::RectTransform>();
        auto* look = original->GetComponent<engine::Image>();
        if (!from || !look) continue;
        if (used >= copies_.size() || !copies_[used]) {
            engine::Image* image = platform::CopyUiObject(nullptr, *picture->Owner(), "Copy");
            if (used >= copies_.size()) copies_.resize(used + 1);
            copies_[used] = image->Owner();
        }
        engine::SceneObject* copy = copies_[used++].Get();
        copy->SetActive(true);
        auto* to = copy->GetComponent<engine::RectTransform>();
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        to->anchoredPosition = from->anchoredPosition;
        // Fitted, the picture shrinks; its marks keep their own size on the screen, and the
        // route's stretches their width, so both stay as readable as on the navigator.
        const bool stretch = original->Name() == platform::RouteFinder::kStretchName;
        to->sizeDelta = {stretch ? from->sizeDelta.x : from->sizeDelta.x / fit, from->sizeDelta.y / fit};
        to->rotation = from->rotation;
        auto* image = copy->GetComponent<engine::Image>();
        image->sprite = look->sprite;
        image->color = look->color;
    }
    for (size_t i = used; i < copies_.size(); ++i)
        if (copies_[i]) copies_[i]->SetActive(false);
}

REFLECT_TYPE(FullMapView) {
    FIELD(picture);
    FIELD(pictureImage);
}
