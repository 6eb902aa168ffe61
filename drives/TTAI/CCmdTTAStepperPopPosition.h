#pragma once
// Script command that takes the oldest position that CCmdTTAStepperPushPosition stored in the
// session and moves the tension stepper there with a nested CCmdTTAStepperMoveToPosition, waiting
// until that one ends; it succeeds also when the move failed (see APopPositionCmd).
// Thread: as every command. Owned by its script.
#include "commands/CMDI/core/APopPositionCmd.h"
#include "drives/TTAI/CCmdTTAStepperMoveToPosition.h"
#include "drives/TTAI/CCmdTTAStepperPushPosition.h"

namespace TTAI {

class CCmdTTAStepperPopPosition
    : public CMDI::APopPositionCmd<CCmdTTAStepperPushPosition::CTTAPositionContext, CCmdTTAStepperMoveToPosition> {
public:
    static constexpr const char* kClassName = "CCmdTTAStepperPopPosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdTTAStepperPopPosition();
    ~CCmdTTAStepperPopPosition() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;
};

} // namespace TTAI
