#pragma once
// A working mode's upper-shaft controller on framework threads over the manual tick: the
// controller lives on its owner thread, a drive side on another records every message the
// controller sends and plays the sensor, the drive, the condition checks and the parameter sets.
// The start-up script archive holds the scripts a test names, nothing else.
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/USC/CUpperShaftControl.h"
#include "drives/USCI/IUpperShaftControlCB.h"
#include "drives/testsupport/AxisCommandSession.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace usctest {

class ModeReports : public USCI::IUpperShaftControlCB {
public:
    std::vector<std::string> reports;
    void onStarted() override { reports.push_back("started"); }
    void onStopped(bool softStop) override { reports.push_back(softStop ? "softStopped" : "stopped"); }
};

inline std::string scriptOf(const std::string& commands)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}
// A script that waits a minute of machine time, which the tests never tick: it ends only when it
// is aborted.
inline std::string waitingScript()
{
    return scriptOf("<Element TYPE=\"CCmdWait\"><TimeoutMs>60000 </TimeoutMs></Element>");
}
inline std::string emptyScript()
{
    return scriptOf("");
}

// The run mode the sub-mode changes come with; the controllers look at the sub-mode only.
constexpr std::int32_t kEmbroideryRunMode = 3;

template <class Control>
class ModeFixture : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        CMDI::CCmdWait::registerClass();
        installScripts();
        owner = makeThread();
        drive = makeThread();
        ASSERT_TRUE(runOn(drive, [this] {
            sent = std::make_unique<axistest::SentMessages>();
            sent->listenTo(UMSI::CMsgUMSMoveToWindow::getClassChannel());
            sent->listenTo(MSSI::CMsgMSSResult::getClassChannel());
            sent->listenTo(USCI::CMsgUSCState::getClassChannel());
            sent->listenTo(CCVI::CMsgCCVCheckConditionSet::getClassChannel());
            sent->listenTo(CCVI::CMsgCCVCheckAndAssertConditionSet::getClassChannel());
            sent->listenTo(CCVI::CMsgCCVIgnoreConditionSet::getClassChannel());
            sent->listenTo(PARI::CMsgPARChangeParameter::getClassChannel());
        }));
        publishLimits();
        ASSERT_TRUE(runOn(owner, [this] {
            control = std::make_unique<Control>(owner);
            control->registerStartedCB(&reports);
            control->registerStoppedCB(&reports);
        }));
        settle();
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(owner, [this] { control.reset(); }));
        ASSERT_TRUE(runOn(drive, [this] { sent.reset(); }));
        cmditest::Framework::TearDown();
    }
    // Writes the start-up script archive, by default of the members scripts() names.
    virtual void installScripts() { files.put("V/startupscripts.zip", platest::makeZip(scripts())); }
    virtual std::vector<platest::ZipMember> scripts() { return {}; }
    // Parameters published before the controller is made.
    virtual void publishLimits() {}

    // Long enough for a script's outcome, which the executer posts to the owner thread.
    void settle()
    {
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(drain(owner));
            ASSERT_TRUE(drain(drive));
        }
    }
    template <class F>
    void onDrive(F function)
    {
        ASSERT_TRUE(runOn(drive, function));
        settle();
    }
    template <class F>
    void onOwner(F function)
    {
        ASSERT_TRUE(runOn(owner, function));
        settle();
    }
    void publish(std::uint16_t id, std::int32_t value)
    {
        onDrive([&] {
            published.send(
                PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
        });
    }
    void sensor(std::int32_t state, std::uint32_t value = 0)
    {
        onDrive([&] { mss.send(state, value); });
    }
    // The drive's answer to the controller's last recorded order, or to one idOffset later.
    void result(std::int32_t state, std::int32_t reason = 0, std::int32_t idOffset = 0)
    {
        const std::int32_t id = control->getMoveId() + idOffset;
        onDrive([&] { ums.send(id, state, 0u, reason); });
    }
    void conditions(const std::string& name, bool ok)
    {
        onDrive([&] { ccv.send(name, ok); });
    }
    void window(const std::string& name, bool inWindow)
    {
        onDrive([&] { windows.send(name, inWindow, 1, 0); });
    }
    void subMode(std::int32_t mode)
    {
        onDrive([&] { modes.send(kEmbroideryRunMode, mode); });
    }
    // Advances machine time by count ticks of 10 ms and lets the expiries run.
    void tick(std::uint32_t count)
    {
        ticks.tick(count);
        settle();
    }
    typename Control::EState state() const { return control->getState(); }
    std::vector<std::int32_t> answers() const
    {
        std::vector<std::int32_t> states;
        for (const auto& answer : sent->of<MSSI::CMsgMSSResult>()) {
            states.push_back(answer->getState());
        }
        return states;
    }
    std::int32_t lastAnswer() const
    {
        const std::vector<std::int32_t> all = answers();
        return all.empty() ? -99 : all.back();
    }
    std::size_t moveCount() const { return sent->of<UMSI::CMsgUMSMoveToWindow>().size(); }
    MMU::CRcPtr<UMSI::CMsgUMSMoveToWindow> lastMove() const { return sent->of<UMSI::CMsgUMSMoveToWindow>().back(); }
    template <class Message>
    std::size_t count() const
    {
        return sent->template of<Message>().size();
    }

    fsatest::MachineFilesRoot files{"usc-mode"};
    PLA::CZIPFileHandler zipHandler;
    FwThread* owner = nullptr;
    FwThread* drive = nullptr;
    std::unique_ptr<axistest::SentMessages> sent;
    std::unique_ptr<Control> control;
    ModeReports reports;
    MSSI::CMsgMSSSet::CMsgMSSSetSender mss;
    UMSI::CMsgUMSResult::CMsgUMSResultSender ums;
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender windows;
    CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender ccv;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender published;
    MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender modes;
};

} // namespace usctest
