#pragma once
// Forward declarations and the counted pointer types of the storage-device interfaces, for
// headers that only pass devices, readers, writers and property sets around.
#include "framework/MMU/CRcPtr.h"

namespace SDDI {

class CDeviceCatalogReader;
class CDeviceCatalogWriter;
class CDeviceEnumerator;
class CSharedParamSet;
class IDeviceMGR;
class IDeviceNotificationCB;
class ILogicDevice;
class ILogicDeviceClientCB;
class ILogicDeviceProvider;
class ILogicDeviceRequest;

using DeviceCatalogReaderPtr = MMU::CRcPtr<CDeviceCatalogReader>;
using DeviceCatalogWriterPtr = MMU::CRcPtr<CDeviceCatalogWriter>;
using SharedParamSetPtr = MMU::CRcPtr<CSharedParamSet>;

} // namespace SDDI
