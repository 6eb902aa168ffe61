#pragma once
// The automatic update controller. In this least form it only answers the start-up question for a
// preferred mode: no update is pending, so the answer is (false, 0, 0), given on the controller's
// thread after the question has been queued, never during the call. Thread: the update
// controller manager's. Owned by that manager.
#include "framework/statecharts/FwReactive.h"
#include "host_link/AUCI/IAutomaticUpdateController.h"

#include <cstdint>

class FwThread;

namespace AUC {

class CAutomaticUpdateController : public FwReactive, public AUCI::IAutomaticUpdateController {
public:
    // A missing thread is a programming error (assertion).
    explicit CAutomaticUpdateController(FwThread* thread);

    // Any thread: queues the question for the controller's thread.
    void getPreferredMode(AUCI::IAUCPreferredModeCB* callback) override;

    std::int32_t handleEvent(FwEvent* event) override;
};

} // namespace AUC
