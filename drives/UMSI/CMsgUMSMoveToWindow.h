#pragma once
// Orders the main-shaft drive to turn the shaft to a named position window at a speed (rpm):
// Direction 1 forth, -1 back, 0 the shorter way; Rotations the passes through the window before
// it stops there; SoftStop to stop softly. "STOP" stops without a target, an empty name runs
// without one. The drive answers with CMsgUMSResult, whose Id is this message's serial number.
// Built on the ordering thread, handled on the drive's.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace UMSI {

// The directions of a move order.
enum EUMSDirection : std::int32_t {
    eUMSDirection_Back = -1,
    eUMSDirection_Any = 0,
    eUMSDirection_Forth = 1,
};

class CMsgUMSMoveToWindow : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgUMSMoveToWindow, onMsgUMSMoveToWindow)

    class CMsgUMSMoveToWindowSender : public MSGI::IMsgSender {
    public:
        CMsgUMSMoveToWindowSender();
        // Each returns the order's serial number.
        std::uint32_t send(const std::string& windowName, bool softStop, std::int32_t direction,
                           std::uint32_t rotations, std::uint32_t speed);
        // Direction 0, rotations 0.
        std::uint32_t send(const std::string& windowName, bool softStop, std::uint32_t speed);
        // Soft stop, direction 1, rotations 0.
        std::uint32_t send(const std::string& windowName, std::uint32_t speed);
    };

    class CMsgUMSMoveToWindowReceiver : public MSGI::IMsgReceiver {
    public:
        virtual void onMsgUMSMoveToWindow(CMsgUMSMoveToWindow* message) = 0;

    protected:
        CMsgUMSMoveToWindowReceiver() : MSGI::IMsgReceiver(&CMsgUMSMoveToWindow::getClassChannel()) {}
    };

    CMsgUMSMoveToWindow() = default;
    CMsgUMSMoveToWindow(std::string windowName, bool softStop, std::int32_t direction, std::uint32_t rotations,
                        std::uint32_t speed)
        : m_windowName(std::move(windowName)), m_softStop(softStop), m_direction(direction), m_rotations(rotations),
          m_speed(speed)
    {
    }

    const std::string& getWindowName() const { return m_windowName; }
    bool getSoftStop() const { return m_softStop; }
    std::int32_t getDirection() const { return m_direction; }
    std::uint32_t getRotations() const { return m_rotations; }
    std::uint32_t getSpeed() const { return m_speed; }

private:
    std::string m_windowName;
    bool m_softStop = false;
    std::int32_t m_direction = 0;
    std::uint32_t m_rotations = 0;
    std::uint32_t m_speed = 0;
};

} // namespace UMSI
