#pragma once
// Bus message 23, "MsgAllowChangeRunMode": tells whether the run mode may be changed now.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgAllowChangeRunMode final : public CMsg {
public:
    static constexpr std::int32_t kId = 23;

    explicit CMsgAllowChangeRunMode(bool allowed);

    const char* getName() const override { return "MsgAllowChangeRunMode"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    bool isAllowed() const { return m_allowed; }

private:
    bool m_allowed;
};

} // namespace MSBI
