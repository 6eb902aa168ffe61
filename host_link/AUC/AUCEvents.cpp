#include "host_link/AUC/AUCEvents.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/MMU/PooledClassDefinition.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

namespace AUC {

#define AUC_DEFINE_PAYLOAD_EVENT(Name, Type)                                                                           \
    Name::Name(Type const& value) : FwEvent(kId), payload(value) {}                                                    \
    Name::~Name() = default;

AUC_DEFINE_PAYLOAD_EVENT(evAUCDeviceNotificationReiveDevice, SDDI::ILogicDevice*)
AUC_DEFINE_PAYLOAD_EVENT(evAUCLogicDeviceReceiveFolder, PCC::CatalogFolderPtr)
AUC_DEFINE_PAYLOAD_EVENT(evAUCLogicDeviceReceiveWriter, SDDI::DeviceCatalogWriterPtr)
AUC_DEFINE_PAYLOAD_EVENT(evAUCLogicDeviceReceiveReader, SDDI::DeviceCatalogReaderPtr)
AUC_DEFINE_PAYLOAD_EVENT(evAUCPrepareModeChange, SYMI::CConfirmationTokenPtr)
AUC_DEFINE_PAYLOAD_EVENT(evAUCLogicDeviceReceiveEntry, PCC::CatalogEntryPtr)
AUC_DEFINE_PAYLOAD_EVENT(evAUCGetPreferredMode, AUCI::IAUCPreferredModeCB*)
AUC_DEFINE_PAYLOAD_EVENT(evAUCTaskFailed, std::int32_t)
AUC_DEFINE_PAYLOAD_EVENT(evAUCEnterMode, SYMI::CConfirmationTokenPtr)
AUC_DEFINE_PAYLOAD_EVENT(evAUCVisitEntry, PCC::CatalogEntryPtr)

#undef AUC_DEFINE_PAYLOAD_EVENT

MMU_DEFINE_POOLED_CLASS(evAUCStartMode, evAUCStartMode::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCDeviceNotificationReiveDevice, evAUCDeviceNotificationReiveDevice::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCLogicDeviceReceiveFolder, evAUCLogicDeviceReceiveFolder::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCGetNextChild, evAUCGetNextChild::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCLogicDeviceReceiveWriter, evAUCLogicDeviceReceiveWriter::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCLogicDeviceReceiveReader, evAUCLogicDeviceReceiveReader::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCPrepareModeChange, evAUCPrepareModeChange::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCLogicDeviceReceiveEntry, evAUCLogicDeviceReceiveEntry::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCTaskSucceeded, evAUCTaskSucceeded::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCGetPreferredMode, evAUCGetPreferredMode::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCTaskStart, evAUCTaskStart::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCTaskFailed, evAUCTaskFailed::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCEnterMode, evAUCEnterMode::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCRestartSystem, evAUCRestartSystem::kPoolSize)
MMU_DEFINE_POOLED_CLASS(evAUCVisitEntry, evAUCVisitEntry::kPoolSize)

} // namespace AUC
