// The registration of the one storage-device manager and its thread-owner name.
#include "persistence/SDDI/IDeviceMGR.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<int> g_managersAlive{0};

class CEmptyManager : public SDDI::IDeviceMGR {
public:
    CEmptyManager() { ++g_managersAlive; }
    ~CEmptyManager() override { --g_managersAlive; }
    std::uint32_t getDefaultPriority() const override { return 0; }
    void getDeviceByName(const char*, SDDI::IDeviceNotificationCB*) override {}
    void getKnownDevices(SDDI::IDeviceNotificationCB*) override {}
    void registerDevice(SDDI::ILogicDeviceProvider*) override {}
    void registerNotificationCB(SDDI::IDeviceNotificationCB*) override {}
    void unregisterDevice(SDDI::ILogicDeviceProvider*) override {}
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB*) override {}
};

TEST(DeviceMGRInterface, OneManagerIsRegisteredUntilItIsDeleted)
{
    EXPECT_EQ(SDDI::IDeviceMGR::getInstance(), nullptr);
    SDDI::IDeviceMGR::deleteInstance(); // none registered: nothing happens
    auto* manager = new CEmptyManager;
    EXPECT_STREQ(manager->getName(), "SDD");
    SDDI::IDeviceMGR::setInstance(manager);
    EXPECT_EQ(SDDI::IDeviceMGR::getInstance(), manager);
    SDDI::IDeviceMGR::deleteInstance();
    EXPECT_EQ(SDDI::IDeviceMGR::getInstance(), nullptr);
    EXPECT_EQ(g_managersAlive, 0);
    // A new start-up may register the next one.
    SDDI::IDeviceMGR::setInstance(new CEmptyManager);
    SDDI::IDeviceMGR::deleteInstance();
    EXPECT_EQ(g_managersAlive, 0);

    SDDI::IDeviceMGR::setStaticFlag(true);
    EXPECT_TRUE(SDDI::IDeviceMGR::getStaticFlag());
    SDDI::IDeviceMGR::setStaticFlag(false);
    EXPECT_FALSE(SDDI::IDeviceMGR::getStaticFlag());
}

TEST(DeviceMGRInterfaceDeathTest, ASecondOrANullManagerIsFatal)
{
    EXPECT_DEATH(
        {
            SDDI::IDeviceMGR::setInstance(new CEmptyManager);
            SDDI::IDeviceMGR::setInstance(new CEmptyManager);
        },
        "Assertion failed");
    EXPECT_DEATH(SDDI::IDeviceMGR::setInstance(nullptr), "Assertion failed");
}

} // namespace
