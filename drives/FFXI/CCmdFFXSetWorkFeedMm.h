#pragma once
// Script command that moves the fabric feed X to "Mm" and waits until the feed reports that
// position: it converts the millimetres with the last state message's mapping, sends
// CMsgFFXMoveToPositionSteps (Behavior 0) and succeeds on the state message that carries the
// target. It succeeds at once when the feed stands there already and fails while no state message
// has come (the mapping is unknown). It has no time-out of its own.
// Thread: as every command; its state receiver is made on the session's thread at the first run.
// Owned by its script, or by the CCmdFFXPopPositionMm that made it.
#include "commands/CMDI/messages/CWaitingReceiver.h"
#include "commands/CMDI/core/ICmd.h"
#include "drives/FFXI/CMsgFFXMoveToPositionSteps.h"

#include <cstdint>

namespace FFXI {

class CMsgFFXWorkFeedStateChanged;

class CCmdFFXSetWorkFeedMm : public CMDI::ICmd {
public:
    // The position its pop command makes it from.
    using Position = float;

    static constexpr const char* kClassName = "CCmdFFXSetWorkFeedMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFFXSetWorkFeedMm();
    explicit CCmdFFXSetWorkFeedMm(float mm);
    ~CCmdFFXSetWorkFeedMm() override;

    const char* getName() const override { return kClassName; }
    // "Mm": float.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    class CStateReceiver;

    void onState(const CMsgFFXWorkFeedStateChanged& state);

    CMsgFFXMoveToPositionSteps::CMsgFFXMoveToPositionStepsSender m_sender;
    float m_mm = 0;
    std::int32_t m_targetSteps = 0;
    CMDI::CWaitingReceiver<CStateReceiver> m_receiver;
};

} // namespace FFXI
