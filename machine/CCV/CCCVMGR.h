#pragma once
// The manager of the sewing-tool condition checks with user confirmation. It goes through the life
// cycle and has no work of its own yet. Thread: its own working thread. Owned by its subsystem
// runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "machine/CCVI/ICCVMGR.h"

namespace CCV {

class CCCVMGR : public SYMI::CBasicSubSystemMGR<CCVI::ICCVMGR> {
public:
    CCCVMGR();
};

} // namespace CCV
