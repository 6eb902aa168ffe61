#pragma once
// The statechart of the backup device tasks: a root whose default is the leaf "running", which
// hands the device's answers, as events, to the task's steps. The check task derives its own
// running state, which also takes the entry visits. Owned by the task.
#include "framework/statecharts/FwStateMachine.h"

#include <cstdint>
#include <memory>

namespace AUC {

class CAUCDevice;

class CAUCDevice_ROOT : public FWK::CRootState {};

class CAUCDevice_running : public FwLeafState {
public:
    CAUCDevice_running(CAUCDevice* device, FwComponentState* root);
    // The six answer events go to the task's steps; the state stays. Others go to the root,
    // which takes none.
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    CAUCDevice* device() const { return m_device; }

private:
    CAUCDevice* m_device;
};

class CAUCDeviceStates {
public:
    CAUCDevice_ROOT root;
    std::unique_ptr<FwLeafState> running;
};

} // namespace AUC
