#pragma once
// Script command that moves the presser foot to "PositionMm", the name of a session variable or a
// number of millimetres, and waits until the stepper stands again, wherever that is.
// Thread: as every command; see APFPStepperMoveCmd. Owned by its script.
#include "drives/PFPI/APFPStepperMoveCmd.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPositionMm.h"

#include <string>

namespace PFPI {

class CCmdPFPStepperMoveToVariableMm : public APFPStepperMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdPFPStepperMoveToVariableMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdPFPStepperMoveToVariableMm();
    explicit CCmdPFPStepperMoveToVariableMm(const std::string& positionMm);
    ~CCmdPFPStepperMoveToVariableMm() override;

    const char* getName() const override { return kClassName; }
    // "PositionMm": text, a variable name or a number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmSender m_sender;
    std::string m_positionMm;
};

} // namespace PFPI
