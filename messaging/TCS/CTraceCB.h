#pragma once
// The callback of the trace port: only a failed connection concerns the trace controller.
// Thread: the PC link's. Owned by the trace-control manager, which gives it the controller.
#include "host_link/SPDI/IProtokollCB.h"

namespace TCS {

class CTraceController;

class CTraceCB : public SPDI::IProtokollCB {
public:
    void setController(CTraceController* controller) { m_controller = controller; }

    void onConnectionFailed() override;
    void onReceived() override {}
    void onSent() override {}

private:
    CTraceController* m_controller = nullptr;
};

} // namespace TCS
