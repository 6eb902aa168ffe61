#pragma once
// The exception procedure of the position controller: an error or fatal exception reported while
// the controller starts or runs a move lets the move go on at "ExceptionSpeed" until the shaft
// passes the window "UMS_ExceptionStop" slowly enough, where it stops; a current overload or a
// blocked main drive stops the move at once. Between moves it asks whether the condition set
// "UMS" is fulfilled; the controller refuses moves while it is not. Thread: the position
// controller's, which must be the window encoder manager's; exceptions reach it there through its
// handler automaton. Owned by the position controller.
#include "drives/UMS/CPositionController.h"
#include "drives/UMS/CWindowCB.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "messaging/EXMI/CExceptionHandler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace UMS {

class CExceptionConsumer_ROOT;
class CExceptionConsumer_inActive;
class CExceptionConsumer_active;
class CExceptionConsumer_init;
class CExceptionConsumer_waitPosition;

class CPositionController::CExceptionConsumer
    : public FwReactive,
      public EXMI::CExceptionHandler,
      public CWindowCB,
      public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender,
      public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver {
public:
    static constexpr const char* kStopWindow = "UMS_ExceptionStop";
    static constexpr const char* kConditionSet = "UMS";

    enum Event : std::int32_t {
        toActivate = 31000,
        toDeactivate = 31001,
        toResetException = 31002,
        toStartException = 31003,
    };

    // Finds the window encoder manager of the thread (none: a fatal error), the stop window and
    // "diSpeed2".
    CExceptionConsumer(CPositionController* controller, std::uint32_t exceptionSpeed, FwThread* thread);
    ~CExceptionConsumer() override;

    // Registers at the exception manager and starts the handler and the statechart; a handler
    // that does not start fails the token.
    virtual void initialize(const SYMI::CConfirmationTokenPtr& token);

    void activate();
    void deactivate();
    bool isExceptionActive() const { return m_exceptionActive; }
    bool isConditionFulfilled() const { return m_conditionsFulfilled; }
    // "inActive", "init" or "waitPosition".
    const char* getStateName() const;

    void onException(EXMI::IException* exception) override;
    void onKVD_CurrentOverload(EXMI::IException* exception) override;
    void onKVD_MainDriveBlocked(EXMI::CKVD_MainDriveBlocked* exception) override;
    void onMsgCCVConditionSetResult(CCVI::CMsgCCVConditionSetResult* message) override;
    void onWindow(const std::string& name, bool inWindow, std::int32_t direction, std::uint32_t windowTimeUs,
                  void* receiverList) override;

private:
    friend class CExceptionConsumer_inActive;
    friend class CExceptionConsumer_active;
    friend class CExceptionConsumer_init;
    friend class CExceptionConsumer_waitPosition;

    std::int32_t onInActive(std::int32_t eventId);
    std::int32_t onActive(std::int32_t eventId);
    std::int32_t onInit(std::int32_t eventId);
    std::int32_t onWaitPosition(std::int32_t eventId);
    void enterInActive();
    void enterWaitPosition();
    void exitWaitPosition();
    // Injects the event now, or right after the dispatch in progress.
    void raise(std::int32_t eventId);
    // Asks the controller to stop once this statechart's dispatch has ended (see NOTE 1 in the
    // .cpp).
    void stopController();

    bool m_conditionsFulfilled = true;
    std::uint32_t m_exceptionSpeed;
    bool m_exceptionActive = false;
    FwThread* m_handlerThread = nullptr;
    CManager2Encoder* m_stopWindow = nullptr;
    CPositionController* m_controller;
    IOPI::IDigitalInput* m_measuredSpeed = nullptr;
    std::vector<std::int32_t> m_deferred;
    bool m_stopPending = false;

    std::unique_ptr<CExceptionConsumer_ROOT> m_root;
    std::unique_ptr<CExceptionConsumer_inActive> m_inActive;
    std::unique_ptr<CExceptionConsumer_active> m_active;
    std::unique_ptr<CExceptionConsumer_init> m_init;
    std::unique_ptr<CExceptionConsumer_waitPosition> m_waitPosition;
};

} // namespace UMS
