#pragma once
// The exception manager as the other components see it: every component reports its exceptions
// here. The start-up publishes the manager once through SYMI::CManagerSingleton<IExmMGR> (a null
// or a second one is a fatal error); a reporter fetches it the same way before it builds an
// exception and reports nothing when there is none.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace EXMI {

class IException;
class IExceptionHandler;
class IFatalErrorCB;

class IExmMGR : public SYMI::ISubSystemMGR {
public:
    // True once the heap passed its notice threshold; never cleared.
    virtual bool isLowMemory() const = 0;
    // The observer receives the exceptions propagated after the registration is handled on the
    // manager's thread. Only after the manager's create step.
    virtual void registerExceptionHandler(IExceptionHandler* handler) = 0;
    virtual void setFatalErrorCallback(IFatalErrorCB* callback) = 0;
    // Any thread. Takes the exception over: a new exception without other holders is gone when
    // this returns. A null exception is a fatal error.
    virtual void onException(IException* exception) = 0;
    virtual void unregisterExceptionHandler(IExceptionHandler* handler) = 0;
    virtual void clearFatalErrorCallback() = 0;
};

} // namespace EXMI
