#pragma once
// Bus message 1, "MsgException": an exception report for the UI's exception lists: code, info text
// and severity.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>
#include <string>

namespace MSBI {

class CMsgException final : public CMsg {
public:
    static constexpr std::int32_t kId = 1;

    CMsgException(std::int32_t severity, std::int32_t code, const char* info);

    const char* getName() const override { return "MsgException"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::int32_t getCode() const { return m_code; }
    const std::string& getInfo() const { return m_info; }
    std::int32_t getSeverity() const { return m_severity; }

private:
    std::int32_t m_code;
    std::string m_info;
    std::int32_t m_severity;
};

} // namespace MSBI
