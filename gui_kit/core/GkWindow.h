#pragma once
// The kit's container with a frame: draws a frame by its style, scrolls its children (with a
// vertical and a horizontal scroll bar when its scroll mode asks for them), can be moved and
// resized by dragging its border, maximised and restored, closes itself on a close message or
// the signal of a standard button, and can run modally in a nested message loop.
// Thread: UI thread. Owned by its parent like every thing; it destroys itself through the
// presentation manager's destroy message.
#include "gui_kit/core/GkScrollInfo.h"
#include "gui_kit/core/GkThing.h"

#include <cstdint>

class GkWindow : public GkThing {
public:
    static constexpr std::uint8_t kWindowThing = 150;

    // Scroll-mode bits.
    static constexpr std::uint8_t kVerticalBar = 0x01;
    static constexpr std::uint8_t kVerticalBarWhenNeeded = 0x02;
    static constexpr std::uint8_t kHorizontalBar = 0x04;
    static constexpr std::uint8_t kHorizontalBarWhenNeeded = 0x08;
    static constexpr std::uint8_t kContinuousScrolling = 0x80;

    // Border codes of BorderHitTest; the drag mode of a move is kDragMove.
    static constexpr std::uint8_t kBorderTop = 1;
    static constexpr std::uint8_t kBorderBottom = 2;
    static constexpr std::uint8_t kBorderLeft = 4;
    static constexpr std::uint8_t kBorderRight = 8;
    static constexpr std::uint8_t kDragMove = 0x80;

    // The results of Execute for a close message; a standard button gives its own id.
    static constexpr std::int16_t kClosed = 1000;

    static constexpr std::int16_t kScrollBarThickness = 16;

    // Frame style, id 0, white colour slot 0; a thick frame makes the window movable and sizable.
    GkWindow(const GkRectangle& rect, std::uint16_t style);
    // The rectangle (0, 0, 20, 20).
    explicit GkWindow(std::uint16_t style);
    // A modal loop still running on this window ends without touching it again.
    ~GkWindow() override;

    std::int16_t Message(const GkMessage& message) override;
    // The frame lines and the children; the body is left to the children.
    void Draw() override;
    // A child shown by this add becomes the input focus while the window is current.
    void Add(GkThing* child, bool draw) override;
    // Also adds or removes the automatic scroll bars and tells the children.
    void Resize(GkRectangle rect) override;
    // The frame's client rectangle less the scroll bars.
    void InitClient() override;

    // Runs the window modally until it closes or the UI ends: the result of its own close (the
    // close message 1000, a standard button its id), 1000 when it was deleted without a close,
    // or 21 for the end of the UI. Another window's close does not end the loop.
    virtual std::int16_t Execute();
    virtual void SetScrollMode(std::uint8_t mode);
    virtual std::uint8_t ScrollMode() const;
    virtual void GetVScrollInfo(GkScrollInfo& info) const;
    virtual void GetHScrollInfo(GkScrollInfo& info) const;
    // With fill the body is filled with colour slot 0 as well.
    virtual void DrawFrame(bool fill);
    virtual const GkBitmap* Icon() const;
    virtual void SetIcon(const GkBitmap* icon);
    // 0 unless sizable; else the sum of 1 (top), 2 (bottom), 4 (left) and 8 (right) for the
    // six-pixel border zones the point lies in.
    virtual std::uint8_t BorderHitTest(GkPosition point) const;
    // Places the icon at the bottom left of the client area, right of the icons already there, and
    // adds it with drawing.
    virtual void AddIcon(GkThing* icon);
    // Shifts the children that are not non-client by (dx, dy) and redraws.
    virtual void Scroll(std::int16_t dx, std::int16_t dy, bool redraw);

    // Adds or removes the automatic scroll bars as the children need them; true when a bar came
    // or went.
    bool CheckAutoScroll();
    void FillScrollCorner();
    // Draws the outline of the dragged rectangle, or erases it again (the outline is inverted).
    void DrawDragOutline(bool erase);
    // Keeps a border drag from shrinking the window below its frame.
    void ClampDragRect(GkRectangle& rect) const;
    // Shape 0 (normal) to 4, passed to the screen.
    void SetCursorShape(std::uint8_t shape);
    bool IsModal() const { return m_modal; }
    // For the presentation manager's destroy message: while the window's modal loop runs (a
    // higher modal window's loop delivered the message), the deletion waits and the loop ends at
    // its turn, then queues the destroy message again. True when the deletion waits.
    bool PostponeDeletion();
    // The window has left the tree for good and its deletion waits for the end of the current
    // event: every run of Execute on it ends as closed (1000) when control comes back to it.
    // True when a run was ending.
    bool EndModalRunsForDeletion();
    bool IsMaximized() const { return m_maximised; }
    GkThing* VerticalBar() const { return m_verticalBar; }
    GkThing* HorizontalBar() const { return m_horizontalBar; }

protected:
    // Makes a scroll bar for this window: a non-client GkVerticalScrollBar or GkHorizontalScrollBar.
    virtual GkThing* CreateScrollBar(bool vertical);

private:
    // One run of Execute, kept on its stack; the window points to the innermost one.
    struct ModalRun {
        ModalRun* outer = nullptr;
        // The result of the window's own close; 0 while it has not closed.
        std::int16_t closeResult = 0;
        bool windowDeleted = false;
    };

    // Every run of Execute on this window ends with the result, unless it has one already.
    void EndModalRuns(std::int16_t result);
    // The real rectangle changed by the drag from drag start to drag point.
    GkRectangle DraggedRect() const;
    void PointerDown(GkPosition point);
    void PointerMove(GkPosition point);
    void PointerUp();
    // One axis of CheckAutoScroll.
    bool CheckAutoScrollAxis(bool vertical);
    // Takes the bar out of the tree, voids its and its buttons' messages and deletes it; the slot is
    // cleared.
    void DeleteScrollBar(GkThing*& bar);
    void TellBar(GkThing* bar);
    // A sizable window that is not modal leaves its parent and an icon takes its place.
    void Minimise();
    std::int16_t HandleResizeAtOnce(const GkRectangle& rect);

    const GkBitmap* m_icon = nullptr;
    GkThing* m_verticalBar = nullptr;
    GkThing* m_horizontalBar = nullptr;
    ModalRun* m_modalRun = nullptr;
    bool m_modal = false;
    // Closed under a higher modal loop: the destroy message is queued again when the loop ends.
    bool m_deletionPostponed = false;
    bool m_maximised = false;
    bool m_outlineShown = false;
    std::uint8_t m_scrollMode = 0;
    // 0, a border code or kDragMove.
    std::uint8_t m_dragMode = 0;
    // The border code whose pointer shape is shown.
    std::uint8_t m_pointerShape = 0;
    GkPosition m_dragStart;
    GkPosition m_dragPoint;
    GkRectangle m_restoreRect{0, 0, 0, 0};
};
