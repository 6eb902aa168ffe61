// The run-mode and value models and the actions that reach the machine: bus messages for modes,
// the value selection, typed messages by class name with an XMLENV body, and command scripts.
#include "ui/UICUtil/CUIActionEnterInitialMode.h"
#include "ui/UICUtil/CUIActionExecuteCmd.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionMsg.h"
#include "ui/UICUtil/CUIActionSelectValue.h"
#include "ui/UICUtil/CUIActionSendMsg.h"
#include "ui/UICUtil/CUIModelSYMRunMode.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/messages/CCmdMsg.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIActionInvokeSYMModeFactory;
using UICUtil::CUIActionSendMsg;

// Counts the number of times the text occurs in the captured traces.
int uabOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character after the last hit, not after its end, so overlapping hits
    // count too: "aa" occurs twice in "aaa". The tests search for whole trace texts, where this
    // makes no difference.
    for (std::string::size_type at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Notes the save requests and clear-layer requests it receives (on the thread that made it).
class UabReceivers : public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                     public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver {
public:
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings* message) override
    {
        // Deliveries arrive on the UI thread while the test body asks from its own thread, hence
        // the lock. Tests that read the two vectors directly do so after trigger() has let the
        // deliveries run.
        std::lock_guard lock(m_mutex);
        saves.push_back(message);
    }
    void onMsgPARClearParameterLayer(PARI::CMsgPARClearParameterLayer* message) override
    {
        std::lock_guard lock(m_mutex);
        layers.push_back(message->getLayer());
    }
    std::size_t saveCount()
    {
        std::lock_guard lock(m_mutex);
        return saves.size();
    }

    std::mutex m_mutex;
    // Addresses only, never read through.
    std::vector<const void*> saves;
    std::vector<std::int32_t> layers;
};

// Fixture that joins both ways a message can be seen: the recorder hears raw bus messages as text,
// and the receivers hear the two typed parameter messages. Tests run an action through trigger()
// and then compare what arrived.
class UiActionBus : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        bus.subscribeMsgHandler(&recorder, 0);
        // The send-message and script tests name their message classes by text, so both classes
        // are registered before a test body runs.
        PARI::CMsgPARSaveParameterSettings::registerClass();
        PARI::CMsgPARClearParameterLayer::registerClass();
        // The receivers hear on the thread that made them, so they are built on the UI thread and
        // also taken down there.
        ASSERT_TRUE(onUi([this] { receivers = std::make_unique<UabReceivers>(); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] { receivers.reset(); }));
        // The bus was given the address of a fixture member, so the recorder is unsubscribed
        // before the fixture and its base go away.
        bus.unsubscribeMsgHandler(&recorder);
        uicutiltest::ModelFixture::TearDown();
    }
    // Triggers the action on the UI thread as a widget does, and lets the deliveries run.
    void trigger(UICI::IUIAction* action, int times = 1)
    {
        // The repeats run in one piece of UI work and are settled once afterwards. A failed ASSERT
        // leaves just this helper; the calling test goes on to its own expectations.
        ASSERT_TRUE(onUi([&] {
            for (int i = 0; i < times; ++i) {
                action->run(nullptr);
            }
        }));
        ASSERT_TRUE(settle());
    }

    // Its texts hold a number for the message and, after a colon, the values it carries, as "17:7"
    // for run mode 2 with the value 7.
    uicutiltest::BusRecorder recorder;
    std::unique_ptr<UabReceivers> receivers;
};

TEST_F(UiActionBus, TheRunModeModelNotifiesOnlyRealChanges)
{
    auto* model = new UICUtil::CUIModelSYMRunMode();
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(model->create());
    model->addObserver(&observer);
    // The sequence 1, 1, 0 gives the counts 1, 1, 2: the repeated mode is swallowed, and the
    // return to 0 counts as a change again. The first count also shows that a new model does not
    // start in mode 1.
    model->setRunMode(1);
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(model->getValue(), 1.0F);
    model->setRunMode(1);
    EXPECT_EQ(observer.count, 1);
    model->setRunMode(0);
    EXPECT_EQ(observer.count, 2);
    EXPECT_EQ(model->getValue(), 0.0F);
    // The observer lives on the stack, so it is taken off the model before the model is
    // terminated.
    model->removeObserver(&observer);
    model->terminate();

    auto* value = new UICUtil::CUIModelValue();
    ASSERT_TRUE(value->create());
    value->setMinimum(0.0F);
    value->setMaximum(2.0F);
    // The value is put on the upper bound itself: with the range 0 to 2, a 2 is kept unchanged.
    value->setValue(2.0F);
    EXPECT_EQ(value->getValue(), 2.0F);
    EXPECT_EQ(value->getMaximum(), 2.0F);
    value->terminate();
}

TEST_F(UiActionBus, EachTriggerOfTheInitialModeActionSendsItsOwnMessage)
{
    auto* action = new UICUtil::CUIActionEnterInitialMode();
    ASSERT_TRUE(action->create());
    EXPECT_TRUE(action->resolveRelations());
    trigger(action, 2);
    EXPECT_EQ(recorder.heard(), (std::vector<std::string>{"13", "13"}));
    ASSERT_EQ(recorder.kept().size(), 2U);
    // Both kept messages are compared by identity: two triggers make two objects. CUIActionSendMsg
    // behaves the other way round and sends one object again and again.
    EXPECT_NE(recorder.kept()[0], recorder.kept()[1]);
    action->terminate();
}

TEST_F(UiActionBus, WithoutABusTheResolveStepFailsWithItsTrace)
{
    auto* action = new UICUtil::CUIActionEnterInitialMode();
    auto* factory = new CUIActionInvokeSYMModeFactory();
    ASSERT_TRUE(action->create());
    // The factory resolves once while the bus is there, so its later failure shows that each
    // resolve step looks the bus up afresh and does not rely on an earlier success.
    EXPECT_TRUE(factory->resolveRelations());
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_FALSE(action->resolveRelations());
    EXPECT_FALSE(factory->resolveRelations());
    const std::string traced = capture.text();
    // The trace names CUIActionMsg although the failing object is a CUIActionEnterInitialMode. The
    // count of exactly 1 also rules out a trace from the first, successful resolve step.
    EXPECT_EQ(uabOccurrences(traced, "CUIActionMsg: no MSBI::IMsgBusMGR available!"), 1) << traced;
    EXPECT_EQ(uabOccurrences(traced, "CUIActionInvokeSYMModeFactory: no MSBI::IMsgBusMGR available!"), 1) << traced;
    // A trigger without a bus drops its message with a trace; the process goes on.
    ASSERT_TRUE(onUi([&] { action->run(nullptr); }));
    EXPECT_EQ(uabOccurrences(capture.text(), "MsgEnterInitialMode"), 1) << capture.text();
    action->terminate();
    factory->terminate();
}

TEST_F(UiActionBus, ModeActionsSendTheMessageOfTheirKindAndRunMode)
{
    auto* factory = new CUIActionInvokeSYMModeFactory();
    ASSERT_TRUE(factory->create());
    ASSERT_TRUE(factory->resolveRelations());
    // The order matters twice: the messages are compared in sequence, and actions[7] is used again
    // below as the previous-mode action. Run modes 2 and 3 map to 17 and 16, not in rising order,
    // and the value 9 given with modes 0 and 1 does not appear in their messages. Mode 5 is left
    // out here; the death test below takes it.
    std::vector<UICI::IUIAction*> actions = {
        factory->createEnterInitialModeAction(),
        factory->createEnterRunModeAction(0, 9),
        factory->createEnterRunModeAction(1, 9),
        factory->createEnterRunModeAction(2, 7),
        factory->createEnterRunModeAction(3, 153),
        factory->createEnterRunModeAction(4, 2),
        factory->createEnterRunModeAction(6, 1),
        factory->createEnterPreviousModeAction(),
        factory->createEnterPreviousRunModeAction(),
        factory->createTerminateSystemAction(),
        new CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode(),
        new CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode(6, 0, 0),
    };
    for (UICI::IUIAction* action : actions) {
        // The test's own reference carries the action past its trigger and past the factory's
        // terminate step, up to the release at the end.
        action->addRef();
        trigger(action);
    }
    EXPECT_EQ(recorder.heard(),
              (std::vector<std::string>{"13", "14", "15", "17:7", "16:153", "18:2", "21:1", "19", "20", "22"}))
        << "an unset kind (0) and a kind above 5 send nothing";
    // The factory goes with its terminate step; the actions live on in their holders.
    factory->terminate();
    // The last message before this was "22" from the terminate-system action, so a "19" at the
    // back can only come from this new trigger.
    trigger(actions[7]);
    EXPECT_EQ(recorder.heard().back(), "19");
    for (UICI::IUIAction* action : actions) {
        action->release();
    }
}

TEST(UiActionBusDeath, ARunModeOutsideTheTableGoesToTheAssertionHandler)
{
    CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode action(2, 5, 0);
    // The statement runs in a child process, so the abort does not end the test run. The pattern
    // includes the source position of the assertion and has to follow when that assertion moves
    // within the factory's source.
    EXPECT_DEATH(action.sendModeMessage(), "CUIActionInvokeSYMModeFactory\\.cpp:155");
}

TEST_F(UiActionBus, SelectValueSetsItsModelAndDoesNothingWithoutOne)
{
    auto* model = new UIF::CUIFDefaultValueModel();
    model->addRef();
    model->setMaximum(5.0F);
    auto* select = new UICUtil::CUIActionSelectValue(model, 3.0F);
    auto* bare = new UICUtil::CUIActionSelectValue(nullptr, 3.0F);
    ASSERT_TRUE(select->create());
    ASSERT_TRUE(bare->create());
    // One reference is the test's, the other belongs to select; bare was given no model and adds
    // none. After select is terminated the count is back at 1, and the release at the end gives up
    // the test's own.
    EXPECT_EQ(model->getCount(), 2) << "the action holds the model";
    uicutiltest::CountingObserver observer;
    model->addObserver(&observer);
    select->execute(1.0F);
    EXPECT_EQ(model->getValue(), 3.0F) << "the argument is not the value";
    EXPECT_EQ(observer.count, 1);
    select->execute(0.0F);
    EXPECT_EQ(observer.count, 1) << "the default model tells nobody of an equal value";
    bare->execute(0.0F);
    model->removeObserver(&observer);
    select->terminate();
    bare->terminate();
    EXPECT_EQ(model->getCount(), 1) << "the last release let the model go";
    model->release();
}

TEST_F(UiActionBus, ASendMessageActionSendsOneMessageObjectOnEveryTrigger)
{
    auto* save = new CUIActionSendMsg("CMsgPARSaveParameterSettings", "");
    save->addRef();
    // The body is wrapped in an OBJECT element even when it is empty, so the reader gets a root
    // element in either case.
    EXPECT_EQ(save->getMessageText(), "<OBJECT></OBJECT>");
    EXPECT_EQ(save->getMessage(), nullptr) << "nothing is made before the first trigger";
    trigger(save, 2);
    ASSERT_EQ(receivers->saveCount(), 2U);
    EXPECT_EQ(receivers->saves[0], receivers->saves[1]) << "the same message object";
    // The address that arrived is the one the action still holds, so the message made at the first
    // trigger stays with the action and is sent again at the second.
    EXPECT_EQ(receivers->saves[0], static_cast<const void*>(save->getMessage()));
    save->release();

    auto* clear = new CUIActionSendMsg("CMsgPARClearParameterLayer", "<Layer>2</Layer>");
    clear->addRef();
    trigger(clear);
    EXPECT_EQ(receivers->layers, (std::vector<std::int32_t>{2})) << "the body's values are read";
    clear->release();
}

TEST_F(UiActionBus, AnUnknownClassOrABodyThatDoesNotReadIsTracedOnEveryTriggerAndSendsNothing)
{
    // The capture stays open for the whole test and its text grows. The counts below still hold
    // because each looks for a different trace text, with one trace per trigger.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    auto* unknown = new CUIActionSendMsg("CMsgNoSuchThing", "<A>1</A>");
    unknown->addRef();
    trigger(unknown, 2);
    EXPECT_EQ(uabOccurrences(capture.text(), "Unknown MsgName: CMsgNoSuchThing"), 2) << capture.text();
    EXPECT_EQ(unknown->getMessage(), nullptr);
    unknown->release();

    // The closing tag is cut off, so the wrapped text becomes "<OBJECT><Layer>2</Lay</OBJECT>".
    // The class itself is known, so this reaches the loading step, unlike the unknown name above.
    auto* broken = new CUIActionSendMsg("CMsgPARClearParameterLayer", "<Layer>2</Lay");
    broken->addRef();
    trigger(broken, 2);
    EXPECT_EQ(uabOccurrences(capture.text(), "Failed to load MsgContent: <OBJECT><Layer>2</Lay</OBJECT>"), 2)
        << capture.text();
    EXPECT_EQ(broken->getMessage(), nullptr) << "the message went again";
    // This is checked before the odd bodies below, because some of those may still be delivered;
    // what they put into the layer list is left open.
    EXPECT_TRUE(receivers->layers.empty());
    broken->release();

    // Bodies that read but do not fit the message are its reader's concern: the process goes on.
    for (const char* body :
         {"<Layer>abc</Layer>", "<Layer>99999999999999999999</Layer>", "<Unknown>1</Unknown>",
          "<Layer><Layer>1</Layer></Layer>", "</OBJECT><OBJECT>", "<Layer>1</Layer><Layer>2</Layer>"}) {
        // The wrapping also matters here: "</OBJECT><OBJECT>" turns into two root elements,
        // "<OBJECT></OBJECT><OBJECT></OBJECT>".
        auto* odd = new CUIActionSendMsg("CMsgPARClearParameterLayer", body);
        odd->addRef();
        trigger(odd);
        odd->release();
    }

    // An action that never sent is deleted without a sender or a message.
    (new CUIActionSendMsg("CMsgPARSaveParameterSettings", ""))->destroySelf();
    EXPECT_EQ(receivers->saveCount(), 0U);
}

TEST(UiActionCommand, TheTextIsAScriptFileWhenItsFirstXmlEndsIt)
{
    struct Case {
        const char* text;
        bool file;
    };
    // The first ".xml" in the text decides. In "a.xmlb.xml" it ends after 5 of 10 characters, so
    // the text counts as a script although it also ends in ".xml". A bare ".xml" passes, while
    // "xml" lacks the dot.
    const Case cases[] = {
        {"TestCommands.xml", true},
        {"<OBJECT><CCmdComposite/></OBJECT>", false},
        {"a.xml.b", false},
        {"a.xmlb.xml", false},
        {"C:\\scripts\\run.xml", true},
        {".xml", true},
        {"xml", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UICUtil::CUIActionExecuteCmd::isScriptFile(c.text), c.file) << c.text;
    }
}

TEST_F(UiActionBus, ACommandActionRunsItsScriptTextOrFileOnEveryTrigger)
{
    fsatest::MachineFilesRoot root("uab");
    // The script names both command classes by text, so they are registered before a command is
    // run.
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdMsg::registerClass();
    // Builds a composite of one message command that asks to clear the given layer. The layer
    // number tells the test later which script was run.
    const auto script = [](int layer) {
        return "<OBJECT><CCmdComposite ID=\"0\" VERSION=\"0\"><Commands SIZE=\"1\"><Element TYPE=\"CCmdMsg\">"
               "<Message TYPE=\"CMsgPARClearParameterLayer\"><Layer>" +
               std::to_string(layer) + "</Layer></Message></Element></Commands></CCmdComposite></OBJECT>";
    };
    // The file lies under "V/" but the command gives its bare name, so the lookup has to add the
    // folder.
    root.put("V/UabCommands.xml", script(2));
    // Layer 1 is found only in the inline text and layer 2 only in the file, so the result 1, 1,
    // 2, 2 shows that each source ran twice and in order.
    for (const std::string& text : {script(1), std::string("UabCommands.xml")}) {
        auto* command = new UICUtil::CUIActionExecuteCmd(text.c_str());
        command->addRef();
        trigger(command, 2);
        command->release();
    }
    EXPECT_EQ(receivers->layers, (std::vector<std::int32_t>{1, 1, 2, 2}));

    // A script that does not load runs nothing; the process goes on.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Only the first text counts as a file name. "UabCommands.xml.txt" has text after its ".xml",
    // so it is taken as a script and fails to load, although UabCommands.xml exists.
    for (const char* text : {"NoSuchScript.xml", "<OBJECT><CCmdComposite>", "not a script", "UabCommands.xml.txt"}) {
        auto* failing = new UICUtil::CUIActionExecuteCmd(text);
        failing->addRef();
        trigger(failing);
        failing->release();
    }
    EXPECT_EQ(receivers->layers.size(), 4U);
    EXPECT_NE(capture.text().find("NoSuchScript.xml"), std::string::npos) << capture.text();
}

} // namespace
