#pragma once
// The trigger whose function tells its state record that the state was entered.
// Thread: its handler's. Owned by the handler's trigger list.
#include "io/VFM/CStateChangeTrigger.h"

namespace VFM {

class CStateEnterTrigger : public CStateChangeTrigger {
public:
    CStateEnterTrigger(CStateObserverEntry* entry, int functionCode) : CStateChangeTrigger(entry, functionCode) {}
    void onVirtualFunction() override;
};

} // namespace VFM
