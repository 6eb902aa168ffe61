#pragma once
// Switches the collection of log-file lines on or off. Scripts and the PC link build it by class
// name.
#include "messaging/MSGI/MsgClass.h"

namespace TCS {

class CMsgTCSEnableLogToFile : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTCSEnableLogToFile, onMsgTCSEnableLogToFile)

    CMsgTCSEnableLogToFile() = default;
    explicit CMsgTCSEnableLogToFile(bool enable) : m_enable(enable) {}

    bool getEnable() const { return m_enable; }

private:
    bool m_enable = false;
};

} // namespace TCS
