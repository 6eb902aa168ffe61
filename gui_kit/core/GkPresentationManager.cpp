#include "gui_kit/core/GkPresentationManager.h"

#include "gui_kit/core/GkMessageQueue.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kBackground = 0x000000;
// Visible, current, selectable and front layer: nothing else.
constexpr std::uint16_t kManagerStatus =
    GkThing::kVisible | GkThing::kCurrent | GkThing::kSelectable | GkThing::kFrontLayer;

// The further pointer down and up, routed like 10 and 11.
constexpr std::uint16_t kFurtherPointerDown = 12;
constexpr std::uint16_t kFurtherPointerUp = 13;
// Key down and up, cut, copy and paste.
constexpr std::uint16_t kFirstKeyType = GkMessage::kKeyDown;
constexpr std::uint16_t kLastKeyType = 36;
constexpr std::uint16_t kFirstGestureType = 42;
constexpr std::uint16_t kLastGestureType = 51;
// Messages for a thing by id.
constexpr std::uint16_t kFirstProgramType = 16384;

// The thing is `root` or lies below it.
bool InSubtree(const GkThing* root, const GkThing* thing)
{
    for (const GkThing* member = thing; member != nullptr; member = member->Parent()) {
        if (member == root) {
            return true;
        }
    }
    return false;
}

// A message of the type for the thing, at the point of the message that caused it.
GkMessage MessageAt(GkThing* thing, std::uint16_t type, const GkMessage& cause)
{
    GkMessage message(thing, type);
    message.x = cause.x;
    message.y = cause.y;
    return message;
}

} // namespace

GkPresentationManager::GkPresentationManager(const GkRectangle& screen) : GkWindow(screen, kFrameNone)
{
    m_status = kManagerStatus;
    m_colours[0] = kBackground;
}

GkPresentationManager::~GkPresentationManager()
{
    m_dispatchDepth = 0;
    DeleteWaitingThings();
    m_inputFocus = nullptr;
    m_savedFocus = nullptr;
    m_pointerOver = nullptr;
    m_captureDepth = 0;
    // Each child takes itself out of the list.
    while (m_firstChild != nullptr) {
        delete m_firstChild;
    }
}

std::int16_t GkPresentationManager::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kClose: {
        // A top-level window destroys itself and leaves the list: its successor is taken first.
        GkThing* child = m_firstChild;
        while (child != nullptr) {
            GkThing* next = child->NextSibling();
            child->Message(GkMessage(child, GkMessage::kClose));
            child = next;
        }
        return 0;
    }
    case GkMessage::kDestroy:
        // See NOTE 4.
        if (auto* window = dynamic_cast<GkWindow*>(message.source); window != nullptr && window->PostponeDeletion()) {
            return 0;
        }
        // See NOTE 6.
        if (message.source != nullptr && message.source != this) {
            if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
                queue->Purge(message.source);
            }
            DeleteThing(message.source, 1);
        }
        return 0;
    case GkMessage::kTerminate:
        if (message.source != this) {
            return GkMessage::kTerminate;
        }
        if (m_firstChild != nullptr) {
            return 0;
        }
        if (message.data == 0) {
            if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
                GkMessage again = message;
                again.data = 1;
                queue->Push(again);
            }
            return 0;
        }
        return GkMessage::kTerminate;
    case GkMessage::kReassignFocus:
        if (m_focusPending) {
            GkThing* child = m_firstChild;
            while (child != nullptr && !child->HasStatus(kSelectable)) {
                child = child->NextSibling();
            }
            if (child != nullptr) {
                SetInputFocus(child);
                MakeCurrent(child);
            }
            m_focusPending = false;
        }
        return 0;
    case GkMessage::kDraw:
        // See NOTE 1.
        Draw();
        return 0;
    default:
        return GkWindow::Message(message);
    }
}

void GkPresentationManager::Add(GkThing* thing, bool draw)
{
    if (thing->Type() >= kWindowThing) {
        m_focusPending = false;
    }
    if (thing->HasStatus(kVisible) || !thing->HasStatus(kSelectable)) {
        GkThing::Add(thing, draw);
        return;
    }
    EndCurrentChild(m_firstChild);
    GkThing::Add(thing, draw);
    SetInputFocus(thing);
    MakeCurrent(thing);
}

void GkPresentationManager::Remove(GkThing* thing, bool draw)
{
    if (thing->Type() >= kWindowThing && thing->HasStatus(kCurrent)) {
        m_focusPending = true;
    }
    GkThing::Remove(thing, draw);
    if (m_firstChild != nullptr && m_focusPending) {
        if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
            GkMessage reassign(this, GkMessage::kReassignFocus);
            reassign.source = this;
            queue->Push(reassign);
        }
    }
}

std::int16_t GkPresentationManager::Execute()
{
    GkMessageQueue* queue = GetMessageQueue();
    if (queue == nullptr) {
        return GkMessage::kTerminate;
    }
    for (;;) {
        GkMessage message;
        queue->Receive(message);
        if (Dispatch(this, message) == GkMessage::kTerminate) {
            return GkMessage::kTerminate;
        }
    }
}

std::int16_t GkPresentationManager::Dispatch(GkThing* from, const GkMessage& message)
{
    ++m_dispatchDepth;
    const std::int16_t result = Route(from, message);
    if (--m_dispatchDepth == 0 && !m_waitingDeletion.empty()) {
        DeleteWaitingThings();
    }
    return result;
}

void GkPresentationManager::DeleteThing(GkThing* thing, int ownDispatches)
{
    if (thing == nullptr || thing == this) {
        return;
    }
    if (m_dispatchDepth <= ownDispatches) {
        delete thing;
        return;
    }
    m_waitingDeletion.push_back(thing);
    // A modal loop run on a window of the subtree would wait for a close that nothing can give
    // any more: it ends as closed, and a queued draw makes the loop look at its run again.
    bool ended = false;
    for (GkThing* member = thing; member != nullptr;) {
        if (auto* window = dynamic_cast<GkWindow*>(member); window != nullptr) {
            ended = window->EndModalRunsForDeletion() || ended;
        }
        if (member->FirstChild() != nullptr) {
            member = member->FirstChild();
            continue;
        }
        while (member != thing && member->NextSibling() == nullptr) {
            member = member->Parent();
        }
        member = member != thing ? member->NextSibling() : nullptr;
    }
    if (ended) {
        if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
            queue->Push(GkMessage(this, GkMessage::kDraw));
        }
    }
}

void GkPresentationManager::DeleteWaitingThings()
{
    while (!m_waitingDeletion.empty()) {
        std::vector<GkThing*> waiting;
        waiting.swap(m_waitingDeletion);
        for (GkThing* thing : waiting) {
            delete thing;
        }
    }
}

bool GkPresentationManager::IsWaitingDeletion(const GkThing* thing) const
{
    if (m_waitingDeletion.empty() || thing == nullptr) {
        return false;
    }
    const GkThing* top = thing;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    return std::find(m_waitingDeletion.begin(), m_waitingDeletion.end(), top) != m_waitingDeletion.end();
}

std::int16_t GkPresentationManager::Route(GkThing* from, const GkMessage& message)
{
    // See NOTE 6.
    if (message.target != nullptr) {
        return IsWaitingDeletion(message.target) ? 0 : message.target->Message(message);
    }
    GkThing* const captureOwner = m_captureDepth != 0 && !IsWaitingDeletion(m_captures[m_captureDepth - 1])
                                      ? m_captures[m_captureDepth - 1]
                                      : nullptr;
    const GkPosition point(message.x, message.y);
    switch (message.type) {
    case GkMessage::kPointerDown:
    case kFurtherPointerDown: {
        if (captureOwner != nullptr) {
            return captureOwner->Message(message);
        }
        GkThing* under = FindThingAt(from, point);
        if (under != m_pointerOver) {
            if (m_pointerOver != nullptr) {
                m_pointerOver->Message(MessageAt(m_pointerOver, GkMessage::kPointerLeft, message));
            }
            under->Message(MessageAt(under, GkMessage::kPointerEntered, message));
            m_pointerOver = under;
        }
        if (under != m_inputFocus) {
            if (under->HasStatus(kSelectable)) {
                MoveFocusTo(under);
            } else {
                FocusAncestor(under);
            }
        }
        return under->Message(message);
    }
    case GkMessage::kPointerUp:
    case kFurtherPointerUp: {
        GkThing* receiver = captureOwner;
        if (receiver == nullptr && m_pointerOver != nullptr) {
            if (!m_pointerOver->RealRect().Contains(point.x, point.y)) {
                // Released elsewhere: the press is given up, and the thing under the point is
                // the one the pointer is over now.
                m_pointerOver->Message(MessageAt(m_pointerOver, GkMessage::kPointerLeft, message));
                m_pointerOver = FindThingAt(from, point);
                m_pointerOver->Message(MessageAt(m_pointerOver, GkMessage::kPointerEntered, message));
                return 0;
            }
            receiver = m_pointerOver;
        }
        if (receiver == nullptr) {
            return 0;
        }
        GkMessage move = message;
        move.type = GkMessage::kPointerMove;
        receiver->Message(move);
        return receiver->Message(message);
    }
    case GkMessage::kPointerMove: {
        if (captureOwner != nullptr) {
            return captureOwner->Message(message);
        }
        GkThing* under = FindThingAt(from, point);
        if (under == m_pointerOver) {
            return under != this ? under->Message(message) : 0;
        }
        if (m_pointerOver != nullptr) {
            m_pointerOver->Message(MessageAt(m_pointerOver, GkMessage::kPointerLeft, message));
        }
        m_pointerOver = under;
        under->Message(MessageAt(under, GkMessage::kPointerEntered, message));
        return 0;
    }
    default:
        break;
    }
    if (message.type >= kFirstKeyType && message.type <= kLastKeyType) {
        return m_inputFocus != nullptr ? m_inputFocus->Message(message) : 0;
    }
    if (message.type >= kFirstGestureType && message.type <= kLastGestureType) {
        if (captureOwner != nullptr) {
            return captureOwner->Message(message);
        }
        GkThing* under = FindThingAt(from, point);
        return under != this ? under->Message(message) : 0;
    }
    if (message.type >= kFirstProgramType && message.data != 0) {
        if (GkThing* named = Find(static_cast<std::uint16_t>(message.data), true); named != nullptr) {
            return named->Message(message);
        }
    }
    // See NOTE 2.
    GkThing* receiver = m_inputFocus != nullptr ? m_inputFocus : m_firstChild;
    return receiver != nullptr ? receiver->Message(message) : 0;
}

GkThing* GkPresentationManager::FindThingAt(GkThing* start, GkPosition point) const
{
    GkThing* found = start;
    GkThing* child = start->FirstChild();
    while (child != nullptr) {
        if (child->HasStatus(kVisible) && child->HasStatus(kAcceptsPointer) &&
            child->ClipRect().Contains(point.x, point.y)) {
            found = child;
            child = child->FirstChild();
        } else {
            child = child->NextSibling();
        }
    }
    return found;
}

void GkPresentationManager::SetInputFocus(GkThing* thing)
{
    if (thing == m_inputFocus) {
        return;
    }
    GkThing* old = m_inputFocus;
    m_inputFocus = thing;
    if (old != nullptr) {
        old->Message(GkMessage(old, GkMessage::kLostFocus));
    }
    if (thing != nullptr) {
        thing->Message(GkMessage(thing, GkMessage::kGotFocus));
    }
}

void GkPresentationManager::MoveFocusTo(GkThing* thing)
{
    if (thing == nullptr || !thing->HasStatus(kVisible) || !thing->HasStatus(kSelectable)) {
        return;
    }
    if (m_inputFocus != nullptr && m_inputFocus != thing) {
        m_inputFocus->CheckSendSignal(kSignalFocusLeft);
    }
    if (thing == this) {
        EndCurrentChild(m_firstChild);
        return;
    }
    GkThing* currentAncestor = thing;
    while (currentAncestor != nullptr && !currentAncestor->HasStatus(kCurrent)) {
        currentAncestor = currentAncestor->Parent();
    }
    if (currentAncestor == nullptr) {
        // Out of the manager's tree: nothing is current above it.
        currentAncestor = this;
    }
    EndCurrentChild(currentAncestor->FirstChild());
    if (thing->HasStatus(kCurrent)) {
        SetInputFocus(thing);
        return;
    }
    for (GkThing* window = thing; window != nullptr && window != currentAncestor; window = window->Parent()) {
        GkThing* parent = window->Parent();
        if (window->Type() < kWindowThing || parent == nullptr) {
            continue;
        }
        // The windows in front of this one that overlap it, counted up to two.
        int overlapping = 0;
        GkThing* overlap = nullptr;
        for (GkThing* sibling = parent->FirstChild(); sibling != window && sibling != nullptr && overlapping < 2;
             sibling = sibling->NextSibling()) {
            if (sibling->RealRect().Overlap(window->RealRect())) {
                ++overlapping;
                overlap = sibling;
            }
        }
        if (overlapping >= 2) {
            parent->GkThing::Add(window, true);
            continue;
        }
        parent->GkThing::Add(window, false);
        if (overlapping == 1) {
            window->Invalidate(overlap->RealRect() & window->RealRect());
            window->Draw();
        }
    }
    SetInputFocus(thing);
    MakeCurrent(thing);
}

void GkPresentationManager::FocusAncestor(GkThing* thing)
{
    for (GkThing* ancestor = thing->Parent(); ancestor != nullptr && !ancestor->HasStatus(kCurrent);
         ancestor = ancestor->Parent()) {
        if (ancestor->HasStatus(kSelectable)) {
            MoveFocusTo(ancestor);
        }
    }
}

void GkPresentationManager::MakeCurrent(GkThing* thing)
{
    if (thing == nullptr) {
        return;
    }
    thing->Message(GkMessage(thing, GkMessage::kCurrent));
    thing->CheckSendSignal(kSignalCurrent);
}

void GkPresentationManager::EndCurrentChild(GkThing* first)
{
    for (GkThing* sibling = first; sibling != nullptr; sibling = sibling->NextSibling()) {
        if (sibling->HasStatus(kCurrent)) {
            sibling->Message(GkMessage(sibling, GkMessage::kNotCurrent));
            return;
        }
    }
}

void GkPresentationManager::ThingRemoved(GkThing* thing)
{
    if (InSubtree(thing, m_pointerOver)) {
        m_pointerOver = nullptr;
    }
    // See NOTE 3.
    if (InSubtree(thing, m_savedFocus)) {
        m_savedFocus = nullptr;
    }
    if (InSubtree(thing, m_inputFocus)) {
        if (m_inputFocus->HasStatus(kCaptured)) {
            ReleasePointer(m_inputFocus);
        }
        m_inputFocus = nullptr;
    }
    std::uint8_t kept = 0;
    for (std::uint8_t index = 0; index < m_captureDepth; ++index) {
        if (!InSubtree(thing, m_captures[index])) {
            m_captures[kept++] = m_captures[index];
        } else {
            m_captures[index]->RemoveStatus(kCaptured);
        }
    }
    m_captureDepth = kept;
}

void GkPresentationManager::ThingDeleted(const GkThing* thing)
{
    if (m_pointerOver == thing) {
        m_pointerOver = nullptr;
    }
    if (m_savedFocus == thing) {
        m_savedFocus = nullptr;
    }
    if (m_inputFocus == thing) {
        m_inputFocus = nullptr;
    }
    std::uint8_t kept = 0;
    for (std::uint8_t index = 0; index < m_captureDepth; ++index) {
        if (m_captures[index] != thing) {
            m_captures[kept++] = m_captures[index];
        }
    }
    m_captureDepth = kept;
}

void GkPresentationManager::CapturePointer(GkThing* thing)
{
    if (m_captureDepth == kMaxCaptures) {
        return;
    }
    if (m_captureDepth == 0) {
        m_savedFocus = m_inputFocus;
    }
    SetInputFocus(thing);
    m_captures[m_captureDepth++] = thing;
    thing->AddStatus(kCaptured);
}

void GkPresentationManager::ReleasePointer(GkThing* thing)
{
    if (!thing->HasStatus(kCaptured)) {
        return;
    }
    thing->RemoveStatus(kCaptured);
    for (int index = m_captureDepth - 1; index >= 0; --index) {
        if (m_captures[index] != thing) {
            continue;
        }
        for (int above = index + 1; above < m_captureDepth; ++above) {
            m_captures[above - 1] = m_captures[above];
        }
        --m_captureDepth;
        break;
    }
    if (m_captureDepth == 0) {
        SetInputFocus(m_savedFocus);
        return;
    }
    GkThing* top = m_captures[m_captureDepth - 1];
    SetInputFocus(top);
    top->AddStatus(kCaptured);
}

void GkPresentationManager::SetClipboardText(const char* text)
{
    if (text == nullptr) {
        m_clipboard.clear();
        return;
    }
    m_clipboard = text;
}

const char* GkPresentationManager::ClipboardText() const
{
    return m_clipboard.empty() ? nullptr : m_clipboard.c_str();
}

// NOTE 1: the screen keeps the finished picture in its display copy, so a draw message from the
// window system needs no full redraw: the manager draws what has been invalidated since the last
// pass (resizes, colour changes), and nothing when nothing is invalid.
//
// NOTE 2: a message without target for the input focus goes, without one, to the first child; with
// neither it is dropped.
//
// NOTE 3: the saved focus gets the input focus back when the last capture ends, and a capture owner
// gets every pointer message: a thing that leaves the tree is dropped from both too, so that a
// deleted one is never handed a message.
//
// NOTE 4: a modal window closed while a higher modal window's loop runs gets its destroy message
// delivered in that higher loop, with its own Execute still on the stack below (and the code that
// opened the higher window, often one of its children). It is deleted only once its own loop has
// ended, which then queues the destroy message again.
//
// NOTE 6: a thing destroyed while a message is being dispatched (a window closed at once by a
// touch on one of its buttons, or by a run-mode change that a modal box's loop delivers while the
// touch that opened the box is still being handled) is out of the tree at once but deleted only
// when the outermost dispatch has returned: the handlers on the way back (the button's press
// handling, the list entry's action, the model that opened the box) still run on live objects,
// and what they hold by count (models, actions) lives as long. Its messages and timers go with
// its deletion, its modal loops end as closed before, and what is still queued or armed for it and
// its children meanwhile (a timer of a button in it, a close for a box in it, the pointer it had
// captured) is not handed to it: it no longer takes part in the screen.
//
// NOTE 5: a thing that leaves the shown tree by its hide message alone (a dialog hides the things it
// opens over that way) stays where the manager's references found it, and one removed while hidden
// is taken out without the manager being told. Every thing therefore tells the manager when it is
// deleted, so that no reference outlives it: a later walk of the references (the next removal, the
// next pointer message) would otherwise start in freed memory.
