#pragma once
// Bus message 27, "MsgSewStitchSnapShot": the stitches of the combination being sewn, for the
// sewing UI; complete, or a delta. The message holds a copy of the sender's combination down to
// the stitches, so that the sender may go on stretching its own while the UI reads this one.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSBI/CMsg.h"
#include "messaging/MSBI/CSewCombinationStitches.h"

#include <cstdint>

namespace MSBI {

class CMsgSewStitchSnapShot final : public CMsg {
public:
    static constexpr std::int32_t kId = 27;

    CMsgSewStitchSnapShot(const CSewCombinationStitches& combination, bool complete);

    const char* getName() const override { return "MsgSewStitchSnapShot"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    // The message's own combination; every receiver gets the same one and only reads it.
    MMU::CRcPtr<CSewCombinationStitches> getStitches() const { return m_combination; }
    bool isComplete() const { return m_complete; }

private:
    MMU::CRcPtr<CSewCombinationStitches> m_combination;
    bool m_complete;
};

} // namespace MSBI
