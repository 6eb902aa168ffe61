#include "io/PDCI/CMsgPDCPointingStateChanged.h"

#include "framework/statecharts/FWK.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <algorithm>
#include <array>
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

// The last message of each merging action (released, pressed, moved), each holding one reference,
// and the lock that a merge and a receiver's first reading take (see NOTE 1). The lock is taken
// inside the channel's mutex, never the other way round. Made after the class's pool, so that it
// gives its messages back before the pool goes.
class CCoalescingSlots {
public:
    CCoalescingSlots() = default;
    CCoalescingSlots(const CCoalescingSlots&) = delete;
    CCoalescingSlots& operator=(const CCoalescingSlots&) = delete;
    ~CCoalescingSlots() { clear(); }

    // Gives back the slots' references; outside the lock, since the last one frees the message.
    void clear()
    {
        std::array<CMsgPDCPointingStateChanged*, 3> held{};
        {
            std::lock_guard lock(mutex);
            std::swap(held, slots);
        }
        for (CMsgPDCPointingStateChanged* message : held) {
            if (message != nullptr) {
                message->release();
            }
        }
    }

    std::mutex mutex;
    std::array<CMsgPDCPointingStateChanged*, 3> slots{};
};

CCoalescingSlots g_coalescing;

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
    m_deltaX = heldMovement(std::int64_t{m_x} - g_lastPointingX.load());
    m_deltaY = heldMovement(std::int64_t{m_y} - g_lastPointingY.load());
    // Only a message for every receiver merges: one addressed to a single receiver must not
    // change what the others get.
    const bool merged = key == 0 && isMergingAction(m_action) && coalesce();
    g_lastPointingX = m_x;
    g_lastPointingY = m_y;
    if (merged) {
        return true; // its content reached the receivers through the waiting message
    }
    return IMessage::deliver(receivers, key);
}

bool CMsgPDCPointingStateChanged::coalesce()
{
    CMsgPDCPointingStateChanged* dropped = nullptr;
    {
        std::lock_guard lock(g_coalescing.mutex);
        CMsgPDCPointingStateChanged*& slot = g_coalescing.slots[static_cast<std::size_t>(m_action)];
        if (slot != nullptr && slot != this) {
            if (slot->m_open && slot->getRefCount() > 1) {
                slot->m_x = m_x;
                slot->m_y = m_y;
                slot->m_deltaX = heldMovement(std::int64_t{slot->m_deltaX} + m_deltaX);
                slot->m_deltaY = heldMovement(std::int64_t{slot->m_deltaY} + m_deltaY);
                return true;
            }
            dropped = slot;
            slot = nullptr;
        }
        if (slot == nullptr) {
            addRef();
            slot = this;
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
// delivered. A waiting message is one that receivers still hold (more references than the slot's)
// and that no receiver has begun to read. The second condition is what keeps a merge from
// changing a message under a receiver that is reading it on its own thread, and from being lost
// when that receiver has read the fields already: once a receiver starts (onDispatch, under the
// same lock as the merge), the message is closed, and the next one of its action is delivered on
// its own and waits in the slot instead. With several receivers, the first one to read closes it
// for all of them; the others then get the next message separately, which loses nothing.
