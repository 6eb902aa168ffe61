#pragma once
// Raw bytes for the embroidery module and the number of reply bytes expected. Its sent record dumps
// the bytes in hexadecimal instead of the common attribute line. Nothing in this system sends or
// receives it.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>
#include <utility>

namespace TCSI {
class CTraceObservable;
}

namespace EBYI {

class CMsgEBYSendData : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYSendData, onMsgEBYSendData)

    CMsgEBYSendData() = default;
    CMsgEBYSendData(const std::string& dataToSend, std::int32_t responseSize)
        : m_dataToSend(dataToSend), m_responseSize(responseSize)
    {
    }

    std::string getDataToSend() const { return m_dataToSend; }
    std::int32_t getResponseSize() const { return m_responseSize; }

    // At level Info, category Default: the sent record with the bytes dumped in hexadecimal
    // (at most 34 of them, then " ...<length> ").
    void traceSent(TCSI::CTraceObservable& observable) override;

private:
    std::string m_dataToSend;
    std::int32_t m_responseSize = 0;
};

} // namespace EBYI
