#pragma once
// For the tests of the reactive UI objects: the framework running with the real UI thread, the
// system manager and a test message bus that delivers on the sending thread; test objects that
// note their steps; and a way to run work on the UI thread and wait until chains of events there
// have run out.
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "messaging/MSBI/CMsgSystemInitialized.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICI/IUIReactive.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UICI/tests/UiciTestSupport.h"
#include "platform/PlatformThread.h"
#include "ui/UUII/CUUIWinThreadHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace uicitest {

// The test bus; with late set, it hands the handler that message once more while unsubscribing
// it, as the bus's own thread may do while the handler is being destroyed.
class UiciTestBus : public msbtest::TestMsgBus {
public:
    void unsubscribeMsgHandler(MSBI::IMsgHandler* handler) override
    {
        if (late != nullptr) {
            handler->dispatchMsg(*late);
        }
        TestMsgBus::unsubscribeMsgHandler(handler);
    }
    const MSBI::IMsg* late = nullptr;
};

class ReactiveFixture : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        THMI::IWinThread::setInstance(&m_holder);
        THM::CThreadMGR::createInstance();
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&bus);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        ui = THMI::IWinThread::getInstance()->getThread();
        // The system manager takes the registration on the framework's main thread.
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        // The UI thread registers itself with the thread manager as it starts: a test ends, and
        // the manager goes, only once that is done.
        ASSERT_TRUE(runOnUi([] {}));
    }
    void TearDown() override
    {
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        // A test that set the bus's singleton again registered it with the system manager anew:
        // that registration is taken on the framework's main thread while the bus still has its
        // thread (the system manager's runner asks the bus for it).
        EXPECT_TRUE(drain(FwDefaultThread::instance(false)));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&bus);
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        m_runners.clear();
        ServicesTest::TearDown();
    }

    bool runOnUi(std::function<void()> function) { return m_runners.runOn(ui, std::move(function)); }
    // Until chains of events on the thread have run out (each round handles one more link).
    bool drain(FwThread* thread, int rounds = 6)
    {
        for (int i = 0; i < rounds; ++i) {
            if (!m_runners.runOn(thread, [] {})) {
                return false;
            }
        }
        return true;
    }
    bool settle() { return drain(ui); }
    // Runs the function while the UI thread waits, so that what it posts is queued together.
    void whileUiHeld(const std::function<void()>& function) { m_runners.runWhileHeld(ui, function); }

    UiciTestBus bus;
    FwThread* ui = nullptr;

private:
    UUII::CUUIWinThreadHolder m_holder;
    fwtest::ThreadRunners m_runners;
};

// The steps a test object takes, and what it does with them. Its children get copies of each
// step's handle; with keepHandle the object keeps one copy until the test drops it.
template <class Base>
class StepProbeObject : public Base {
public:
    StepProbeObject(Log& log, std::string name) : Base(nullptr), m_log(log), m_name(std::move(name)) {}

    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override
    {
        note("onInitialize");
        this->getThingContainer()->initialize(handle);
        if (keepHandle) {
            kept = handle;
        }
    }
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override
    {
        note("onDeInitialize");
        this->getThingContainer()->deInitialize(handle);
        if (keepHandle) {
            kept = handle;
        }
    }
    void startThings() override
    {
        note("startThings");
        Base::startThings();
    }
    void terminateThings() override
    {
        note("terminateThings");
        Base::terminateThings();
    }

    void note(const std::string& what) { m_log.note(m_name + " " + what); }

    bool keepHandle = false;
    UICI::CUIConfirmationTokenHandle kept;

private:
    Log& m_log;
    std::string m_name;
};

using ReactiveProbe = StepProbeObject<UICI::IUIReactive>;

// A handler that takes the system-initialised bus message, noting its text and the thread.
class HandlerProbe : public StepProbeObject<UICI::IUIReactiveAndMsgHandler> {
public:
    using StepProbeObject::StepProbeObject;
    const char* getHandlerName() const override { return "HandlerProbe"; }
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override
    {
        setAccepted(MSBI::CMsgSystemInitialized::kId, true);
        StepProbeObject::onInitialize(handle);
    }
    void onMsgSystemInitialized(const MSBI::CMsgSystemInitialized& message) override
    {
        note("message " + message.getText());
        handledOn = FwThread::findByOsThreadId(platform::currentThreadId());
    }

    std::atomic<FwThread*> handledOn{nullptr};
};

} // namespace uicitest
