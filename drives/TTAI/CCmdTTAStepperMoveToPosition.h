#pragma once
// Script command that moves the tension stepper to "PositionSteps" (CMsgTTAStepperMoveToPosition)
// and waits until the stepper reports exactly that position. It fails at once while the stepper
// has never reported; a target that the stepper cannot reach keeps it waiting until the script
// ends it. Thread: as every command; its state receiver is made on the session's thread at the
// first run. Owned by its script, or by the CCmdTTAStepperPopPosition that made it.
#include "commands/CMDI/messages/CWaitingReceiver.h"
#include "commands/CMDI/core/ICmd.h"
#include "drives/TTAI/CMsgTTAStepperMoveToPosition.h"

#include <cstdint>

namespace TTAI {

class CMsgTTAStepperStateChanged;

class CCmdTTAStepperMoveToPosition : public CMDI::ICmd {
public:
    // The position its pop command makes it from.
    using Position = std::int32_t;

    static constexpr const char* kClassName = "CCmdTTAStepperMoveToPosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdTTAStepperMoveToPosition();
    explicit CCmdTTAStepperMoveToPosition(std::int32_t positionSteps);
    ~CCmdTTAStepperMoveToPosition() override;

    const char* getName() const override { return kClassName; }
    // "PositionSteps": whole number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    class CStateReceiver;

    void onState(const CMsgTTAStepperStateChanged& state);

    CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender m_sender;
    std::int32_t m_positionSteps = 0;
    CMDI::CWaitingReceiver<CStateReceiver> m_receiver;
};

} // namespace TTAI
