#pragma once
// The manager of the stitch regulator (the stitch-regulator foot and its sewing). It goes through
// the life cycle and has no work of its own yet. Thread: its own working thread. Owned by its
// subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace ASL {

class CAutomaticStitchLengthMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CAutomaticStitchLengthMGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CAutomaticStitchLengthMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CAutomaticStitchLengthMGR* getInstance();
};

} // namespace ASL
