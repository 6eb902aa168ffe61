#pragma once
// The manager of the key input control (keys and LEDs). It goes through the life cycle and has no
// work of its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "io/KICI/IKeyInputControlMGR.h"

namespace KICS {

class CKeyInputControlMGR : public SYMI::CBasicSubSystemMGR<KICI::IKeyInputControlMGR> {
public:
    CKeyInputControlMGR();
};

} // namespace KICS
