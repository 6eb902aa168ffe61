#pragma once
// An external application on the packet link came (Connected true) or went: "App" names it, as
// the link's "qm". The interpreter runs the application's script while it is connected.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace QDLI {

class CMsgQDLAppConnected : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgQDLAppConnected, onMsgQDLAppConnected)

    CMsgQDLAppConnected() = default;
    CMsgQDLAppConnected(std::string app, bool connected) : m_app(std::move(app)), m_connected(connected) {}

    std::string getApp() const { return m_app; }
    bool isConnected() const { return m_connected; }

private:
    std::string m_app;
    bool m_connected = false;
};

} // namespace QDLI
