#pragma once
// The base of every object of the GUI kit: a rectangle on the screen with a client area and a
// visible (clip) area, an id, an object type, status and style words, a signal mask, four
// colour slots and its place in the object tree. It handles kit messages, draws through the
// screen and tells its parent about user actions by signals queued on the message queue.
// Thread: UI thread only; nothing is locked. A thing owns its children and deletes them with
// itself; a thing that destroys itself is deleted later by the presentation manager.
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkPosition.h"
#include "gui_kit/core/GkRectangle.h"

#include <cstdint>

class GkScreen;
class GkMessageQueue;
class GkPresentationManager;
struct GkBitmap;
struct GkFont;

class GkThing {
public:
    // Status bits.
    static constexpr std::uint16_t kVisible = 0x0001;
    static constexpr std::uint16_t kCurrent = 0x0002;
    static constexpr std::uint16_t kAcceptsPointer = 0x0004;
    static constexpr std::uint16_t kSizable = 0x0008;
    static constexpr std::uint16_t kMovable = 0x0010;
    // Not clipped to the parent's client area (title bars, scroll bars).
    static constexpr std::uint16_t kNonClient = 0x0020;
    static constexpr std::uint16_t kSelectable = 0x0040;
    static constexpr std::uint16_t kKeepsFocus = 0x0080;
    // The child that was current last among its siblings.
    static constexpr std::uint16_t kRemembered = 0x0100;
    static constexpr std::uint16_t kContinuousScroll = 0x0200;
    static constexpr std::uint16_t kCaptured = 0x0800;
    // Add and MoveToFront keep it in front of siblings without the bit.
    static constexpr std::uint16_t kStaysInFront = 0x4000;
    // MoveToFront keeps it in front of siblings without the bit; every window has it.
    static constexpr std::uint16_t kFrontLayer = 0x8000;

    // Frame styles (style & kFrameMask).
    static constexpr std::uint16_t kFrameMask = 0x1F;
    static constexpr std::uint16_t kFrameNone = 1;
    static constexpr std::uint16_t kFrameThin = 2;
    static constexpr std::uint16_t kFrameRaised = 4;
    static constexpr std::uint16_t kFrameRecessed = 8;
    static constexpr std::uint16_t kFrameThick = 16;

    // Signals the kit core sends.
    static constexpr std::uint8_t kSignalResized = 0;
    static constexpr std::uint8_t kSignalCurrent = 1;
    static constexpr std::uint8_t kSignalFocusLeft = 2;
    static constexpr std::uint8_t kSignalKey = 3;
    static constexpr std::uint8_t kSignalPressed = 8;

    static constexpr std::uint8_t kPlainThing = 1;

    GkThing(const GkRectangle& rect, std::uint16_t id, std::uint16_t style);
    // The rectangle (0, 0, 0, 0).
    GkThing(std::uint16_t id, std::uint16_t style);
    // Deletes the children. A thing still linked in a parent's list is unlinked first, so that
    // the tree stays whole.
    virtual ~GkThing();

    GkThing(const GkThing&) = delete;
    GkThing& operator=(const GkThing&) = delete;

    // Handles a kit message; 0 when there is nothing to report.
    virtual std::int16_t Message(const GkMessage& message);
    virtual void Draw();
    // Inserts the child at the front of the list, behind the leading run of children that stay
    // in front unless the child stays in front too. The child must not belong to another parent.
    virtual void Add(GkThing* child, bool draw);
    virtual void AddToEnd(GkThing* child, bool draw);
    // Brings the child to the front of its class (front layer and stays in front, front layer,
    // stays in front, neither), the members that followed it keeping their order behind it.
    virtual void MoveToFront(GkThing* child, bool draw);
    // Takes the child out of the tree and hides it; it keeps its children.
    virtual void Remove(GkThing* child, bool draw);
    // Slots 0 to 3; others are ignored.
    virtual void SetColor(std::uint8_t slot, std::uint32_t colour);
    // 255 for slots other than 0 to 3.
    virtual std::uint32_t GetColor(std::uint8_t slot) const;
    // Moves the child so that it is centred in the client rectangle.
    virtual void Center(GkThing* child);
    // Draws the children that meet the screen's invalid area, back to front.
    virtual void DrawChildren();
    // Only invalidates: the redraw comes from the next draw message or Draw.
    virtual void Resize(GkRectangle rect);
    // Depth-first search of the children for the id.
    virtual GkThing* Find(std::uint16_t id, bool recursive);
    virtual void AddStatus(std::uint16_t mask);
    virtual void RemoveStatus(std::uint16_t mask);
    virtual void SetStyle(std::uint16_t style);
    virtual std::uint16_t Style() const;
    // The client rectangle from the real rectangle and the frame style.
    virtual void InitClient();
    virtual GkPosition CenterOf(const GkThing* thing) const;
    // Queues signal n to the parent without checks: type 128 + 16 id + n, data word the id.
    virtual void SendSignal(std::uint8_t signal);
    // Moves this thing and its descendants with the parent.
    virtual void ParentShift(std::int16_t dx, std::int16_t dy);
    // Offers the key as signal 3; otherwise the parent's answer.
    virtual std::int16_t DefaultKeyHandler(const GkMessage& message);

    GkThing* Parent() const { return m_parent; }
    GkThing* FirstChild() const { return m_firstChild; }
    GkThing* NextSibling() const { return m_next; }
    GkThing* PreviousSibling() const { return m_previous; }
    std::uint16_t Id() const { return m_id; }
    void SetId(std::uint16_t id) { m_id = id; }
    std::uint8_t Type() const { return m_type; }
    void SetType(std::uint8_t type) { m_type = type; }
    std::uint16_t Status() const { return m_status; }
    // Any bit of the mask is set.
    bool HasStatus(std::uint16_t mask) const { return (m_status & mask) != 0; }
    std::uint16_t GetSignals() const { return m_signals; }
    void SetSignals(std::uint16_t mask) { m_signals = mask; }
    const GkRectangle& RealRect() const { return m_rect; }
    const GkRectangle& ClientRect() const { return m_client; }
    const GkRectangle& ClipRect() const { return m_clip; }

    // Sends the signal when there is a parent and it is visible, the id is not 0 and the
    // signal's bit of the mask is set; 1 when sent, else 0.
    int CheckSendSignal(std::uint8_t signal);
    // Removes the thing and deletes it; this thing itself is deleted later, through a destroy
    // message to the presentation manager, so that the caller can still return. Another thing's
    // deletion waits for the end of the message being dispatched, if one is (DeleteOutOfTree).
    void Destroy(GkThing* thing);
    // Deletes a thing out of the tree through the presentation manager, which keeps it until the
    // outermost dispatch has returned when one runs beyond the caller's own `ownDispatches`
    // (GkPresentationManager::DeleteThing); without a manager it is deleted at once.
    static void DeleteOutOfTree(GkThing* thing, int ownDispatches);
    void CapturePointer();
    void ReleasePointer();
    // Count and reset in ticks of the window timer.
    void SetTimer(std::uint16_t id, std::int32_t count, std::int32_t reset);
    // id 0: every timer of this thing.
    void KillTimer(std::uint16_t id);
    void RestoreChildFocus();
    void UpdateChildClips();
    void MessageChildren(const GkMessage& message);

    // Drawing through the screen, clipped to this thing.
    void BeginDraw();
    void EndDraw();
    void Invalidate(const GkRectangle& rect);
    void InvalidateClient();
    void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, const GkDrawColor& colour,
                  std::int16_t width);
    // Width 0: no outline.
    void DrawRectangle(const GkRectangle& rect, const GkDrawColor& colour, std::int16_t width);
    // Filled and outlined whatever the colour set's flags.
    void DrawFramedRectangle(const GkRectangle& rect, const GkDrawColor& colour, std::int16_t width);
    void DrawEllipse(const GkRectangle& bounds, const GkDrawColor& colour, std::int16_t width);
    // clientOnly: clipped to the client area too, and drawn even outside a drawing pass.
    void DrawBitmap(GkPosition topLeft, const GkBitmap* bitmap, bool clientOnly);
    // count -1: the whole text.
    void DrawTextAtPoint(GkPosition topLeft, const char* text, const GkDrawColor& colour, const GkFont* font,
                         std::int16_t count);
    std::int16_t TextWidth(const char* text, const GkFont* font, std::int16_t count);
    std::int16_t TextHeight(const char* text, const GkFont* font);
    // The frame of styles 1, 2, 4 and 8 with the inside filled; other styles draw nothing.
    void StandardBorder(std::uint32_t fill);

    // The kit's process-wide objects, set once by the platform adapter in this order; null
    // before and after.
    static void SetScreen(GkScreen* screen);
    static GkScreen* GetScreen();
    static void SetMessageQueue(GkMessageQueue* queue);
    static GkMessageQueue* GetMessageQueue();
    static void SetPresentationManager(GkPresentationManager* manager);
    static GkPresentationManager* GetPresentationManager();

protected:
    // The clip rectangle from the parent's clip and, unless non-client, client rectangles.
    void ComputeClip();

    std::uint32_t m_colours[4] = {0, 0, 0, 0};
    GkRectangle m_rect;
    GkRectangle m_client;
    GkRectangle m_clip;
    std::uint8_t m_type = kPlainThing;
    std::uint16_t m_style;
    std::uint16_t m_id;
    std::uint16_t m_status = kAcceptsPointer | kSelectable;
    std::uint16_t m_signals = 0;
    GkThing* m_parent = nullptr;
    GkThing* m_firstChild = nullptr;
    GkThing* m_next = nullptr;
    GkThing* m_previous = nullptr;

private:
    // Takes the child out of this list and clears its links; it must be in the list.
    void Unlink(GkThing* child);
    // Inserts the child in front of `before`, or at the end when `before` is null.
    void LinkBefore(GkThing* child, GkThing* before);
    bool Holds(const GkThing* child) const;
    GkThing* LastChild() const;
    void ShowChild(GkThing* child);
};
