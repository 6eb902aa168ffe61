#pragma once
// A running framework with the OS services, a UI-thread holder, the thread manager and the
// system manager, and test managers that record their life-cycle calls in one shared log.
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYM/SymTrace.h"
#include "framework/SYMI/IChangeRunModeCB.h"
#include "framework/SYMI/ISubSystemMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace symtest {

class Log {
public:
    void add(const std::string& entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    // The entries that end with the suffix, in order, without it.
    std::vector<std::string> namesOf(const std::string& suffix) const
    {
        std::vector<std::string> names;
        for (const std::string& entry : entries()) {
            if (entry.size() > suffix.size() &&
                entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
                names.push_back(entry.substr(0, entry.size() - suffix.size()));
            }
        }
        return names;
    }
    bool contains(const std::string& entry) const
    {
        for (const std::string& e : entries()) {
            if (e == entry) return true;
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// A manager that writes "<name>.<operation>" for every call. Hooks let a test change a step.
class TestManager : public SYMI::ISubSystemMGR, public SYMI::IChangeRunModeCB {
public:
    TestManager(const char* name, Log& log) : m_name(name), m_log(log) {}
    const char* getName() const override { return m_name; }
    std::uint32_t getDefaultPriority() const override { return 20; }

    void doCreateSubSystem() override { record("create"); }
    bool doResolveRelations() override
    {
        record("resolve");
        if (onResolve) onResolve();
        return resolveResult;
    }
    bool doReadConfiguration() override
    {
        record("read");
        return true;
    }
    void doInitialize(Token token) override
    {
        record("initialize");
        if (modeMaster) SYM::CSystemMGR::instance()->registerModeMaster(this);
        if (onInitialize) onInitialize(token);
    }
    void doCalibrate(Token) override { record("calibrate"); }
    void doPostCalibrate(Token) override { record("postcalibrate"); }
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override
    {
        record("enter " + std::to_string(runMode) + "/" + std::to_string(subMode));
        if (onEnter) onEnter(token);
    }
    void doPrepareModeChange() override { record("prepare"); }
    void doStart() override
    {
        record("start");
        if (onStart) onStart();
    }
    void doPrepareTerminate(Token) override { record("prepareTerminate"); }
    void doTerminate() override { record("terminate"); }
    void onSystemCalibrated() override { record("calibrated"); }
    void onSystemInitialized() override { record("initialized"); }
    void onFatalError() override { record("fatal"); }
    void doLeaveRunning() override { record("leaveRunning"); }
    ~TestManager() override { record("deleted"); }

    // As mode master.
    void onRunModeChangeRejected() override { record("rejected"); }
    void onSystemReady() override
    {
        record("ready");
        if (requestOnReady) SYM::CSystemMGR::instance()->receiveEvChangeRunMode(0, 0, this);
    }
    void onRunModeChanged(std::int32_t runMode, std::int32_t subMode) override
    {
        record("changed " + std::to_string(runMode) + "/" + std::to_string(subMode));
    }

    bool modeMaster = false;
    bool requestOnReady = true;
    bool resolveResult = true;
    std::function<void()> onResolve;
    std::function<void(Token)> onInitialize;
    std::function<void(Token)> onEnter;
    std::function<void()> onStart;

private:
    void record(const std::string& operation) { m_log.add(std::string(m_name) + "." + operation); }
    const char* m_name;
    Log& m_log;
};

using WinThreadHolder = THMI::CTestWinThreadHolder;

// The infrastructure the system manager needs, as the start-up builds it; the console
// controller shows the traces on stdout.
class SystemFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        TCSI::setTraceController(&console);
        SYM::g_trace.setLevel(TCSI::kTraceInfo);
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        SYM::CSystemMGR::createInstance();
    }
    void TearDown() override
    {
        if (waiter.joinable()) {
            SYM::CSystemMGR::instance()->terminate();
            waiter.join();
        }
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        TCSI::setTraceController(nullptr);
        OSSI::IOSServiceMGR::deleteInstance();
    }
    TestManager* add(const char* name)
    {
        auto* manager = new TestManager(name, log);
        manager->registerAtThreadManager();
        SYM::CSystemMGR::instance()->registerSubSystem(manager);
        return manager;
    }
    // Starts the framework's main thread and lets the system manager boot.
    void boot()
    {
        FWK::start(true);
        waiter = std::thread([] { SYM::CSystemMGR::runUntilTerminated(); });
    }
    void terminateAndWait()
    {
        SYM::CSystemMGR::instance()->terminate();
        waiter.join();
    }

    Log log;
    TCS::CConsoleTraceController console;
    WinThreadHolder holder;
    std::thread waiter;
};

} // namespace symtest
