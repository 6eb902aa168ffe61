#pragma once
// The trace-control manager as the rest of the system sees it: the owner of the trace controller,
// which it creates on the first getInstance. The manager's constructor installs it.
namespace TCSI {

class ITraceController;

class ITraceControlMgr {
public:
    virtual ~ITraceControlMgr() = default;
    // Creates and installs the trace controller; only the first call acts.
    virtual void initialize() = 0;
    // The controller, or null before initialisation.
    virtual ITraceController* getTraceController() = 0;

    // The manager, initialised on the way; null when none exists.
    static ITraceControlMgr* getInstance();
    // The manager without initialising it.
    static ITraceControlMgr* peekInstance();
    static void setInstance(ITraceControlMgr* manager);
};

} // namespace TCSI
