#pragma once
// The stitch regulator as its manager builds it, on a working thread over the manual tick: the
// manager creates the mode tracker and the main statechart, the factory configuration is read
// into it, the relations resolve against a scripted foot on "uartZrl" and a test bus, and the
// statecharts start. A second thread records what the regulator sends (sewing results, ranges,
// message boxes, the mode requests and locks, the changed notices of ZRL_PRESSER_FOOT_INSTALLED)
// and sends what the machine controller, the upper-shaft control and the UI would.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/testsupport/AxisCommandSession.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CASL.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CAutomaticStitchLengthMGR.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "machine/ASL/tests/RegulatorTestSupport.h"
#include "machine/ASL/tests/ZrlLinkTestSupport.h"
#include "machine/ASLI/CMsgASLRange.h"
#include "machine/ASLI/CMsgASLSew.h"
#include "machine/ASLI/CMsgASLSewResult.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/CMsgUICMessageBoxResult.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zrltest {

// Counts the confirmations and failures of the life-cycle steps' tokens.
using StepCounter = kvdtest::StepRecorder;

// The changed notices of ZRL_PRESSER_FOOT_INSTALLED, as they are delivered.
class FootInstalledNotices : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    FootInstalledNotices()
    {
        setSynchronous(true);
        registerParameter(ASL::CASL::kFootInstalledId, true);
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const bool installed = message->getParameter()->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
        std::lock_guard lock(m_mutex);
        m_notices.push_back(installed);
    }
    std::vector<bool> notices() const
    {
        std::lock_guard lock(m_mutex);
        return m_notices;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<bool> m_notices;
};

// A reply of a resolution request: the letter and the value, most significant byte first.
inline std::string footResolution(char letter, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string reply(1, letter);
    for (int shift = 24; shift >= 0; shift -= 8) {
        reply += static_cast<char>((bits >> shift) & 0xFF);
    }
    return reply;
}

class RegulatorSubsystem : public cmditest::Framework {
public:
    using State = ASL::CASL::State;
    static constexpr float kResolutionX = 0.03f;
    static constexpr float kResolutionY = 0.025f;

protected:
    void SetUp() override
    {
        Framework::SetUp();
        m_level = ASL::g_trace.getLevel();
        ASL::g_trace.setLevel(TCSI::kTraceInfo);
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&bus);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartZrl", &foot);
        thread = makeThread();
        drive = makeThread();
        manager.setThread(thread);
        // The system manager takes the registration on the framework's main thread, with the
        // thread manager: let it, before the tear-down can end the thread manager.
        ASSERT_TRUE(drain(mainThread()));
        ASSERT_TRUE(runOn(drive, [this] {
            sent = std::make_unique<axistest::SentMessages>();
            sent->listenTo(ASLI::CMsgASLSewResult::getClassChannel());
            sent->listenTo(ASLI::CMsgASLRange::getClassChannel());
            sent->listenTo(UICI::CMsgUICMessageBoxShow::getClassChannel());
            sent->listenTo(MACI::CMsgMACLockSystemMode::getClassChannel());
            sent->listenTo(MACI::CMsgMACChangeSystemMode::getClassChannel());
            sent->listenTo(MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::getClassChannel());
            installed = std::make_unique<FootInstalledNotices>();
        }));
        bool ready = false;
        on([&] {
            manager.doCreateSubSystem();
            casl = manager.getMainStatechart();
            ready = cmditest::readScriptForm(casl->getConfiguration(), regulatorFactoryConfiguration()) &&
                    manager.doResolveRelations();
        });
        ASSERT_TRUE(ready);
        step([&] { manager.doInitialize(steps.token()); });
        ASSERT_EQ(steps.failed, 0);
    }
    void TearDown() override
    {
        on([&] {
            manager.doTerminate();
            casl = nullptr;
        });
        ASSERT_TRUE(runOn(drive, [this] {
            installed.reset();
            sent.reset();
        }));
        IOPI::IIOPointMGR::deleteInstance();
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&bus);
        ASL::g_trace.setLevel(m_level);
        Framework::TearDown();
    }

    void on(const std::function<void()>& function) { ASSERT_TRUE(runOn(thread, function)); }
    // Lets both threads handle what is queued, chains of events included.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(drain(thread, 30));
            ASSERT_TRUE(drain(drive, 2));
        }
    }
    // Runs the operation on the regulator's thread, then settles.
    void step(const std::function<void()>& function)
    {
        on(function);
        settle();
    }
    void onDrive(const std::function<void()>& function)
    {
        ASSERT_TRUE(runOn(drive, function));
        settle();
    }
    // Advances machine time by ms in ticks of 10 ms, settling after each.
    void advance(std::uint32_t ms)
    {
        for (std::uint32_t i = 0; i < ms / 10; ++i) {
            tick(1);
            settle();
        }
    }

    // Advances machine time tick by tick until the main statechart is in the state; false when it
    // is not within maxMs.
    bool advanceUntil(State wanted, std::uint32_t maxMs)
    {
        for (std::uint32_t ms = 0; ms < maxMs; ms += 10) {
            if (state() == wanted) {
                return true;
            }
            advance(10);
        }
        return state() == wanted;
    }
    State state()
    {
        State now = State::root;
        on([&] { now = casl->getState(); });
        return now;
    }
    // The poll timer's period while it runs, 0 while it stands.
    std::uint32_t pollPeriod()
    {
        std::uint32_t period = 0;
        on([&] { period = casl->isPollTimerRunning() ? casl->getPollTimerPeriod() : 0; });
        return period;
    }
    template <class Getter>
    auto read(Getter getter)
    {
        decltype(getter(*casl)) value{};
        on([&] { value = getter(*casl); });
        return value;
    }

    // The run-mode entry as the system manager's runner makes it.
    void enterMode(std::int32_t runMode, std::int32_t subMode)
    {
        step([&] { manager.doEnterRunMode(runMode, subMode, steps.token()); });
    }
    void calibrate()
    {
        step([&] { manager.doCalibrate(steps.token()); });
    }
    // CMsgASLSew from the upper-shaft control; the serial number of the order.
    std::int32_t sew(std::int32_t command)
    {
        std::uint32_t serial = 0;
        onDrive([&] { serial = sewOrders.send(command); });
        return static_cast<std::int32_t>(serial);
    }
    void boxAnswer(std::int32_t boxId, std::int32_t result)
    {
        onDrive([&] { boxResults.send(boxId, result); });
    }

    // The replies of a foot whose application runs: the initialisation (versions, mode, the two
    // resolutions asked until they came three times alike), then the service information.
    void scriptInitialisation()
    {
        foot.script({"E0033", "B0027", "H0030", "a"});
        for (int i = 0; i < 3; ++i) {
            foot.script({footResolution('K', kResolutionX)});
        }
        for (int i = 0; i < 3; ++i) {
            foot.script({footResolution('Y', kResolutionY)});
        }
    }
    void scriptServiceInformation()
    {
        foot.script({"B0027", "E0033", "H0030", "C06333355", "N3333335566", "D06122006"});
    }
    // A foot whose application runs answers the first mode request: it is initialised, reported
    // and polled in applicationIsStarted.idle.
    void attachAtCalibration()
    {
        foot.script({"a"});
        scriptInitialisation();
        scriptServiceInformation();
        calibrate();
        advance(100); // the service information's pause
        ASSERT_EQ(state(), State::idle);
        foot.takeFrames();
    }

    bool traced(const std::string& text) const { return traces.text().find(text) != std::string::npos; }
    std::size_t countLines(const std::string& text) const
    {
        std::size_t count = 0;
        for (const std::string& line : traces.lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::vector<bool> installedNotices() const { return installed->notices(); }
    template <class Message>
    std::vector<MMU::CRcPtr<Message>> sentOf() const
    {
        return sent->of<Message>();
    }
    std::vector<bool> locks() const
    {
        std::vector<bool> all;
        for (const auto& lock : sent->of<MACI::CMsgMACLockSystemMode>()) {
            all.push_back(lock->getLock());
        }
        return all;
    }
    // The ids of the sewing results, all with Result 1.
    std::vector<std::int32_t> sewResults() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& result : sent->of<ASLI::CMsgASLSewResult>()) {
            EXPECT_EQ(result->getResult(), 1);
            ids.push_back(result->getId());
        }
        return ids;
    }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : sent->of<UICI::CMsgUICMessageBoxShow>()) {
            texts.push_back(std::to_string(box->getBoxType()) + " " + box->getText());
        }
        return texts;
    }

    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    msbtest::TestMsgBus bus;
    ScriptedFoot foot;
    StepCounter steps;
    ASL::CAutomaticStitchLengthMGR manager;
    ASL::CASL* casl = nullptr;
    FwThread* thread = nullptr;
    FwThread* drive = nullptr;
    std::unique_ptr<axistest::SentMessages> sent;
    std::unique_ptr<FootInstalledNotices> installed;
    ASLI::CMsgASLSew::CMsgASLSewSender sewOrders;
    UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultSender boxResults;
    MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender modeChanges;
    MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender refusals;

private:
    std::int32_t m_level = 0;
};

} // namespace zrltest
