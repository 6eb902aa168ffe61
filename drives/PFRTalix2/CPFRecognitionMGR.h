#pragma once
// The manager of the presser-foot recognition. It goes through the life cycle and has no work of
// its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace PFRTalix2 {

class CPFRecognitionMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CPFRecognitionMGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CPFRecognitionMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CPFRecognitionMGR* getInstance();
};

} // namespace PFRTalix2
