#pragma once
// The manager of the exception manager. It goes through the life cycle and has no work of its own
// yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "messaging/EXMI/IExmMGR.h"

namespace EXM {

class CExmMGR : public SYMI::CBasicSubSystemMGR<EXMI::IExmMGR> {
public:
    CExmMGR();
};

} // namespace EXM
