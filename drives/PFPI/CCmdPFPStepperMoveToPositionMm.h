#pragma once
// Script command that moves the presser foot to "PositionMm" millimetres and waits until the
// stepper stands again, wherever that is. A PositionMm that is not finite fails the command.
// Thread: as every command; see APFPStepperMoveCmd. Owned by its script.
#include "drives/PFPI/APFPStepperMoveCmd.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPositionMm.h"

namespace PFPI {

class CCmdPFPStepperMoveToPositionMm : public APFPStepperMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdPFPStepperMoveToPositionMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdPFPStepperMoveToPositionMm();
    explicit CCmdPFPStepperMoveToPositionMm(double positionMm);
    ~CCmdPFPStepperMoveToPositionMm() override;

    const char* getName() const override { return kClassName; }
    // "PositionMm": floating-point number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmSender m_sender;
    double m_positionMm = 0;
};

} // namespace PFPI
