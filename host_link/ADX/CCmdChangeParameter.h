#pragma once
// The PC's "ChangeParameter": sets one machine parameter, named by its id ("Id", 4 bytes
// little-endian), to a value given as text ("Value"). The bus client turns the text into the
// parameter's type and sends the change request; the reply (Status) says that the request was
// handed on. An id the dictionary does not know, or a value that the parameter value gate refuses,
// fails with code 4 and changes nothing; an "Id" of another length than 4 fails with code 5 and
// ends the reading of the body.
// Thread: made, executed and answered on the host service's thread. Owned by the host service.
#include "host_link/ADX/CCmdBase.h"

#include <cstdint>
#include <string>

namespace ADX {

class CADXMsgBusClient;

class CCmdChangeParameter : public CCmdBase {
public:
    static constexpr const char* kName = "ChangeParameter";
    static constexpr std::uint32_t kCodeBadId = 5;
    // An unknown id or a refused value, as ParameterRequest answers an unknown id.
    static constexpr std::uint32_t kCodeRefused = 4;

    // Reads the body: "Id" and "Value"; any other tag is skipped with a Warning. The bus client
    // is borrowed (null: the request goes nowhere and the command fails).
    CCmdChangeParameter(BTI::ITypedReader& reader, std::uint32_t bodyLength, CADXMsgBusClient* busClient);

    // Hands the request to the bus client; false when the body was not read to its end or the
    // bus client refused the value (code 4).
    bool execute() override;
    const char* getName() const override { return kName; }
    // Status: Result "true" once the request was handed on.
    std::string& getReply() override;
    bool isAsynchronous() const override { return false; }

private:
    bool m_ready = false;
    std::uint32_t m_id = 0;
    std::string m_value;
    bool m_changed = false;
    CADXMsgBusClient* m_busClient;
};

} // namespace ADX
