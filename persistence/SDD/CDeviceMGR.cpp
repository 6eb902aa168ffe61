#include "persistence/SDD/CDeviceMGR.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"

#include <algorithm>
#include <memory>

namespace SDD {

TCSI::CTraceObservable g_trace("SDD");

namespace {

void sendKnownDevices(SDDI::IDeviceNotificationCB* callback)
{
    callback->deviceNotificationKnownDevices(
        std::make_unique<SDDI::CDeviceEnumerator>(std::make_unique<SDDI::CDeviceEnumerator::Devices>()));
}

} // namespace

void CDeviceMGR::getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback)
{
    TCSI_ASSERT(name != nullptr);
    TCSI_ASSERT(callback != nullptr);
    callback->deviceNotificationReceiveDevice(nullptr);
}

void CDeviceMGR::getKnownDevices(SDDI::IDeviceNotificationCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    sendKnownDevices(callback);
}

void CDeviceMGR::registerDevice(SDDI::ILogicDeviceProvider* provider)
{
    TCSI_ASSERT(provider != nullptr);
    // A provider registered again under its name (a stick put back) replaces the earlier one,
    // which is released after the lock.
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> replaced;
    {
        std::lock_guard lock(m_mutex);
        MMU::CRcPtr<SDDI::ILogicDeviceProvider>& slot = m_providers[provider->getName()];
        replaced = slot;
        slot = provider;
    }
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.getWriter(TCSI::kTraceInfo, TCSI::kCategoryDefault)
            ->writeCString("device registered: ")
            .writeCString(provider->getName().c_str());
    }
}

void CDeviceMGR::registerNotificationCB(SDDI::IDeviceNotificationCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    {
        std::lock_guard lock(m_mutex);
        if (std::find(m_callbacks.begin(), m_callbacks.end(), callback) == m_callbacks.end()) {
            m_callbacks.push_back(callback);
        }
    }
    sendKnownDevices(callback);
}

void CDeviceMGR::unregisterDevice(SDDI::ILogicDeviceProvider* provider)
{
    // The provider may go with the manager's reference: released after the lock.
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> dropped;
    std::lock_guard lock(m_mutex);
    auto found = provider != nullptr ? m_providers.find(provider->getName()) : m_providers.end();
    if (found != m_providers.end() && found->second.get() == provider) {
        dropped = found->second;
        m_providers.erase(found);
    }
}

void CDeviceMGR::unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback)
{
    std::lock_guard lock(m_mutex);
    m_callbacks.erase(std::remove(m_callbacks.begin(), m_callbacks.end(), callback), m_callbacks.end());
}

} // namespace SDD
