#pragma once
// The callback of the monitor port: a failed connection, a received command and a sent answer
// become events of the trace controller; a lost connection means nothing to it. Thread: the PC
// link's. Owned by the trace-control manager, which gives it the controller.
#include "host_link/SPDI/IProtokollCB.h"

namespace TCS {

class CTraceController;

class CMonitorCB : public SPDI::IProtokollCB {
public:
    void setController(CTraceController* controller) { m_controller = controller; }

    void onConnectionFailed() override;
    void onReceived() override;
    void onSent() override;

private:
    CTraceController* m_controller = nullptr;
};

} // namespace TCS
