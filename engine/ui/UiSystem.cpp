#include "ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/Scene.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "reflect/TypeRegistry.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/InputField.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/UiBehaviour.h"
#include "ui/UiPainter.h"

namespace engine {
namespace {

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

Selectable* LiveSelectable(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsLive()) return s;
    return nullptr;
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
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
    layoutStale_ = true;
}

void UiSystem::SetFontFile(const std::filesystem::path& file) {
    fonts_ = std::make_unique<FontAtlas>(file);
    layoutStale_ = true;
}

void UiSystem::Register(UiBehaviour& b) {
    if (b.registryIndex_ >= 0) return;
    b.registryIndex_ = int(registered_.size());
    registered_.push_back(&b);
    layoutStale_ = true;
}

void UiSystem::Unregister(UiBehaviour& b) {
    if (b.registryIndex_ < 0) return;
    const size_t i = size_t(b.registryIndex_);
    registered_[i] = registered_.back();
    registered_[i]->registryIndex_ = int(i);
    registered_.pop_back();
    b.registryIndex_ = -1;
    layoutStale_ = true;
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
    nodes_.clear();
    nodeBehaviours_.clear();
    nodeIndex_.clear();
    for (const CanvasRoot& root : CollectCanvases()) {
        const float scale = root.canvas ? root.canvas->ScaleFor(float(screenWidth_), float(screenHeight_))
                                        : Canvas::ScaleFor(Canvas::kDefaultReference, float(screenWidth_),
                                                           float(screenHeight_));
        UiNode node;
        node.rect = {0, 0, float(screenWidth_) / scale, float(screenHeight_) / scale};
        node.toScreen = UiTransform::Scale(scale, scale);
        node.object = root.object;
        node.canvasNode = int(nodes_.size());
        nodes_.push_back(node);
        FinishNode(node.canvasNode, root.canvas == nullptr);
    }
    layoutStale_ = false;
}

void UiSystem::LayoutChild(SceneObject& object, int parent, bool implicitCanvas) {
    if (!object.activeInHierarchy()) return;
    // A canvas further down a tree without one is laid out on its own.
    if (implicitCanvas && object.GetComponent<Canvas>()) return;
    const UiNode& up = nodes_[size_t(parent)];
    UiNode node;
    node.object = &object;
    node.parent = parent;
    node.canvasNode = up.canvasNode;
    node.clip = up.childClip;
    node.clipped = up.childClipped;
    node.tint = up.tint;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        const RectTransform::Placement p = rt->Place(up.rect);
        node.rect = p.rect;
        node.toScreen = up.toScreen * p.toParent;
    } else {
        node.rect = up.rect;
        node.toScreen = up.toScreen;
    }
    nodes_.push_back(node);
    FinishNode(int(nodes_.size()) - 1, implicitCanvas);
}

// The node is placed; what its own components add, then its children.
void UiSystem::FinishNode(int index, bool implicitCanvas) {
    SceneObject& object = *nodes_[size_t(index)].object;
    nodeIndex_[&object] = index;
    {
        UiNode& node = nodes_[size_t(index)];
        node.firstBehaviour = int(nodeBehaviours_.size());
        for (const auto& c : object.Components()) {
            auto* b = dynamic_cast<UiBehaviour*>(c.get());
            if (!b || !b->IsLive()) continue;
            nodeBehaviours_.push_back(b);
            node.raycastTarget = node.raycastTarget || b->IsRaycastTarget();
        }
        node.behaviourCount = int(nodeBehaviours_.size()) - node.firstBehaviour;
        if (Selectable* s = LiveSelectable(object)) node.tint = Multiply(node.tint, s->CurrentTint());
        if (auto* rt = object.GetComponent<RectTransform>()) {
            rt->rect_ = node.rect;
            rt->screenRect_ = node.ScreenBounds();
        }
        // The mask's own graphic is clipped by what is above it; only its children by it.
        node.childClip = node.clip;
        node.childClipped = node.clipped;
        if (auto* mask = object.GetComponent<Mask>(); mask && mask->IsLive()) {
            const UiRect b = node.ScreenBounds();
            node.childClip = Intersect(node.clip, UiClipRect{b.x, b.y, b.width, b.height});
            node.childClipped = true;
            node.drawsGraphics = mask->showMaskGraphic;
        }
    }
    const int first = nodes_[size_t(index)].firstBehaviour, count = nodes_[size_t(index)].behaviourCount;
    for (int i = 0; i < count; ++i) nodeBehaviours_[size_t(first + i)]->OnLayout(*this, nodes_[size_t(index)]);
    // Children are read by index each turn: a widget's layout may have shown or hidden one.
    for (size_t i = 0; i < object.ChildCount(); ++i) LayoutChild(*object.Child(i), index, implicitCanvas);
}

void UiSystem::EnsureLayout() {
    if (layoutStale_) Layout();
}

const UiNode* UiSystem::NodeOf(const SceneObject& object) const {
    auto it = nodeIndex_.find(&object);
    return it == nodeIndex_.end() ? nullptr : &nodes_[size_t(it->second)];
}

std::optional<UiRect> UiSystem::ScreenRectOf(const SceneObject& object) {
    Layout();
    const UiNode* node = NodeOf(object);
    if (!node) return std::nullopt;
    return node->ScreenBounds();
}

// Drawing ----------------------------------------------------------------------------------

const UiDrawList& UiSystem::BuildDrawList() {
    // Rasterising new glyphs may grow the atlas and move the glyphs placed before; the list
    // is then built again with every glyph in its final place.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const uint32_t generation = fonts_->Generation();
        drawList_.Clear();
        keepAlive_.clear();
        Layout();
        drawList_.screenWidth = screenWidth_;
        drawList_.screenHeight = screenHeight_;
        UiPainter painter(drawList_, *fonts_, keepAlive_, world_.time().unscaledTime);
        for (const UiNode& node : nodes_) {
            painter.SetNode(node);
            for (int i = 0; i < node.behaviourCount; ++i) {
                UiBehaviour* b = nodeBehaviours_[size_t(node.firstBehaviour + i)];
                if (!node.drawsGraphics && dynamic_cast<Graphic*>(b)) continue;
                b->Populate(painter);
            }
        }
        if (fonts_->Generation() == generation) break;
    }
    return drawList_;
}

// Pointers ---------------------------------------------------------------------------------

int UiSystem::HitIndex(UiVec2 p) const {
    for (int i = int(nodes_.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes_[size_t(i)];
        if (!node.raycastTarget) continue;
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
        if ((t.selectable = LiveSelectable(o))) break;
    }
    return t;
}

SceneObject* UiSystem::HitTest(float x, float y) {
    Layout();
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
    const PointerTarget t = Resolve(HitIndex(p));
    if (focused_ && focused_.Get() != t.selectable) EndEditing();
    pointers_[id] = PointerState{t.selectable, t.hooks, p};
    layoutStale_ = true;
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
    layoutStale_ = true;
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
    layoutStale_ = true;
    s->OnRelease(PointerFor(*s, p, id), inside);
}

void UiSystem::Scroll(UiVec2 p, float amount) {
    EnsureLayout();
    if (auto* slider = dynamic_cast<Slider*>(Resolve(HitIndex(p)).selectable); slider && slider->IsInteractable()) {
        layoutStale_ = true;
        slider->Scroll(amount);
    }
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
    Layout();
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
        layoutStale_ = true;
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
    layoutStale_ = true;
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
    layoutStale_ = true;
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
    Layout();
    const PointerTarget t = Resolve(HitIndex(p));
    bool takesTap = (t.selectable && t.selectable->IsInteractable()) || t.hooks;
    if (!t.hit) error = "nothing on the UI at " + where;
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
