// The four sewing modes: which controller operation each step calls, the regular stop with and
// without the export, and the exception of a refused start. On a framework thread with a
// recording controller, the real stitch manager and the scripted processor.
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/modes/CSwcMode.h"
#include "sewing_controller/SWC/modes/CSwcModeRegularSewing.h"
#include "sewing_controller/SWC/modes/CSwcModeServiceBalanceAdjustmentSewing.h"
#include "sewing_controller/SWC/modes/CSwcModeZrlFreeHandSewing.h"
#include "sewing_controller/SWC/modes/CSwcModeZrlSewing.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include "framework/SYM/CSystemMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/EXMI/IException.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using ModeLines = std::vector<std::string>;

// The processor's export goes to the controller's log, so that one log shows the whole order.
class ExportLoggingProcessor : public swctest::ScriptedSewingProcessor {
public:
    // Keeps only a reference to the log, so the log's owner must be built before the processor and
    // outlive it.
    explicit ExportLoggingProcessor(std::vector<std::string>& log) : m_log(log) {}
    void saveExpFile(bool dedicated) override
    {
        // Written as "saveExpFile 0" or "saveExpFile 1", in the same form as the controller's own
        // entries.
        m_log.push_back(std::string("saveExpFile ") + (dedicated ? "1" : "0"));
    }

private:
    std::vector<std::string>& m_log;
};

// Keeps the code and text of each exception reported.
class ModeExceptionRecorder : public SYMI::CTestSubSystemMGR<EXMI::IExmMGR> {
public:
    ModeExceptionRecorder() : CTestSubSystemMGR("EXM", 0) {}
    bool isLowMemory() const override { return false; }
    void registerExceptionHandler(EXMI::IExceptionHandler*) override {}
    void setFatalErrorCallback(EXMI::IFatalErrorCB*) override {}
    // The receiver owns the exception, so everything needed is copied into a string before it is
    // deleted. An entry reads code, severity, text, for example "15 1 CSwcMode::doStartMode()
    // failed ".
    void onException(EXMI::IException* exception) override
    {
        reported.push_back(std::to_string(exception->getCode()) + " " + std::to_string(exception->getSeverity()) + " " +
                           exception->getInfo());
        delete exception;
    }
    void unregisterExceptionHandler(EXMI::IExceptionHandler*) override {}
    void clearFatalErrorCallback() override {}
    ModeLines reported;
};

// Runs the modes against the real stitch manager, while the controller, the processor and the
// exception manager are replaced by recorders. The controller refuses an operation unless a test
// sets an answer for it, so a success has to be asked for explicitly.
class SwcModes : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        core.processor = &processor;
        // A global pointer to a member of this fixture. TearDown must clear it before the fixture
        // goes.
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
        // The exception manager is published as the start-up does: a subsystem with a thread.
        SYM::CSystemMGR::createInstance();
        manager->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        // The system manager takes the registration on the main thread: let it, before anything
        // can end.
        ASSERT_TRUE(runOn(FwDefaultThread::instance(false), [] {}));
        stitchManager = makeOn<SWC::CStitchManager>(timerThread, timerThread);
        // The stitch manager needs its controller before its behaviour starts, and both happen on
        // the thread it works on.
        ASSERT_TRUE(runOn(timerThread, [&] {
            stitchManager->setItsISewingController(&core);
            ASSERT_TRUE(stitchManager->startBehavior());
        }));
        release();
    }
    void TearDown() override
    {
        // The stitch manager goes first, while the controller and the processor it uses are still
        // in place. The exception manager is withdrawn from its singleton before it is
        // unregistered, so nobody can look up one that is on its way out.
        stitchManager.reset();
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstance();
        manager->unregisterThreadOwner(&exceptions);
        SWC::CSWCHelper::setUniversalSewingProcessor(nullptr);
        msgitest::ManualTickFramework::TearDown();
    }
    ModeLines actions() { return core.takeActions(); }
    // Kinds are 0 regular, 1 balance, 2 stitch regulator, and anything else free hand. The mode
    // gets plain pointers to the stitch manager and the controller, so it has to be gone before
    // TearDown; the tests keep it in a local.
    std::unique_ptr<SWC::CSwcMode> make(int kind)
    {
        switch (kind) {
        case 0:
            return std::make_unique<SWC::CSwcModeRegularSewing>(stitchManager.get(), &core);
        case 1:
            return std::make_unique<SWC::CSwcModeServiceBalanceAdjustmentSewing>(stitchManager.get(), &core);
        case 2:
            return std::make_unique<SWC::CSwcModeZrlSewing>(stitchManager.get(), &core);
        default:
            return std::make_unique<SWC::CSwcModeZrlFreeHandSewing>(stitchManager.get(), &core);
        }
    }

    swctest::RecordingSewingController core;
    // Writes into the log of core, which is therefore declared, and so constructed, before it.
    ExportLoggingProcessor processor{core.calls};
    ModeExceptionRecorder exceptions;
    msgitest::OnThreadPtr<SWC::CStitchManager> stitchManager;
};

TEST_F(SwcModes, EachModeCallsItsOwnControllerOperations)
{
    struct Case {
        const char* name;
        ModeLines want;
    };
    // Regular and balance differ only in their conditions: both register the drive for regular
    // sewing and prepare the regular mode. The two others have their own registration, conditions
    // and preparation.
    const Case cases[] = {
        {"regular",
         {"registerMainDriveForRegularSewing", "revokeConditions", "setConditionsForSewingMode", "prepareSewingMode",
          "unregisterMainDrive"}},
        {"balance",
         {"registerMainDriveForRegularSewing", "revokeConditions", "setConditionsForServiceBalanceAdjustmentMode",
          "prepareSewingMode", "unregisterMainDrive"}},
        {"regulator",
         {"registerMainDriveForZRL", "revokeConditions", "setConditionsForZRLMode", "prepareZRLSewingMode",
          "unregisterMainDrive"}},
        {"free hand",
         {"registerMainDriveForZRLFreeHandSewing", "revokeConditions", "setConditionsForFreeHandSewingMode",
          "prepareZRLFreeHandSewingMode", "unregisterMainDrive"}},
    };
    // Without these answers the controller would refuse each start, and the mode would report an
    // exception.
    for (const char* start : {"prepareSewingMode", "prepareZRLSewingMode", "prepareZRLFreeHandSewingMode"}) {
        core.answers[start] = true;
    }
    int kind = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter walks through the kinds of make() in step with the table, so the order of
        // the rows must match them.
        const std::unique_ptr<SWC::CSwcMode> mode = make(kind++);
        ASSERT_TRUE(runOn(timerThread, [&] {
            mode->doEnterWorking();
            mode->doExitWorking();
            mode->doSetConditions();
            mode->doStartMode();
            mode->doUnregister();
        }));
        // The five steps leave exactly these entries, in this order, so an extra controller call
        // would fail the row too.
        EXPECT_EQ(actions(), c.want);
    }
    EXPECT_EQ(exceptions.reported, ModeLines{});
}

TEST_F(SwcModes, LeavingForEmbroideryExportsBetweenQuittingEditingAndClosingTheBus)
{
    // Makes the stop succeed, so that no exception is reported on the way.
    core.answers["unregisterSewingWorker"] = true;
    const std::unique_ptr<SWC::CSwcMode> mode = make(3);
    // In deselected editing, quitting editing shows itself by publishing the element pointer.
    ASSERT_TRUE(runOn(timerThread, [&] { stitchManager->removePatternFromCombination(0, &core); }));
    drain();
    // Discards what the preparation logged. The check below must see the stop alone.
    actions();
    ASSERT_TRUE(runOn(timerThread, [&] { mode->doStopMode(1); }));
    // The order is the point: the export has to come after the editing was quit, so that it has
    // the final pattern, and before the bus is closed. The export's entry appears between the
    // controller's because both write to one log.
    EXPECT_EQ(actions(), (ModeLines{"unregisterSewingWorker", "publishElementPointerIndex", "saveExpFile 0",
                                    "setMsgBusAllowed 0"}));
    // Leaving for Setup does not export.
    ASSERT_TRUE(runOn(timerThread, [&] { mode->doStopMode(2); }));
    EXPECT_EQ(actions(), (ModeLines{"unregisterSewingWorker", "setMsgBusAllowed 0"}));
    EXPECT_EQ(exceptions.reported, ModeLines{});
}

TEST_F(SwcModes, ARefusedStartOrStopReportsExactlyOneExceptionWithTheClassText)
{
    struct Case {
        int kind;
        const char* text;
    };
    // The regular and the balance mode report with the text of their base class, the other two
    // with the name of their own. No answers are set in this test, so each start is refused.
    const Case cases[] = {{0, "CSwcMode::doStartMode() failed "},
                          {1, "CSwcMode::doStartMode() failed "},
                          {2, "CSwcModeZrlSewing::doStartMode() failed "},
                          {3, "CSwcModeZrlFreeHandSewing::doStartMode() failed "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Empties the record for each case; otherwise the check for exactly one exception would
        // also see those of the cases before.
        exceptions.reported.clear();
        const std::unique_ptr<SWC::CSwcMode> mode = make(c.kind);
        ASSERT_TRUE(runOn(timerThread, [&] { mode->doStartMode(); }));
        EXPECT_EQ(exceptions.reported, ModeLines{std::string("15 1 ") + c.text});
    }
    exceptions.reported.clear();
    actions();
    const std::unique_ptr<SWC::CSwcMode> mode = make(0);
    ASSERT_TRUE(runOn(timerThread, [&] { mode->doStopMode(8); }));
    // One exception again, with the stop's text. The unregistration is refused here, as no answer
    // allows it.
    EXPECT_EQ(exceptions.reported, ModeLines{"15 1 CSwcMode::doStopMode() failed "});
    // The refused stop still closes the bus.
    EXPECT_EQ(actions(), (ModeLines{"unregisterSewingWorker", "setMsgBusAllowed 0"}));
}

TEST(SwcModesDeathTest, EveryOperationNeedsTheController)
{
    // Construction accepts null pointers; only the use of the controller stops the process. Each
    // exit happens in a child process, so the same mode serves both checks.
    SWC::CSwcModeZrlSewing mode(nullptr, nullptr);
    EXPECT_EXIT(mode.doStartMode(), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "");
    EXPECT_EXIT(mode.doEnterWorking(), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "");
}

} // namespace
