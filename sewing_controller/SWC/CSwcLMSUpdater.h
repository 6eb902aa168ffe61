#pragma once
// The length-measurement updater: one per process, held in a process-wide pointer that the
// sewing controller's constructor fills and its destructor clears.
// FIXME: its states come with its own issue; until then every event is discarded.
// Thread: the sewing-controller manager's. Owned through the process-wide pointer.
#include "messaging/TCSI/CObservableReactive.h"
#include "sewing_controller/SWC/ASwcObject.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

struct SwcIdleStates;

class CSwcLMSUpdater : public ASwcObject, public TCSI::CObservableReactive {
public:
    explicit CSwcLMSUpdater(FwThread* aThread);
    ~CSwcLMSUpdater() override;

    // The process-wide updater; null when there is none.
    static CSwcLMSUpdater* getInstance() { return ourInstance; }
    // Takes the updater as the process-wide one (null clears the pointer; the old one is not
    // deleted).
    static void setInstance(CSwcLMSUpdater* aUpdater) { ourInstance = aUpdater; }

private:
    std::unique_ptr<SwcIdleStates> myStates;
    static CSwcLMSUpdater* ourInstance;
};

} // namespace SWC
