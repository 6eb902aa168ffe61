// The UI's script commands and their messages: a message box that a script waits on, answered by a
// stand-in for the UI's message-box service on a thread of its own, and the check of a typed-in
// text. Commands run in a script session on a working thread.
#include "ui/UICI/CCmdUICInput.h"
#include "ui/UICI/CCmdUICMessageBox.h"
#include "ui/UICI/CMsgUICInput.h"
#include "ui/UICI/CMsgUICMessageBoxClose.h"
#include "ui/UICI/CMsgUICMessageBoxResult.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "commands/CMDI/tests/CmdiSessionFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using UicWords = std::vector<std::string>;

// Stands in for the UI's message-box service: records every box it is asked to show.
class UicBoxService : public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver {
public:
    // A copy of what the message carried, so a test can look at it after the message is gone.
    struct Shown {
        std::int32_t boxId;
        std::int32_t boxType;
        std::string text;
    };
    void onMsgUICMessageBoxShow(UICI::CMsgUICMessageBoxShow* message) override
    {
        // Messages arrive on the service's thread while the test reads the list from its own, so
        // both sides take the lock.
        std::lock_guard lock(m_mutex);
        // The box's id is the serial number of the message that asked for it. An answer has to
        // carry this same number to reach the waiting command.
        m_shown.push_back(
            {static_cast<std::int32_t>(message->getSerialNumber()), message->getBoxType(), message->getText()});
    }
    // Returns a copy made under the lock; a reference would let the caller read the list while
    // another box is being added.
    std::vector<Shown> shown()
    {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }

private:
    std::mutex m_mutex;
    std::vector<Shown> m_shown;
};

// Two threads play the parts: sessionThread runs the commands, and peerThread is the UI's side,
// where boxes are received and answers and inputs are sent.
class UicScriptCommands : public cmditest::CommandSession {
protected:
    void SetUp() override
    {
        // Set before the base fixture starts and deleted after it has ended, so the services are
        // there for as long as its threads run.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        cmditest::CommandSession::SetUp();
        // The tests make messages and commands by their class names, which needs the classes to be
        // registered first.
        UICI::CMsgUICMessageBoxShow::registerClass();
        UICI::CMsgUICMessageBoxClose::registerClass();
        UICI::CMsgUICMessageBoxResult::registerClass();
        UICI::CMsgUICInput::registerClass();
        UICI::CCmdUICMessageBox::registerClass();
        UICI::CCmdUICInput::registerClass();
        ASSERT_TRUE(runOn(peerThread, [this] { boxes = std::make_unique<UicBoxService>(); }));
    }
    void TearDown() override
    {
        // The commands go first, while the service and the threads they work with still exist. The
        // rest is taken down in the reverse of the order in SetUp.
        endCommands();
        // Destroyed on the thread that made it, where its messages are delivered.
        runOn(peerThread, [this] { boxes.reset(); });
        cmditest::CommandSession::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    // The service's answer for the box, sent from its thread.
    void answer(std::int32_t boxId, std::int32_t result)
    {
        ASSERT_TRUE(runOn(peerThread,
                          [=] { UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultSender().send(boxId, result); }));
        // Waits until the answer has been dealt with. Without this, a check that nothing happened
        // could pass merely because the message was still on its way.
        settle();
    }
    // The user's input, sent from the UI's side.
    void type(const std::string& text)
    {
        ASSERT_TRUE(runOn(peerThread, [=] { UICI::CMsgUICInput::CMsgUICInputSender().send(text); }));
        settle();
    }
    // A command made by the command factory on the session's thread, as a script session makes
    // the commands of its script.
    std::unique_ptr<CMDI::ICmd> madeInSession(const char* className)
    {
        std::unique_ptr<CMDI::ICmd> command;
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. If
        // making the command fails the caller gets null, so callers check for it.
        EXPECT_TRUE(runOn(sessionThread, [&] { command = CMDI::ICmdFactory::getInstance()->createCmd(className); }));
        return command;
    }

    std::unique_ptr<UicBoxService> boxes;
};

TEST_F(UicScriptCommands, MessagesAreMadeByClassNameWithEveryAttributeMandatory)
{
    // Each row gives a class name, its attributes and the text expected back; nullptr means that
    // the message must not be made. A BoxId of 0 is a value like any other and differs from a
    // missing one.
    cmditest::expectMessageForms({
        {"CMsgUICInput", "<Text>\"Hello World\"</Text>", "CMsgUICInput Text=\"Hello World\""},
        {"CMsgUICInput", "", nullptr},
        {"CMsgUICMessageBoxClose", "<BoxId>0</BoxId>", "CMsgUICMessageBoxClose BoxId=0"},
        {"CMsgUICMessageBoxClose", "", nullptr},
        {"CMsgUICMessageBoxResult", "<BoxId>12</BoxId><Result>1</Result>", "CMsgUICMessageBoxResult BoxId=12 Result=1"},
    });
    for (const char* name : {"CCmdUICMessageBox", "CCmdUICInput"}) {
        std::unique_ptr<CMDI::ICmd> command = CMDI::ICmdFactory::getInstance()->createCmd(name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_STREQ(command->getName(), name);
    }
}

TEST_F(UicScriptCommands, MessageBoxShowsItsBoxAndEndsByTheAnswerThatCarriesItsId)
{
    struct Case {
        std::int32_t requested;
        std::int32_t result;
        const char* outcome;
    };
    // The outcome is "ok" exactly when the answer equals the requested result. The pair 0 and 0
    // shows that zero isn't a failure in itself, and 3 and 3 that the result isn't limited to yes
    // or no.
    const Case cases[] = {{1, 1, "ok"}, {1, 0, "failed"}, {0, 0, "ok"}, {0, 1, "failed"}, {3, 3, "ok"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.requested) + " answered " + std::to_string(c.result));
        // The service keeps its list across the cases, so each round compares with the count
        // before it: the third case starts at 2 and expects 3.
        const std::size_t before = boxes->shown().size();
        auto& callback = start(std::make_unique<UICI::CCmdUICMessageBox>(),
                               "<BoxType>2</BoxType><Text>\"Thread broken?\"</Text><RequestedResult>" +
                                   std::to_string(c.requested) + "</RequestedResult>");
        const std::vector<UicBoxService::Shown> shown = boxes->shown();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().boxType, 2);
        EXPECT_EQ(shown.back().text, "Thread broken?");
        // The command just started is the last in the fixture's list. Its id must match the one
        // the service saw, or no answer could find it.
        EXPECT_EQ(static_cast<UICI::CCmdUICMessageBox&>(*commands.back()).getBoxId(), shown.back().boxId);
        EXPECT_EQ(callback.words(), UicWords{}) << "waits for the answer";

        // Carries the requested result under a wrong id, so a command that didn't compare ids
        // would end with "ok" here.
        answer(shown.back().boxId + 1, c.requested);
        EXPECT_EQ(callback.words(), UicWords{}) << "another box's answer";
        answer(shown.back().boxId, c.result);
        EXPECT_TRUE(callback.waitForCount(1));
        EXPECT_EQ(callback.words(), UicWords{c.outcome});
        // Uses the requested result again: after the case 1 answered 0, a command still listening
        // would add "ok" behind "failed".
        answer(shown.back().boxId, c.requested);
        EXPECT_EQ(callback.words(), UicWords{c.outcome}) << "a late answer is ignored";
    }
}

TEST_F(UicScriptCommands, TwoWaitingBoxesEachHearOnlyTheirOwnAnswer)
{
    // Built with values in the constructor and then given the same ones as attributes, while the
    // second box starts from the default constructor.
    auto& first = start(std::make_unique<UICI::CCmdUICMessageBox>(1, "first", 1),
                        "<BoxType>1</BoxType><Text>\"first\"</Text><RequestedResult>1</RequestedResult>");
    auto& second = start(std::make_unique<UICI::CCmdUICMessageBox>(),
                         "<BoxType>4</BoxType><Text>\"second\"</Text><RequestedResult>1</RequestedResult>");
    const std::vector<UicBoxService::Shown> shown = boxes->shown();
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_NE(shown[0].boxId, shown[1].boxId);

    // The box shown last is answered first, and with a failing result. If answers were matched by
    // order of showing, the first command would end instead.
    answer(shown[1].boxId, 0);
    EXPECT_TRUE(second.waitForCount(1));
    EXPECT_EQ(second.words(), UicWords{"failed"});
    EXPECT_EQ(first.words(), UicWords{}) << "still waits for its own box";
    answer(shown[0].boxId, 1);
    EXPECT_TRUE(first.waitForCount(1));
    EXPECT_EQ(first.words(), UicWords{"ok"});
    EXPECT_EQ(second.words(), UicWords{"failed"});
}

TEST_F(UicScriptCommands, MessageBoxIgnoresAnswersWhileItIsNotRunning)
{
    // Made in the session and run twice: an answer between the runs, for the first run's box, is
    // ignored, and the second run shows a box of its own.
    std::unique_ptr<CMDI::ICmd> made = madeInSession("CCmdUICMessageBox");
    ASSERT_NE(made, nullptr);
    // Taken before ownership moves into start. The object itself stays where it is, so the
    // reference holds until the commands are ended.
    auto& command = static_cast<UICI::CCmdUICMessageBox&>(*made);
    auto& callback =
        start(std::move(made), "<BoxType>0</BoxType><Text>\"\"</Text><RequestedResult>1</RequestedResult>");
    // Remembered now because the second run gives the command a new id.
    const std::int32_t firstBox = command.getBoxId();
    answer(firstBox, 1);
    ASSERT_TRUE(callback.waitForCount(1));
    // A result of 0 would add "failed" if the finished command were still listening.
    answer(firstBox, 0);
    EXPECT_EQ(callback.words(), UicWords{"ok"});

    cmditest::RecordingCallback again(sessionThread);
    // The fixture's start takes a new command, so the second run is made by hand, on the session's
    // thread and with prepare before execute as for any run.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        command.prepare();
        command.execute(&again);
    }));
    settle();
    EXPECT_NE(command.getBoxId(), firstBox);
    // Carries the requested result, so a second run that had kept the old id would end with "ok".
    answer(firstBox, 1);
    EXPECT_EQ(again.words(), UicWords{}) << "the first box's answer does not end the second run";
    answer(command.getBoxId(), 1);
    EXPECT_TRUE(again.waitForCount(1));
    EXPECT_EQ(again.words(), UicWords{"ok"});
    endCommands(); // before the callback goes
}

TEST_F(UicScriptCommands, InputWithoutWaitingComparesTheLastInputExactly)
{
    struct Case {
        const char* typed; // nullptr: nothing typed in
        const char* expected;
        const char* outcome;
    };
    // The comparison is exact: case counts, and so does a trailing space on either side. With
    // nothing typed in, the last input counts as empty, so it matches "" but not "abc".
    const Case cases[] = {
        {nullptr, "", "ok"},       {nullptr, "abc", "failed"}, {"abc", "abc", "ok"}, {"ABC", "abc", "failed"},
        {"abc ", "abc", "failed"}, {"abc", "abc ", "failed"},  {"", "", "ok"},       {"abc", "", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed != nullptr ? c.typed : "(none)") + " / " + c.expected);
        // Made before anything is typed, since a command can remember just the inputs that arrive
        // while it exists.
        std::unique_ptr<CMDI::ICmd> command = madeInSession("CCmdUICInput");
        ASSERT_NE(command, nullptr);
        if (c.typed != nullptr) {
            // An earlier input that must be replaced, not kept or joined: the case "abc" is "ok"
            // only if the second text alone is compared.
            type("something earlier");
            type(c.typed);
        }
        auto& callback =
            start(std::move(command), std::string("<Text>\"") + c.expected + "\"</Text><WaitForInput>0</WaitForInput>");
        EXPECT_TRUE(callback.waitForCount(1));
        EXPECT_EQ(callback.words(), UicWords{c.outcome});
    }
}

TEST_F(UicScriptCommands, InputThatWaitsComparesTheNextInputAfterItsStart)
{
    struct Case {
        const char* next;
        const char* outcome;
    };
    for (const Case& c : {Case{"Yes", "ok"}, Case{"yes", "failed"}, Case{"Yes ", "failed"}}) {
        SCOPED_TRACE(c.next);
        std::unique_ptr<CMDI::ICmd> command = madeInSession("CCmdUICInput");
        ASSERT_NE(command, nullptr);
        type("Yes"); // before the run: only remembered
        auto& callback = start(std::move(command), "<Text>\"Yes\"</Text><WaitForInput>1</WaitForInput>");
        // The remembered "Yes" equals the expected text, so a command that looked at it would
        // already have ended with "ok".
        EXPECT_EQ(callback.words(), UicWords{}) << "waits for the next input";
        type(c.next);
        EXPECT_TRUE(callback.waitForCount(1));
        EXPECT_EQ(callback.words(), UicWords{c.outcome});
        // In the cases that failed, this matching text would add "ok" if the command went on
        // listening after its first input.
        type("Yes");
        EXPECT_EQ(callback.words(), UicWords{c.outcome}) << "only the first input after the start counts";
    }
}

TEST_F(UicScriptCommands, InputMadeOutsideAFrameworkThreadHearsInputsFromItsFirstRun)
{
    // Made on the test's thread, as a tool makes commands: it cannot listen before it runs.
    auto& waiting = start(std::make_unique<UICI::CCmdUICInput>(), "<Text>\"go\"</Text><WaitForInput>1</WaitForInput>");
    // Typed after the start, since this command has no way to remember an input from before its
    // run.
    type("go");
    EXPECT_TRUE(waiting.waitForCount(1));
    EXPECT_EQ(waiting.words(), UicWords{"ok"});
}

} // namespace
