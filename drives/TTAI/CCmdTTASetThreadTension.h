#pragma once
// Script command that selects a tension state (CMsgTTASetTension with "ThreadTension": -1 the
// tension follows the parameter, 0 no tension, 10 the regulator position) and waits until the
// stepper reports that state. "TimeOut" 0 fails at once without sending, above 0 limits the wait in
// milliseconds (the command then fails), below 0 waits without limit.
// Thread: as every command; its state receiver is made on the session's thread at the first run.
// Owned by its script.
#include "commands/CMDI/messages/CWaitingReceiver.h"
#include "commands/CMDI/core/ICmd.h"
#include "drives/TTAI/CMsgTTASetTension.h"

#include <cstdint>

namespace TTAI {

class CMsgTTAStepperStateChanged;

class CCmdTTASetThreadTension : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdTTASetThreadTension";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdTTASetThreadTension();
    ~CCmdTTASetThreadTension() override;

    const char* getName() const override { return kClassName; }
    // "ThreadTension", then "TimeOut"; whole numbers.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTimeout() override;
    void onTerminate() override;

private:
    class CSetThreadTensionReceiver;

    void onState(const CMsgTTAStepperStateChanged& state);

    CMsgTTASetTension::CMsgTTASetTensionSender m_sender;
    std::int32_t m_threadTension = 0;
    std::int32_t m_timeOut = 0;
    CMDI::CWaitingReceiver<CSetThreadTensionReceiver> m_receiver;
};

} // namespace TTAI
