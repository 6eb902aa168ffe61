#pragma once
// Detects a blocked main shaft during a move: while the position controller waits for its target
// window, it checks the measured speed ("diSpeed2") every "WaitTimeMs"; a speed that reads 0 at a
// check and at every check for "WaitBlockingMs" after it is reported as a blocked main drive ("No
// Position Change"), with the condition item MainDriveUnblocked not fulfilled. A user who cancels
// that item has it fulfilled again. Configured as "BlockingController" of the position
// controller's configuration ("UMS_CBlockingController"). Thread: the position controller's; its
// timeouts and messages arrive there. Owned by the position controller.
#include "drives/UMS/CPositionController.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

namespace IOPI {
class IDigitalInput;
}

namespace UMS {

class CBlockingController_ROOT;
class CBlockingController_start;
class CBlockingController_measure;
class CBlockingController_blocking;
class CBlockingController_blockMeasure;

class CPositionController::CBlockingController
    : public FwReactive,
      public SERI::IComplexType,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
      public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
public:
    enum Event : std::int32_t {
        toBlocking = 31000,
        toNoBlocking = 31001,
        toStartMeasure = 31002,
        toStopMeasure = 31003,
        toThrowException = 31004,
    };

    explicit CBlockingController(FwThread* thread);
    ~CBlockingController() override;

    // Entering and leaving the wait for the target window. startMeasure finds "diSpeed2" afresh;
    // without it nothing is supervised during that move.
    void startMeasure();
    void stopMeasure();
    // Has no effect on the supervision.
    void lastApproachBegins() {}
    // Reports the blocked main drive: the exception, the condition item and the trace.
    void throwBlockingException();
    // On the framework's main thread it is a fatal error.
    bool startBehavior() override;

    // "start", "measure" or "blockMeasure".
    const char* getStateName() const;

    void onMsgCCVConditionItemStateChanged(CCVI::CMsgCCVConditionItemStateChanged* message) override;
    void onMsgCCVConditionItemUserCancelled(CCVI::CMsgCCVConditionItemUserCancelled* message) override;

    // SERI::IComplexType.
    const char* getName() const override { return "UMS_CBlockingController"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    friend class CBlockingController_start;
    friend class CBlockingController_measure;
    friend class CBlockingController_blocking;
    friend class CBlockingController_blockMeasure;

    std::int32_t onStart(std::int32_t eventId);
    std::int32_t onMeasure(std::int32_t eventId);
    std::int32_t onBlocking(std::int32_t eventId);
    std::int32_t onBlockMeasure(std::int32_t eventId);
    void enterMeasure();
    void exitMeasure();
    void enterBlocking();
    void exitBlocking();
    void enterBlockMeasure();
    void exitBlockMeasure();

    // The condition item MainDriveUnblocked, fulfilled or not, without user confirmation.
    void announce(bool unblocked);
    // No movement: no speed input bound, or it reads 0.
    bool isStandingStill();
    // Injects the local event and returns when its transition has run.
    template <class LocalEvent>
    void inject();
    void schedule(std::int32_t timeoutId, std::uint32_t ms);
    void cancel(std::int32_t timeoutId);

    std::uint32_t m_waitBlockingMs = 5000;
    std::int32_t m_waitTimeMs = 1000;
    IOPI::IDigitalInput* m_speed = nullptr;
    std::uint16_t m_objectId = 1;

    std::unique_ptr<CBlockingController_ROOT> m_root;
    std::unique_ptr<CBlockingController_start> m_start;
    std::unique_ptr<CBlockingController_measure> m_measure;
    std::unique_ptr<CBlockingController_blocking> m_blocking;
    std::unique_ptr<CBlockingController_blockMeasure> m_blockMeasure;
};

} // namespace UMS
