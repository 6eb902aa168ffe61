#pragma once
// Sewing with the stitch-regulator foot, so far its configuration part "SEW_WITH_ZRL" of the
// stitch-regulator configuration (class "ASL_CSewWithZrl"): the switch-off time, the number of
// securing stitches and the speed of a one-shot stitch. The sewing statechart grows here.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace ASL {

class CSewWithZrl : public SERI::IComplexType {
public:
    CSewWithZrl() = default;

    const char* getName() const override { return "ASL_CSewWithZrl"; }
    // "ZRL_SWITCH_OFF_TIME", "ZRL_NUMBER_OF_SECURING_STITCHES", "ZRL_SEW_SECURING_STITCH_SPEED",
    // each mandatory.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Milliseconds of passive sewing after which sewing stops.
    std::uint32_t getSwitchOffTime() const { return m_switchOffTime; }
    std::uint32_t getNumberOfSecuringStitches() const { return m_numberOfSecuringStitches; }
    // Revolutions per minute.
    std::uint32_t getSecuringStitchSpeed() const { return m_securingStitchSpeed; }

private:
    std::uint32_t m_switchOffTime = 8000;
    std::uint32_t m_numberOfSecuringStitches = 4;
    std::uint32_t m_securingStitchSpeed = 400;
    std::uint16_t m_objectId = 0;
};

} // namespace ASL
