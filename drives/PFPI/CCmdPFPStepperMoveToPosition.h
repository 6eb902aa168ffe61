#pragma once
// Script command that moves the presser-foot stepper to "PositionSteps" and waits until it stands
// at exactly that position; it succeeds at once, sending nothing, when it stands there already.
// Thread: as every command; see APFPStepperMoveCmd. Owned by its script.
#include "drives/PFPI/APFPStepperMoveCmd.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPosition.h"

#include <cstdint>

namespace PFPI {

class CCmdPFPStepperMoveToPosition : public APFPStepperMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdPFPStepperMoveToPosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdPFPStepperMoveToPosition();
    explicit CCmdPFPStepperMoveToPosition(std::int32_t positionSteps);
    ~CCmdPFPStepperMoveToPosition() override;

    const char* getName() const override { return kClassName; }
    // "PositionSteps": whole number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    bool arrived(const CMsgPFPStepperStateChanged& state) const override;

private:
    CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionSender m_sender;
    std::int32_t m_positionSteps = 0;
};

} // namespace PFPI
