#pragma once
// Bus message 8, "MsgSrcResponse": the state of the running service test.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgSrcResponse final : public CMsg {
public:
    static constexpr std::int32_t kId = 8;
    enum EResponse : std::int32_t {
        eTestNotYetStarted = 0,
        eTestRunning = 1,
        eTestStepping = 2,
        eTestPassed = 3,
        eTestFailed = 4,
    };

    explicit CMsgSrcResponse(std::int32_t response);

    const char* getName() const override { return "MsgSrcResponse"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    std::int32_t getResponse() const { return m_response; }

private:
    std::int32_t m_response;
};

} // namespace MSBI
