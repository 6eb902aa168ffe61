#pragma once
// The PC's "ParameterRequest": from now on tell the PC the changes of one parameter ("Action"
// "notify"), or no longer ("remove"); "ParameterId" is the id, 4 bytes little-endian. The
// command only changes the bus client's observed ids; the host service sends the changes as
// ParameterData notifications. Codes: 1 no valid action, 4 an id no parameter can have, 5 a
// "ParameterId" of another length than 4 (the rest of the body is not read).
// Thread: made, executed and answered on the host service's thread. Owned by the host service.
#include "host_link/ADX/CCmdBase.h"

#include <cstdint>
#include <string>

namespace ADX {

class CADXMsgBusClient;

class CCmdParameterRequest : public CCmdBase {
public:
    static constexpr const char* kName = "ParameterRequest";
    static constexpr std::uint32_t kCodeNoAction = 1;
    static constexpr std::uint32_t kCodeBadId = 4;
    static constexpr std::uint32_t kCodeBadIdLength = 5;

    enum EAction : std::int32_t { eNone = 0, eNotify = 1, eRemove = 2 };

    // Reads the body: "ParameterId" and "Action" (the last valid one counts); any other tag is
    // skipped with a Warning. The bus client is borrowed (null: the command fails).
    CCmdParameterRequest(BTI::ITypedReader& reader, std::uint32_t bodyLength, CADXMsgBusClient* busClient);

    // Starts or stops observing the id; false without a valid action, for a bad id, and without
    // a bus client.
    bool execute() override;
    const char* getName() const override { return kName; }
    // Status: Result "true" once the observed ids were changed, else the error code.
    std::string& getReply() override;
    bool isAsynchronous() const override { return false; }

private:
    std::int32_t m_action = eNone;
    bool m_active = false;
    std::uint32_t m_parameterId = 0;
    bool m_executed = false;
    CADXMsgBusClient* m_busClient;
};

} // namespace ADX
