#pragma once
// The trigger whose function tells its state record that the state was left.
// Thread: its handler's. Owned by the handler's trigger list.
#include "io/VFM/CStateChangeTrigger.h"

namespace VFM {

class CStateExitTrigger : public CStateChangeTrigger {
public:
    CStateExitTrigger(CStateObserverEntry* entry, int functionCode) : CStateChangeTrigger(entry, functionCode) {}
    void onVirtualFunction() override;
};

} // namespace VFM
