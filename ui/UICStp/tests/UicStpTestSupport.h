#pragma once
// For the tests of the setup package: the setup sub-application with the product's steps, brought
// up on the real UI thread with its things over a device manager that hands out the devices a
// test gives it, and down again.
#include "ui/UICStp/CUICStpApp.h"

#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace uicstptest {

// The product's part: the steps pass on to the things.
class StpApp : public UICStp::CUICStpApp {
public:
    StpApp() : CUICStpApp(nullptr) {}
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override { getThingContainer()->initialize(handle); }
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override { getThingContainer()->deInitialize(handle); }
};

// Notes the names of the devices asked for and hands out those it was given, at once; an empty
// name, with which a catalog view disposes of its adapters, is answered at once with none.
class StpDevices : public SDDI::IDeviceMGR {
public:
    std::uint32_t getDefaultPriority() const override { return 20; }
    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) override
    {
        if (name != nullptr && *name == '\0') {
            callback->deviceNotificationReceiveDevice(nullptr);
            return;
        }
        SDDI::ILogicDevice* known = nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_asked.emplace_back(name);
            for (SDDI::ILogicDevice* device : m_known) {
                known = device->getName() == name ? device : known;
            }
        }
        if (known != nullptr) {
            callback->deviceNotificationReceiveDevice(known);
        }
    }
    // The device is handed out by its name from now on.
    void know(SDDI::ILogicDevice* device)
    {
        std::lock_guard lock(m_mutex);
        m_known.push_back(device);
    }
    void getKnownDevices(SDDI::IDeviceNotificationCB*) override {}
    void registerDevice(SDDI::ILogicDeviceProvider*) override {}
    void registerNotificationCB(SDDI::IDeviceNotificationCB*) override {}
    void unregisterDevice(SDDI::ILogicDeviceProvider*) override {}
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB*) override {}
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> asked;
        asked.swap(m_asked);
        return asked;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_asked;
    std::vector<SDDI::ILogicDevice*> m_known;
};

class StpObserver : public UIF::CUIFModelCB {
public:
    void modelChanged() override { ++changes; }
    int changes = 0;
};

class SetupApp : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        devices = new StpDevices;
        SDDI::IDeviceMGR::setInstance(devices);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        ASSERT_TRUE(onUi([this] {
            app = new StpApp;
            ASSERT_TRUE(app->create());
            ASSERT_TRUE(app->getThingContainer()->create());
            ASSERT_TRUE(app->resolveRelations());
            ASSERT_TRUE(app->startOnThread(ui));
        }));
        uicitest::ConfirmProbe step;
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        app->start();
        ASSERT_TRUE(settle());
    }
    void TearDown() override
    {
        if (app != nullptr) {
            app->deInitialize(UICI::CUIConfirmationTokenHandle());
            EXPECT_TRUE(settle());
            EXPECT_TRUE(onUi([this] { app->terminate(); }));
            EXPECT_TRUE(settle());
            EXPECT_TRUE(onUi([this] { delete app; }));
        }
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        SDDI::IDeviceMGR::deleteInstance();
        uicutiltest::ModelFixture::TearDown();
    }

    StpDevices* devices = nullptr;
    uicutiltest::CatalogExceptions exceptions;
    // Registered by a test that needs an embroidery subsystem; outlives the system manager's use.
    SYMI::CTestSubSystemMGR<SYMI::ISubSystemMGR> embroidery{"EBY"};
    StpApp* app = nullptr;
};

} // namespace uicstptest
