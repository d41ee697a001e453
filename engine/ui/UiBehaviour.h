#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class UiPainter;
class UiSystem;
struct UiNode;

// A behaviour the UI system lays out, draws and routes pointers to: canvases, graphics,
// selectables, masks. While live it is known to the UI system, which is how the system finds
// the canvases to lay out without walking the whole scene every frame.
class UiBehaviour : public Behaviour {
public:
    // Subclasses that override these call them first.
    void OnActivated() override;
    void OnDeactivated() override;

    // Called during layout once this object's node is placed and before its children are, so
    // a widget can measure itself or move the children it drives.
    virtual void OnLayout(UiSystem&, const UiNode&) {}
    // True when a field OnLayout reads has changed since it last ran, so the UI lays this
    // object out again although its rectangle stayed put (a label's words, a slider's value).
    // Asked on every node each frame: it compares, it never lays out.
    virtual bool LayoutOutdated() const { return false; }
    // Adds this behaviour's geometry to the frame's draw list.
    virtual void Populate(UiPainter&) {}
    // True when a field Populate reads has changed since it last ran (a colour, a sprite, a
    // fill), so the draw list is made again; the rectangle and what OnLayout made are the UI's
    // to watch. Asked on every node of a drawn UI each frame: it compares, it never draws.
    virtual bool PaintOutdated() const { return false; }
    // A pointer over this object's rectangle stops here rather than reaching what is below.
    virtual bool IsRaycastTarget() const { return false; }

private:
    friend class UiSystem;
    int registryIndex_ = -1;
};

} // namespace engine
