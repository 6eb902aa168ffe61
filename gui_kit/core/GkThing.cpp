/*
 * Implements a node of the widget tree: it keeps its children in a doubly linked list that runs
 * front to back, handles messages, and passes painting on to the shared screen. Pointer and key
 * presses that no signal claims climb through m_parent, while show and hide travel down through
 * MessageChildren. A thing holds its rectangle, client area and clip in screen coordinates, so
 * moving it shifts the whole subtree, and clips are computed parent before child. A parent owns
 * its linked children and deletes them in its destructor; Remove hands a child back undeleted.
 */
#include "gui_kit/core/GkThing.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkScreen.h"

namespace {

// Shared by all things and not owned: nothing here deletes them. Each is null until its setter
// runs. The manager is itself a thing, which is why some tests compare it with this or with a
// parent.
GkScreen* s_screen = nullptr;
GkMessageQueue* s_messageQueue = nullptr;
GkPresentationManager* s_presentationManager = nullptr;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDarkGrey = 0x808080;
constexpr std::uint32_t kLightGrey = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The two status bits that sort siblings into the four classes FirstOfClass tells apart.
constexpr std::uint16_t kLayerBits = GkThing::kFrontLayer | GkThing::kStaysInFront;

std::int16_t thingCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

// The first member of the child's class when the classes run front to back in the order both
// bits, front layer only, stays in front only, neither. It never lies behind the child: the
// walk stops at the first thing that lacks a bit the child lacks too.
GkThing* FirstOfClass(GkThing* first, std::uint16_t layer)
{
    GkThing* member = first;
    if (layer == kLayerBits) {
        return member;
    }
    if (layer == GkThing::kFrontLayer) {
        while (member != nullptr && member->HasStatus(GkThing::kStaysInFront)) {
            member = member->NextSibling();
        }
        return member;
    }
    // Things with the front layer bit lie before both remaining classes, so they are skipped
    // first; a child with neither bit must then also pass those that only stay in front. With a
    // list of both, front layer, stays in front and plain, the third is found for a stays-in-front
    // child and the fourth for a plain one.
    while (member != nullptr && member->HasStatus(GkThing::kFrontLayer)) {
        member = member->NextSibling();
    }
    if (layer == 0) {
        while (member != nullptr && member->HasStatus(GkThing::kStaysInFront)) {
            member = member->NextSibling();
        }
    }
    return member;
}

} // namespace

// The client area starts as the whole rectangle; InitClient is what takes the frame off it.
GkThing::GkThing(const GkRectangle& rect, std::uint16_t id, std::uint16_t style)
    : m_rect(rect), m_client(rect), m_clip(rect), m_style(style), m_id(id)
{
}

// The edges are inclusive, so this default rectangle is one pixel at the origin, not an empty one.
GkThing::GkThing(std::uint16_t id, std::uint16_t style) : GkThing(GkRectangle(0, 0, 0, 0), id, style) {}

GkThing::~GkThing()
{
    // See NOTE 1.
    if (m_parent != nullptr) {
        // Unlink would rewrite the links of this thing's neighbours, so membership is confirmed by
        // walking the parent's list first.
        if (m_parent->Holds(this)) {
            m_parent->Unlink(this);
        }
        m_parent = nullptr;
        if (HasStatus(kVisible) && s_presentationManager != nullptr && s_presentationManager != this) {
            s_presentationManager->ThingRemoved(this);
        }
    }
    // Also when hidden or outside the tree: see NOTE 5 of GkPresentationManager.cpp.
    if (s_presentationManager != nullptr && s_presentationManager != this) {
        s_presentationManager->ThingDeleted(this);
    }
    // Unlink moves m_firstChild on to the next sibling, which is what ends the loop.
    while (m_firstChild != nullptr) {
        GkThing* child = m_firstChild;
        Unlink(child);
        delete child;
    }
    // A timer still armed, or a message still queued for this thing, would later be addressed to
    // freed memory.
    if (s_messageQueue != nullptr) {
        s_messageQueue->KillTimer(this, 0);
        s_messageQueue->Purge(this);
    }
}

std::int16_t GkThing::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kAdd:
        // The child travels in message.source. A message addressed to another thing is dropped
        // here, not passed to the parent.
        if (message.source != nullptr && message.target == this) {
            Add(message.source, true);
        }
        return 0;
    case GkMessage::kRemove:
        if (message.source != nullptr && message.target == this) {
            Remove(message.source, true);
        }
        return 0;
    // The thing to delete is the source, not the receiver. Destroy posts this message when a thing
    // destroys itself, so that the deletion happens after its own method has returned.
    case GkMessage::kDestroy:
        if (message.source != nullptr) {
            if (s_messageQueue != nullptr) {
                s_messageQueue->Purge(message.source);
            }
            DeleteOutOfTree(message.source, 1);
        }
        return 0;
    case GkMessage::kResize:
        Resize(message.rect);
        CheckSendSignal(kSignalResized);
        return 0;
    case GkMessage::kHide:
        // The manager is told while kCurrent is still set; the bit is cleared only afterwards,
        // together with kVisible.
        if (HasStatus(kCurrent) && s_presentationManager != nullptr) {
            s_presentationManager->ThingRemoved(this);
        }
        m_status &= static_cast<std::uint16_t>(~(kVisible | kCurrent));
        MessageChildren(message);
        return 0;
    case GkMessage::kShow:
        m_status |= kVisible;
        MessageChildren(message);
        return 0;
    // Listed so that they end here: in the default case they would climb to the parent.
    case GkMessage::kPointerMove:
    case GkMessage::kGotFocus:
    case GkMessage::kLostFocus:
    case GkMessage::kPointerEntered:
    case GkMessage::kPointerLeft:
    case GkMessage::kParentResized:
        return 0;
    case GkMessage::kPointerDown:
        // A press climbs until some thing sends its pressed signal or the root is reached.
        if (CheckSendSignal(kSignalPressed) != 0 || m_parent == nullptr) {
            return 0;
        }
        return m_parent->Message(message);
    case GkMessage::kDraw:
        // Without this, DrawChildren could find no invalid area under the children and skip them.
        Invalidate(m_rect);
        Draw();
        return 0;
    case GkMessage::kCurrent:
        // The message climbs from the focused thing to the root, marking the path as current. A
        // thing that is already current stops the climb.
        if (HasStatus(kCurrent)) {
            return 0;
        }
        m_status |= kCurrent;
        if (m_parent == nullptr) {
            return 0;
        }
        // kRemembered marks the child that RestoreChildFocus returns to. Setting it here clears it
        // on one sibling, so at most one client child carries it as long as it is set only this
        // way. Non-client children neither take the mark nor clear it.
        if (!HasStatus(kNonClient)) {
            m_status |= kRemembered;
            for (GkThing* sibling = m_parent->m_firstChild; sibling != nullptr; sibling = sibling->m_next) {
                if (sibling != this && sibling->HasStatus(kRemembered)) {
                    sibling->m_status &= static_cast<std::uint16_t>(~kRemembered);
                    break;
                }
            }
        }
        if (!m_parent->HasStatus(kCurrent)) {
            m_parent->Message(message);
        }
        return 0;
    // The reverse of kCurrent, going down: the bit is cleared here and in the first current child,
    // and so on along the path. kRemembered stays set, so the same path can be found again later.
    case GkMessage::kNotCurrent:
        if (!HasStatus(kCurrent)) {
            return 0;
        }
        m_status &= static_cast<std::uint16_t>(~kCurrent);
        for (GkThing* child = m_firstChild; child != nullptr; child = child->m_next) {
            if (child->HasStatus(kCurrent)) {
                child->Message(message);
                break;
            }
        }
        return 0;
    case GkMessage::kKeyDown:
        return DefaultKeyHandler(message);
    default:
        // Unhandled types, signals among them, climb the tree but are not passed on to the
        // presentation manager from here.
        if (m_parent != nullptr && m_parent != s_presentationManager) {
            return m_parent->Message(message);
        }
        return 0;
    }
}

void GkThing::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    DrawChildren();
    EndDraw();
}

void GkThing::Add(GkThing* child, bool draw)
{
    // Adding the frontmost child again changes nothing; any other child already held is taken out
    // and linked in anew, which brings it forward.
    if (child->m_parent == this) {
        if (child == m_firstChild) {
            return;
        }
        Unlink(child);
    }
    GkThing* before = m_firstChild;
    // A plain child may not cover things that stay in front, so it goes behind the leading run of
    // them: with A and B staying in front and C plain, adding D gives A, B, D, C. If the whole
    // list stays in front, before ends as null and the child is appended.
    if (before != nullptr && before->HasStatus(kStaysInFront) && !child->HasStatus(kStaysInFront)) {
        while (before != nullptr && before->HasStatus(kStaysInFront)) {
            before = before->m_next;
        }
    }
    LinkBefore(child, before);
    if (!HasStatus(kVisible)) {
        return;
    }
    if (!child->HasStatus(kVisible)) {
        ShowChild(child);
        // ShowChild computes the clip of the child alone, so its descendants still need theirs.
        if (child->m_firstChild != nullptr) {
            child->UpdateChildClips();
        }
    }
    if (draw) {
        Invalidate(child->m_clip);
        // A child at the very front can paint over its siblings. One placed further back would
        // paint over those in front of it, so the manager draws instead.
        if (child == m_firstChild) {
            child->Draw();
        } else if (s_presentationManager != nullptr) {
            s_presentationManager->Draw();
        }
    }
}

void GkThing::AddToEnd(GkThing* child, bool draw)
{
    // Unlike Add, this leaves a child that is already held where it is.
    if (child->m_parent == this) {
        return;
    }
    LinkBefore(child, nullptr);
    if (!HasStatus(kVisible)) {
        return;
    }
    if (!child->HasStatus(kVisible)) {
        child->Message(GkMessage(child, GkMessage::kShow));
        // Recomputes the clips of all children, the new one included, before its clip is used for
        // invalidating below.
        UpdateChildClips();
    }
    if (draw) {
        Invalidate(child->m_clip);
        child->Draw();
    }
}

void GkThing::MoveToFront(GkThing* child, bool draw)
{
    if (child->m_parent == nullptr) {
        return;
    }
    if (child->m_parent != this) {
        child->m_parent->MoveToFront(child, true);
        return;
    }
    if (child == m_firstChild) {
        return;
    }
    const std::uint16_t layer = child->m_status & kLayerBits;
    // The walk cannot run off the end, since it stops at the child at the latest; first is
    // therefore not null.
    GkThing* first = FirstOfClass(m_firstChild, layer);
    if (first == child) {
        return;
    }
    // The run that moves: the child and the members of its class right behind it. In a list
    // whose classes each form one run, this is the child up to the last member of the class;
    // in any other list the tree stays whole all the same (see NOTE 2).
    GkThing* last = child;
    // With plain children A, B, C, D, moving C takes D along and gives C, D, A, B: the order
    // inside the run and among the things passed is kept.
    while (last->m_next != nullptr && (last->m_next->m_status & kLayerBits) == layer) {
        last = last->m_next;
    }
    // Not null, because the child is not the first in the list; the early return above has settled
    // that.
    GkThing* before = child->m_previous;
    GkThing* after = last->m_next;
    before->m_next = after;
    if (after != nullptr) {
        after->m_previous = before;
    }
    // The old predecessor of first must be read here, before first->m_previous is overwritten with
    // the end of the run.
    child->m_previous = first->m_previous;
    if (first->m_previous != nullptr) {
        first->m_previous->m_next = child;
    } else {
        m_firstChild = child;
    }
    last->m_next = first;
    first->m_previous = last;
    if (!draw) {
        return;
    }
    for (GkThing* moved = child; moved != first; moved = moved->m_next) {
        if (moved->m_clip.Overlap(first->m_rect)) {
            Invalidate(moved->m_clip);
            moved->Draw();
        }
    }
}

void GkThing::Remove(GkThing* child, bool draw)
{
    if (child->m_parent == nullptr) {
        return;
    }
    if (child->m_parent != this) {
        child->m_parent->Remove(child, draw);
        return;
    }
    // A parent pointer alone is no proof of membership; a child that is not in the list is left
    // untouched.
    if (!Holds(child)) {
        return;
    }
    Unlink(child);
    if (!child->HasStatus(kVisible)) {
        return;
    }
    if (s_presentationManager != nullptr) {
        // The order matters: the manager hears of the removal while the child still counts as
        // visible, and the kHide message then clears the bits in its subtree. The child is not
        // deleted, so it is the caller's from here on.
        s_presentationManager->ThingRemoved(child);
    }
    child->m_status &= static_cast<std::uint16_t>(~kVisible);
    Invalidate(child->m_clip);
    child->Message(GkMessage(child, GkMessage::kHide));
    if (draw) {
        Draw();
    }
}

void GkThing::SetColor(std::uint8_t slot, std::uint32_t colour)
{
    // Slots 0 to 3 exist. A higher one is ignored here and reads as 255 in GetColor, which a
    // caller cannot tell from a stored 255.
    if (slot >= 4) {
        return;
    }
    m_colours[slot] = colour;
    Invalidate(m_rect);
}

std::uint32_t GkThing::GetColor(std::uint8_t slot) const
{
    return slot < 4 ? m_colours[slot] : 255;
}

void GkThing::Center(GkThing* child)
{
    GkRectangle rect = child->m_rect;
    // Half the spare room goes on each side, an odd pixel to the right or bottom: a child 31 wide
    // in a client area 0..99 gets left (100 - 31) / 2 = 34 and right 64, leaving 34 and 35 pixels.
    // A child wider than the client area gets a negative offset and sticks out on both sides.
    rect.MoveTo(thingCoordinate(m_client.left + (m_client.Width() - rect.Width()) / 2),
                thingCoordinate(m_client.top + (m_client.Height() - rect.Height()) / 2));
    child->Resize(rect);
}

void GkThing::DrawChildren()
{
    if (s_screen == nullptr) {
        return;
    }
    // Runs from the rearmost child to the frontmost, so that things in front paint last and end up
    // on top.
    for (GkThing* child = LastChild(); child != nullptr; child = child->m_previous) {
        if (s_screen->InvalidOverlap(child->m_clip)) {
            child->Draw();
        }
    }
}

void GkThing::Resize(GkRectangle rect)
{
    const bool visible = HasStatus(kVisible);
    if (visible) {
        // The old area is invalidated before the edges change and the new one at the end, so that
        // both get repainted.
        Invalidate(m_clip);
    }
    const std::int16_t dx = thingCoordinate(rect.left - m_rect.left);
    const std::int16_t dy = thingCoordinate(rect.top - m_rect.top);
    // The move and the change of size are applied separately, which keeps the frame between m_rect
    // and m_client. From (0, 0, 99, 49) with client (2, 2, 97, 47) to (10, 10, 129, 69), the shift
    // is 10 and 10 and the growth 20 and 10, so the client becomes (12, 12, 127, 67), still 2
    // pixels inside.
    m_rect.Shift(dx, dy);
    m_client.Shift(dx, dy);
    const std::int16_t dw = thingCoordinate(rect.Width() - m_rect.Width());
    const std::int16_t dh = thingCoordinate(rect.Height() - m_rect.Height());
    m_rect.right = thingCoordinate(m_rect.right + dw);
    m_rect.bottom = thingCoordinate(m_rect.bottom + dh);
    m_client.right = thingCoordinate(m_client.right + dw);
    m_client.bottom = thingCoordinate(m_client.bottom + dh);
    // Children follow the top-left corner but keep their size.
    if (dx != 0 || dy != 0) {
        for (GkThing* child = m_firstChild; child != nullptr; child = child->m_next) {
            child->ParentShift(dx, dy);
        }
    }
    // A hidden thing keeps its old m_clip; Add and AddToEnd compute it when they show a child.
    if (!visible) {
        return;
    }
    ComputeClip();
    if (m_firstChild != nullptr) {
        UpdateChildClips();
    }
    Invalidate(m_clip);
}

// Searches depth first, front to back: a child's whole subtree comes before its next sibling, so
// of several things with the same id the first in that order wins. The thing itself is not tested.
// Null means no match.
GkThing* GkThing::Find(std::uint16_t id, bool recursive)
{
    for (GkThing* child = m_firstChild; child != nullptr; child = child->m_next) {
        if (child->m_id == id) {
            return child;
        }
        if (recursive) {
            if (GkThing* found = child->Find(id, true); found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// Changes the bits alone. No message goes out, no clip is recomputed and nothing is invalidated,
// so kVisible set here does not reach the children as kShow would make it.
void GkThing::AddStatus(std::uint16_t mask)
{
    m_status |= mask;
}

void GkThing::RemoveStatus(std::uint16_t mask)
{
    m_status &= static_cast<std::uint16_t>(~mask);
}

void GkThing::SetStyle(std::uint16_t style)
{
    // m_client is not adjusted to the new frame here; InitClient does that.
    m_style = style;
}

std::uint16_t GkThing::Style() const
{
    return m_style;
}

// Starts from m_rect each time, so repeated calls do not shrink the client area further. A thin
// frame turns (10, 10, 109, 59) into (11, 11, 108, 58). Children are not moved and m_clip is not
// touched.
void GkThing::InitClient()
{
    m_client = m_rect;
    switch (m_style & kFrameMask) {
    case kFrameThin:
        m_client.Deflate(1);
        break;
    case kFrameRaised:
    case kFrameRecessed:
        m_client.Deflate(2);
        break;
    case kFrameThick:
        m_client.Deflate(5);
        break;
    default:
        break;
    }
}

GkPosition GkThing::CenterOf(const GkThing* thing) const
{
    const GkRectangle& rect = thing->m_rect;
    // The sums are formed in int, so two edges of 30000 do not overflow. The shift rounds down:
    // edges 10 and 13 give 11.
    return {thingCoordinate((rect.left + rect.right) >> 1), thingCoordinate((rect.top + rect.bottom) >> 1)};
}

void GkThing::SendSignal(std::uint8_t signal)
{
    if (s_messageQueue == nullptr) {
        return;
    }
    // Sender and signal are packed into the type: id 3 with signal 2 is kSignalBase + 50. Sixteen
    // values per id are why the signal must stay below 16, which CheckSendSignal ensures along
    // with a parent to receive it. The message is queued, so the parent reacts later.
    GkMessage message(m_parent, static_cast<std::uint16_t>(GkMessage::kSignalBase + m_id * 16 + signal));
    message.source = this;
    message.data = static_cast<std::int16_t>(m_id);
    s_messageQueue->Push(message);
}

void GkThing::ParentShift(std::int16_t dx, std::int16_t dy)
{
    m_rect.Shift(dx, dy);
    m_client.Shift(dx, dy);
    // The clip moves along as well; when the thing being resized is visible, Resize afterwards
    // computes these clips afresh through UpdateChildClips.
    m_clip.Shift(dx, dy);
    for (GkThing* child = m_firstChild; child != nullptr; child = child->m_next) {
        child->ParentShift(dx, dy);
    }
}

std::int16_t GkThing::DefaultKeyHandler(const GkMessage& message)
{
    if (CheckSendSignal(kSignalKey) != 0 || m_parent == nullptr) {
        return 0;
    }
    return m_parent->Message(message);
}

int GkThing::CheckSendSignal(std::uint8_t signal)
{
    // An id of 0 means the thing sends no signals from here. The range test comes before the
    // shift, which must not reach beyond the mask. The result tells callers such as
    // DefaultKeyHandler whether to stop climbing.
    if (m_parent == nullptr || m_id == 0 || signal >= 16 || (m_signals & (1U << signal)) == 0 ||
        !m_parent->HasStatus(kVisible)) {
        return 0;
    }
    SendSignal(signal);
    return 1;
}

void GkThing::Destroy(GkThing* thing)
{
    if (thing->m_parent != nullptr) {
        // Remove passes the request to the real parent, so this also works when the thing is not a
        // child of this one, or is this thing itself.
        Remove(thing, true);
    }
    if (s_messageQueue != nullptr) {
        s_messageQueue->KillTimer(thing, 0);
        s_messageQueue->Purge(thing);
    }
    // A thing cannot be deleted while its own method is running. It posts kDestroy to the manager
    // with itself as the source, after the purge above so that the purge cannot take the new
    // message out again.
    if (thing != this) {
        DeleteOutOfTree(thing, 0);
        return;
    }
    if (s_messageQueue != nullptr) {
        GkMessage message(s_presentationManager, GkMessage::kDestroy);
        message.source = this;
        s_messageQueue->Push(message);
    }
}

void GkThing::DeleteOutOfTree(GkThing* thing, int ownDispatches)
{
    if (thing == nullptr) {
        return;
    }
    // The manager decides how its things are deleted, but it cannot be asked to delete itself; it
    // is deleted directly, as is everything when there is no manager. ownDispatches is merely
    // passed on: 0 from Destroy, 1 from the kDestroy case.
    if (s_presentationManager != nullptr && thing != s_presentationManager) {
        s_presentationManager->DeleteThing(thing, ownDispatches);
        return;
    }
    delete thing;
}

void GkThing::CapturePointer()
{
    if (s_presentationManager != nullptr) {
        s_presentationManager->CapturePointer(this);
    }
}

void GkThing::ReleasePointer()
{
    if (s_presentationManager != nullptr) {
        s_presentationManager->ReleasePointer(this);
    }
}

void GkThing::SetTimer(std::uint16_t id, std::int32_t count, std::int32_t reset)
{
    if (s_messageQueue != nullptr) {
        s_messageQueue->SetTimer(this, id, count, reset);
    }
}

void GkThing::KillTimer(std::uint16_t id)
{
    if (s_messageQueue != nullptr) {
        s_messageQueue->KillTimer(this, id);
    }
}

void GkThing::RestoreChildFocus()
{
    GkThing* noted = nullptr;
    // Notes the first child that qualifies, then the first of its children that does, and so
    // on down, until a thing that keeps the focus itself.
    const auto descend = [&noted](GkThing* child, auto qualifies) {
        while (child != nullptr) {
            if (!qualifies(child)) {
                child = child->m_next;
                continue;
            }
            noted = child;
            if (child->HasStatus(kKeepsFocus)) {
                return;
            }
            child = child->m_firstChild;
        }
    };
    // Follows the remembered path first. When a level has no remembered child, the last one noted
    // above it keeps the focus; selectable children are tried only if the first level already had
    // none.
    descend(m_firstChild, [](const GkThing* child) { return child->HasStatus(kRemembered); });
    if (noted == nullptr) {
        descend(m_firstChild,
                [](const GkThing* child) { return child->HasStatus(kSelectable) && !child->HasStatus(kNonClient); });
    }
    if (noted != nullptr && !noted->HasStatus(kCurrent) && s_presentationManager != nullptr) {
        s_presentationManager->MoveFocusTo(noted);
    }
}

void GkThing::UpdateChildClips()
{
    for (GkThing* child = m_firstChild; child != nullptr; child = child->m_next) {
        // The child's own clip comes first, because its children are cut against it.
        child->ComputeClip();
        if (child->m_firstChild != nullptr) {
            child->UpdateChildClips();
        }
    }
}

void GkThing::MessageChildren(const GkMessage& message)
{
    for (GkThing* child = m_firstChild; child != nullptr; child = child->m_next) {
        // m_next is read after the child has handled the message, so the child must still be
        // linked by then.
        child->Message(message);
    }
}

void GkThing::BeginDraw()
{
    if (s_screen != nullptr) {
        s_screen->BeginDraw(this);
    }
}

void GkThing::EndDraw()
{
    if (s_screen != nullptr) {
        s_screen->EndDraw();
    }
}

void GkThing::Invalidate(const GkRectangle& rect)
{
    if (s_screen != nullptr) {
        s_screen->Invalidate(rect);
    }
}

void GkThing::InvalidateClient()
{
    Invalidate(m_client);
}

void GkThing::DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, const GkDrawColor& colour,
                       std::int16_t width)
{
    if (s_screen != nullptr) {
        s_screen->Line(this, x1, y1, x2, y2, colour, width);
    }
}

void GkThing::DrawRectangle(const GkRectangle& rect, const GkDrawColor& colour, std::int16_t width)
{
    if (s_screen != nullptr) {
        s_screen->Rectangle(this, rect, colour, width);
    }
}

void GkThing::DrawFramedRectangle(const GkRectangle& rect, const GkDrawColor& colour, std::int16_t width)
{
    // Works on a copy, so the caller's colour does not gain the fill flag.
    GkDrawColor filled = colour;
    filled.flags |= GkDrawColor::kFill;
    DrawRectangle(rect, filled, width);
}

void GkThing::DrawEllipse(const GkRectangle& bounds, const GkDrawColor& colour, std::int16_t width)
{
    if (s_screen != nullptr) {
        s_screen->Ellipse(this, bounds, colour, width);
    }
}

void GkThing::DrawBitmap(GkPosition topLeft, const GkBitmap* bitmap, bool clientOnly)
{
    if (s_screen != nullptr) {
        s_screen->Bitmap(this, topLeft, bitmap, clientOnly);
    }
}

void GkThing::DrawTextAtPoint(GkPosition topLeft, const char* text, const GkDrawColor& colour, const GkFont* font,
                              std::int16_t count)
{
    if (s_screen != nullptr) {
        s_screen->DrawText(this, topLeft, text, colour, font, count);
    }
}

std::int16_t GkThing::TextWidth(const char* text, const GkFont* font, std::int16_t count)
{
    // Text measures 0 in both directions while no screen is set.
    return s_screen != nullptr ? s_screen->TextWidth(text, font, count) : 0;
}

std::int16_t GkThing::TextHeight(const char* text, const GkFont* font)
{
    return s_screen != nullptr ? s_screen->TextHeight(text, font) : 0;
}

void GkThing::StandardBorder(std::uint32_t fill)
{
    const std::int16_t l = m_rect.left;
    const std::int16_t t = m_rect.top;
    const std::int16_t r = m_rect.right;
    const std::int16_t b = m_rect.bottom;
    const auto line = [this, fill](std::uint32_t colour, int x1, int y1, int x2, int y2) {
        DrawLine(thingCoordinate(x1), thingCoordinate(y1), thingCoordinate(x2), thingCoordinate(y2),
                 GkDrawColor(colour, fill, GkDrawColor::kFill), 1);
    };
    // Raised and recessed frames take two pixels on each side; the lines below paint those, and
    // this rectangle is the fill within.
    GkRectangle inside = m_rect;
    inside.Deflate(2);
    switch (m_style & kFrameMask) {
    case kFrameNone:
        DrawRectangle(m_rect, GkDrawColor(kLightGrey, fill, GkDrawColor::kFill), 0);
        return;
    case kFrameThin:
        DrawRectangle(m_rect, GkDrawColor(kBlack, fill, GkDrawColor::kFill), 1);
        return;
    case kFrameRaised:
        DrawRectangle(inside, GkDrawColor(kLightGrey, fill, GkDrawColor::kFill), 0);
        line(kLightGrey, l, t + 1, l, b);
        line(kLightGrey, l, t, r, t);
        line(kWhite, l + 1, t + 1, l + 1, b);
        line(kWhite, l + 2, t + 1, r - 1, t + 1);
        line(kDarkGrey, r - 1, t + 1, r - 1, b - 1);
        line(kDarkGrey, l + 1, b - 1, r - 1, b - 1);
        // The frame lines share corners, so their order counts: the black edges come last and take
        // the corners at (r, t) and (l, b) from the light grey ones.
        line(kBlack, r, t, r, b);
        line(kBlack, l, b, r, b);
        return;
    case kFrameRecessed: {
        DrawRectangle(inside, GkDrawColor(kLightGrey, fill, GkDrawColor::kFill), 0);
        // A white outer edge would not stand out where the parent's colour 0 is white, so the
        // right and bottom pairs swap: light grey outside and white inside there, the reverse
        // elsewhere. The top and left edges are the same in both cases.
        const bool onWhite = HasStatus(kVisible) && m_parent != nullptr && m_parent->GetColor(0) == kWhite;
        if (onWhite) {
            line(kLightGrey, r, t + 1, r, b);
            line(kLightGrey, l, b, r, b);
            line(kWhite, l, b - 1, r, b - 1);
            line(kWhite, r - 1, t, r - 1, b);
        } else {
            line(kLightGrey, l, t + 1, l, b);
            line(kLightGrey, l, t, r, t);
            line(kWhite, l, b, r, b);
            line(kWhite, r, t, r, b);
        }
        line(kDarkGrey, l, t, r, t);
        line(kDarkGrey, l, t + 1, l, b);
        line(kBlack, l + 1, t + 1, r - 1, t + 1);
        line(kBlack, l + 1, t + 1, l + 1, b - 1);
        if (onWhite) {
            line(kLightGrey, l, b, r, b);
            line(kLightGrey, r, t, r, b - 1);
        } else {
            line(kLightGrey, l + 1, b - 1, r - 1, b - 1);
            line(kLightGrey, r - 1, t + 1, r - 1, b - 1);
        }
        return;
    }
    // Other frames, kFrameThick among them, paint nothing here, not even the fill.
    default:
        return;
    }
}

void GkThing::SetScreen(GkScreen* screen)
{
    s_screen = screen;
}

GkScreen* GkThing::GetScreen()
{
    return s_screen;
}

void GkThing::SetMessageQueue(GkMessageQueue* queue)
{
    s_messageQueue = queue;
}

GkMessageQueue* GkThing::GetMessageQueue()
{
    return s_messageQueue;
}

void GkThing::SetPresentationManager(GkPresentationManager* manager)
{
    s_presentationManager = manager;
}

GkPresentationManager* GkThing::GetPresentationManager()
{
    return s_presentationManager;
}

void GkThing::ComputeClip()
{
    m_clip = m_rect;
    if (m_parent == nullptr) {
        return;
    }
    // Relies on the parent's clip being current. With a parent at (0, 0, 99, 99), unclipped, and
    // client (2, 2, 97, 97), a child at (90, 90, 120, 120) is cut to (90, 90, 97, 97); a
    // non-client child may cover the frame too and gets (90, 90, 99, 99). A child wholly outside
    // ends up with an empty clip.
    m_clip &= m_parent->m_clip;
    if (!HasStatus(kNonClient)) {
        m_clip &= m_parent->m_client;
    }
}

void GkThing::Unlink(GkThing* child)
{
    if (child->m_previous != nullptr) {
        child->m_previous->m_next = child->m_next;
    } else if (m_firstChild == child) {
        m_firstChild = child->m_next;
    }
    if (child->m_next != nullptr) {
        child->m_next->m_previous = child->m_previous;
    }
    // Cleared links mark the child as outside any tree, which the destructor and Remove test. The
    // child stays allocated.
    child->m_parent = nullptr;
    child->m_next = nullptr;
    child->m_previous = nullptr;
}

// The child must not be in a list, since its links are overwritten without mending old neighbours.
// A null before appends; otherwise before must be a child of this thing.
void GkThing::LinkBefore(GkThing* child, GkThing* before)
{
    child->m_parent = this;
    child->m_next = before;
    if (before == nullptr) {
        GkThing* last = LastChild();
        child->m_previous = last;
        if (last != nullptr) {
            last->m_next = child;
        } else {
            m_firstChild = child;
        }
        return;
    }
    child->m_previous = before->m_previous;
    if (before->m_previous != nullptr) {
        before->m_previous->m_next = child;
    } else {
        m_firstChild = child;
    }
    before->m_previous = child;
}

// Compares addresses only and does not look into the child.
bool GkThing::Holds(const GkThing* child) const
{
    for (const GkThing* member = m_firstChild; member != nullptr; member = member->m_next) {
        if (member == child) {
            return true;
        }
    }
    return false;
}

GkThing* GkThing::LastChild() const
{
    GkThing* last = m_firstChild;
    while (last != nullptr && last->m_next != nullptr) {
        last = last->m_next;
    }
    return last;
}

void GkThing::ShowChild(GkThing* child)
{
    // Keeps the clip empty while kShow is handled: a left edge of 10 gives a right edge of 9. The
    // real clip follows once the message has returned.
    child->m_clip.right = thingCoordinate(child->m_clip.left - 1);
    child->Message(GkMessage(child, GkMessage::kShow));
    child->ComputeClip();
}

// NOTE 1: a thing is meant to leave its parent's list before it is deleted. One deleted while
// still linked takes itself out of the list first (and, when it was shown, tells the presentation
// manager that it left the tree), so that its parent and siblings never point at freed memory.
// Children are unlinked before they are deleted, so that a child's destructor finds no parent.
//
// NOTE 2: the classes of children are meant to form one contiguous run each, front to back. When
// they do not, the first member of the class is still found by the walk of FirstOfClass, which
// never passes the child, and the run that moves holds only members of the child's class, so that
// the move is a plain cut and insert of a run that lies behind the place it moves to.
