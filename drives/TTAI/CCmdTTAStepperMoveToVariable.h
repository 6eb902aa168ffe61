#pragma once
// Script command that moves the tension stepper to "PositionSteps", the name of a session variable
// or a number (truncated to whole steps), and waits for the next state that carries a position,
// whatever it is; when the name is a variable of the session, the reported position is written
// back into it. Thread: as every command; its state receiver is made on the session's thread at
// the first run. Owned by its script.
#include "commands/CMDI/messages/CWaitingReceiver.h"
#include "commands/CMDI/core/ICmd.h"
#include "drives/TTAI/CMsgTTAStepperMoveToPosition.h"

#include <string>

namespace TTAI {

class CMsgTTAStepperStateChanged;

class CCmdTTAStepperMoveToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdTTAStepperMoveToVariable";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdTTAStepperMoveToVariable();
    ~CCmdTTAStepperMoveToVariable() override;

    const char* getName() const override { return kClassName; }
    // "PositionSteps": text, a variable name or a number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    class CStateReceiver;

    void onState(const CMsgTTAStepperStateChanged& state);

    CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender m_sender;
    std::string m_positionSteps;
    CMDI::CWaitingReceiver<CStateReceiver> m_receiver;
};

} // namespace TTAI
