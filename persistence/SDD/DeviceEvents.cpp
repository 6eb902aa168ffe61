#include "persistence/SDD/DeviceEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace SDD {

// The registration of devices (one per stick, a few internal ones) is rare; requests and
// observer changes come from every catalog view.
MMU_DEFINE_POOLED_CLASS(evSDDgetKnownDevices, 16)
MMU_DEFINE_POOLED_CLASS(evSDDregisterNotificationCB, 16)
MMU_DEFINE_POOLED_CLASS(evSDDunregisterNotificationCB, 32)
MMU_DEFINE_POOLED_CLASS(evSDDActivate, 16)
MMU_DEFINE_POOLED_CLASS(evSDDCreateFolder, 8)
MMU_DEFINE_POOLED_CLASS(evSDDOpenCatalog, 16)
MMU_DEFINE_POOLED_CLASS(evSDDOpenCatalogPF, 16)
MMU_DEFINE_POOLED_CLASS(evSDDOpenReader, 8)
MMU_DEFINE_POOLED_CLASS(evSDDOpenWriter, 8)
MMU_DEFINE_POOLED_CLASS(evSDDPassivate, 32)
MMU_DEFINE_POOLED_CLASS(evSDDregisterObserver, 32)
MMU_DEFINE_POOLED_CLASS(evSDDgetDeviceByName, 16)
MMU_DEFINE_POOLED_CLASS(evSDDRegisterDevice, 64)
MMU_DEFINE_POOLED_CLASS(evSDDCreateEntry, 16)
MMU_DEFINE_POOLED_CLASS(evSDDdeleteFolder, 8)
MMU_DEFINE_POOLED_CLASS(evSDDdeleteEntry, 8)
MMU_DEFINE_POOLED_CLASS(evSDDreceiveDevice, 16)
MMU_DEFINE_POOLED_CLASS(evSDDReceiveFolder, 16)
MMU_DEFINE_POOLED_CLASS(evSDDreceiveEntry, 16)
MMU_DEFINE_POOLED_CLASS(evSDDError, 32)
MMU_DEFINE_POOLED_CLASS(evSDDreceiveReader, 8)
MMU_DEFINE_POOLED_CLASS(evSDDreceiveWriter, 8)
MMU_DEFINE_POOLED_CLASS(evSDDSuccess, 8)
MMU_DEFINE_POOLED_CLASS(evSDDDisconnect, 8)
MMU_DEFINE_POOLED_CLASS(evSDDChangeCatalogEntry, 16)
MMU_DEFINE_POOLED_CLASS(evSDDMakeUniqueName, 8)
MMU_DEFINE_POOLED_CLASS(evSDDReceiveEntryName, 8)
MMU_DEFINE_POOLED_CLASS(evSDDChangeCatalogFolder, 16)

} // namespace SDD
