#pragma once
// Free-space task: reports the free space of a logic device (the memory stick "PC_CARD") through
// onTaskSucceededWithValue, -1 when the device manager knows no device of the name. Thread and
// ownership as CAUCDevice.
#include "host_link/AUC/CAUCDevice.h"

namespace AUC {

class CAUCDeviceGetFreeSpace : public CAUCDevice {
public:
    explicit CAUCDeviceGetFreeSpace(FwThread* thread);
    ~CAUCDeviceGetFreeSpace() override;

    void onReceiveDevice(SDDI::ILogicDevice* device) override;
};

} // namespace AUC
