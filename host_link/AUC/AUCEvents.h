#pragma once
// The update package's events, shared by the controller, the saver, the restorer and the backup
// devices. They are small and always used together, so they share one header. Each class takes
// its objects from a pool of 8 of its own (an empty pool serves from the heap and reports it); a
// counted payload is held until the event is destroyed, so a token confirms its step only then.
#include "framework/MMU/PooledClass.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"

#include <cstdint>

namespace AUCI {
class IAUCPreferredModeCB;
}

namespace AUC {

// Events without a payload.
#define AUC_PLAIN_EVENT(Name, Id)                                                                                      \
    class Name : public FwEvent {                                                                                      \
        MMU_POOLED_CLASS                                                                                               \
        static constexpr std::int32_t kId = Id;                                                                        \
        static constexpr std::uint32_t kPoolSize = 8;                                                                  \
        Name() : FwEvent(kId) {}                                                                                       \
        static bool isA(const FwEvent* event) { return event->isTypeOf(kId); }                                         \
    };

// Events with one payload field, named "payload". Built and destroyed out of line, so that
// users of a counted payload need not see its class.
#define AUC_PAYLOAD_EVENT(Name, Id, Type)                                                                              \
    class Name : public FwEvent {                                                                                      \
        MMU_POOLED_CLASS                                                                                               \
        static constexpr std::int32_t kId = Id;                                                                        \
        static constexpr std::uint32_t kPoolSize = 8;                                                                  \
        explicit Name(Type const& value);                                                                              \
        ~Name() override;                                                                                              \
        static bool isA(const FwEvent* event) { return event->isTypeOf(kId); }                                         \
        Type payload;                                                                                                  \
    };

AUC_PLAIN_EVENT(evAUCStartMode, 1401)
AUC_PAYLOAD_EVENT(evAUCDeviceNotificationReiveDevice, 1402, SDDI::ILogicDevice*)
AUC_PAYLOAD_EVENT(evAUCLogicDeviceReceiveFolder, 1403, PCC::CatalogFolderPtr)
AUC_PLAIN_EVENT(evAUCGetNextChild, 1404)
AUC_PAYLOAD_EVENT(evAUCLogicDeviceReceiveWriter, 1405, SDDI::DeviceCatalogWriterPtr)
AUC_PAYLOAD_EVENT(evAUCLogicDeviceReceiveReader, 1406, SDDI::DeviceCatalogReaderPtr)
AUC_PAYLOAD_EVENT(evAUCPrepareModeChange, 1407, SYMI::CConfirmationTokenPtr)
AUC_PAYLOAD_EVENT(evAUCLogicDeviceReceiveEntry, 1408, PCC::CatalogEntryPtr)
AUC_PLAIN_EVENT(evAUCTaskSucceeded, 1409)
AUC_PAYLOAD_EVENT(evAUCGetPreferredMode, 1410, AUCI::IAUCPreferredModeCB*)
AUC_PLAIN_EVENT(evAUCTaskStart, 1411)
AUC_PAYLOAD_EVENT(evAUCTaskFailed, 1412, std::int32_t)
AUC_PAYLOAD_EVENT(evAUCEnterMode, 1413, SYMI::CConfirmationTokenPtr)
AUC_PLAIN_EVENT(evAUCRestartSystem, 1414)
AUC_PAYLOAD_EVENT(evAUCVisitEntry, 1415, PCC::CatalogEntryPtr)

#undef AUC_PLAIN_EVENT
#undef AUC_PAYLOAD_EVENT

} // namespace AUC
