#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Image2D.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Canvas;
class InputField;
class Mask;
class Selectable;
class UiBehaviour;

// The world's UI: lays out the live canvases on a screen of pixels (the window, or a virtual
// 1280x720 one when headless), hands the renderer a draw list, and turns pointer, touch and
// keyboard input into presses, clicks, drags and typing.
//
// Canvases are the outermost objects carrying a Canvas; widgets on a tree with no Canvas at
// all are laid out as if the tree's root had a default one, which is how scene files written
// before canvases existed keep working. Objects without a RectTransform fill their parent.
//
// Frame contract:
//  - the front-end calls SetScreenSize when the window changes and, after World::RunFrame,
//    BuildDrawList() to get what to draw on top of the 3D view;
//  - at each frame's input turn (OnInput) the UI is brought up to date and the frame's input
//    routed against that layout: clicks, drags and typing reach their bindings and behaviours
//    before any behaviour's frame hooks, so the whole frame sees their effect;
//  - queries (Tap, HitTest, ScreenRectOf) and BuildDrawList bring the layout up to date first,
//    so they see this moment's UI.
//
// Bringing the layout up to date costs almost nothing when nothing changed. The tree of nodes,
// with each node's components, is collected again only when it changes shape: a UI behaviour
// or a rectangle comes or goes (activation, enabling, adding, destroying), an object moves to
// another parent or gains or loses a child, a canvas changes order. Otherwise each node is
// compared with what it was placed from (its RectTransform's fields and scale, its canvas's
// reference size, whatever its widgets read in OnLayout) and only the changed nodes and what
// lies below them are placed again.
class UiSystem : public WorldService {
public:
    // The UI of the current world, created on first use.
    static UiSystem& Instance() { return World::Current().Service<UiSystem>(); }

    UiSystem();
    ~UiSystem() override;

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    FontAtlas& Fonts() { return *fonts_; }
    // Swaps the typeface (tests, or a localised build that needs another font).
    void SetFontFile(const std::filesystem::path& file);

    void SetScreenKeyboard(std::unique_ptr<ScreenKeyboard> keyboard) { keyboard_ = std::move(keyboard); }
    bool ScreenKeyboardShown() const { return keyboardShown_; }

    // Collects and lays out every live canvas now, whatever changed.
    void Layout();
    // Brings the layout up to date with the scene: nothing is placed when nothing changed.
    void EnsureLayout();
    // Rectangles report here when they start or stop being live, so the tree is collected again.
    void TreeChanged() { treeChanged_ = true; }
    // Nodes placed since the UI began, counting both collecting and updating; an unchanged UI
    // adds none.
    uint64_t NodesPlaced() const { return nodesPlaced_; }
    // Draw lists made since the UI began; an unchanged UI makes none.
    uint64_t DrawListsMade() const { return drawListsMade_; }
    const std::vector<UiNode>& Nodes() const { return nodes_; }
    // The object's node in the last layout; null if it was not laid out.
    const UiNode* NodeOf(const SceneObject& object) const;
    // The upright box the object covers on the screen in the up-to-date layout.
    std::optional<UiRect> ScreenRectOf(const SceneObject& object);

    // Brings the layout up to date and gives the frame's draw list: canvases by sortOrder, each
    // in hierarchy order. The list is made again only when something on it changed: a node
    // placed, a tint, a mask, a widget's looks, the font atlas.
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return drawList_; }

    // The topmost live raycast target under the pixel in the up-to-date layout, or null.
    SceneObject* HitTest(float x, float y);
    bool IsOverUi(float x, float y) { return HitTest(x, y) != nullptr; }

    // A full press and release at a pixel, at once, for scripts. False, with `error` saying
    // what is there instead, when nothing that takes a tap is under it.
    bool Tap(float x, float y, std::string& error);
    // Focuses the field at `path`, types `text` over its contents and ends editing.
    bool TypeInto(const std::string& path, const std::string& text, std::string& error);

    // The frame's pointer, touch, wheel and typing events, in order.
    void RouteInput(const Input& input);
    void OnInput() override;

    // Text fields.
    void Focus(InputField& field);
    void EndEditing();
    InputField* FocusedField() const;

    // Which selectable a pointer is holding, if any.
    Selectable* PressedBy(int pointerId) const;

    // Live UI behaviours report here (UiBehaviour does it for every subclass).
    void Register(UiBehaviour& behaviour);
    void Unregister(UiBehaviour& behaviour);

    // Scripts' taps use a pointer of their own, so they never disturb a held mouse button.
    static constexpr int kScriptPointerId = -100;

private:
    struct CanvasRoot;
    struct PointerTarget {
        SceneObject* hit = nullptr;
        Selectable* selectable = nullptr;
        SceneObject* hooks = nullptr; // object whose behaviours get OnPointerDown / OnDragged
        bool inScene = false;         // `hit` is an object of the scene, not of the UI
    };
    struct PointerState {
        Ref<Selectable> selectable;
        Ref<SceneObject> hooks;
        UiVec2 last;
    };

    // What a node was placed from and the components it is laid out with, kept from one
    // collection of the tree to the next.
    struct NodeCache {
        Ref<SceneObject> alive;              // read first: a plain object may go unannounced
        SceneObject* parentObject = nullptr; // its parent when collected
        size_t childCount = 0;
        RectTransform* rect = nullptr;
        RectTransform::Inputs placedFrom;
        Canvas* canvas = nullptr; // on canvas nodes; null for a default canvas
        UiVec2 reference;
        int sortOrder = 0;
        Mask* mask = nullptr;
        Selectable* selectable = nullptr;
        uint32_t placedPass = 0;
    };
    struct NodeBehaviour {
        UiBehaviour* behaviour;
        bool graphic; // left out on a mask that hides its own graphic
    };

    std::vector<CanvasRoot> CollectCanvases();
    void CollectTree();
    int AddNode(SceneObject& object, int parent, Canvas* canvas);
    void CollectBelow(int index, bool implicitCanvas);
    void Place(int index);
    // Places again what changed since the last layout; false when the tree itself changed.
    bool UpdatePlacement();
    bool NodeMoved(int index) const;
    bool TakesRaycasts(const UiNode& node) const;
    Color TintOf(size_t index) const;
    bool DrawListOutdated() const;
    int HitIndex(UiVec2 p) const;
    PointerTarget Resolve(int nodeIndex) const;
    PointerTarget Target(UiVec2 p) const;
    UiPointer PointerFor(Selectable& s, UiVec2 p, int id);
    void PointerDown(int id, UiVec2 p);
    void PointerMove(int id, UiVec2 p);
    void PointerUp(int id, UiVec2 p);
    void Scroll(UiVec2 p, float amount);
    void SendPointerHook(SceneObject& object, const PointerEvent& e, bool drag);
    void HideKeyboard();
    std::string Describe(const SceneObject& object) const;

    World& world_;
    int screenWidth_ = 1280, screenHeight_ = 720;
    std::unique_ptr<FontAtlas> fonts_;
    std::unique_ptr<ScreenKeyboard> keyboard_;
    bool keyboardShown_ = false;
    std::vector<UiBehaviour*> registered_;
    std::vector<UiNode> nodes_;
    std::vector<NodeCache> cache_; // one per node
    std::vector<NodeBehaviour> nodeBehaviours_;
    std::unordered_map<const SceneObject*, int> nodeIndex_;
    bool treeChanged_ = true;
    bool screenChanged_ = false;
    bool layingOut_ = false;
    uint32_t pass_ = 0;
    uint64_t nodesPlaced_ = 0;
    uint64_t drawListsMade_ = 0;
    UiDrawList drawList_;
    bool drawn_ = false;
    uint64_t drawnAfterPlacing_ = 0; // nodesPlaced_ when the list was made
    uint32_t drawnFontGeneration_ = 0;
    std::vector<ImageRef> keepAlive_;
    std::unordered_map<int, PointerState> pointers_;
    Ref<InputField> focused_;
};

} // namespace engine
