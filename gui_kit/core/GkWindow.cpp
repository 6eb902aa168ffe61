/*
 * Implements the kit's framed window: its frame, optional scroll bars, moving and sizing by
 * pointer, minimising to an icon, and a modal loop. Input comes in through Message, which hands it
 * to the drag, scroll and close code, and leaves what it does not know to GkThing. The client
 * rectangle is the shared state: bars narrow it, children are measured against it, and it must be
 * right before a bar is added or told of a change. A drag keeps its mode, start and current point
 * in members from pointer down to pointer up. Execute runs nested loops whose records lie on the
 * stack, linked from the window.
 */
#include "gui_kit/core/GkWindow.h"

#include "gui_kit/controls/GkHorizontalScrollBar.h"
#include "gui_kit/controls/GkVerticalScrollBar.h"
#include "gui_kit/controls/GkWindowIcon.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"

namespace {

constexpr std::uint32_t kFrameBlack = 0x000000;
constexpr std::uint32_t kFrameDarkGrey = 0x808080;
constexpr std::uint32_t kFrameLightGrey = 0xC0C0C0;
constexpr std::uint32_t kFrameWhite = 0xFFFFFF;

// A status bit every window carries beside the front layer; nothing reads it.
constexpr std::uint16_t kWindowMark = 0x0400;

// Message types that GkWindow::Message handles beside those named in GkMessage. The two scroll
// types carry the old position in data and the new one in value.
constexpr std::uint16_t kAddIcon = 22;
constexpr std::uint16_t kBeginMoveOrSize = 23;
constexpr std::uint16_t kVerticalScroll = 25;
constexpr std::uint16_t kHorizontalScroll = 26;
constexpr std::uint16_t kMaximise = 27;
constexpr std::uint16_t kMinimise = 28;
constexpr std::uint16_t kRestore = 29;
// The further pointer down and up, routed like 10 and 11.
constexpr std::uint16_t kLastPointerType = 13;

constexpr std::int16_t kTabKey = 9;
constexpr std::int16_t kF4Key = 653;

constexpr std::int16_t kBorderZone = 5;

// Brings int arithmetic back to the 16 bits of a kit coordinate. It narrows without clamping, so
// callers must keep results within -32768..32767.
std::int16_t windowCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

// The standard button whose pressed signal (8) the message type is, or 0. Id 1001 closes nothing.
std::int16_t StandardButton(std::uint16_t type)
{
    // A signal type is 128 + 16 * id + signal, so the remainder gives the signal and the quotient
    // the id. Type 16136 gives 16008 after the base is taken off: remainder 8, pressed, and id
    // 1000, which is returned. The test against the base comes first because smaller types are no
    // signals.
    if (type < GkMessage::kSignalBase || (type - GkMessage::kSignalBase) % 16 != GkThing::kSignalPressed) {
        return 0;
    }
    const int id = (type - GkMessage::kSignalBase) / 16;
    if (id == 1000 || (id >= 1002 && id <= 1008)) {
        return static_cast<std::int16_t>(id);
    }
    return 0;
}

// The pointer shape that shows a border code: 1 vertical, 2 horizontal, 3 and 4 the diagonals.
std::uint8_t ShapeOfBorder(std::uint8_t code)
{
    switch (code) {
    case GkWindow::kBorderTop:
    case GkWindow::kBorderBottom:
        return 1;
    case GkWindow::kBorderLeft:
    case GkWindow::kBorderRight:
        return 2;
    case GkWindow::kBorderTop | GkWindow::kBorderLeft:
    case GkWindow::kBorderBottom | GkWindow::kBorderRight:
        return 3;
    case GkWindow::kBorderBottom | GkWindow::kBorderLeft:
    case GkWindow::kBorderTop | GkWindow::kBorderRight:
        return 4;
    default:
        return 0;
    }
}

std::int16_t ClampCoordinate(std::int16_t value, std::int16_t low, std::int16_t high)
{
    return value < low ? low : (value > high ? high : value);
}

// Inverts every second pixel of the run from..to at `at`, clipped to low..high; the pattern keeps
// the parity of the unclipped run, so that drawing the same outline again erases it.
template <typename Invert>
void InvertRun(std::int16_t from, std::int16_t to, std::int16_t low, std::int16_t high, Invert invert)
{
    // With from = -3 and low = 0, first starts at 0, an odd distance from -3, and moves on to 1.
    // The inverted pixels are then 1, 3, 5, the same ones the unclipped run would touch. A run
    // that lies wholly outside low..high ends with first beyond last and draws nothing.
    int first = from < low ? low : from;
    if (((first - from) & 1) != 0) {
        ++first;
    }
    const int last = to > high ? high : to;
    if (first <= last) {
        invert(windowCoordinate(first), windowCoordinate(last));
    }
}

// Voids the pending messages of the thing and of everything below it.
void PurgeTree(GkMessageQueue& queue, const GkThing* thing)
{
    queue.Purge(thing);
    for (const GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        PurgeTree(queue, child);
    }
}

} // namespace

// The front layer bit keeps the window in front of plain siblings in MoveToFront. Only a thick
// frame makes it movable and sizable, and the maximise, minimise, restore and border drag code all
// depend on those bits.
GkWindow::GkWindow(const GkRectangle& rect, std::uint16_t style) : GkThing(rect, 0, style)
{
    m_type = kWindowThing;
    m_colours[0] = kFrameWhite;
    m_status |= kFrontLayer | kWindowMark;
    if ((style & kFrameThick) != 0) {
        m_status |= kMovable | kSizable;
    }
    GkWindow::InitClient();
}

GkWindow::GkWindow(std::uint16_t style) : GkWindow(GkRectangle(0, 0, 20, 20), style) {}

GkWindow::~GkWindow()
{
    // The run records live in the stack frames of Execute, so they outlast the window. The mark
    // tells each of those calls to return without touching a member again.
    for (ModalRun* run = m_modalRun; run != nullptr; run = run->outer) {
        run->windowDeleted = true;
    }
}

std::int16_t GkWindow::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kClose:
        // Destroy on the window itself only queues the deletion, so the members are still valid
        // when the modal runs are ended in the next step. The order holds for the standard buttons
        // below too.
        Destroy(this);
        EndModalRuns(kClosed);
        return kClosed;
    case GkMessage::kShow:
        GkThing::Message(message);
        // Bars shown when needed are not worked out while the window is hidden, so the check is
        // made here, after the base class has handled the message.
        if ((m_scrollMode & (kVerticalBarWhenNeeded | kHorizontalBarWhenNeeded)) != 0) {
            CheckAutoScroll();
        }
        return 0;
    case GkMessage::kPointerMove:
        PointerMove(GkPosition(message.x, message.y));
        return 0;
    case GkMessage::kPointerDown:
        PointerDown(GkPosition(message.x, message.y));
        return 0;
    case GkMessage::kPointerUp:
        PointerUp();
        return 0;
    case GkMessage::kGotFocus:
        if (!HasStatus(kKeepsFocus)) {
            RestoreChildFocus();
        }
        return 0;
    case GkMessage::kPointerLeft:
        if (m_pointerShape != 0) {
            m_pointerShape = 0;
            SetCursorShape(0);
        }
        return GkThing::Message(message);
    case kAddIcon:
        if (message.thing != nullptr) {
            AddIcon(message.thing);
        }
        return 0;
    case kMinimise:
        Minimise();
        return 0;
    case kBeginMoveOrSize:
        // The sender gives the drag mode in data, either kDragMove or a combination of border
        // bits. From here on the drag runs through PointerMove and PointerUp just as one begun by
        // PointerDown does. A drag already under way is not disturbed.
        if (m_dragMode == 0 && HasStatus(kMovable)) {
            m_dragMode = static_cast<std::uint8_t>(message.data);
            m_outlineShown = false;
            CapturePointer();
            m_dragStart = GkPosition(message.x, message.y);
            m_dragPoint = m_dragStart;
            if (m_dragMode == (kBorderBottom | kBorderRight)) {
                SetCursorShape(3);
                m_pointerShape = 1;
            }
        }
        return 0;
    case kVerticalScroll:
        // Old position minus new position is the shift of the children: going from 0 to 30 gives
        // -30, so the content moves up.
        Scroll(0, windowCoordinate(message.data - message.value), true);
        return 0;
    case kHorizontalScroll:
        Scroll(windowCoordinate(message.data - message.value), 0, true);
        return 0;
    case kMaximise:
        if (HasStatus(kSizable) && m_parent != nullptr) {
            m_maximised = true;
            // The rectangle must be saved before the resize overwrites it; kRestore goes back to
            // it.
            m_restoreRect = m_rect;
            HandleResizeAtOnce(m_parent->ClientRect());
            Draw();
        }
        return 0;
    case kRestore:
        if (HasStatus(kSizable) && m_maximised) {
            m_maximised = false;
            HandleResizeAtOnce(m_restoreRect);
            if (m_parent != nullptr) {
                // The restored window may be smaller than the maximised one, so the parent redraws
                // what it uncovers as well as the window.
                m_parent->Draw();
            }
        }
        return 0;
    case GkMessage::kKeyDown:
        // Control with this key closes only a window that sits directly under the presentation
        // manager. The close is queued, so it is handled as a message of its own after the key.
        if (m_parent != nullptr && m_parent == GetPresentationManager() && message.data == kF4Key &&
            (message.keyFlags & GkMessage::kControlKey) != 0) {
            if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
                queue->Push(GkMessage(this, GkMessage::kClose));
            }
            return 0;
        }
        return GkThing::Message(message);
    default:
        if (const std::int16_t button = StandardButton(message.type); button != 0) {
            Destroy(this);
            EndModalRuns(button);
            return button;
        }
        return GkThing::Message(message);
    }
}

void GkWindow::Draw()
{
    // A window out of the tree paints nothing, as a plain thing (see NOTE 1).
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    DrawFrame(false);
    DrawChildren();
    if (m_verticalBar != nullptr && m_horizontalBar != nullptr) {
        FillScrollCorner();
    }
    EndDraw();
}

void GkWindow::Add(GkThing* child, bool draw)
{
    // Must be read before GkThing::Add, which can change the child's visible bit. Focus moves only
    // to a selectable client child that was hidden until now, and only when this window is itself
    // visible and current; scroll bars, being non-client, never take it here.
    const bool wasVisible = child->HasStatus(kVisible);
    if (child != m_firstChild) {
        GkThing::Add(child, draw);
    }
    if (!wasVisible && HasStatus(kVisible) && HasStatus(kCurrent) && child->HasStatus(kSelectable) &&
        !child->HasStatus(kNonClient)) {
        if (GkPresentationManager* manager = GetPresentationManager(); manager != nullptr) {
            manager->MoveFocusTo(child);
        }
    }
}

void GkWindow::Resize(GkRectangle rect)
{
    GkThing::Resize(rect);
    // A bar that came or went has changed the client rectangle, and the children's clip rectangles
    // are computed from it, so they are brought up to date before the repaint.
    if ((m_scrollMode & (kVerticalBarWhenNeeded | kHorizontalBarWhenNeeded)) != 0 && CheckAutoScroll()) {
        UpdateChildClips();
        if (HasStatus(kVisible)) {
            Invalidate(m_rect);
        }
    }
    // The next link is read after the child has answered, so a handler of this message must leave
    // the child in the list.
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        child->Message(GkMessage(child, GkMessage::kParentResized));
    }
}

void GkWindow::InitClient()
{
    // The base class starts again from the full rectangle and the frame style, so each existing
    // bar has to be taken off anew. The code that creates or deletes a bar adjusts the client edge
    // itself and does not call this.
    GkThing::InitClient();
    if (m_verticalBar != nullptr) {
        m_client.right = windowCoordinate(m_client.right - kScrollBarThickness);
        if (HasStatus(kVisible)) {
            TellBar(m_verticalBar);
        }
    }
    if (m_horizontalBar != nullptr) {
        m_client.bottom = windowCoordinate(m_client.bottom - kScrollBarThickness);
        if (HasStatus(kVisible)) {
            TellBar(m_horizontalBar);
        }
    }
}

// Runs a message loop until the window closes, and returns the standard button's id, kClosed or
// kTerminate; 0 means there was no queue or no manager and nothing was shown. It may be entered
// again for the same window while an earlier call is still running, each call having its own
// record in the chain.
std::int16_t GkWindow::Execute()
{
    GkMessageQueue* queue = GetMessageQueue();
    GkPresentationManager* manager = GetPresentationManager();
    if (queue == nullptr || manager == nullptr) {
        return 0;
    }
    ModalRun run;
    run.outer = m_modalRun;
    m_modalRun = &run;
    m_modal = true;
    if (!HasStatus(kVisible)) {
        manager->Add(this, true);
    }
    // See NOTE 5.
    std::int16_t result = 0;
    while (result == 0) {
        GkMessage message;
        queue->Receive(message);
        const bool pointer = message.type >= GkMessage::kPointerMove && message.type <= kLastPointerType;
        // Pointer messages outside the window are dropped, which is what makes it modal. While
        // something has the pointer captured they pass, or a drag that leaves the window would
        // never see its pointer up. A dropped move still updates the screen's pointer position.
        if (pointer && !m_rect.Contains(message.x, message.y) && !manager->HasCapture()) {
            if (message.type == GkMessage::kPointerMove) {
                if (m_pointerShape != 0) {
                    m_pointerShape = 0;
                    SetCursorShape(0);
                }
                if (GkScreen* screen = GetScreen(); screen != nullptr) {
                    screen->SetPointerPos(GkPosition(message.x, message.y));
                }
            }
            continue;
        }
        // Control with Tab is swallowed for as long as this loop runs.
        if (message.type == GkMessage::kKeyDown && message.data == kTabKey &&
            (message.keyFlags & GkMessage::kControlKey) != 0) {
            continue;
        }
        const std::int16_t dispatched = manager->Dispatch(manager, message);
        // This test has to come first after the dispatch: the window may be gone, and then only
        // the local record can be read, not m_modalRun or any other member.
        if (run.windowDeleted) {
            return run.closeResult != 0 ? run.closeResult : kClosed;
        }
        // A noted close wins over the answer of the dispatch. Any other non-zero answer is
        // ignored, as it may come from a different window; only kTerminate ends the loop without a
        // close.
        if (run.closeResult != 0) {
            result = run.closeResult;
        } else if (dispatched == GkMessage::kTerminate) {
            result = dispatched;
        }
    }
    m_modalRun = run.outer;
    // Still modal when this was an inner run of the same window; Minimise depends on the flag.
    m_modal = m_modalRun != nullptr;
    // A window that closed itself is deleted by its destroy message after this loop, which the
    // loop around this one delivers; one that came while this loop ran was held back until now.
    if (m_deletionPostponed && m_modalRun == nullptr) {
        m_deletionPostponed = false;
        GkMessage destroy(manager, GkMessage::kDestroy);
        destroy.source = this;
        queue->Push(destroy);
    }
    return result;
}

// Returns true when the window is inside Execute: the deletion is then put off, and the outermost
// run queues it again when it ends. With false the caller's deletion is not held back.
bool GkWindow::PostponeDeletion()
{
    if (m_modalRun == nullptr) {
        return false;
    }
    m_deletionPostponed = true;
    EndModalRuns(kClosed);
    return true;
}

// Ends the runs as PostponeDeletion does but does not put the deletion off, so the destructor is
// what tells the loops that the window is gone.
bool GkWindow::EndModalRunsForDeletion()
{
    if (m_modalRun == nullptr) {
        return false;
    }
    EndModalRuns(kClosed);
    return true;
}

void GkWindow::EndModalRuns(std::int16_t result)
{
    for (ModalRun* run = m_modalRun; run != nullptr; run = run->outer) {
        // The first result stays. A window closed by a button with id 1002 and then told to close
        // again still reports 1002.
        if (run->closeResult == 0) {
            run->closeResult = result;
        }
    }
}

void GkWindow::SetScrollMode(std::uint8_t mode)
{
    m_scrollMode = mode;
    if ((mode & kContinuousScrolling) != 0) {
        AddStatus(kContinuousScroll);
    } else {
        RemoveStatus(kContinuousScroll);
    }
    const bool visible = HasStatus(kVisible);
    // A hidden window takes the else branch even when bars are wanted only when needed; the kShow
    // message makes the check later. The else branch compares the fixed bar bits with the bars
    // that exist, so setting the same mode twice creates nothing new.
    if ((mode & (kVerticalBarWhenNeeded | kHorizontalBarWhenNeeded)) != 0 && visible) {
        CheckAutoScroll();
    } else {
        if ((mode & kHorizontalBar) != 0) {
            if (m_horizontalBar == nullptr) {
                m_horizontalBar = CreateScrollBar(false);
                if (m_horizontalBar != nullptr) {
                    m_client.bottom = windowCoordinate(m_client.bottom - kScrollBarThickness);
                    if ((mode & kVerticalBar) != 0 && m_verticalBar == nullptr) {
                        // The bar takes its length from the client width, which the vertical bar
                        // about to come narrows.
                        m_client.right = windowCoordinate(m_client.right - kScrollBarThickness);
                        Add(m_horizontalBar, true);
                        m_client.right = windowCoordinate(m_client.right + kScrollBarThickness);
                    } else {
                        Add(m_horizontalBar, true);
                    }
                }
            }
        } else if (m_horizontalBar != nullptr) {
            // The bar leaves the tree first, then the client gets its room back, and
            // DeleteScrollBar also clears the member, which the corner test below reads.
            Remove(m_horizontalBar, true);
            m_client.bottom = windowCoordinate(m_client.bottom + kScrollBarThickness);
            DeleteScrollBar(m_horizontalBar);
        }
        if ((mode & kVerticalBar) != 0) {
            if (m_verticalBar == nullptr) {
                m_verticalBar = CreateScrollBar(true);
                if (m_verticalBar != nullptr) {
                    m_client.right = windowCoordinate(m_client.right - kScrollBarThickness);
                    Add(m_verticalBar, true);
                }
            }
        } else if (m_verticalBar != nullptr) {
            Remove(m_verticalBar, true);
            m_client.right = windowCoordinate(m_client.right + kScrollBarThickness);
            DeleteScrollBar(m_verticalBar);
        }
    }
    if (!HasStatus(kVisible)) {
        return;
    }
    Invalidate(m_rect);
    if (m_verticalBar != nullptr && m_horizontalBar != nullptr) {
        BeginDraw();
        FillScrollCorner();
        EndDraw();
    } else {
        Draw();
    }
}

std::uint8_t GkWindow::ScrollMode() const
{
    return m_scrollMode;
}

// Measures the content in screen coordinates, not from the top of the client. With the client top
// at 20, a height of 100 and a child from -30 to 179, the result is minimum -30, maximum 179,
// current 20, visible 100 and step 10. The minimum is never below the client top in the sense of
// further down: empty room above the first child counts as content. The bars are skipped, since
// they do not scroll.
void GkWindow::GetVScrollInfo(GkScrollInfo& info) const
{
    info.visible = m_client.Height();
    info.minimum = m_client.top;
    info.maximum = 0;
    for (const GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        if (child->HasStatus(kNonClient)) {
            continue;
        }
        if (child->RealRect().top < info.minimum) {
            info.minimum = child->RealRect().top;
        }
        if (child->RealRect().bottom > info.maximum) {
            info.maximum = child->RealRect().bottom;
        }
    }
    info.current = m_client.top;
    info.step = windowCoordinate(m_client.Height() / 10);
}

void GkWindow::GetHScrollInfo(GkScrollInfo& info) const
{
    info.visible = m_client.Width();
    info.minimum = m_client.left;
    info.maximum = 0;
    for (const GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        if (child->HasStatus(kNonClient)) {
            continue;
        }
        if (child->RealRect().left < info.minimum) {
            info.minimum = child->RealRect().left;
        }
        if (child->RealRect().right > info.maximum) {
            info.maximum = child->RealRect().right;
        }
    }
    info.current = m_client.left;
    info.step = windowCoordinate(m_client.Width() / 10);
}

void GkWindow::DrawFrame(bool fill)
{
    const std::int16_t l = m_rect.left;
    const std::int16_t t = m_rect.top;
    const std::int16_t r = m_rect.right;
    const std::int16_t b = m_rect.bottom;
    const std::uint32_t body = m_colours[0];
    // The coordinates are taken as int so that callers can write offsets such as l + 1 without a
    // cast at each one.
    const auto line = [this, body](std::uint32_t colour, int x1, int y1, int x2, int y2) {
        DrawLine(windowCoordinate(x1), windowCoordinate(y1), windowCoordinate(x2), windowCoordinate(y2),
                 GkDrawColor(colour, body, GkDrawColor::kFill), 1);
    };
    const std::uint16_t frame = m_style & kFrameMask;
    // Filling is separate from the edge lines below. Without it a thin frame draws nothing here,
    // as its only line is the outline of this rectangle.
    if (fill) {
        if (frame == kFrameThin) {
            DrawRectangle(m_rect, GkDrawColor(kFrameBlack, body, GkDrawColor::kFill), 1);
        } else if (frame == kFrameThick) {
            DrawRectangle(m_rect, GkDrawColor(kFrameLightGrey, body, GkDrawColor::kFill), 5);
        } else {
            DrawRectangle(m_rect, GkDrawColor(kFrameLightGrey, body, GkDrawColor::kFill), 0);
        }
    }
    // Raised and thick frames share this outer bevel. Where two lines share a pixel the later one
    // wins, so the order of the calls decides the corners.
    if ((m_style & (kFrameRaised | kFrameThick)) != 0) {
        line(kFrameWhite, l + 1, t + 1, l + 1, b);
        line(kFrameWhite, l + 2, t + 1, r - 1, t + 1);
        line(kFrameDarkGrey, r - 1, t + 1, r - 1, b - 1);
        line(kFrameDarkGrey, l + 1, b - 1, r - 1, b - 1);
        line(kFrameBlack, r, t, r, b);
        line(kFrameBlack, l, b, r, b);
    }
    if ((m_style & kFrameRecessed) != 0) {
        line(kFrameWhite, l, b, r, b);
        line(kFrameWhite, r, t, r, b);
        line(kFrameDarkGrey, l, t, r, t);
        line(kFrameDarkGrey, l, t + 1, l, b);
        line(kFrameBlack, l + 1, t + 1, r - 2, t + 1);
        line(kFrameBlack, l + 1, t + 1, l + 1, b - 1);
        line(kFrameLightGrey, l + 1, b - 1, r - 1, b - 1);
        line(kFrameLightGrey, r - 1, t + 1, r - 1, b - 1);
    }
    if ((m_style & kFrameThick) != 0) {
        line(kFrameWhite, r - 3, t + 4, r - 3, b - 3);
        line(kFrameWhite, l + 4, b - 3, r - 3, b - 3);
        // The inner top and left lines follow the client rectangle instead of a fixed offset, so
        // they stay next to the client when its top lies lower than the frame alone would put it.
        line(kFrameDarkGrey, l + 4, m_client.top - 1, r - 5, m_client.top - 1);
        line(kFrameDarkGrey, m_client.left - 1, m_client.top, m_client.left - 1, b - 4);
    }
}

const GkBitmap* GkWindow::Icon() const
{
    return m_icon;
}

void GkWindow::SetIcon(const GkBitmap* icon)
{
    m_icon = icon;
}

std::uint8_t GkWindow::BorderHitTest(GkPosition point) const
{
    if (!HasStatus(kSizable)) {
        return 0;
    }
    std::uint8_t code = 0;
    // The zone includes both ends: for a window from 100 to 300, x from 100 to 105 is left and 295
    // to 300 is right. The horizontal and vertical bits are combined, so a corner gives two. In a
    // window too narrow for both zones left wins over right, and top over bottom.
    if (point.x >= m_rect.left && point.x <= m_rect.left + kBorderZone) {
        code = kBorderLeft;
    } else if (point.x >= m_rect.right - kBorderZone && point.x <= m_rect.right) {
        code = kBorderRight;
    }
    if (point.y >= m_rect.top && point.y <= m_rect.top + kBorderZone) {
        code |= kBorderTop;
    } else if (point.y >= m_rect.bottom - kBorderZone && point.y <= m_rect.bottom) {
        code |= kBorderBottom;
    }
    return code;
}

// Moves the client children by the offset; non-client ones such as the bars stay. With redraw on a
// current window only one of dx and dy may be non-zero, because the pixel move below handles a
// single axis.
void GkWindow::Scroll(std::int16_t dx, std::int16_t dy, bool redraw)
{
    if (HasStatus(kVisible)) {
        InvalidateClient();
    }
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        if (!child->HasStatus(kNonClient)) {
            GkRectangle rect = child->RealRect();
            rect.Shift(dx, dy);
            child->Resize(rect);
        }
    }
    if (!redraw) {
        return;
    }
    if (!HasStatus(kCurrent)) {
        Draw();
        return;
    }
    if (dx == 0 && dy == 0) {
        return;
    }
    // See NOTE 2.
    GkRectangle strip = m_client & m_clip;
    GkRectangle source = m_client;
    GkPosition target(m_client.left, m_client.top);
    if (dx > 0) {
        // With client rows 0 to 99 all visible and dy = -10, rows 10 to 99 move to 0 to 89, and
        // the strip is 89 to 99. That is one row more than the move uncovers, and the same happens
        // in the other three directions.
        strip.right = windowCoordinate(strip.left + dx);
        source.right = windowCoordinate(source.right - dx);
        target.x = windowCoordinate(m_client.left + dx);
    } else if (dx < 0) {
        strip.left = windowCoordinate(strip.right + dx);
        source.left = windowCoordinate(source.left - dx);
    } else if (dy > 0) {
        strip.bottom = windowCoordinate(strip.top + dy);
        source.bottom = windowCoordinate(source.bottom - dy);
        target.y = windowCoordinate(m_client.top + dy);
    } else {
        strip.top = windowCoordinate(strip.bottom + dy);
        source.top = windowCoordinate(source.top - dy);
    }
    if (GkScreen* screen = GetScreen(); screen != nullptr) {
        screen->RectMovePass(this, source, target);
    }
    Invalidate(strip);
    // Draw clips to m_clip, so the strip takes its place for this one call and the real clip must
    // be put back afterwards.
    const GkRectangle clip = m_clip;
    m_clip = strip;
    Draw();
    m_clip = clip;
}

bool GkWindow::CheckAutoScroll()
{
    bool changed = false;
    if ((m_scrollMode & kHorizontalBarWhenNeeded) != 0) {
        // The axis check stands on the left of the || so that it runs even when changed is already
        // true.
        changed = CheckAutoScrollAxis(false) || changed;
    }
    if ((m_scrollMode & kVerticalBarWhenNeeded) != 0) {
        changed = CheckAutoScrollAxis(true) || changed;
    }
    if (changed) {
        // A bar that came or went changes the room the other axis has.
        CheckAutoScroll();
    }
    return changed;
}

bool GkWindow::CheckAutoScrollAxis(bool vertical)
{
    GkScrollInfo info;
    if (vertical) {
        GetVScrollInfo(info);
    } else {
        GetHScrollInfo(info);
    }
    GkThing*& bar = vertical ? m_verticalBar : m_horizontalBar;
    GkThing* otherBar = vertical ? m_horizontalBar : m_verticalBar;
    std::int16_t& clientEdge = vertical ? m_client.right : m_client.bottom;
    const std::uint16_t scrollType = vertical ? kVerticalScroll : kHorizontalScroll;
    GkMessageQueue* queue = GetMessageQueue();
    bool changed = false;
    // Edges are inclusive, so content from 0 to 99 has a difference of 99 and fits a client of 100
    // without a bar, while content to 100 needs one.
    if (info.maximum - info.minimum >= info.visible) {
        if (bar == nullptr) {
            bar = CreateScrollBar(vertical);
            if (bar != nullptr) {
                // The client edge gives up the room before the bar is added, and the other bar is
                // told afterwards, since its length depends on the client.
                clientEdge = windowCoordinate(clientEdge - kScrollBarThickness);
                Add(bar, false);
                if (otherBar != nullptr && HasStatus(kVisible)) {
                    TellBar(otherBar);
                }
                changed = true;
            }
        }
        if (bar != nullptr && info.current + info.visible > info.maximum) {
            // The content ends inside the window: it scrolls back so that its end meets the
            // window's end.
            GkMessage scroll(this, scrollType);
            scroll.data = info.current;
            // With current 0, visible 100 and a content end at 80, the new position is -19. The
            // queued scroll moves the children by 0 - (-19) = 19, and the end lands on row 99, the
            // last one of the client. The scroll does not set changed: the children move only when
            // the message is handled, so CheckAutoScroll would otherwise call itself without end.
            scroll.value = info.maximum - info.visible + 1;
            if (queue != nullptr) {
                queue->Push(scroll);
            }
            info.current = windowCoordinate(scroll.value);
            if (auto* scrollBar = dynamic_cast<GkScrollBar*>(bar); scrollBar != nullptr) {
                scrollBar->SetScrollRange(info);
            }
        }
        return changed;
    }
    if (bar == nullptr) {
        return false;
    }
    clientEdge = windowCoordinate(clientEdge + kScrollBarThickness);
    Remove(bar, false);
    DeleteScrollBar(bar);
    if (otherBar != nullptr && HasStatus(kVisible)) {
        TellBar(otherBar);
    }
    // Without a bar the user could not bring back content that was scrolled out, so the children
    // are moved until the smallest position meets the client edge.
    GkMessage scroll(this, scrollType);
    scroll.data = info.current;
    scroll.value = info.minimum;
    if (queue != nullptr) {
        queue->Push(scroll);
    }
    return true;
}

void GkWindow::FillScrollCorner()
{
    if (m_verticalBar == nullptr || m_horizontalBar == nullptr) {
        return;
    }
    // The square that neither bar covers: right of the horizontal bar and below the vertical one.
    const GkRectangle corner(windowCoordinate(m_horizontalBar->RealRect().right + 1),
                             windowCoordinate(m_verticalBar->RealRect().bottom + 1), m_verticalBar->RealRect().right,
                             m_horizontalBar->RealRect().bottom);
    DrawRectangle(corner, GkDrawColor(kFrameLightGrey, kFrameLightGrey, GkDrawColor::kFill), 0);
}

// Draws or erases the drag outline by inverting pixels, so each drawing must be matched by one
// erasing with the same geometry. m_outlineShown enforces the pairing: erasing with nothing shown,
// as on the first move of a drag, does nothing. The drag point is clamped to the parent's client
// here, and the final rectangle is computed from that clamped point.
void GkWindow::DrawDragOutline(bool erase)
{
    if (erase != m_outlineShown) {
        return;
    }
    m_outlineShown = !m_outlineShown;
    GkRectangle area = GetScreen() != nullptr ? GkRectangle(0, 0, windowCoordinate(GetScreen()->Width() - 1),
                                                            windowCoordinate(GetScreen()->Height() - 1))
                                              : m_rect;
    if (m_parent != nullptr) {
        const GkRectangle& client = m_parent->ClientRect();
        m_dragPoint.x = ClampCoordinate(m_dragPoint.x, client.left, client.right);
        m_dragPoint.y = ClampCoordinate(m_dragPoint.y, client.top, client.bottom);
        area = m_parent->ClipRect() & client;
    }
    GkRectangle dragged = DraggedRect();
    if (m_dragMode != kDragMove) {
        ClampDragRect(dragged);
    }
    const GkRectangle clip = m_clip;
    // The outline usually lies outside the window's own clip, so the clip is widened to the
    // parent's visible client for the drawing and put back at the end.
    m_clip = area;
    Invalidate(dragged);
    BeginDraw();
    if (GkScreen* screen = GetScreen(); screen != nullptr) {
        const auto row = [screen, &area, &dragged](std::int16_t y) {
            if (y >= area.top && y <= area.bottom) {
                InvertRun(dragged.left, dragged.right, area.left, area.right,
                          [screen, y](std::int16_t x1, std::int16_t x2) { screen->HorizontalLineXOR(x1, x2, y); });
            }
        };
        const auto column = [screen, &area, &dragged](std::int16_t x) {
            if (x >= area.left && x <= area.right) {
                // The columns leave out the corner pixels that the rows already handle. Inverting
                // a pixel twice would bring it back, which is also why a row or column that
                // coincides with its partner is drawn once.
                InvertRun(windowCoordinate(dragged.top + 1), windowCoordinate(dragged.bottom - 1), area.top,
                          area.bottom,
                          [screen, x](std::int16_t y1, std::int16_t y2) { screen->VerticalLineXOR(y1, y2, x); });
            }
        };
        row(dragged.top);
        if (dragged.bottom != dragged.top) {
            row(dragged.bottom);
        }
        column(dragged.left);
        if (dragged.right != dragged.left) {
            column(dragged.right);
        }
    }
    EndDraw();
    m_clip = clip;
}

// Limits how far a border drag can shrink the window by moving the dragged edge back; the opposite
// edge stays. For a plain window 200 wide with a client of 190 the limit is 186. Dragged to a
// width of 5 it has shrunk by 195, 9 too much, and ends at 14. Other window types stop at a width
// of 80. The height can lose at most the client's height.
void GkWindow::ClampDragRect(GkRectangle& rect) const
{
    if (m_dragMode == kDragMove) {
        return;
    }
    const int widthLimit = m_type == kWindowThing ? m_client.Width() - 4 : m_rect.Width() - 80;
    const int widthExcess = (m_rect.Width() - rect.Width()) - widthLimit;
    if (widthExcess > 0) {
        if ((m_dragMode & kBorderLeft) != 0) {
            rect.left = windowCoordinate(rect.left - widthExcess);
        } else {
            rect.right = windowCoordinate(rect.right + widthExcess);
        }
    }
    const int heightExcess = (m_rect.Height() - rect.Height()) - m_client.Height();
    if (heightExcess > 0) {
        if ((m_dragMode & kBorderTop) != 0) {
            rect.top = windowCoordinate(rect.top - heightExcess);
        } else {
            rect.bottom = windowCoordinate(rect.bottom + heightExcess);
        }
    }
}

void GkWindow::SetCursorShape(std::uint8_t shape)
{
    if (GkScreen* screen = GetScreen(); screen != nullptr) {
        screen->SetPointerType(shape);
    }
}

GkThing* GkWindow::CreateScrollBar(bool vertical)
{
    if (vertical) {
        return new GkVerticalScrollBar();
    }
    return new GkHorizontalScrollBar();
}

void GkWindow::AddIcon(GkThing* icon)
{
    const auto* windowIcon = dynamic_cast<const GkWindowIcon*>(icon);
    const GkBitmap* bitmap = windowIcon != nullptr ? windowIcon->GetBitmap() : nullptr;
    // The bitmap's size decides, or the icon's own rectangle when there is no bitmap.
    const std::int16_t width = bitmap != nullptr ? static_cast<std::int16_t>(bitmap->width) : icon->RealRect().Width();
    const std::int16_t height =
        bitmap != nullptr ? static_cast<std::int16_t>(bitmap->height) : icon->RealRect().Height();
    // See NOTE 3.
    int x = m_client.left + 10;
    const int y = m_client.bottom - height - 10;
    for (const GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        // With the client left at 0 the first icon starts at x = 10. If one that ends at 42 is
        // already there, 10 is less than 42 and the new one starts at 52.
        if (child->Type() == GkWindowIcon::kIconThing && x < child->RealRect().right - m_client.left) {
            x = child->RealRect().right + 10;
        }
    }
    GkMessage resize(icon, GkMessage::kResize);
    resize.rect = GkRectangle(windowCoordinate(x), windowCoordinate(y), windowCoordinate(x + width),
                              windowCoordinate(y + height));
    // The icon is given its place before it is added, so that it is first shown there.
    icon->Message(resize);
    Add(icon, true);
}

void GkWindow::Minimise()
{
    // A window in Execute is not minimised, because taking it out of the tree would leave its loop
    // running for a hidden window.
    if (!HasStatus(kSizable) || m_modal || m_parent == nullptr) {
        return;
    }
    auto* icon = new GkWindowIcon(this, m_icon, 0, kFrameNone);
    icon->SetId(Id());
    GkMessage add(m_parent, kAddIcon);
    add.source = this;
    add.thing = icon;
    if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
        queue->Push(add);
    } else {
        delete icon;
        return;
    }
    // This only takes the window out of the tree and deletes nothing. It comes after the push
    // because the message needs m_parent, and without a queue the window stays where it is.
    m_parent->Remove(this, true);
}

// Applies the distance from the drag's start to the window's unchanged rectangle. A drag of the
// lower right corner from (300, 200) to (320, 230) adds 20 to the right edge and 30 to the bottom.
GkRectangle GkWindow::DraggedRect() const
{
    GkRectangle rect = m_rect;
    const std::int16_t dx = windowCoordinate(m_dragPoint.x - m_dragStart.x);
    const std::int16_t dy = windowCoordinate(m_dragPoint.y - m_dragStart.y);
    if (m_dragMode == kDragMove) {
        rect.Shift(dx, dy);
        return rect;
    }
    if ((m_dragMode & kBorderTop) != 0) {
        rect.top = windowCoordinate(rect.top + dy);
    }
    if ((m_dragMode & kBorderBottom) != 0) {
        rect.bottom = windowCoordinate(rect.bottom + dy);
    }
    if ((m_dragMode & kBorderLeft) != 0) {
        rect.left = windowCoordinate(rect.left + dx);
    }
    if ((m_dragMode & kBorderRight) != 0) {
        rect.right = windowCoordinate(rect.right + dx);
    }
    return rect;
}

void GkWindow::PointerDown(GkPosition point)
{
    if (m_dragMode != 0 || !HasStatus(kSizable) || m_maximised) {
        return;
    }
    m_dragMode = BorderHitTest(point);
    if (m_dragMode == 0) {
        return;
    }
    m_outlineShown = false;
    CapturePointer();
    m_dragStart = point;
    m_dragPoint = point;
}

void GkWindow::PointerMove(GkPosition point)
{
    if (m_dragMode != 0) {
        if (point != m_dragPoint) {
            // The old outline has to be erased before the point changes, as its position is
            // computed from m_dragPoint.
            DrawDragOutline(true);
            m_dragPoint = point;
            DrawDragOutline(false);
        }
        return;
    }
    if (!HasStatus(kSizable) || m_maximised) {
        return;
    }
    const std::uint8_t code = BorderHitTest(point);
    if (code != m_pointerShape) {
        // The member keeps the border code, not the shape, so the screen is called only when the
        // code changes. Left is followed by right without a new shape, but the call is still made.
        m_pointerShape = code;
        SetCursorShape(ShapeOfBorder(code));
    }
}

void GkWindow::PointerUp()
{
    if (m_dragMode == 0) {
        return;
    }
    // The outline goes first, while mode and point still describe it. The mode is cleared last,
    // because DraggedRect and ClampDragRect read it.
    DrawDragOutline(true);
    m_pointerShape = 0;
    SetCursorShape(0);
    ReleasePointer();
    if (m_dragPoint == m_dragStart) {
        m_dragMode = 0;
        return;
    }
    GkRectangle rect = DraggedRect();
    ClampDragRect(rect);
    const GkRectangle old = m_rect;
    HandleResizeAtOnce(rect);
    if (HasStatus(kVisible)) {
        // If the new rectangle covers the old one nothing behind is uncovered and the window alone
        // is drawn; otherwise the parent must repaint the area left behind.
        if (m_rect.ContainsRect(old) || m_parent == nullptr) {
            Draw();
        } else {
            m_parent->Draw();
        }
    }
    m_dragMode = 0;
}

// Takes the member by reference and clears it before the deletion, so the window never holds a
// pointer to a deleted bar.
void GkWindow::DeleteScrollBar(GkThing*& bar)
{
    GkThing* gone = bar;
    bar = nullptr;
    if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
        // See NOTE 4.
        PurgeTree(*queue, gone);
    }
    delete gone;
}

void GkWindow::TellBar(GkThing* bar)
{
    bar->Message(GkMessage(bar, GkMessage::kParentResized));
}

// Sends the resize straight through Message instead of the queue, because the callers draw right
// after it and need the new rectangle by then.
std::int16_t GkWindow::HandleResizeAtOnce(const GkRectangle& rect)
{
    GkMessage resize(this, GkMessage::kResize);
    resize.rect = rect;
    return Message(resize);
}

// NOTE 1: the presentation manager draws every window through this operation, and things out of
// the tree keep a stale clip rectangle; drawing only while visible keeps a removed or not yet
// added window (a maximise or a drag of one) from painting itself over the screen.
//
// NOTE 2: a current window scrolls by moving the pixels of its client area on the screen and
// redrawing only the strip that the move uncovers: the client is invalidated first, so that the
// move is inside the invalid area; the move runs in a pass of its own, in which the screen may
// show each moved row as it moves it; the strip is then drawn with the clip cut down to it.
//
// NOTE 3: the icons already there push the new one right when it would start left of their right
// edge; that edge is taken relative to the client's left, as the icons' home, the presentation
// manager, has its client at 0.
//
// NOTE 4: a bar's arrow buttons have messages of their own in the queue while an arrow is held
// (the repeat timer's), and the bar may go then, when the content comes to fit; those messages
// go with the bar, or they would reach the deleted buttons.
//
// NOTE 5: the loop ends on this window's own close, not on whatever a dispatch answers: a box
// opened from inside this loop runs a loop of its own, and a close handled there (of this window,
// of a window beside it) answers in that loop. So the close is noted in every run of Execute on
// this window, and each ends when control comes back to it: a lower box closed under a higher
// one ends once the higher one's loop has ended, with its own result. Its destroy message, when
// the higher loop delivers it, is held back by the presentation manager (PostponeDeletion) and
// queued again here, so that the window and the code that opened the higher box outlive the
// nested loops. A window deleted in another way (with its parent) ends its loops without them
// touching it again. The end of the UI (21) ends the loop that gets it.
