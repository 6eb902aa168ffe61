#pragma once
// The manager of the simulation UI (the emulator's simulation window). It goes through the life
// cycle and has no work of its own yet. Thread: the UI thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace UICSimTalix1 {

class CUICSimTalix1MGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CUICSimTalix1MGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CUICSimTalix1MGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CUICSimTalix1MGR* getInstance();
};

} // namespace UICSimTalix1
