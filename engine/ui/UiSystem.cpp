#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScenePick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

// Behaviours of the game's own that may answer OnPointerDown / OnDragged; the hooks follow
// the lifecycle contract, so only live ones past their first frame get them.
bool TakesPointerHooks(const Component& c) {
    auto* b = dynamic_cast<const Behaviour*>(&c);
    return b && !dynamic_cast<const UiBehaviour*>(b) && b->IsLive() && b->HasRunFirstFrame() &&
           !b->IsPendingDestroy();
}

// The chain of child indexes from the scene's root list down to the object, for ordering
// canvases the way the hierarchy lists them.
std::vector<size_t> HierarchyPath(const SceneObject& object) {
    std::vector<size_t> path;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const auto& siblings = o->Parent() ? o->Parent()->Children()
                                           : (o->OwnerScene() ? o->OwnerScene()->Roots() : o->Children());
        size_t index = 0;
        while (index < siblings.size() && siblings[index].get() != o) ++index;
        path.push_back(index);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

struct UiSystem::CanvasRoot {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr; // null for a tree laid out on a default canvas
    int sortOrder = 0;
    int sceneRank = 0;
    std::vector<size_t> path;
};

UiSystem::UiSystem() : world_(World::Current()), fonts_(std::make_unique<FontAtlas>()) {}

UiSystem::~UiSystem() {
    for (UiBehaviour* b : registered_) b->registryIndex_ = -1;
}

void UiSystem::SetScreenSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == screenWidth_ && height == screenHeight_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    screenChanged_ = true;
}

void UiSystem::SetFontFile(const std::filesystem::path& file) {
    fonts_ = std::make_unique<FontAtlas>(file);
    treeChanged_ = true;
}

void UiSystem::Register(UiBehaviour& b) {
    if (b.registryIndex_ >= 0) return;
    b.registryIndex_ = int(registered_.size());
    registered_.push_back(&b);
    treeChanged_ = true;
}

void UiSystem::Unregister(UiBehaviour& b) {
    if (b.registryIndex_ < 0) return;
    const size_t i = size_t(b.registryIndex_);
    registered_[i] = registered_.back();
    registered_[i]->registryIndex_ = int(i);
    registered_.pop_back();
    b.registryIndex_ = -1;
    treeChanged_ = true;
    if (focused_.Get() == &b) {
        // A field that goes away mid-edit ends quietly: its bindings may be gone with it.
        focused_->FinishEditing(false);
        focused_.Reset();
        HideKeyboard();
    }
}

// Layout -----------------------------------------------------------------------------------

std::vector<UiSystem::CanvasRoot> UiSystem::CollectCanvases() {
    std::vector<CanvasRoot> roots;
    std::unordered_set<SceneObject*> seen;
    for (UiBehaviour* b : registered_) {
        SceneObject* top = b->Owner();
        SceneObject* outermost = nullptr;
        for (SceneObject* o = b->Owner(); o; o = o->Parent()) {
            if (o->GetComponent<Canvas>()) outermost = o;
            top = o;
        }
        SceneObject* root = outermost ? outermost : top;
        if (!root || !seen.insert(root).second) continue;
        Canvas* canvas = outermost ? outermost->GetComponent<Canvas>() : nullptr;
        if (canvas && !canvas->IsLive()) continue;
        CanvasRoot r;
        r.object = root;
        r.canvas = canvas;
        r.sortOrder = canvas ? canvas->sortOrder : 0;
        const Scene* scene = root->OwnerScene();
        r.sceneRank = scene == &world_.ActiveScene() ? 0 : scene == &world_.PersistentScene() ? 1 : 2;
        r.path = HierarchyPath(*root);
        roots.push_back(std::move(r));
    }
    std::sort(roots.begin(), roots.end(), [](const CanvasRoot& a, const CanvasRoot& b) {
        if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
        if (a.sceneRank != b.sceneRank) return a.sceneRank < b.sceneRank;
        return a.path < b.path;
    });
    return roots;
}

void UiSystem::Layout() {
    treeChanged_ = true;
    EnsureLayout();
}

void UiSystem::EnsureLayout() {
    if (layingOut_) return; // a widget asking for a node while it is laid out gets the one in progress
    layingOut_ = true;
    // A widget's layout may show or hide others (a toggle's check mark); the tree is collected
    // again then, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!treeChanged_ && UpdatePlacement()) break;
        CollectTree();
        if (!treeChanged_) break;
    }
    layingOut_ = false;
}

void UiSystem::CollectTree() {
    treeChanged_ = false;
    screenChanged_ = false;
    nodes_.clear();
    cache_.clear();
    nodeBehaviours_.clear();
    nodeIndex_.clear();
    ++pass_;
    for (const CanvasRoot& root : CollectCanvases()) {
        const int index = AddNode(*root.object, -1, root.canvas);
        Place(index);
        CollectBelow(index, root.canvas == nullptr);
    }
}

// The node and what its components are, found once per collection of the tree.
int UiSystem::AddNode(SceneObject& object, int parent, Canvas* canvas) {
    const int index = int(nodes_.size());
    UiNode node;
    node.object = &object;
    node.parent = parent;
    node.canvasNode = parent < 0 ? index : nodes_[size_t(parent)].canvasNode;
    NodeCache cache;
    cache.alive = &object;
    cache.parentObject = object.Parent();
    cache.canvas = canvas;
    if (canvas) {
        cache.reference = canvas->referenceResolution;
        cache.sortOrder = canvas->sortOrder;
    }
    node.firstBehaviour = int(nodeBehaviours_.size());
    for (const auto& c : object.Components()) {
        if (!cache.rect) cache.rect = dynamic_cast<RectTransform*>(c.get());
        auto* b = dynamic_cast<UiBehaviour*>(c.get());
        if (!b || !b->IsLive()) continue;
        nodeBehaviours_.push_back({b, dynamic_cast<Graphic*>(b) != nullptr});
        if (!cache.selectable) cache.selectable = dynamic_cast<Selectable*>(b);
        if (!cache.mask) cache.mask = dynamic_cast<Mask*>(b);
    }
    node.behaviourCount = int(nodeBehaviours_.size()) - node.firstBehaviour;
    nodes_.push_back(node);
    cache_.push_back(cache);
    nodeIndex_[&object] = index;
    return index;
}

void UiSystem::CollectBelow(int index, bool implicitCanvas) {
    SceneObject& object = *nodes_[size_t(index)].object;
    // Children are read by index each turn: a widget's layout may have shown or hidden one.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = *object.Child(i);
        if (!child.activeInHierarchy()) continue;
        // A canvas further down a tree without one is laid out on its own.
        if (implicitCanvas && child.GetComponent<Canvas>()) continue;
        const int childIndex = AddNode(child, index, nullptr);
        Place(childIndex);
        CollectBelow(childIndex, implicitCanvas);
    }
    cache_[size_t(index)].childCount = object.ChildCount();
}

// Puts the node where its parent's placement and its own fields say, then lets its widgets
// measure themselves or move the children they drive.
void UiSystem::Place(int index) {
    UiNode& node = nodes_[size_t(index)];
    NodeCache& cache = cache_[size_t(index)];
    if (node.parent < 0) {
        const float w = float(screenWidth_), h = float(screenHeight_);
        const float scale = cache.canvas ? cache.canvas->ScaleFor(w, h) : Canvas::ScaleFor(Canvas::kDefaultReference, w, h);
        if (cache.canvas) cache.reference = cache.canvas->referenceResolution;
        node.rect = {0, 0, w / scale, h / scale};
        node.toScreen = UiTransform::Scale(scale, scale);
        node.clip = {};
        node.clipped = false;
    } else {
        const UiNode& up = nodes_[size_t(node.parent)];
        node.clip = up.childClip;
        node.clipped = up.childClipped;
        if (cache.rect) {
            const RectTransform::Placement p = cache.rect->Place(up.rect);
            node.rect = p.rect;
            node.toScreen = up.toScreen * p.toParent;
        } else {
            node.rect = up.rect;
            node.toScreen = up.toScreen;
        }
    }
    if (RectTransform* rt = cache.rect) {
        cache.placedFrom = rt->CurrentInputs();
        rt->rect_ = node.rect;
        rt->screenRect_ = node.ScreenBounds();
    }
    // The mask's own graphic is clipped by what is above it; only its children by it.
    node.childClip = node.clip;
    node.childClipped = node.clipped;
    if (cache.mask) {
        const UiRect b = node.ScreenBounds();
        node.childClip = Intersect(node.clip, UiClipRect{b.x, b.y, b.width, b.height});
        node.childClipped = true;
    }
    node.raycastTarget = TakesRaycasts(node);
    cache.placedPass = pass_;
    ++nodesPlaced_;
    const int first = node.firstBehaviour, count = node.behaviourCount;
    for (int i = 0; i < count; ++i) nodeBehaviours_[size_t(first + i)].behaviour->OnLayout(*this, nodes_[size_t(index)]);
}

bool UiSystem::NodeMoved(int index) const {
    const UiNode& node = nodes_[size_t(index)];
    const NodeCache& cache = cache_[size_t(index)];
    if (screenChanged_ && node.parent < 0) return true;
    if (node.parent >= 0 && cache_[size_t(node.parent)].placedPass == pass_) return true;
    if (cache.rect && !(cache.rect->CurrentInputs() == cache.placedFrom)) return true;
    if (cache.canvas && !(cache.canvas->referenceResolution == cache.reference)) return true;
    for (int i = 0; i < node.behaviourCount; ++i)
        if (nodeBehaviours_[size_t(node.firstBehaviour + i)].behaviour->LayoutOutdated()) return true;
    return false;
}

bool UiSystem::UpdatePlacement() {
    ++pass_;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const NodeCache& cache = cache_[i];
        const SceneObject* object = cache.alive.Get();
        if (!object || !object->activeInHierarchy() || object->Parent() != cache.parentObject ||
            object->ChildCount() != cache.childCount || (cache.canvas && cache.canvas->sortOrder != cache.sortOrder)) {
            treeChanged_ = true;
            return false;
        }
        if (!NodeMoved(int(i))) continue;
        Place(int(i));
        if (treeChanged_) return false;
    }
    screenChanged_ = false;
    return true;
}

const UiNode* UiSystem::NodeOf(const SceneObject& object) const {
    auto it = nodeIndex_.find(&object);
    return it == nodeIndex_.end() ? nullptr : &nodes_[size_t(it->second)];
}

std::optional<UiRect> UiSystem::ScreenRectOf(const SceneObject& object) {
    EnsureLayout();
    const UiNode* node = NodeOf(object);
    if (!node) return std::nullopt;
    return node->ScreenBounds();
}

// Drawing ----------------------------------------------------------------------------------

// Buttons pressed or disabled tint everything on and below them.
Color UiSystem::TintOf(size_t index) const {
    const UiNode& node = nodes_[index];
    const Color above = node.parent >= 0 ? nodes_[size_t(node.parent)].tint : Color::White();
    const Selectable* s = cache_[index].selectable;
    return s ? Multiply(above, s->CurrentTint()) : above;
}

// Each node's tint and mask are compared with what the list was drawn with; its parent's was
// checked before it, so the parent's stored tint is the current one.
bool UiSystem::DrawListOutdated() const {
    if (!drawn_ || drawnAfterPlacing_ != nodesPlaced_ || drawnFontGeneration_ != fonts_->Generation()) return true;
    for (size_t n = 0; n < nodes_.size(); ++n) {
        const UiNode& node = nodes_[n];
        const Mask* mask = cache_[n].mask;
        if (!(TintOf(n) == node.tint) || node.drawsGraphics != (!mask || mask->showMaskGraphic)) return true;
        for (int i = 0; i < node.behaviourCount; ++i)
            if (nodeBehaviours_[size_t(node.firstBehaviour + i)].behaviour->PaintOutdated()) return true;
    }
    return false;
}

const UiDrawList& UiSystem::BuildDrawList() {
    EnsureLayout();
    if (!DrawListOutdated()) return drawList_;
    // Rasterising new glyphs may grow the atlas and move the glyphs placed before; the list
    // is then built again with every glyph in its final place.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const uint32_t generation = fonts_->Generation();
        drawList_.Clear();
        keepAlive_.clear();
        drawList_.screenWidth = screenWidth_;
        drawList_.screenHeight = screenHeight_;
        UiPainter painter(drawList_, *fonts_, keepAlive_, world_.time().unscaledTime);
        for (size_t n = 0; n < nodes_.size(); ++n) {
            UiNode& node = nodes_[n];
            node.tint = TintOf(n);
            node.drawsGraphics = !cache_[n].mask || cache_[n].mask->showMaskGraphic;
            painter.SetNode(node);
            for (int i = 0; i < node.behaviourCount; ++i) {
                const NodeBehaviour& b = nodeBehaviours_[size_t(node.firstBehaviour + i)];
                if (!node.drawsGraphics && b.graphic) continue;
                b.behaviour->Populate(painter);
            }
        }
        if (fonts_->Generation() == generation) break;
    }
    drawn_ = true;
    ++drawListsMade_;
    drawnAfterPlacing_ = nodesPlaced_;
    drawnFontGeneration_ = fonts_->Generation();
    return drawList_;
}

// Pointers ---------------------------------------------------------------------------------

// Asked afresh at each hit: a graphic's raycastTarget is a plain field.
bool UiSystem::TakesRaycasts(const UiNode& node) const {
    for (int i = 0; i < node.behaviourCount; ++i)
        if (nodeBehaviours_[size_t(node.firstBehaviour + i)].behaviour->IsRaycastTarget()) return true;
    return false;
}

int UiSystem::HitIndex(UiVec2 p) const {
    for (int i = int(nodes_.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes_[size_t(i)];
        if (!TakesRaycasts(node)) continue;
        if (node.clipped && !ClipContains(node.clip, p)) continue;
        if (node.Contains(p)) return i;
    }
    return -1;
}

// The press goes to the nearest selectable at or above the hit object; the game's own
// behaviours on the way (up to and including that selectable's object) get the pointer hooks.
UiSystem::PointerTarget UiSystem::Resolve(int index) const {
    PointerTarget t;
    if (index < 0) return t;
    t.hit = nodes_[size_t(index)].object;
    for (int i = index; i >= 0; i = nodes_[size_t(i)].parent) {
        SceneObject& o = *nodes_[size_t(i)].object;
        if (!t.hooks && std::any_of(o.Components().begin(), o.Components().end(),
                                    [](const auto& c) { return TakesPointerHooks(*c); }))
            t.hooks = &o;
        if ((t.selectable = cache_[size_t(i)].selectable)) break;
    }
    return t;
}

// A press on no part of the UI reaches the scene: the game's behaviours at or above the object
// under the pointer get the hooks, as they would on a UI object.
UiSystem::PointerTarget UiSystem::Target(UiVec2 p) const {
    PointerTarget t = Resolve(HitIndex(p));
    if (t.hit) return t;
    SceneObject* picked = PickSceneObject(world_, p.x, p.y, screenWidth_, screenHeight_);
    for (SceneObject* o = picked; o && !t.hooks; o = o->Parent())
        if (std::any_of(o->Components().begin(), o->Components().end(), [](const auto& c) { return TakesPointerHooks(*c); }))
            t.hooks = o;
    t.inScene = picked != nullptr;
    t.hit = picked;
    return t;
}

SceneObject* UiSystem::HitTest(float x, float y) {
    EnsureLayout();
    const int i = HitIndex({x, y});
    return i < 0 ? nullptr : nodes_[size_t(i)].object;
}

UiPointer UiSystem::PointerFor(Selectable& s, UiVec2 p, int id) {
    EnsureLayout();
    return UiPointer{p, id, this, NodeOf(*s.Owner())};
}

void UiSystem::SendPointerHook(SceneObject& object, const PointerEvent& e, bool drag) {
    // A hook may add or remove components; handles keep the walk safe.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : object.Components())
        if (TakesPointerHooks(*c)) targets.emplace_back(static_cast<Behaviour*>(c.get()));
    for (const Ref<Behaviour>& ref : targets) {
        Behaviour* b = ref.Get();
        if (!b || !b->IsLive()) continue;
        if (drag) b->OnDragged(e);
        else b->OnPointerDown(e);
    }
}

void UiSystem::PointerDown(int id, UiVec2 p) {
    if (pointers_.count(id)) PointerUp(id, pointers_[id].last);
    EnsureLayout();
    const PointerTarget t = Target(p);
    if (focused_ && focused_.Get() != t.selectable) EndEditing();
    pointers_[id] = PointerState{t.selectable, t.hooks, p};
    if (SceneObject* hooks = t.hooks) SendPointerHook(*hooks, PointerEvent{{p.x, p.y, 0}, {}, id}, false);
    Selectable* s = t.selectable;
    if (!s || !s->IsInteractable() || !pointers_.count(id)) return;
    s->pressedBy_.push_back(id);
    s->OnPress(PointerFor(*s, p, id));
}

void UiSystem::PointerMove(int id, UiVec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const UiVec2 delta = p - it->second.last;
    if (delta == UiVec2{}) return;
    it->second.last = p;
    const PointerState state = it->second; // hooks may start or end other pointers
    if (SceneObject* hooks = state.hooks.Get())
        SendPointerHook(*hooks, PointerEvent{{p.x, p.y, 0}, {delta.x, delta.y, 0}, id}, true);
    Selectable* s = state.selectable.Get();
    if (s && s->IsInteractable() && std::count(s->pressedBy_.begin(), s->pressedBy_.end(), id))
        s->OnDrag(PointerFor(*s, p, id));
}

void UiSystem::PointerUp(int id, UiVec2 p) {
    PointerMove(id, p);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const PointerState state = it->second;
    pointers_.erase(it);
    Selectable* s = state.selectable.Get();
    if (!s) return;
    auto held = std::find(s->pressedBy_.begin(), s->pressedBy_.end(), id);
    if (held == s->pressedBy_.end()) return;
    s->pressedBy_.erase(held);
    if (!s->IsInteractable()) return;
    EnsureLayout();
    const bool inside = Resolve(HitIndex(p)).selectable == s;
    s->OnRelease(PointerFor(*s, p, id), inside);
}

void UiSystem::Scroll(UiVec2 p, float amount) {
    EnsureLayout();
    if (auto* slider = dynamic_cast<Slider*>(Resolve(HitIndex(p)).selectable); slider && slider->IsInteractable())
        slider->Scroll(amount);
}

Selectable* UiSystem::PressedBy(int id) const {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return nullptr;
    Selectable* s = it->second.selectable.Get();
    return s && std::count(s->pressedBy_.begin(), s->pressedBy_.end(), id) ? s : nullptr;
}

void UiSystem::RouteInput(const Input& input) {
    // Every frame, input or not: widgets that follow their fields (slider fills, check marks)
    // and the screen rects game code reads stay current in headless runs too.
    EnsureLayout();
    for (const Input::PointerInput& e : input.PointerEvents()) {
        // Only the primary mouse button works the UI; the others are the game's.
        if (e.pointerId == Input::kMousePointerId && e.kind != Input::PointerInput::Move && e.button != 0) continue;
        const UiVec2 p{e.x, e.y};
        switch (e.kind) {
        case Input::PointerInput::Down: PointerDown(e.pointerId, p); break;
        case Input::PointerInput::Up: PointerUp(e.pointerId, p); break;
        case Input::PointerInput::Move: PointerMove(e.pointerId, p); break;
        }
    }
    if (input.ScrollDelta() != 0) Scroll({input.PointerPosition().x, input.PointerPosition().y}, input.ScrollDelta());
    for (const Input::Typing& t : input.TypingEvents()) {
        InputField* field = FocusedField();
        if (!field) break;
        if (!t.text.empty()) field->InsertText(t.text);
        else if (field->HandleKey(t.key)) EndEditing();
    }
}

void UiSystem::OnInput() {
    // A field hidden or destroyed during the frame stops taking keys.
    if (keyboardShown_ && !FocusedField()) {
        if (InputField* f = focused_.Get()) f->FinishEditing(false);
        focused_.Reset();
        HideKeyboard();
    }
    RouteInput(world_.input());
}

// Text fields ------------------------------------------------------------------------------

InputField* UiSystem::FocusedField() const {
    InputField* f = focused_.Get();
    return f && f->IsLive() && f->IsFocused() ? f : nullptr;
}

void UiSystem::Focus(InputField& field) {
    if (focused_.Get() == &field && field.IsFocused()) return;
    EndEditing();
    if (!field.IsInteractable()) return;
    focused_ = &field;
    field.BeginEditing(world_.time().unscaledTime);
    if (keyboard_) {
        EnsureLayout();
        const UiNode* node = NodeOf(*field.Owner());
        keyboard_->Show(node ? node->ScreenBounds() : UiRect{});
    }
    keyboardShown_ = true;
}

void UiSystem::EndEditing() {
    InputField* field = focused_.Get();
    focused_.Reset();
    HideKeyboard();
    if (field) field->FinishEditing(true);
}

void UiSystem::HideKeyboard() {
    if (!keyboardShown_) return;
    keyboardShown_ = false;
    if (keyboard_) keyboard_->Hide();
}

// Scripts ----------------------------------------------------------------------------------

std::string UiSystem::Describe(const SceneObject& object) const {
    std::string types;
    for (const auto& c : object.Components())
        if (!dynamic_cast<const RectTransform*>(c.get())) types += (types.empty() ? "" : ", ") + c->TypeName();
    return "'" + object.Path() + "'" + (types.empty() ? "" : " (" + types + ")");
}

bool UiSystem::Tap(float x, float y, std::string& error) {
    const UiVec2 p{x, y};
    const std::string where = "(" + Number(x) + ", " + Number(y) + ")";
    if (x < 0 || y < 0 || x >= float(screenWidth_) || y >= float(screenHeight_)) {
        error = where + " is off the " + std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_) + " screen";
        return false;
    }
    EnsureLayout();
    const PointerTarget t = Target(p);
    bool takesTap = (t.selectable && t.selectable->IsInteractable()) || t.hooks;
    if (!t.hit) error = "nothing on the UI at " + where;
    else if (t.inScene && !takesTap) error = where + " hits " + Describe(*t.hit) + " in the scene, which takes no taps";
    else if (t.selectable && !takesTap)
        error = "the " + t.selectable->TypeName() + " '" + t.selectable->Owner()->Path() + "' at " + where + " is not interactable";
    else if (!takesTap) error = where + " hits " + Describe(*t.hit) + ", which takes no taps";
    // Even a tap on nothing is a tap: it ends the editing of a focused field.
    PointerDown(kScriptPointerId, p);
    PointerUp(kScriptPointerId, p);
    return takesTap;
}

bool UiSystem::TypeInto(const std::string& path, const std::string& text, std::string& error) {
    SceneObject* o = world_.FindByPath(path);
    if (!o) {
        error = "no object at '" + path + "' in scene '" + world_.ActiveScene().Name() + "'";
        return false;
    }
    auto* field = o->GetComponent<InputField>();
    if (!field) {
        error = Describe(*o) + " has no InputField";
        return false;
    }
    if (!field->IsInteractable()) {
        error = "the input field '" + path + "' is " +
                (!o->activeInHierarchy() ? "not active" : !field->IsLive() ? "disabled" : "not interactable");
        return false;
    }
    Focus(*field);
    field->InsertText(text);
    EndEditing();
    return true;
}

} // namespace engine
