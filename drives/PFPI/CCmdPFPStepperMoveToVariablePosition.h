#pragma once
// Script command that moves the presser-foot stepper to "Position", the name of a session variable
// or a whole number of steps (a variable's value truncated toward zero), and waits until the stepper
// stands again, wherever that is.
// Thread: as every command; see APFPStepperMoveCmd. Owned by its script.
#include "drives/PFPI/APFPStepperMoveCmd.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPosition.h"

#include <string>

namespace PFPI {

class CCmdPFPStepperMoveToVariablePosition : public APFPStepperMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdPFPStepperMoveToVariablePosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdPFPStepperMoveToVariablePosition();
    explicit CCmdPFPStepperMoveToVariablePosition(const std::string& position);
    ~CCmdPFPStepperMoveToVariablePosition() override;

    const char* getName() const override { return kClassName; }
    // "Position": text, a variable name or a number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionSender m_sender;
    std::string m_position;
};

} // namespace PFPI
