#pragma once
// The manager of the numeric message bus. It goes through the life cycle and has no work of its own
// yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "messaging/MSBI/IMsgBusMGR.h"

namespace MSB {

class CMsgBusMGR : public SYMI::CBasicSubSystemMGR<MSBI::IMsgBusMGR> {
public:
    CMsgBusMGR();
};

} // namespace MSB
