#pragma once
// The upper-shaft control manager: creates the controller of the working mode a client asks for,
// hands it out to that client's thread only and deletes it when that thread releases it. At most
// one controller exists at a time. Installed by the start-up as USCI::IUpperShaftControlMGR; it
// lives as long as the process. Thread: any; createControl, getControl and releaseControl take one
// mutex, so that two clients cannot both create a controller (the controller's own constructor and
// destructor run under it too: they must not call back into the manager).
#include "drives/USCI/IUpperShaftControlMGR.h"
#include "framework/BTI/CMutex.h"

namespace USC {

class CUpperShaftControlMGR : public USCI::IUpperShaftControlMGR {
public:
    CUpperShaftControlMGR();

    USCI::IUpperShaftControl* createControl(std::int32_t controlType, FwThread* ownerThread) override;
    USCI::IUpperShaftControl* getControl(FwThread* ownerThread) override;
    bool releaseControl(FwThread* ownerThread) override;

protected:
    // Constructs the controller of a control type for the owner thread, on the calling thread;
    // null for a type that names no controller, or one that is not available (traced as a Warning).
    virtual USCI::IUpperShaftControl* newControl(std::int32_t controlType, FwThread* ownerThread);

private:
    BTI::CMutex m_mutex;
    // The thread of the client that created the current controller; null when none exists.
    FwThread* m_ownerThread = nullptr;
    // Owned; null when none exists.
    USCI::IUpperShaftControl* m_control = nullptr;
};

} // namespace USC
