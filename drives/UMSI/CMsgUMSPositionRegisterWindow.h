#pragma once
// Tells the main-shaft drive that a position window is wanted (Add true: its first receiver has
// registered) or no longer wanted (Add false: its last receiver has left). The window's receiver
// list rides along, so that the drive can hand it back with every report of the window. Sent by
// the window-report manager on the registering thread; received by the drive's window bridge.
#include "messaging/MSGI/MsgClass.h"

#include <string>

namespace UMSI {

class CMsgUMSPositionRegisterWindow : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSPositionRegisterWindow, onMsgUMSPositionRegisterWindow)

    CMsgUMSPositionRegisterWindow() = default;
    // The list is the window-report manager's list of the window (null when read from XML).
    CMsgUMSPositionRegisterWindow(std::string windowName, bool add, void* receiverList)
        : m_windowName(std::move(windowName)), m_add(add), m_receiverList(receiverList)
    {
    }

    const std::string& getWindowName() const { return m_windowName; }
    bool getAdd() const { return m_add; }
    void* getReceiverList() const { return m_receiverList; }

private:
    std::string m_windowName;
    bool m_add = false;
    void* m_receiverList = nullptr;
};

} // namespace UMSI
