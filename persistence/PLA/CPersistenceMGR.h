#pragma once
// The manager of the persistence (object archives, class catalog). It goes through the life cycle
// and has no work of its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "persistence/PLAI/IPersistenceMGR.h"

namespace PLA {

class CPersistenceMGR : public SYMI::CBasicSubSystemMGR<PLAI::IPersistenceMGR> {
public:
    CPersistenceMGR();
};

} // namespace PLA
