#include "persistence/SDD/CDeviceMGR.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDDI/ILogicDevice.h"

namespace SDD {

TCSI::CTraceObservable g_trace("SDD");

void CDeviceMGR::registerDevice(SDDI::ILogicDevice* device)
{
    TCSI_ASSERT(device != nullptr);
    {
        std::lock_guard lock(m_mutex);
        bool added = m_devices.emplace(device->getName(), device).second;
        TCSI_ASSERT(added);
    }
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.getWriter(TCSI::kTraceInfo, TCSI::kCategoryDefault)
            ->writeCString("device registered: ")
            .writeCString(device->getName());
    }
}

void CDeviceMGR::unregisterDevice(SDDI::ILogicDevice* device)
{
    std::lock_guard lock(m_mutex);
    auto found = device != nullptr ? m_devices.find(device->getName()) : m_devices.end();
    if (found != m_devices.end() && found->second == device) {
        m_devices.erase(found);
    }
}

SDDI::ILogicDevice* CDeviceMGR::findDevice(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_devices.find(name);
    return found != m_devices.end() ? found->second : nullptr;
}

} // namespace SDD
