#pragma once
// The embroidery-design manager as the other components see it: loading and combining embroidery
// designs. One manager per process, installed by the start-up and deleted by its tear-down. Thread:
// any.
#include <string>

class FwThread;

namespace UEPI {

class ICombinedDesign;

class IUepMGR {
public:
    virtual ~IUepMGR() = default;

    // The manager answers no flag.
    virtual bool queryFlag(int /*flag*/) { return false; }
    // The manager's own combined design, created on first use and owned by the manager.
    virtual ICombinedDesign* getCombinedDesign() = 0;
    // The manager knows no name.
    virtual bool queryName(std::string /*name*/) { return false; }
    // A new, empty combined design that the caller owns.
    virtual ICombinedDesign* createCombinedDesign() = 0;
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
