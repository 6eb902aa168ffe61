#include "host_link/AUC/CAUCDeviceGetFreeSpace.h"

#include "host_link/AUC/IAUCTaskResult.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDDI/ILogicDevice.h"

namespace AUC {

CAUCDeviceGetFreeSpace::CAUCDeviceGetFreeSpace(FwThread* thread) : CAUCDevice(thread) {}

CAUCDeviceGetFreeSpace::~CAUCDeviceGetFreeSpace() = default;

void CAUCDeviceGetFreeSpace::onReceiveDevice(SDDI::ILogicDevice* device)
{
    IAUCTaskResult* client = getClient();
    TCSI_ASSERT(client != nullptr);
    client->onTaskSucceededWithValue(device != nullptr ? device->getFreeSpace() : -1.0f);
}

} // namespace AUC
