#pragma once
// The embroidery-design manager as the other components see it: loading and combining embroidery
// designs. One manager per process, installed by the start-up and deleted by its tear-down. Thread:
// any.
#include <string>

class FwThread;

namespace UEPI {

class IUepMGR {
public:
    virtual ~IUepMGR() = default;

    // The manager answers no flag.
    virtual bool queryFlag(int /*flag*/) { return false; }
    // The manager knows no name.
    virtual bool queryName(std::string /*name*/) { return false; }
    // The thread on which recalculations of the manager's own combined design run.
    virtual void setRecalculationThread(FwThread* /*thread*/) {}

    // The installed manager, or null.
    static IUepMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IUepMGR* manager);
    // Deletes the installed manager and forgets it; nothing when none is installed.
    static void destroyInstance();
};

} // namespace UEPI
