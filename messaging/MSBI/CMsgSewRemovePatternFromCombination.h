#pragma once
// Bus message 28, "MsgSewRemovePatternFromCombination": asks the sewing controller to remove a
// pattern from the combination.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>

namespace MSBI {

class CMsgSewRemovePatternFromCombination final : public CMsg {
public:
    static constexpr std::int32_t kId = 28;

    explicit CMsgSewRemovePatternFromCombination(std::int32_t patternIndex);

    const char* getName() const override { return "MsgSewRemovePatternFromCombination"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    std::int32_t getPatternIndex() const { return m_patternIndex; }

private:
    std::int32_t m_patternIndex;
};

} // namespace MSBI
