#pragma once
// The main-shaft drive reports that the shaft has entered (InWindow true) or left a named
// position window; WindowTimeUs is how long the window lasts at the commanded speed (negative
// when the drive cannot tell). A report reaches only the receivers registered for its window.
// Built on the drive's thread, handled on each receiver's thread.
// The drive does not send it yet: the window registrations are kept here so that the receivers
// are in place when it does.
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace UMSI {

class CMsgUMSPositionWindowReached : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgUMSPositionWindowReached, onMsgUMSPositionWindowReached)

    CMsgUMSPositionWindowReached() = default;
    CMsgUMSPositionWindowReached(std::string windowName, bool inWindow, std::int32_t direction,
                                 std::int32_t windowTimeUs)
        : m_windowName(std::move(windowName)), m_inWindow(inWindow), m_direction(direction),
          m_windowTimeUs(windowTimeUs)
    {
    }

    const std::string& getWindowName() const { return m_windowName; }
    bool isInWindow() const { return m_inWindow; }
    std::int32_t getDirection() const { return m_direction; }
    std::int32_t getWindowTimeUs() const { return m_windowTimeUs; }

    // Hands the message to the receivers registered for its window; nobody takes it otherwise.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The receivers registered for the window.
    static std::uint32_t getReceiverCount(const std::string& windowName);

    class CMsgUMSPositionWindowReachedSender : public MSGI::IMsgSender {
    public:
        CMsgUMSPositionWindowReachedSender();
        // The message's serial number.
        std::uint32_t send(const std::string& windowName, bool inWindow, std::int32_t direction,
                           std::int32_t windowTimeUs);
    };

    // Receives the reports of the windows it registers for, on the thread that built it. It can
    // set the minimum time of those windows through its sender base.
    class CMsgUMSPositionWindowReachedReceiver
        : public MSGI::IMsgReceiver,
          public CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender {
    public:
        // Leaves every window, then the channel.
        ~CMsgUMSPositionWindowReachedReceiver() override;

        // Registers for the reports of the window (once); a minimum time other than 0 is sent to
        // the drive for it, with UseBrake.
        void registerWindow(const std::string& windowName, std::uint32_t minTimeUs);
        // Leaves the window; an empty name leaves every window.
        void unregisterWindow(const std::string& windowName);

        virtual void onMsgUMSPositionWindowReached(CMsgUMSPositionWindowReached* message) = 0;

    protected:
        CMsgUMSPositionWindowReachedReceiver();
    };

private:
    std::string m_windowName;
    bool m_inWindow = false;
    std::int32_t m_direction = 0;
    std::int32_t m_windowTimeUs = 0;
};

} // namespace UMSI
