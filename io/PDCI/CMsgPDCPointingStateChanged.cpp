#include "io/PDCI/CMsgPDCPointingStateChanged.h"

#include "framework/statecharts/FWK.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

namespace PDCI {

MSGI_DEFINE_MESSAGE(CMsgPDCPointingStateChanged, 12)

namespace {

std::atomic<bool> g_pressed{false};
std::atomic<std::int32_t> g_lastPointingX{0};
std::atomic<std::int32_t> g_lastPointingY{0};

// The last pointing message handed to every receiver, holding one reference, and the lock that a
// merge and a receiver's first reading take (see NOTE 1). The lock is taken inside the channel's
// mutex, never the other way round. Made after the class's pool, so that it gives its message back
// before the pool goes.
class CCoalescingSlot {
public:
    CCoalescingSlot() = default;
    CCoalescingSlot(const CCoalescingSlot&) = delete;
    CCoalescingSlot& operator=(const CCoalescingSlot&) = delete;
    ~CCoalescingSlot() { clear(); }

    // Gives back the slot's reference; outside the lock, since the last one frees the message.
    void clear()
    {
        CMsgPDCPointingStateChanged* held = nullptr;
        {
            std::lock_guard lock(mutex);
            std::swap(held, last);
        }
        if (held != nullptr) {
            held->release();
        }
    }

    std::mutex mutex;
    CMsgPDCPointingStateChanged* last = nullptr;
};

CCoalescingSlot g_coalescing;

// The pressed flag, the last position and the waiting messages belong to one run of the
// framework: its end forgets them, so that a framework started again in the same process
// measures its first movement from the origin, as the first one did.
void forgetPointingState()
{
    g_coalescing.clear();
    g_pressed = false;
    g_lastPointingX = 0;
    g_lastPointingY = 0;
}
[[maybe_unused]] const bool g_pointingStateForgottenAtEnd = (FWK::addEndAction(&forgetPointingState), true);

// A movement or a sum of movements held at the 32-bit bounds: positions come from outside (the
// PC link, scripts) and may lie anywhere in the 32-bit range, so their difference may not fit.
std::int32_t heldMovement(std::int64_t movement)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(movement, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool isMergingAction(std::int32_t action)
{
    return action == CMsgPDCPointingStateChanged::kReleased || action == CMsgPDCPointingStateChanged::kPressed ||
           action == CMsgPDCPointingStateChanged::kMoved;
}

} // namespace

void CMsgPDCPointingStateChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Action", m_action);
    SERI::addSimple(context, "Button", m_button);
    SERI::addSimple(context, "PositionX", m_x);
    SERI::addSimple(context, "PositionY", m_y);
}

bool CMsgPDCPointingStateChanged::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    if (m_action == kReleased || m_action == kPressed) {
        g_pressed = m_action == kPressed;
    }
    m_pressedAfter = g_pressed;
    m_deltaX = heldMovement(std::int64_t{m_x} - g_lastPointingX.load());
    m_deltaY = heldMovement(std::int64_t{m_y} - g_lastPointingY.load());
    const bool merged = coalesce(key);
    g_lastPointingX = m_x;
    g_lastPointingY = m_y;
    if (merged) {
        return true; // its content reached the receivers through the waiting message
    }
    return IMessage::deliver(receivers, key);
}

bool CMsgPDCPointingStateChanged::coalesce(ReceiverKey key)
{
    // Only a message for every receiver merges: one addressed to a single receiver must not
    // change what the others get. Any message that is not merged ends the run that a later one
    // may merge into, so that the receivers see every change of action in the order it was sent.
    const bool mayMerge = key == 0 && isMergingAction(m_action);
    CMsgPDCPointingStateChanged* dropped = nullptr;
    {
        std::lock_guard lock(g_coalescing.mutex);
        CMsgPDCPointingStateChanged*& last = g_coalescing.last;
        if (mayMerge && last != nullptr && last != this && last->m_action == m_action && last->m_open &&
            last->getRefCount() > 1) {
            last->m_x = m_x;
            last->m_y = m_y;
            last->m_deltaX = heldMovement(std::int64_t{last->m_deltaX} + m_deltaX);
            last->m_deltaY = heldMovement(std::int64_t{last->m_deltaY} + m_deltaY);
            last->m_pressedAfter = m_pressedAfter;
            return true;
        }
        if (last != this) {
            dropped = last;
            last = nullptr;
            if (mayMerge) {
                addRef();
                last = this;
            }
        }
    }
    // Outside the lock: the last reference frees the message.
    if (dropped != nullptr) {
        dropped->release();
    }
    return false;
}

void CMsgPDCPointingStateChanged::onDispatch()
{
    std::lock_guard lock(g_coalescing.mutex);
    m_open = false;
}

bool CMsgPDCPointingStateChanged::isPressed()
{
    return g_pressed.load();
}

std::int32_t CMsgPDCPointingStateChanged::getLastPositionX()
{
    return g_lastPointingX.load();
}

std::int32_t CMsgPDCPointingStateChanged::getLastPositionY()
{
    return g_lastPointingY.load();
}

} // namespace PDCI

// NOTE 1: A run of moves made while a receiver is busy reaches it as one message with the newest
// position and the summed movement: the newer message changes the waiting one instead of being
// delivered. Only the message sent last can take a merge, and only one of the same action: a
// press or release between two moves, or a move between a release and a press, is delivered in
// its place, so that merging never changes the order of presses, releases and moves (a release
// merged into an older waiting release would reach the receivers before the press sent ahead of
// it and leave them believing the device pressed). A waiting message is one that receivers still
// hold (more references than the slot's) and that no receiver has begun to read. The second
// condition is what keeps a merge from changing a message under a receiver that is reading it on
// its own thread, and from being lost when that receiver has read the fields already: once a
// receiver starts (onDispatch, under the same lock as the merge), the message is closed, and the
// next one of its action is delivered on its own and waits in the slot instead. With several
// receivers, the first one to read closes it for all of them; the others then get the next
// message separately, which loses nothing.
