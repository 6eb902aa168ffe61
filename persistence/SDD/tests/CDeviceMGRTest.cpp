// The storage-device manager holds a reference to each registered provider until it is
// unregistered or replaced by one of the same name, and sends new notification callbacks the
// list of known devices.
#include "persistence/SDD/CDeviceMGR.h"

#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/tests/SddiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using sdditest::CFixedProvider;
using sdditest::g_providersAlive;

class CCountingNotifications : public SDDI::IDeviceNotificationCB {
public:
    int lists = 0;
    int devicesListed = 0;
    int received = 0;
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override
    {
        ++lists;
        SDDI::CDeviceEnumerator::Iterator at;
        devices->getIterator(at);
        while (devices->getNext(at) != nullptr) {
            ++devicesListed;
        }
    }
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override { received += device == nullptr ? 1 : 100; }
};

TEST(DeviceMGR, HoldsRegisteredProvidersUntilUnregisteredOrReplaced)
{
    const int before = g_providersAlive;
    auto manager = std::make_unique<SDD::CDeviceMGR>();
    auto* first = new CFixedProvider("PC_CARD");
    auto* other = new CFixedProvider("EBY_PC_CARD");
    manager->registerDevice(first);
    manager->registerDevice(first);
    manager->registerDevice(other);
    EXPECT_EQ(first->getRefCount(), 1);
    auto* replacement = new CFixedProvider("PC_CARD");
    manager->registerDevice(replacement);
    EXPECT_EQ(g_providersAlive, before + 2) << "the replaced provider went with the manager's reference";
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> stranger(new CFixedProvider("EBY_PC_CARD"));
    manager->unregisterDevice(stranger.get()); // another provider of a registered name: nothing
    EXPECT_EQ(other->getRefCount(), 1);
    manager->unregisterDevice(replacement);
    EXPECT_EQ(g_providersAlive, before + 2) << "the stranger and the other one are left";
    manager.reset();
    stranger = nullptr;
    EXPECT_EQ(g_providersAlive, before) << "the manager releases what is still registered";
}

TEST(DeviceMGR, AnswersEveryNotificationCallback)
{
    SDD::CDeviceMGR manager;
    CCountingNotifications callback;
    manager.registerNotificationCB(&callback);
    manager.registerNotificationCB(&callback);
    manager.getKnownDevices(&callback);
    manager.getDeviceByName("PC_CARD", &callback);
    manager.unregisterNotificationCB(&callback);
    EXPECT_EQ(callback.lists, 3);
    EXPECT_EQ(callback.received, 1);
}

} // namespace
