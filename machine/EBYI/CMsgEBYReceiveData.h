#pragma once
// Raw bytes received from the embroidery module. Its sent record dumps the bytes in hexadecimal
// instead of the common attribute line. Nothing in this system sends or receives it.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace TCSI {
class CTraceObservable;
}

namespace EBYI {

class CMsgEBYReceiveData : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYReceiveData, onMsgEBYReceiveData)

    CMsgEBYReceiveData() = default;
    explicit CMsgEBYReceiveData(const std::string& dataReceived) : m_dataReceived(dataReceived) {}

    std::string getDataReceived() const { return m_dataReceived; }

    // At level Info, category Default: the sent record with the bytes dumped in hexadecimal
    // (at most 34 of them, then " ...<length> ").
    void traceSent(TCSI::CTraceObservable& observable) override;

private:
    std::string m_dataReceived;
};

} // namespace EBYI
