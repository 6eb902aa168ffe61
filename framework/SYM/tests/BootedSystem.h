#pragma once
// For the tests of subsystem managers: the system as the start-up builds it, with the thread
// manager, the system manager, the managers the test adds and a mode master, booted into
// its first run mode, with held messages released as the machine controller does; and a thread
// owner of the test's own ("Receivers") for receivers and sessions. The test's objects bound to
// framework threads go before shutDown.
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYM/tests/SymTestSupport.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/ITraceController.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>

namespace symtest {

class BootedSystem : public ::testing::Test {
protected:
    // Builds the infrastructure, lets addManagers make, register and publish the test's managers,
    // then boots the system and waits until the first run mode is entered.
    void boot(const std::function<void()>& addManagers)
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        SYM::CSystemMGR::createInstance();
        addManagers();
        auto* master = new TestManager("Master", log);
        master->modeMaster = true;
        master->registerAtThreadManager();
        SYM::CSystemMGR::instance()->registerSubSystem(master);
        THM::CThreadMGR::instance()->registerThreadOwner(&owner);

        FWK::start(true);
        waiter = std::thread([] { SYM::CSystemMGR::runUntilTerminated(); });
        ASSERT_TRUE(kvdtest::waitUntil([&] { return log.contains("Master.changed 0/0"); }));
        MSGI::IMsgChannel::releaseHeldMessages();
    }
    // Terminates the system, unless the test did, and ends the framework.
    void shutDown()
    {
        if (waiter.joinable()) {
            terminate();
        }
        THM::CThreadMGR::instance()->unregisterThreadOwner(&owner);
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        runners.clear();
        TCSI::setTraceController(nullptr);
    }
    // Runs the life cycle's termination (the managers are deleted) and waits for its end.
    void terminate()
    {
        SYM::CSystemMGR::instance()->terminate();
        waiter.join();
    }
    FwThread* ownThread() const { return owner.getThread(); }
    bool runOn(FwThread* thread, std::function<void()> function) { return runners.runOn(thread, std::move(function)); }
    // Runs the function while the thread is held inside an event, so that whatever the function
    // queues for the thread waits until it returns.
    void runWhileHeld(FwThread* thread, const std::function<void()>& function)
    {
        runners.runWhileHeld(thread, function);
    }

    Log log;

private:
    class Owner : public THMI::IThreadOwner {
    public:
        const char* getName() const override { return "Receivers"; }
        std::uint32_t getDefaultPriority() const override { return 25; }
    };

    WinThreadHolder holder;
    Owner owner;
    fwtest::ThreadRunners runners;
    std::thread waiter;
};

} // namespace symtest
