// The operating items and their messages: routing by item id, the announcement order of the
// initialise phase, input items set by change messages, output items reporting each change after
// their announcement, and reports sent only once the expression lock is released.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFE/ExpressionLock.h"
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "framework/BTI/CMutexGuard.h"
#include "framework/SYMI/CConfirmationToken.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using PFEI::CMsgPFEChangeItemValue;
using PFEI::CMsgPFEItemInitialized;
using PFEI::CMsgPFEItemValueChanged;
using pfetest::Confirmations;
using pfetest::floatAttr;
using pfetest::inputItem;
using pfetest::node;
using pfetest::reference;
using pfetest::stringAttr;

// What a window hears: announcements and value reports as text, in arrival order.
class Window : public CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver,
               public CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
               public msgitest::Log {
public:
    void onMsgPFEItemInitialized(CMsgPFEItemInitialized* message) override
    {
        std::string text = std::string(message->isOutput() ? "out " : "in ") + message->getItemId() + " " +
                           std::to_string(message->getItemType()) + " " + std::to_string(message->getValue());
        if (message->isOutput()) {
            text += " " + message->getDescription() + " " + message->getUnit() + " " +
                    std::to_string(message->getRangeMax());
        }
        record(text);
    }
    void onMsgPFEItemValueChanged(CMsgPFEItemValueChanged* message) override
    {
        record("value " + message->getItemId() + " " + std::to_string(message->getValue()));
    }
    std::vector<std::string> texts()
    {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }

private:
    void record(const std::string& text)
    {
        {
            std::lock_guard lock(m_mutex);
            m_texts.push_back(text);
        }
        add(text, 0);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

class Setter : public CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver, public msgitest::Log {
public:
    void onChangeItemValue(const std::string& itemId, double value) override
    {
        add(itemId, static_cast<std::int64_t>(value));
    }
};

// A receiver of every item's reports, listed at the class's channel as the message gateway's
// forwarder to a PC is: it records each report's id and value.
class EveryItem : public MSGI::IMsgReceiver, public msgitest::Log {
public:
    EveryItem() : MSGI::IMsgReceiver(&CMsgPFEItemValueChanged::getClassChannel()) {}
    void receive(MSGI::IMessage* message) override
    {
        auto* report = static_cast<CMsgPFEItemValueChanged*>(message);
        add(report->getItemId(), static_cast<std::int64_t>(report->getValue()));
    }
};

// A receiver of the reports of the ids it joined.
class ItemReports : public CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver, public msgitest::Log {
public:
    void onMsgPFEItemValueChanged(CMsgPFEItemValueChanged* message) override
    {
        add(message->getItemId(), static_cast<std::int64_t>(message->getValue()));
    }
};

class OperatingItems : public pfetest::Network {
protected:
    void SetUp() override
    {
        pfetest::Network::SetUp();
        windowThread = makeThread("WIN", msgitest::kNormal);
        ASSERT_TRUE(runOn(emulator, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    // Lets the output items announce themselves on the emulator thread, with a token.
    void initializeItems(Confirmations& confirmations)
    {
        ASSERT_TRUE(runOn(emulator, [&] {
            expressions->initializeItems(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations)));
        }));
    }
    void sendChange(const std::string& itemId, double value)
    {
        ASSERT_TRUE(
            runOn(emulator, [&] { CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender().send(itemId, value); }));
        ASSERT_TRUE(runOn(emulator, [] {})); // the input items handle it on the emulator thread
    }

    FwThread* windowThread = nullptr;
};

TEST_F(OperatingItems, ChangeRequestsAndValueReportsReachOnlyTheSubscribersOfTheirId)
{
    auto x = makeOn<Setter>(windowThread);
    auto y = makeOn<Setter>(windowThread);
    x->subscribe("X", true);
    x->subscribe("X", true); // once only
    y->subscribe("Y", true);
    EXPECT_EQ(CMsgPFEChangeItemValue::getReceiverCount("X"), 1u);

    ASSERT_TRUE(runOn(emulator, [] {
        CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender sender;
        sender.send("X", 7.0);
        sender.send("x", 8.0); // letter case counts
    }));
    ASSERT_TRUE(x->waitForCount(1));
    ASSERT_TRUE(runOn(windowThread, [] {}));
    EXPECT_EQ(x->size(), 1u);
    EXPECT_EQ(x->entries()[0].value, 7);
    EXPECT_EQ(y->size(), 0u);

    x->subscribe("X", false);
    ASSERT_TRUE(runOn(emulator, [] { CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender().send("X", 9.0); }));
    ASSERT_TRUE(runOn(windowThread, [] {}));
    EXPECT_EQ(x->size(), 1u);

    // A report for an id nobody subscribed to is dropped and leaves no routing entry.
    const std::uint32_t entries = CMsgPFEItemValueChanged::getRoutingEntryCount();
    ASSERT_TRUE(runOn(emulator, [] { CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender().send("Nobody", 1.0); }));
    EXPECT_EQ(CMsgPFEItemValueChanged::getRoutingEntryCount(), entries);
}

TEST_F(OperatingItems, AReceiverOfTheWholeClassHearsEveryReportAndAnItemReceiverItsIdsOnce)
{
    auto every = makeOn<EveryItem>(windowThread);
    auto onX = makeOn<ItemReports>(windowThread);
    onX->subscribe("X", true);
    ASSERT_TRUE(runOn(emulator, [] {
        CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender sender;
        sender.send("X", 1.0);
        sender.send("Y", 2.0);
        sender.send("Nobody", 3.0);
    }));
    ASSERT_TRUE(every->waitForCount(3));
    ASSERT_TRUE(onX->waitForCount(1));
    ASSERT_TRUE(runOn(windowThread, [] {}));
    EXPECT_EQ(every->receivers(), (std::vector<std::string>{"X", "Y", "Nobody"}));
    EXPECT_EQ(onX->receivers(), (std::vector<std::string>{"X"}));
    // A report directed to the item receiver reaches it alone.
    const MSGI::IMessage::ReceiverKey key = onX->getReceiver();
    ASSERT_TRUE(runOn(emulator, [key] {
        MSGI::IMsgChannel& channel = CMsgPFEItemValueChanged::getClassChannel();
        EXPECT_TRUE(channel.send(new CMsgPFEItemValueChanged("X", 4.0), key));
    }));
    ASSERT_TRUE(onX->waitForCount(2));
    ASSERT_TRUE(runOn(windowThread, [] {}));
    EXPECT_EQ(onX->entries().back().value, 4);
    EXPECT_EQ(every->size(), 3u);
}

TEST_F(OperatingItems, AnnouncementsGoToUnfilteredReceiversAndToThoseFilteredOnTheirId)
{
    auto all = makeOn<Window>(windowThread);
    auto onX = makeOn<Window>(windowThread);
    auto onY = makeOn<Window>(windowThread);
    ASSERT_TRUE(runOn(windowThread, [&] {
        onX->setItemFilter("X");
        onY->setItemFilter("Y");
    }));
    ASSERT_TRUE(runOn(emulator, [] {
        CMsgPFEItemInitialized::CMsgPFEItemInitializedSender().send("X", 1, true, "d", 0.5, 1.0, 0.0, 2.0, "mm");
    }));
    ASSERT_TRUE(all->waitForCount(1));
    ASSERT_TRUE(onX->waitForCount(1));
    ASSERT_TRUE(runOn(windowThread, [] {}));
    EXPECT_EQ(onY->size(), 0u);
    EXPECT_EQ(all->size(), 1u);
}

TEST_F(OperatingItems, ItemsAnnounceThemselvesOutputFirstAndInputItemsFollowTheChangesOfTheirId)
{
    auto window = makeOn<Window>(windowThread);
    const std::string output = stringAttr("Description", "Speed") + floatAttr("Factor", 1.0) +
                               floatAttr("RangeMin", 0.0) + floatAttr("RangeMax", 9.0) + stringAttr("Unit", "rps");
    ASSERT_TRUE(
        load(node("Shown", "FloatingOutputItem", stringAttr("ItemId", "speed") + output,
                  node("Value", "Multiplication", "", reference("FactorA", "SetB") + reference("FactorB", "Two"))) +
             node("SetB", "FloatingInputItem", stringAttr("ItemId", "speed") + floatAttr("InitialValue", 1.5)) +
             node("SetA", "FloatingInputItem", stringAttr("ItemId", "speed") + floatAttr("InitialValue", 0.0)) +
             node("Two", "ConstantExpression", floatAttr("Value", 2.0)) +
             node("Lonely", "BinaryInputItem", stringAttr("ItemId", "nobody") + floatAttr("InitialValue", 0.0))));
    // A change before the announcement is not reported.
    set("SetB", 2.0);

    Confirmations confirmations;
    initializeItems(confirmations);
    EXPECT_EQ(confirmations.done, 1) << "confirmed once every item has dropped its reference";
    ASSERT_TRUE(window->waitForCount(3));
    EXPECT_EQ(window->texts(), (std::vector<std::string>{"out speed 1 4.000000 Speed rps 9.000000",
                                                         "in speed 1 0.000000", "in speed 1 0.000000"}))
        << "the output item with its value, then its input items in name order; Lonely has no output item";
    EXPECT_EQ(CMsgPFEChangeItemValue::getReceiverCount("speed"), 2u);
    EXPECT_EQ(CMsgPFEChangeItemValue::getReceiverCount("nobody"), 0u);

    window->subscribe("speed", true);
    sendChange("speed", 3.0); // both input items take it
    ASSERT_TRUE(window->waitForCount(4));
    ASSERT_TRUE(runOn(windowThread, [] {}));
    EXPECT_EQ(window->texts().back(), "value speed 6.000000");
    EXPECT_EQ(at("SetA").getValue(), 3.0);
    sendChange("Speed", 5.0); // another id in letter case only
    EXPECT_EQ(at("SetB").getValue(), 3.0);
}

// A window that answers reports at once, on the sending thread, and notes whether the expression
// lock was still held then.
class SynchronousWindow : public CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver {
public:
    SynchronousWindow() { setSynchronous(true); }
    void onMsgPFEItemValueChanged(CMsgPFEItemValueChanged*) override
    {
        ++reports;
        if (PFE::CExpressionLock::isHeldByThisThread()) {
            ++underLock;
        }
    }
    std::atomic<int> reports{0};
    std::atomic<int> underLock{0};
};

TEST_F(OperatingItems, ReportsAreSentAfterTheExpressionLockIsReleased)
{
    const std::string output = stringAttr("ItemId", "level") + stringAttr("Description", "") +
                               floatAttr("Factor", 1.0) + floatAttr("RangeMin", 0.0) + floatAttr("RangeMax", 1.0) +
                               stringAttr("Unit", "");
    ASSERT_TRUE(
        load(inputItem("In", 0.0, "level") + node("Out", "BinaryOutputItem", output, reference("Value", "In"))));
    Confirmations confirmations;
    initializeItems(confirmations);
    auto window = makeOn<SynchronousWindow>(windowThread);
    window->subscribe("level", true);

    ASSERT_TRUE(runOn(emulator, [this] {
        set("In", 1.0);
        set("In", 0.0);
    }));
    EXPECT_EQ(window->reports, 2);
    EXPECT_EQ(window->underLock, 0);
}

// A window that comes after its item's announcement is sent the kept announcement again, and
// the item reports a new value meanwhile: the window ends with the new value, whether it
// subscribed to the reports before its filter (the report overtakes the replay between its
// reading and its send: the gate holds the window's thread where the replay is built, the
// channel's mutex then holds its send) or only after it, as the simulation's models do (the
// report comes before the window hears reports).
TEST_F(OperatingItems, AWindowJoiningWhileItsItemReportsEndsWithTheReportedValue)
{
    struct Case {
        const char* itemId;
        bool subscribedFirst;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"Overtaken", true, {"value Overtaken 2.000000", "out Overtaken 1 2.000000 d mm 2.000000"}},
        {"Between", false, {"out Between 1 2.000000 d mm 2.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        const std::string id = c.itemId;
        ASSERT_TRUE(runOn(emulator, [&] {
            CMsgPFEItemInitialized::CMsgPFEItemInitializedSender().send(id, 1, true, "d", 1.0, 1.0, 0.0, 2.0, "mm");
        }));
        auto late = makeOn<Window>(windowThread);
        if (c.subscribedFirst) {
            late->subscribe(id, true);
            msgitest::PoolLowGate gate(CMsgPFEItemInitialized::getPool());
            ASSERT_TRUE(gate.filled());
            post(windowThread, [&] { late->setItemFilter(id); });
            ASSERT_TRUE(gate.waitUntilHeld()) << "the window builds its replay";
            BTI::CMutexGuard channel(CMsgPFEItemInitialized::getClassChannel().getMutex());
            gate.open();
            ASSERT_TRUE(
                runOn(emulator, [&] { CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender().send(id, 2.0); }));
        } else {
            ASSERT_TRUE(runOn(windowThread, [&] {
                late->setItemFilter(id);
                CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender().send(id, 2.0);
                late->subscribe(id, true);
            }));
        }
        ASSERT_TRUE(late->waitForCount(c.heard.size()));
        ASSERT_TRUE(runOn(windowThread, [] {}));
        EXPECT_EQ(late->texts(), c.heard);
    }
}

} // namespace
