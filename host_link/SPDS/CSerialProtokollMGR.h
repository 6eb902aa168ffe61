#pragma once
// The manager of the framed serial protocol of the PC link. It goes through the life cycle and has
// no work of its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"

namespace SPDS {

class CSerialProtokollMGR : public SYMI::CBasicSubSystemMGR<SPDI::ISerialProtokollMGR> {
public:
    CSerialProtokollMGR();
};

} // namespace SPDS
