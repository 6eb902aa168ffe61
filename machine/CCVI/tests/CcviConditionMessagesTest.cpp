// The condition messages: the item names, the item travelling by its name, the last state of
// every item kept at delivery with only changes passed on, the observer counts, and item messages
// from outside input that name no item.
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/CMsgCCVConditionSetUserCancelled.h"
#include "machine/CCVI/CMsgCCVIgnoreConditionSet.h"
#include "machine/CCVI/EConditionItem.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMsgFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using CCVI::CMsgCCVConditionItemStateChanged;
using CCVI::CMsgCCVConditionItemViolated;

// Enters the nine classes under their names; the form table and sendScriptForm make messages by
// name and depend on it. Every fixture SetUp calls it too, so one process may register the same
// classes several times.
void registerCcviMessages()
{
    CMsgCCVConditionItemStateChanged::registerClass();
    CMsgCCVConditionItemViolated::registerClass();
    CCVI::CMsgCCVConditionItemUserConfirmed::registerClass();
    CCVI::CMsgCCVConditionItemUserCancelled::registerClass();
    CCVI::CMsgCCVConditionSetUserCancelled::registerClass();
    CCVI::CMsgCCVCheckConditionSet::registerClass();
    CCVI::CMsgCCVCheckAndAssertConditionSet::registerClass();
    CCVI::CMsgCCVIgnoreConditionSet::registerClass();
    CCVI::CMsgCCVConditionSetResult::registerClass();
}

TEST(CcviConditionItems, EveryNameGivesItsItemAndNothingElseGivesOne)
{
    std::set<std::string> names;
    // Starts at 1 because 0 is the answer for an unknown name. The set folds equal names together,
    // so a size of 64 holds only if the loop met 64 different names; an item added to the enum
    // changes that number.
    for (std::int32_t item = 1; item < CCVI::LAST_ENUM; ++item) {
        const std::string name = CCVI::getConditionItemName(item);
        EXPECT_EQ(CCVI::getConditionItem(name), item) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 64u) << "the names are unique";

    struct Case {
        const char* name;
        std::int32_t item;
    };
    // The lookup is exact: a different first letter or a trailing blank already gives 0. The rows
    // with 1 and 64 pin both ends of the numbering.
    const Case cases[] = {
        {"AdequateSewingTool", 1},
        {"PresserFootLowered", 22},
        {"ThreadTensionOk", 44},
        {"SelectedPresserfootFitsToOptic", 63},
        {"False", 64},
        {"UNDEFINED", 0}, // 0 means "not found": it names no item
        {"adequateSewingTool", 0},
        {"AdequateSewingTool ", 0},
        {"", 0},
        {"LAST_ENUM", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCVI::getConditionItem(c.name), c.item);
    }
    EXPECT_STREQ(CCVI::getConditionItemName(0), "UNDEFINED");
    EXPECT_STREQ(CCVI::getConditionItemName(CCVI::LAST_ENUM), "");
}

TEST(CcviConditionMessages, MadeByNameFromTheirScriptFormAndWrittenBack)
{
    registerCcviMessages();
    // Each row gives the class, the body it is read from and the text it is written back as. The
    // three rows with nullptr each lack an element their class needs: NeedsUserConfirmation,
    // ConditionName and Ok.
    cmditest::expectMessageForms({
        {"CMsgCCVConditionItemStateChanged",
         R"(<ConditionItemName>"AdequateSewingTool"</ConditionItemName><FulFilled>1</FulFilled><NeedsUserConfirmation>0</NeedsUserConfirmation>)",
         R"(CMsgCCVConditionItemStateChanged ConditionItemName="AdequateSewingTool" FulFilled=true NeedsUserConfirmation=false)"},
        {"CMsgCCVConditionItemStateChanged",
         R"(<ConditionItemName>"AdequateSewingTool"</ConditionItemName><FulFilled>1</FulFilled>)", nullptr},
        // A name that names no item is read as item 0 and written as its name.
        {"CMsgCCVConditionItemViolated", R"(<ConditionItemName>"NoSuchItem"</ConditionItemName>)",
         R"(CMsgCCVConditionItemViolated ConditionItemName="UNDEFINED")"},
        {"CMsgCCVConditionItemViolated", R"(<ConditionItemName>"False"</ConditionItemName>)",
         R"(CMsgCCVConditionItemViolated ConditionItemName="False")"},
        {"CMsgCCVConditionItemUserConfirmed", R"(<ConditionItemName>"FeedDogRaised"</ConditionItemName>)",
         R"(CMsgCCVConditionItemUserConfirmed ConditionItemName="FeedDogRaised")"},
        {"CMsgCCVConditionItemUserCancelled", R"(<ConditionItemName>"HookTurnedIn"</ConditionItemName>)",
         R"(CMsgCCVConditionItemUserCancelled ConditionItemName="HookTurnedIn")"},
        {"CMsgCCVConditionSetUserCancelled", R"(<ConditionName>"StartSewing"</ConditionName>)",
         R"(CMsgCCVConditionSetUserCancelled ConditionName="StartSewing")"},
        // "Query" may be left out: false.
        {"CMsgCCVCheckConditionSet", R"(<ConditionName>"StartSewing"</ConditionName>)",
         R"(CMsgCCVCheckConditionSet ConditionName="StartSewing" Query=false)"},
        {"CMsgCCVCheckAndAssertConditionSet", R"(<ConditionName>"Eby"</ConditionName><Query>1</Query>)",
         R"(CMsgCCVCheckAndAssertConditionSet ConditionName="Eby" Query=true)"},
        {"CMsgCCVIgnoreConditionSet", R"(<ConditionName>"Eby"</ConditionName>)",
         R"(CMsgCCVIgnoreConditionSet ConditionName="Eby")"},
        {"CMsgCCVIgnoreConditionSet", "", nullptr},
        {"CMsgCCVConditionSetResult", R"(<ConditionName>"Eby"</ConditionName><Ok>1</Ok>)",
         R"(CMsgCCVConditionSetResult ConditionName="Eby" Ok=true)"},
        {"CMsgCCVConditionSetResult", R"(<ConditionName>"Eby"</ConditionName>)", nullptr},
    });

    CMsgCCVConditionItemStateChanged fromScript;
    ASSERT_TRUE(cmditest::readScriptForm(
        fromScript,
        R"(<root><CMsgCCVConditionItemStateChanged><ConditionItemName>"AdequateSewingTool"</ConditionItemName>)"
        R"(<FulFilled>1</FulFilled><NeedsUserConfirmation>0</NeedsUserConfirmation>)"
        R"(</CMsgCCVConditionItemStateChanged></root>)"));
    EXPECT_EQ(fromScript.getItem(), 1);
}

TEST(CcviConditionMessages, ObserverCountsAddUpPerItem)
{
    using Msg = CMsgCCVConditionItemStateChanged;
    EXPECT_FALSE(Msg::isConditionItemObserved(CCVI::eAdequateSewingTool));
    // The counts are static and shared by the whole process, so the test must undo what it adds:
    // 0, 1, 2, then 1 and 0 again. A plain flag would already answer false after the first
    // withdrawal.
    Msg::setConditionItemObserved(CCVI::eAdequateSewingTool, true);
    Msg::setConditionItemObserved(CCVI::eAdequateSewingTool, true);
    Msg::setConditionItemObserved(CCVI::eAdequateSewingTool, false);
    EXPECT_TRUE(Msg::isConditionItemObserved(CCVI::eAdequateSewingTool)) << "two observers, one gone";
    EXPECT_FALSE(Msg::isConditionItemObserved(CCVI::eFeedDogRaised)) << "counted per item";
    Msg::setConditionItemObserved(CCVI::eAdequateSewingTool, false);
    EXPECT_FALSE(Msg::isConditionItemObserved(CCVI::eAdequateSewingTool));
}

TEST(CcviConditionMessagesDeathTest, AnObserverCountBelowZeroOrAnItemOutsideTheTableIsFatal)
{
    using Msg = CMsgCCVConditionItemStateChanged;
    // EXPECT_DEATH runs each statement in a child process, so the aborted call leaves this
    // process's counts as they were. No test here observes FeedDogLowered, so its count is 0 and
    // one withdrawal would make it -1.
    EXPECT_DEATH(Msg::setConditionItemObserved(CCVI::eFeedDogLowered, false), "Assertion failed");
    EXPECT_DEATH(Msg::isConditionItemObserved(CCVI::LAST_ENUM), "Assertion failed");
    // Item 0 from a sender in the code is its programming error.
    EXPECT_DEATH(CMsgCCVConditionItemStateChanged message(CCVI::UNDEFINED, true, false), "Assertion failed");
    EXPECT_DEATH(CMsgCCVConditionItemViolated message(CCVI::UNDEFINED), "Assertion failed");
}

// Notes every state and violation message that reaches it, as "<item> <FulFilled> <Needs...>"
// and "violated <item>".
class CItemRecorder : public CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
                      public CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver {
public:
    void onMsgCCVConditionItemStateChanged(CMsgCCVConditionItemStateChanged* message) override
    {
        note(std::string(CCVI::getConditionItemName(message->getItem())) + (message->getFulFilled() ? " 1" : " 0") +
             (message->getNeedsUserConfirmation() ? " 1" : " 0"));
    }
    void onMsgCCVConditionItemViolated(CMsgCCVConditionItemViolated* message) override
    {
        note(std::string("violated ") + CCVI::getConditionItemName(message->getItem()));
    }
    std::vector<std::string> seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    void note(std::string text)
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::move(text));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

// Sends on one framework thread and receives on another. SetUp and TearDown enclose one run of the
// framework, and a test may call them itself to begin a second run.
class CcviItemMessagesOnThreads : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        registerCcviMessages();
        senderThread = makeThread();
        receiverThread = makeThread();
        // A receiver belongs to the thread that makes it, so the recorder is built on
        // receiverThread and its handlers run there.
        ASSERT_TRUE(runOn(receiverThread, [this] { recorder = std::make_unique<CItemRecorder>(); }));
    }
    void TearDown() override
    {
        // The recorder goes on its own thread, while the framework still runs. EXPECT_TRUE is used
        // since ASSERT_TRUE would leave the function on failure and skip the base's tear-down.
        EXPECT_TRUE(runOn(receiverThread, [this] { recorder.reset(); }));
        cmditest::Framework::TearDown();
    }
    void sendState(CCVI::EConditionItem item, bool fulFilled, bool needsUserConfirmation)
    {
        // The sender lives for this one send, so a state still known afterwards can't be held by
        // it. The lambda refers to the parameters, which relies on runOn returning only after it
        // has run.
        ASSERT_TRUE(runOn(senderThread, [&] {
            CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender sender;
            sender.send(item, fulFilled, needsUserConfirmation);
        }));
    }
    // Reads the message from its script form and sends it as the PC link's gateway does.
    void sendScriptForm(const std::string& className, const std::string& body)
    {
        ASSERT_TRUE(runOn(senderThread, [&] {
            std::unique_ptr<SERI::IComplexType> made = MSGI::IMsgFactory::getInstance()->create(className.c_str());
            ASSERT_NE(made, nullptr);
            ASSERT_TRUE(
                cmditest::readScriptForm(*made, "<root><" + className + ">" + body + "</" + className + "></root>"));
            // release() ends the unique_ptr's ownership, as the message is handed to send(). The
            // plain IMsgSender takes the message as it was read, even with item 0, which the
            // constructors taking an item refuse.
            auto* message = dynamic_cast<MSGI::IMessage*>(made.release());
            ASSERT_NE(message, nullptr);
            MSGI::IMsgSender sender(message->getChannel());
            sender.send(message);
        }));
    }
    std::vector<std::string> seen()
    {
        // Lets receiverThread work off what is queued before the list is read; without it a
        // message still on its way would be missing, and a short list would prove nothing.
        EXPECT_TRUE(flush(receiverThread));
        return recorder->seen();
    }

    FwThread* senderThread = nullptr;
    FwThread* receiverThread = nullptr;
    std::unique_ptr<CItemRecorder> recorder;
};

TEST_F(CcviItemMessagesOnThreads, ReceiversSeeOnlyChangesAndTheLastStateIsKeptAtTheSend)
{
    using Msg = CMsgCCVConditionItemStateChanged;
    using Lines = std::vector<std::string>;
    EXPECT_TRUE(Msg::isConditionItemFulfilled(CCVI::eFeedDogLowered)) << "never reported";
    EXPECT_FALSE(Msg::needsUserConfirmation(CCVI::eFeedDogLowered));

    sendState(CCVI::eFeedDogLowered, false, false);
    // Asked without flushing the receiver, so the state has to be stored by the send itself and
    // not by the receiver's handling.
    EXPECT_FALSE(Msg::isConditionItemFulfilled(CCVI::eFeedDogLowered)) << "kept when the send returns";
    // Equal to the state before, so it is not passed on; the next one differs in the confirmation
    // alone and is. Of the six sends in this part, five reach the recorder.
    sendState(CCVI::eFeedDogLowered, false, false);
    sendState(CCVI::eFeedDogLowered, false, true);
    EXPECT_TRUE(Msg::needsUserConfirmation(CCVI::eFeedDogLowered));
    // A second sender reporting the same item: the answer follows the last one sent.
    sendState(CCVI::eFeedDogLowered, true, false);
    sendState(CCVI::eFeedDogRaised, false, false);
    // The same values as the first report, yet passed on: the comparison is with the item's last
    // state, 1 0, and the FeedDogRaised report in between doesn't count for it.
    sendState(CCVI::eFeedDogLowered, false, false);
    EXPECT_FALSE(Msg::isConditionItemFulfilled(CCVI::eFeedDogLowered));
    EXPECT_FALSE(Msg::needsUserConfirmation(CCVI::eFeedDogLowered));
    EXPECT_EQ(seen(), (Lines{"FeedDogLowered 0 0", "FeedDogLowered 0 1", "FeedDogLowered 1 0", "FeedDogRaised 0 0",
                             "FeedDogLowered 0 0"}));

    // The states belong to one run of the framework: the next run starts with none known.
    TearDown();
    // Makes new threads and an empty recorder. GoogleTest's own TearDown call after the test then
    // closes this second run, so the calls stay paired.
    SetUp();
    EXPECT_TRUE(Msg::isConditionItemFulfilled(CCVI::eFeedDogLowered));
    // The same report as in the first run; had the old state survived, it would be no change and
    // the recorder would stay empty.
    sendState(CCVI::eFeedDogRaised, false, false);
    EXPECT_EQ(seen(), Lines{"FeedDogRaised 0 0"}) << "the new run's first report is delivered";
}

TEST_F(CcviItemMessagesOnThreads, AnItemMessageFromOutsideThatNamesNoItemIsDroppedWithAnError)
{
    using Lines = std::vector<std::string>;
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    sendScriptForm("CMsgCCVConditionItemStateChanged",
                   R"(<ConditionItemName>"NoSuchItem"</ConditionItemName><FulFilled>0</FulFilled>)"
                   R"(<NeedsUserConfirmation>1</NeedsUserConfirmation>)");
    // UNDEFINED is the written name of item 0, yet as input it names no item and is refused like
    // an invented name.
    sendScriptForm("CMsgCCVConditionItemViolated", R"(<ConditionItemName>"UNDEFINED"</ConditionItemName>)");
    // A valid message comes last: its arrival shows that the absence of the two before it is not
    // just a lack of delivery.
    sendScriptForm("CMsgCCVConditionItemViolated", R"(<ConditionItemName>"HookTurnedIn"</ConditionItemName>)");
    EXPECT_EQ(seen(), (Lines{"violated HookTurnedIn"}));
    // The dropped message carried NeedsUserConfirmation 1, so true here would mean its state had
    // been stored under item 0.
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::needsUserConfirmation(CCVI::UNDEFINED)) << "nothing kept";

    const std::string text = traces.text();
    // The error quotes the name as it was received, not the UNDEFINED that item 0 is written as,
    // so the message keeps the text it read.
    EXPECT_NE(text.find("CMsgCCVConditionItemStateChanged: the condition item \"NoSuchItem\" is unknown"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("CMsgCCVConditionItemViolated: the condition item \"UNDEFINED\" is unknown"), std::string::npos)
        << text;
}

} // namespace
