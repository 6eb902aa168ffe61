#pragma once
// The service-controller subsystem as the other components see it; its name is "SRC". This
// system has no service controller: nothing sets an instance, getInstance answers null, and the
// machine controller's mode investigation then answers its own preferred-mode question.
// The start-up would publish a manager once with setInstance (a null or a second one is a fatal
// error); getInstance tells the system manager that the caller depends on it.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace SRCI {

class IPTCPreferredModeCB;

class ISRCMGR : public SYMI::ISubSystemMGR {
public:
    static constexpr const char* kName = "SRC";

    // The manager's answer to the preferred-mode question; the caller runs it at once.
    class IPreferredModeRequest {
    public:
        virtual ~IPreferredModeRequest() = default;
        // Works out the preferred mode and tells the callback given with the question.
        virtual void run() = 0;
    };

    static void setInstance(ISRCMGR* manager) { SYMI::CManagerSingleton<ISRCMGR>::setInstance(manager); }
    // The registered manager, or null (always null in this system).
    static ISRCMGR* getInstance() { return SYMI::CManagerSingleton<ISRCMGR>::getInstance(); }

    const char* getName() const override { return kName; }

    // The request that will answer the callback; owned by the manager, valid until the manager's
    // next request or its end. The callback is borrowed until it has been answered.
    virtual IPreferredModeRequest* requestPreferredMode(IPTCPreferredModeCB& callback) = 0;
};

} // namespace SRCI
