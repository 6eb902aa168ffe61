#pragma once
// Bus message 31, "MsgSewSaveStitchSettings": asks the sewing controller to keep the stitch
// settings.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgSewSaveStitchSettings final : public CMsg {
public:
    static constexpr std::int32_t kId = 31;

    CMsgSewSaveStitchSettings();

    const char* getName() const override { return "MsgSewSaveStitchSettings"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
};

} // namespace MSBI
