#pragma once
// The root of the kit's object tree: a frameless window that covers the whole screen and holds
// every top-level window and widget as a child. It owns the input focus, the pointer capture and
// the pointer-over thing, routes every kit message to the thing that must handle it (Dispatch),
// runs the kit's message loop (Execute) and keeps the clipboard text.
// Thread: UI thread. Created by the platform adapter and published through
// GkThing::SetPresentationManager; it owns its children.
#include "gui_kit/core/GkWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class GkPresentationManager : public GkWindow {
public:
    static constexpr std::uint8_t kMaxCaptures = 8;

    explicit GkPresentationManager(const GkRectangle& screen);
    // Deletes the children while the manager is still whole, so that their leaving finds it.
    ~GkPresentationManager() override;

    // Close: every child gets it. Terminate: 21 unless it comes from the manager itself, which
    // ends the loop only when no child is left, on its second pass through the queue. Reassign
    // focus: the front-most selectable child becomes current. Draw: what is invalid is redrawn.
    std::int16_t Message(const GkMessage& message) override;
    // A selectable thing shown by this add becomes current and the input focus.
    void Add(GkThing* thing, bool draw) override;
    // Removing the current window reassigns the focus through a queued message.
    void Remove(GkThing* thing, bool draw) override;
    // Receives and dispatches until a dispatch answers 21, and returns 21.
    std::int16_t Execute() override;

    // Hands the message to the thing that must handle it: its target, the capture owner, the
    // thing under the pointer, the input focus, the thing whose id a program message names, or
    // the first child; returns that thing's answer, 0 when nothing received the message.
    // When the outermost dispatch returns, the things whose deletion waited for it are deleted
    // (DeleteThing).
    virtual std::int16_t Dispatch(GkThing* from, const GkMessage& message);
    // Deletes a thing that has left the tree. Inside a dispatch the thing waits until the
    // outermost one has returned, so that no handler still running (the press that closed its
    // window, the code that waits in a modal loop opened from inside the thing) returns into a
    // deleted object; the modal loops run on windows of its subtree end as closed meanwhile.
    // `ownDispatches` is how many of the running dispatches are the caller's own (1 for the
    // destroy message, which is dispatched itself). See NOTE 6.
    void DeleteThing(GkThing* thing, int ownDispatches);
    // The thing or the tree it lies in waits for its deletion (DeleteThing): messages for it are
    // dropped.
    bool IsWaitingDeletion(const GkThing* thing) const;
    // How many dispatches run, nested in modal loops.
    int DispatchDepth() const { return m_dispatchDepth; }

    // The deepest visible thing under the point that accepts the pointer; `start` when none.
    GkThing* FindThingAt(GkThing* start, GkPosition point) const;
    // Lost focus to the old input focus, then got focus to the new one.
    void SetInputFocus(GkThing* thing);
    GkThing* GetInputFocus() const { return m_inputFocus; }
    GkThing* PointerOver() const { return m_pointerOver; }
    // Makes a visible selectable thing current and the input focus, bringing its windows to the
    // front.
    void MoveFocusTo(GkThing* thing);
    // Moves the focus to the nearest selectable ancestor that is not current.
    void FocusAncestor(GkThing* thing);
    // The current message, then signal 1.
    void MakeCurrent(GkThing* thing);
    // The first current thing of the sibling list from `first` on gets the not-current message.
    void EndCurrentChild(GkThing* first);
    // A thing left the tree: the references into its subtree are dropped.
    void ThingRemoved(GkThing* thing);
    // A thing is being deleted: the references to it are dropped, without messages (see NOTE 5).
    void ThingDeleted(const GkThing* thing);
    // Routes the pointer to the thing until it releases it; at most eight captures nest, and the
    // capture owner is the input focus.
    void CapturePointer(GkThing* thing);
    void ReleasePointer(GkThing* thing);
    bool HasCapture() const { return m_captureDepth != 0; }
    // An empty or absent text leaves none.
    void SetClipboardText(const char* text);
    // Null when there is none.
    const char* ClipboardText() const;

private:
    // Dispatch's routing.
    std::int16_t Route(GkThing* from, const GkMessage& message);
    // Deletes the things that waited, oldest first, and those that their deletion adds.
    void DeleteWaitingThings();

    // Things out of the tree waiting for the outermost dispatch to return.
    std::vector<GkThing*> m_waitingDeletion;
    int m_dispatchDepth = 0;
    GkThing* m_inputFocus = nullptr;
    // The input focus when the first capture began; it gets the focus back when the last ends.
    GkThing* m_savedFocus = nullptr;
    GkThing* m_pointerOver = nullptr;
    // Oldest first; the owner of the capture is the top.
    GkThing* m_captures[kMaxCaptures] = {};
    std::string m_clipboard;
    std::uint8_t m_captureDepth = 0;
    // A current top-level window was removed: the focus is reassigned when the queued reassign
    // message arrives.
    bool m_focusPending = false;
};
