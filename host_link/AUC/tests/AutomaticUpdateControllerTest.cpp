// The update controller on a working thread with a bus, an EEPROM and a persistence of the test's
// own, the saver and the restorer played by recorders that the test answers for: the run-mode
// entries that make a task, the service-test commands, the task outcomes and the boxes they show,
// the answers to boxes, the status word at the start and for the start-up question, and the
// automatic update's restarts with the failed-restore count stored on the way.
#include "host_link/AUC/CAutomaticUpdateController.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCMessageBoxSender.h"
#include "host_link/AUC/IAUCUserSettingsTask.h"
#include "host_link/AUCI/IAUCPreferredModeCB.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "messaging/MSBI/CMsgUIMessageBoxResult.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "platform/MachineRestart.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using AUC::CAutomaticUpdateController;
using AUC::IAUCTaskResult;
using Lines = std::vector<std::string>;

// The fixed-data words of an EEPROM image; a word never written reads 0.
class AucControllerEeprom : public FSAI::IEepromDevice {
public:
    // Going through operator[] adds a missing word with value 0, so a read succeeds even for an
    // index nobody wrote. The lock is needed because the controller reads on its own thread while
    // the test body writes and checks words from another.
    bool readFixedData(std::int32_t index, std::int32_t& value) override
    {
        std::lock_guard lock(mutex);
        value = words[index];
        return true;
    }
    bool writeFixedData(std::int32_t index, std::int32_t value) override
    {
        std::lock_guard lock(mutex);
        words[index] = value;
        return true;
    }
    // Parameter and service data report failure, so code that starts to depend on them gets
    // nothing from this EEPROM; the tests work with fixed-data words alone.
    bool readParamData(std::string&) override { return false; }
    bool readServiceObject(std::uint32_t, std::string&, std::uint32_t) override { return false; }
    bool readServiceData(FSAI::CServiceData&) override { return false; }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceObject(std::uint32_t, const std::string&) override { return false; }
    bool writeServiceData(const FSAI::CServiceData&) override { return false; }

    // Lets the test body look at a word under the same lock. Like a read through the interface, it
    // creates a missing word as 0.
    std::int32_t word(std::int32_t index)
    {
        std::lock_guard lock(mutex);
        return words[index];
    }

    std::mutex mutex;
    std::map<std::int32_t, std::int32_t> words;
};

// Stores keep the count the controller holds and answer with the set status at once; a load
// reads the script form the test gives.
class AucControllerPersistence : public SYMI::CTestSubSystemMGR<PLAI::IPersistenceMGR> {
public:
    AucControllerPersistence() : CTestSubSystemMGR("PLA") {}
    void deleteObject(const std::string&, std::uint16_t, PLAI::IReceiveDataCB*) override {}
    PLAI::IStorageHandler* getStorageHandler() override { return nullptr; }
    bool hasClass(const char*) override { return true; }
    bool loadObject(SERI::IComplexType& object, const char*) override { return loadObject(object); }
    // An empty form makes the load fail, as if nothing had been stored. A test that wants a loaded
    // count has to set loadForm before it calls readConfiguration.
    bool loadObject(SERI::IComplexType& object) override
    {
        return !loadForm.empty() && static_cast<bool>(cmditest::readScriptForm(object, loadForm));
    }
    void selectObject(const std::string&, std::uint16_t, SERI::IComplexType&, PLAI::IReceiveDataCB*) override {}
    // The cast to a reference throws std::bad_cast if anything but the controller is stored, so a
    // wrong object can't pass unnoticed. The count is copied at the moment of the call, which lets
    // a test see whether it was raised or cleared before the store.
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback) override
    {
        {
            std::lock_guard lock(mutex);
            stored.push_back(dynamic_cast<CAutomaticUpdateController&>(object).getFailedRestoreCount());
        }
        // The callback runs inside storeObject, before the call returns, so the controller gets
        // its answer without a further event. It is called after the lock is released, so a
        // callback that stores again or asks for storedCounts does not deadlock.
        callback->receiveStatus(status);
    }
    std::vector<std::uint32_t> storedCounts()
    {
        std::lock_guard lock(mutex);
        return stored;
    }

    std::string loadForm;
    // Atomic because the test body sets it while the controller's thread reads it when a store is
    // answered.
    std::atomic<std::uint32_t> status{PLAI::IReceiveDataCB::kStatusSuccess};
    std::mutex mutex;
    std::vector<std::uint32_t> stored;
};

// The saver or the restorer: counts its starts and keeps the receiver of the outcome.
class AucControllerTaskRecorder : public AUC::IAUCUserSettingsTask {
public:
    // Nothing is run and no outcome is reported here. The controller stays in its running state
    // until the test calls succeed or fail, which makes the time between start and outcome as long
    // as a test needs.
    void start(IAUCTaskResult* client) override
    {
        ++starts;
        result = client;
    }
    int starts = 0;
    // Null until the first start, so succeed and fail need a started task. It is kept after an
    // outcome and replaced by the next start.
    IAUCTaskResult* result = nullptr;
};

// Keeps the bus's service-test responses and boxes as lines.
class AucControllerBus : public msbtest::TestMsgBus {
public:
    // Empties the list as it returns it, so an expectation covers just the messages since the
    // previous take. A message that should not have come therefore shows up as an extra line in
    // the next comparison.
    Lines take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }
    std::int32_t lastBoxId() const { return m_lastBoxId.load(); }

protected:
    // Turns a message into a line such as "response 1" or "box 1 KVD_UPD_NO_MEMORYSTICK". The text
    // key and the plain message are joined without a separator, so a box with either one reads the
    // same way. The box id is left out of the line and kept apart, so that expected lines don't
    // depend on how ids are given out.
    void observe(const MSBI::IMsg& message) override
    {
        std::string line;
        if (message.getId() == MSBI::CMsgSrcResponse::kId) {
            line = "response " + std::to_string(static_cast<const MSBI::CMsgSrcResponse&>(message).getResponse());
        } else if (message.getId() == MSBI::CMsgUIMessageBox::kId) {
            const auto& box = static_cast<const MSBI::CMsgUIMessageBox&>(message);
            line = "box " + std::to_string(box.getKind()) + " " + box.getTextKey() + box.getMessage();
            m_lastBoxId = box.getBoxId();
        } else {
            // Other messages, among them the commands and box results that the tests send
            // themselves, leave no line.
            return;
        }
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }

private:
    std::mutex m_mutex;
    Lines m_lines;
    std::atomic<std::int32_t> m_lastBoxId{0};
};

// Notes when its step is confirmed.
using AucControllerStep = kvdtest::StepRecorder;

// Writes the answer to the start-up question as text, for example "use 22/3" for sub-mode 22 in
// run mode 3. The string stays empty if the controller does not answer, so a missing callback
// fails the comparison too.
class AucControllerAnswer : public AUCI::IAUCPreferredModeCB {
public:
    void onPreferredMode(bool use, std::int32_t subMode, std::int32_t runMode) override
    {
        answer = std::string(use ? "use " : "no ") + std::to_string(subMode) + "/" + std::to_string(runMode);
    }
    std::string answer;
};

// Builds the controller on a thread of its own and drives it from the test body. The helpers hand
// work to that thread and wait until it is idle before they return, so state, starts and messages
// can be checked right afterwards without waiting loops. The bus and the persistence are members,
// so they outlive the controller, which TearDown destroys first.
class AucControllerTest : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        m_level = AUC::g_trace.getLevel();
        // Several tests count Info lines such as the status changes, which need this level. The
        // old level is put back in TearDown because the trace object is shared by the whole
        // program.
        AUC::g_trace.setLevel(TCSI::kTraceInfo);
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&bus);
        THM::CThreadMGR::instance()->registerThreadOwner(&persistence);
        // The bus, the persistence and the EEPROM are in place before the controller is made and
        // initialized, and they stay until after it is gone.
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&persistence);
        eeprom = new AucControllerEeprom;
        FSAI::IEepromDevice::setInstance(eeprom);
        // A restart is counted instead of carried out, and the handler returns. That return is
        // also what lets a test reach the state in which the machine is still alive after a
        // restart. The previous handler is kept for TearDown.
        m_handler = platform::installRestartHandler([this] { ++restarts; });
        // Whether the missing stick was already announced is remembered by the class, not by the
        // object, so it would carry over from one test to the next and change which kind of box
        // comes first.
        CAutomaticUpdateController::forgetNoMemoryStickShown();
        thread = makeThread();
        ASSERT_TRUE(drain(mainThread()));
        // The controller is made on the thread it works on. It takes ownership of both recorders;
        // the raw pointers taken beforehand are valid until the controller is reset.
        on([&] {
            auto madeSaver = std::make_unique<AucControllerTaskRecorder>();
            auto madeRestorer = std::make_unique<AucControllerTaskRecorder>();
            saver = madeSaver.get();
            restorer = madeRestorer.get();
            controller =
                std::make_unique<CAutomaticUpdateController>(thread, std::move(madeSaver), std::move(madeRestorer));
            controller->initialize(SYMI::CConfirmationTokenPtr());
        });
    }
    void TearDown() override
    {
        // Destroyed on its own thread and before the bus, the persistence and the EEPROM are taken
        // away, in the reverse order of SetUp. The saver and restorer pointers dangle from here
        // on.
        on([&] { controller.reset(); });
        platform::installRestartHandler(m_handler);
        FSAI::IEepromDevice::deleteInstance();
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&persistence);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&persistence);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&bus);
        AUC::g_trace.setLevel(m_level);
        Framework::TearDown();
    }

    // A failed ASSERT leaves just this function, not the test that called it, so the caller
    // carries on after the failure is recorded.
    void on(const std::function<void()>& function) { ASSERT_TRUE(runOn(thread, function)); }
    // Runs the operation on the controller's thread, then lets the thread handle what it queued.
    void step(const std::function<void()>& function)
    {
        on(function);
        ASSERT_TRUE(drain(thread));
    }
    std::string state()
    {
        std::string name;
        on([&] { name = controller->getStateName(); });
        return name;
    }
    // Enters the run mode and answers whether the step was confirmed once the thread is idle.
    bool enterMode(std::int32_t subMode, std::int32_t runMode = CAutomaticUpdateController::kRunModeSetup)
    {
        // The recorder lives in this function, so the helper suits mode entries that are confirmed
        // by the time the thread is idle.
        AucControllerStep confirmed;
        step([&] { controller->enterRunMode(runMode, subMode, new SYMI::CConfirmationToken(&confirmed)); });
        return confirmed.done.load() && !confirmed.failed.load();
    }
    bool prepareModeChange()
    {
        // Meant for mode changes that are confirmed at once. A test in which the change has to
        // wait for a task keeps a recorder in its own body, so that it is still there when the
        // confirmation comes later.
        AucControllerStep confirmed;
        step([&] { controller->prepareModeChange(new SYMI::CConfirmationToken(&confirmed)); });
        return confirmed.done.load();
    }
    void command(std::int32_t which)
    {
        // The command takes the way over the bus instead of a direct call, so the test also covers
        // whether the controller is listening at that moment. Draining its thread lets the
        // delivery and the events that follow it finish.
        bus.sendMsg(new MSBI::CMsgSrcCommand(which));
        ASSERT_TRUE(drain(thread));
    }
    void answerBox(std::int32_t boxId, std::int32_t value)
    {
        bus.sendMsg(new MSBI::CMsgUIMessageBoxResult(boxId, value));
        ASSERT_TRUE(drain(thread));
    }
    void succeed(AucControllerTaskRecorder* task)
    {
        // The outcome is reported on the controller's thread, as its own work is, and the events
        // it queues are handled before the helper returns. The task must have been started before.
        step([&] { task->result->onTaskSucceeded(); });
    }
    void fail(AucControllerTaskRecorder* task, std::int32_t code)
    {
        step([&] { task->result->onTaskFailed(code); });
    }
    void startEvent()
    {
        step([&] { controller->start(); });
    }
    std::string askPreferredMode()
    {
        AucControllerAnswer answer;
        step([&] { controller->getPreferredMode(&answer); });
        return answer.answer;
    }
    std::int32_t status() { return eeprom->word(CAutomaticUpdateController::kStatusWord); }
    void setStatus(std::int32_t value) { eeprom->writeFixedData(CAutomaticUpdateController::kStatusWord, value); }
    // Counts the lines that contain the text, however often it occurs within a line. Lines collect
    // over the whole test unless they are taken, so an expected count of 1 also says that nothing
    // was traced twice.
    std::size_t traced(const std::string& text) const
    {
        std::size_t count = 0;
        for (const std::string& line : traces.lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    AucControllerBus bus;
    AucControllerPersistence persistence;
    AucControllerEeprom* eeprom = nullptr;
    FwThread* thread = nullptr;
    AucControllerTaskRecorder* saver = nullptr;
    AucControllerTaskRecorder* restorer = nullptr;
    std::unique_ptr<CAutomaticUpdateController> controller;
    // Atomic because the handler may raise it on the controller's thread while the test body reads
    // it.
    std::atomic<int> restarts{0};

private:
    std::int32_t m_level = 0;
    platform::RestartHandler m_handler;
};

TEST_F(AucControllerTest, OnlyTheFourUpdateSubModesMakeATaskAndEveryStepIsConfirmed)
{
    struct Case {
        std::int32_t subMode;
        std::int32_t runMode;
        const char* state;
    };
    // 19 and 133 lie just outside the accepted values 20 to 22 and 132. Sub-mode 20 appears with
    // run modes 0 and 6 to show that the sub-mode alone decides whether there is a task.
    const Case cases[] = {
        {19, 3, "idle"},
        {133, 3, "idle"},
        {0, 0, "idle"},
        {20, 0, "modeActivated_idle"},
        {20, 6, "modeActivated_idle"},
        {21, 3, "modeActivated_idle"},
        {22, 3, "modeActivated_idle"},
        {132, 3, "modeActivated_idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode);
        EXPECT_TRUE(enterMode(c.subMode, c.runMode));
        EXPECT_EQ(state(), c.state);
        // Leaving the mode brings the controller back to idle, also where no task was made, so a
        // row doesn't inherit the state of the row before it.
        EXPECT_TRUE(prepareModeChange());
        EXPECT_EQ(state(), "idle");
    }
    // Without a task the service-test command is not even delivered.
    command(MSBI::CMsgSrcCommand::eStart);
    EXPECT_EQ(saver->starts + restorer->starts, 0);
    EXPECT_TRUE(bus.take().empty());
}

TEST_F(AucControllerTest, TheStartCommandRunsTheTaskOfTheModeAndStepAndStopAreIgnored)
{
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeSaveUserSettings));
    command(MSBI::CMsgSrcCommand::eStep);
    command(MSBI::CMsgSrcCommand::eStop);
    EXPECT_EQ(saver->starts, 0);
    EXPECT_EQ(state(), "modeActivated_idle");

    command(MSBI::CMsgSrcCommand::eStart);
    EXPECT_EQ(saver->starts, 1);
    EXPECT_EQ(restorer->starts, 0);
    EXPECT_EQ(state(), "running");
    // The single line also proves that the step and stop commands before it sent no response,
    // since nothing was taken from the bus in between.
    EXPECT_EQ(bus.take(), (Lines{"response 1"}));
    succeed(saver);
    EXPECT_EQ(bus.take(), (Lines{"response 3"}));
    EXPECT_EQ(state(), "modeActivated_idle");

    ASSERT_TRUE(prepareModeChange());
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeRestoreUserSettings));
    command(MSBI::CMsgSrcCommand::eStart);
    EXPECT_EQ(restorer->starts, 1);
    // This code ends the task with response 4 straight away, whereas the codes for memory, stick
    // and files show a box first and wait for its answer.
    fail(restorer, IAUCTaskResult::eTR_Failed);
    EXPECT_EQ(bus.take(), (Lines{"response 1", "response 4"}));
    EXPECT_EQ(status(), 0) << "the tasks by hand leave the status word alone";
    EXPECT_EQ(restarts.load(), 0);
}

TEST_F(AucControllerTest, AStartFromOutsideWhileTheTaskRunsOrTheModeIsLeftIsRefusedWithAnError)
{
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeUploadSoftware));
    command(MSBI::CMsgSrcCommand::eStart);
    // The second start arrives while the recorder still holds the first one open. It must leave
    // one error line and neither a second start nor a change of state.
    command(MSBI::CMsgSrcCommand::eStart);
    EXPECT_EQ(saver->starts, 1);
    EXPECT_EQ(state(), "running");
    EXPECT_EQ(traced("AUC/Error/Default> CAutomaticUpdateController: CMsgSrcCommand eStart refused in state running"),
              1u)
        << traces.text();
    succeed(saver);
    EXPECT_EQ(state(), "savingConfiguration");
    command(MSBI::CMsgSrcCommand::eStart);
    EXPECT_EQ(state(), "savingConfiguration") << "the restart goes on";
    EXPECT_EQ(saver->starts, 1);
    // The mode can be left while the restart is still pending, and the change is confirmed without
    // waiting, unlike one asked for while a task runs.
    ASSERT_TRUE(prepareModeChange());

    // The start command comes just before the mode is left: its start event comes after.
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeSaveUserSettings));
    AucControllerStep confirmed;
    // Both calls are made within one function on the controller's thread, so nothing queued can be
    // handled between them. The start is thus still on its way when the mode is left, and is
    // refused in idle.
    step([&] {
        bus.sendMsg(new MSBI::CMsgSrcCommand(MSBI::CMsgSrcCommand::eStart));
        controller->prepareModeChange(new SYMI::CConfirmationToken(&confirmed));
    });
    EXPECT_TRUE(confirmed.done.load());
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(saver->starts, 1) << "no new start";
    EXPECT_EQ(traced("refused in state idle"), 1u) << traces.text();

    // The command comes after the mode change was asked for: it is not taken at all.
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeSaveUserSettings));
    // The same two calls in the opposite order. The recorder is already done from the step before,
    // so its flag would prove nothing here and is not checked.
    step([&] {
        controller->prepareModeChange(new SYMI::CConfirmationToken(&confirmed));
        bus.sendMsg(new MSBI::CMsgSrcCommand(MSBI::CMsgSrcCommand::eStart));
    });
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(saver->starts, 1);
    // Still the one line from the earlier refusal: the command did not even lead to a start event
    // that could be refused.
    EXPECT_EQ(traced("refused in state idle"), 1u) << traces.text();
}

TEST_F(AucControllerTest, AModeChangeWhileTheTaskRunsWaitsForItsEnd)
{
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeRestoreUserSettings));
    command(MSBI::CMsgSrcCommand::eStart);
    AucControllerStep waited;
    // The recorder is kept in the test body because the confirmation comes only with the end of
    // the task, several steps later.
    step([&] { controller->prepareModeChange(new SYMI::CConfirmationToken(&waited)); });
    EXPECT_FALSE(waited.done.load()) << "not confirmed while the restore runs";
    EXPECT_EQ(state(), "running");
    succeed(restorer);
    EXPECT_TRUE(waited.done.load());
    EXPECT_EQ(bus.take(), (Lines{"response 1", "response 3"})) << "the outcome is told as usual";
    // With a mode change waiting, the end of the task leads straight to idle and not back to
    // modeActivated_idle.
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(traced("AUC/Warning/Default> CAutomaticUpdateController: the mode change waits for the running task"), 1u)
        << traces.text();

    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeSaveUserSettings));
    command(MSBI::CMsgSrcCommand::eStart);
    AucControllerStep confirmed;
    step([&] { controller->prepareModeChange(new SYMI::CConfirmationToken(&confirmed)); });
    EXPECT_FALSE(confirmed.done.load());
    // A failure ends the wait just as a success does. The box is still shown although the mode is
    // left right after it, so an answer may arrive when there is no task to try again.
    fail(saver, IAUCTaskResult::eTR_NoMemoryStick);
    EXPECT_TRUE(confirmed.done.load());
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(bus.take(), (Lines{"response 1", "box 1 KVD_UPD_NO_MEMORYSTICK"}));
    answerBox(bus.lastBoxId(), 0);
    EXPECT_EQ(saver->starts, 1) << "no answer is taken outside the mode";
}

TEST_F(AucControllerTest, AFailedTaskShowsItsBoxAndTheAnswerToThatBoxAloneTriesAgainOrGivesUp)
{
    struct Case {
        std::int32_t subMode;
        std::int32_t code;
        const char* box;
    };
    const Case cases[] = {
        {20, IAUCTaskResult::eTR_InsufficientMemory, "box 1 KVD_UPD_INSUFFICIENT_MEMORY"},
        {20, IAUCTaskResult::eTR_NoMemoryStick, "box 1 KVD_UPD_NO_MEMORYSTICK"},
        {132, IAUCTaskResult::eTR_InsufficientMemory, "box 1 KVD_UPD_INSUFFICIENT_MEMORY"},
        {132, IAUCTaskResult::eTR_NoMemoryStick, "box 1 KVD_UPD_NO_MEMORYSTICK"},
        {21, IAUCTaskResult::eTR_NoMemoryStick, "box 1 KVD_UPD_NO_MEMORYSTICK"},
        {21, IAUCTaskResult::eTR_InvalidFiles, "box 1 KVD_UPD_INVALID_FILES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.subMode) + " code " + std::to_string(c.code));
        ASSERT_TRUE(enterMode(c.subMode));
        AucControllerTaskRecorder* task = c.subMode == 21 ? restorer : saver;
        // The recorders count over all rows. The first row takes the saver from 0 to 2 starts, so
        // the second begins with before = 2 and expects 3 after the command and 4 after the retry.
        const int before = task->starts;
        command(MSBI::CMsgSrcCommand::eStart);
        fail(task, c.code);
        EXPECT_EQ(bus.take(), (Lines{"response 1", c.box}));
        const std::int32_t boxId = bus.lastBoxId();

        // An id far from the one just shown stands for a box that is not the controller's.
        answerBox(boxId + 1000, 0);
        EXPECT_EQ(task->starts, before + 1) << "an answer to another box is ignored";
        answerBox(boxId, 0);
        EXPECT_EQ(task->starts, before + 2) << "try again";
        fail(task, c.code);
        // Trying again reports response 1 once more, so the user of the service test sees a new
        // run and not a continued one.
        EXPECT_EQ(bus.take(), (Lines{"response 1", c.box}));
        // Answer 0 tries again and 2 gives up; giving up is what finally sends the failure
        // response that the box had held back.
        answerBox(bus.lastBoxId(), 2);
        EXPECT_EQ(bus.take(), (Lines{"response 4"})) << "give up";
        EXPECT_EQ(state(), "modeActivated_idle");
        ASSERT_TRUE(prepareModeChange());
    }
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(restarts.load(), 0);
}

TEST_F(AucControllerTest, TheStartShowsTheOutcomeOfTheLastUpdateOnceAndUnknownWordsStayAsTheyAre)
{
    struct Case {
        std::int32_t word;
        const char* box; // null: none
        std::int32_t after;
        const char* trace; // null: none
        bool error;
    };
    // Where a box is shown the word goes back to 0, so the message comes once. Words 2 and 4 are
    // left alone without an error. Word 1 is known but counts as an error here, because the
    // start-up question should have turned it into 2 before the start event.
    const Case cases[] = {
        {0, nullptr, 0, nullptr, false},
        {2, nullptr, 2, nullptr, false},
        {4, nullptr, 4, nullptr, false},
        {3, "box 0 KVD_UPD_SWUPDATE_FAILED", 0, "setEEPROMUpdateStatus( eUS_UpToDate)", false},
        {5, "box 0 KVD_UPD_UPDATE_SUCCEEDED", 0,
         "AUC/Info/Out> CAutomaticUpdateController::processStart: update completed!", false},
        {6, "box 0 KVD_UPD_RESTORE_FAILED", 0, nullptr, false},
        {7, nullptr, 7, "Unknown UpdateStatus: 7 read from EEProm!", true},
        {-1, nullptr, -1, "Unknown UpdateStatus: -1 read from EEProm!", true},
        {1, nullptr, 1, "update status 1 (eUS_UpdateSoftwareRequested) at the start", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Drops the lines of earlier rows, so that the counts below belong to this word alone.
        traces.take();
        setStatus(c.word);
        startEvent();
        EXPECT_EQ(bus.take(), c.box != nullptr ? Lines{c.box} : Lines{});
        EXPECT_EQ(status(), c.after);
        if (c.trace != nullptr) {
            EXPECT_EQ(traced(c.trace), 1u) << traces.text();
        }
        // Checks in both directions: a known word must not leave an error line, and an unexpected
        // one must leave exactly one.
        EXPECT_EQ(traced("AUC/Error/Default>"), c.error ? 1u : 0u) << traces.text();
        if (c.box != nullptr) {
            startEvent();
            EXPECT_TRUE(bus.take().empty()) << "a second start shows nothing";
        }
    }
}

TEST_F(AucControllerTest, TheStartUpQuestionTurnsARequestedUpdateIntoTheRestoreMode)
{
    struct Case {
        std::int32_t word;
        const char* answer;
        std::int32_t after;
    };
    // Word 1 is answered with "use" and moved on to 2. Asking again with 2 gives the same answer
    // and changes nothing, so a repeated question does no harm. For other words the answer is
    // "no", yet it still names 22/3.
    const Case cases[] = {
        {0, "no 22/3", 0}, {1, "use 22/3", 2}, {2, "use 22/3", 2}, {5, "no 22/3", 5}, {9, "no 22/3", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        setStatus(c.word);
        EXPECT_EQ(askPreferredMode(), c.answer);
        EXPECT_EQ(status(), c.after);
    }
    // Asked in a mode with a task too.
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeSaveUserSettings));
    setStatus(1);
    EXPECT_EQ(askPreferredMode(), "use 22/3");
}

TEST_F(AucControllerTest, TheSaveForAnUploadRequestsTheUpdateClearsTheCountAndRestartsAfterStoringIt)
{
    persistence.loadForm = "<root><AutomaticUpdateController><NumberOfFailedRestores>2</NumberOfFailedRestores>"
                           "</AutomaticUpdateController></root>";
    // Begins with a count of 2 from storage, so that the 0 stored later can only come from
    // clearing it and not from a fresh controller.
    on([&] { controller->readConfiguration(); });
    ASSERT_EQ(controller->getFailedRestoreCount(), 2u);

    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeUploadSoftware));
    command(MSBI::CMsgSrcCommand::eStart);
    succeed(saver);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(state(), "savingConfiguration");
    // The store already holds the cleared count, which shows that it is cleared before storing and
    // that the store is asked for before the restart.
    EXPECT_EQ(persistence.storedCounts(), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(bus.take(), (Lines{"response 1"})) << "no box after a plain store";

    // 300 ticks make up the 3 s, so one tick is 10 ms. Stopping at 299 and then adding 1 pins the
    // restart to exactly that tick.
    tick(299);
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(restarts.load(), 0) << "the store has 3 s";
    tick(1);
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(restarts.load(), 1);
    EXPECT_EQ(traced("rebootSystem()"), 1u);
    EXPECT_EQ(state(), "reboot");
    // The test's restart handler returned, so the controller goes on running. After another 300
    // ticks it concludes that the restart failed and asks the user to switch the machine off and
    // on.
    tick(300);
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(state(), "stillAlive");
    EXPECT_EQ(bus.take(), (Lines{"box 0 IWatchDog::resetMachine() failed. Please turn Machine Off and On manually!"}));
    EXPECT_TRUE(prepareModeChange()) << "only a mode change leaves it";
    EXPECT_EQ(state(), "idle");
}

TEST_F(AucControllerTest, TheAutomaticRestoreStartsWithTheModeAndASuccessRestartsWithStatusFive)
{
    // A value other than -1 and other than the 0 of an unwritten word, so the check below proves
    // that a successful restore overwrites it.
    eeprom->writeFixedData(CAutomaticUpdateController::kEmbroideryIndexWord, 17);
    setStatus(2);
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeAutomaticUpdateRestore));
    startEvent();
    EXPECT_EQ(restorer->starts, 1) << "the start event starts it in the mode";
    EXPECT_TRUE(bus.take().empty()) << "the automatic restore reports no service-test states";
    succeed(restorer);
    // With 5 in the EEPROM, the start after the restart shows the box for a completed update and
    // sets the word back to 0.
    EXPECT_EQ(status(), 5);
    EXPECT_EQ(eeprom->word(CAutomaticUpdateController::kEmbroideryIndexWord), -1);
    tick(300);
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(restarts.load(), 1);
    EXPECT_EQ(traced("setEEPROMUpdateStatus( eUS_RestoreUserdataSucceeded)"), 1u);
}

TEST_F(AucControllerTest, TheThirdAutomaticRestoreWithInvalidFilesGivesUpWithStatusSix)
{
    setStatus(2);
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeAutomaticUpdateRestore));
    command(MSBI::CMsgSrcCommand::eStart);
    // In round 1 the failure stores count 1, and the answer brings the starts to 2; round 2 stores
    // 2 and brings them to 3. The third failure, below the loop, stores 3 and gives up without
    // asking.
    for (std::uint32_t count = 1; count <= 2; ++count) {
        SCOPED_TRACE(count);
        fail(restorer, IAUCTaskResult::eTR_InvalidFiles);
        EXPECT_EQ(persistence.storedCounts().back(), count);
        EXPECT_EQ(bus.take(), (Lines{"box 0 KVD_UPD_INVALID_FILES"})) << "after the store";
        answerBox(bus.lastBoxId(), 0);
        EXPECT_EQ(restorer->starts, static_cast<int>(count) + 1);
    }
    fail(restorer, IAUCTaskResult::eTR_InvalidFiles);
    EXPECT_EQ(status(), 6);
    EXPECT_EQ(persistence.storedCounts(), (std::vector<std::uint32_t>{1, 2, 3})) << "stored before the restart";
    EXPECT_TRUE(bus.take().empty());
    tick(300);
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(restarts.load(), 1);

    // The next start tells the user and clears the word; the count stays.
    ASSERT_TRUE(prepareModeChange());
    // The same controller object plays the next start, so the count is read from memory here and
    // not loaded again. The mode has to be left first, as the restart has already been triggered.
    startEvent();
    EXPECT_EQ(bus.take(), (Lines{"box 0 KVD_UPD_RESTORE_FAILED"}));
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(controller->getFailedRestoreCount(), 3u);
}

TEST_F(AucControllerTest, TheAutomaticRestoreInformsOfAMissingStickOnceThenAsksAndGivingUpRestarts)
{
    setStatus(2);
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeAutomaticUpdateRestore));
    command(MSBI::CMsgSrcCommand::eStart);
    fail(restorer, IAUCTaskResult::eTR_NoMemoryStick);
    EXPECT_EQ(bus.take(), (Lines{"box 0 KVD_UPD_NO_MEMORYSTICK"}));
    // The first box only informs, and answering it goes on with the restore. The second miss
    // brings a box of kind 1, whose answer can also give up.
    answerBox(bus.lastBoxId(), 0);
    fail(restorer, IAUCTaskResult::eTR_NoMemoryStick);
    EXPECT_EQ(bus.take(), (Lines{"box 1 KVD_UPD_NO_MEMORYSTICK"}));
    // Answer 1 gives up here, as answer 2 does for the tasks run by hand. It ends with the same
    // status 6 as three restores with invalid files.
    answerBox(bus.lastBoxId(), 1);
    EXPECT_EQ(status(), 6);
    EXPECT_EQ(state(), "savingConfiguration");
}

TEST_F(AucControllerTest, AFailedConfigurationStoreIsAnErrorAndTheBoxStillFollows)
{
    // Set before the task fails, because the persistence answers from inside the store call and
    // would otherwise still report success.
    persistence.status = PLAI::IReceiveDataCB::kStatusFailure;
    setStatus(2);
    ASSERT_TRUE(enterMode(CAutomaticUpdateController::kSubModeAutomaticUpdateRestore));
    command(MSBI::CMsgSrcCommand::eStart);
    fail(restorer, IAUCTaskResult::eTR_InvalidFiles);
    EXPECT_EQ(traced("storing the configuration failed with status 2"), 1u) << traces.text();
    EXPECT_EQ(bus.take(), (Lines{"box 0 KVD_UPD_INVALID_FILES"}));
    // The failed store does not block the controller: it is back in the mode and can take the
    // answer to the box.
    EXPECT_EQ(state(), "modeActivated_idle");
}

// Does without the fixture so that no bus is registered. The fixture's TearDown takes its own bus
// out again, which keeps this test independent of the order in which the tests run.
TEST(AucMessageBoxSender, WithoutABusABoxIsDroppedWithAnError)
{
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    AUC::CAUCMessageBoxSender sender;
    sender.showNoMemoryStick(1);
    AUC::showResetMachineFailed();
    const std::vector<std::string> lines = traces.lines();
    // One line for each of the two boxes: both the sender's method and the free function must
    // notice the missing bus and return instead of using a null pointer.
    ASSERT_EQ(lines.size(), 2u) << traces.text();
    EXPECT_EQ(lines[0], "AUC/Error/Default> no message bus: box \"KVD_UPD_NO_MEMORYSTICK\" dropped");
    EXPECT_NE(lines[1].find("IWatchDog::resetMachine() failed."), std::string::npos);
}

} // namespace
