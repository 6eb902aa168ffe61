#pragma once
// One event of the machine's pointing device (the touch screen, or the mouse on the desktop
// window): a press, a release or a move, with the button and the position in pixels of the machine
// screen. At delivery the message gets its movement relative to the previously delivered one, and
// a press, release or move that follows one of its own kind still waiting unread in a receiver's
// queue, with no other pointing message between them, is merged into that one instead of being
// delivered (see NOTE 1 in the .cpp). Sent by the desktop window's procedure on the UI thread and
// by the click command on a script's thread; read on the receivers' threads. The class-wide state
// (pressed flag, last position) may be read on any thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace PDCI {

class CMsgPDCPointingStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPDCPointingStateChanged, onMsgPDCPointingStateChanged)

    // The actions the system sends; a message built by class name may carry any other number,
    // which is delivered as it is, without merging, and leaves the pressed flag alone.
    static constexpr std::int32_t kReleased = 0;
    static constexpr std::int32_t kPressed = 1;
    static constexpr std::int32_t kMoved = 2;
    // The primary button or the finger: the only button the system sends.
    static constexpr std::int32_t kPrimaryButton = 1;

    CMsgPDCPointingStateChanged() = default;
    CMsgPDCPointingStateChanged(std::int32_t action, std::int32_t button, std::int32_t x, std::int32_t y)
        : m_action(action), m_button(button), m_x(x), m_y(y)
    {
    }

    std::int32_t getAction() const { return m_action; }
    std::int32_t getButton() const { return m_button; }
    // The position minus the position of the previously delivered pointing message (summed over
    // the messages merged into this one).
    std::int32_t getDeltaX() const { return m_deltaX; }
    std::int32_t getDeltaY() const { return m_deltaY; }
    std::int32_t getPositionX() const { return m_x; }
    std::int32_t getPositionY() const { return m_y; }
    // Whether the device was pressed once this message was delivered: the pressed flag as this
    // message left it, whatever was delivered after it while it waited.
    bool isPressedAfter() const { return m_pressedAfter; }

    // Computes the movement, merges the message into the waiting one sent just before it or
    // hands it to the receivers. Under the channel's mutex (the channel's send).
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // True after a delivered press until a delivered release.
    static bool isPressed();
    // The position of the last delivered message, merged ones included (0 at start).
    static std::int32_t getLastPositionX();
    static std::int32_t getLastPositionY();

protected:
    // A receiver begins to read the message: it takes no more merges.
    void onDispatch() override;

private:
    // Merges this message into the message sent before it when that one has the same action and
    // still waits unread, or makes it the one a next message may merge into; true when merged.
    bool coalesce(ReceiverKey key);

    std::int32_t m_action = 0;
    std::int32_t m_button = 0;
    std::int32_t m_deltaX = 0;
    std::int32_t m_deltaY = 0;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    bool m_pressedAfter = false;
    // Until a receiver starts reading it; guarded by the class's merge lock.
    bool m_open = true;
};

} // namespace PDCI
