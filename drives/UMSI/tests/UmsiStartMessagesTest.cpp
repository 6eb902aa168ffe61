// The drive's start-permission and start-refusal messages: who is asked before a start and when
// the verdict goes out, and which refusals and withdrawals reach the drive.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartOk.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Notes what reaches the drive's side: "ok", "failed", "refuse" and "allow".
class DriveSide : public UMSI::CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkReceiver,
                  public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver,
                  public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
public:
    void onMsgUMSImmediatelyBeforeStartOk(UMSI::CMsgUMSImmediatelyBeforeStartOk*) override { add("ok"); }
    void onMsgUMSImmediatelyBeforeStartFailed(UMSI::CMsgUMSImmediatelyBeforeStartFailed*) override { add("failed"); }
    void onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message) override
    {
        add(message->getSet() ? "refuse" : "allow");
    }
    Words take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_words, {});
    }

private:
    void add(const char* word)
    {
        std::lock_guard lock(m_mutex);
        m_words.push_back(word);
    }
    std::mutex m_mutex;
    Words m_words;
};

// A component asked before each start; counts the requests it saw.
class Asked : public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver {
public:
    void onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart*) override { ++requests; }
    int requests = 0;
};

class UmsiStartMessages : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        thread = makeThread();
        ASSERT_TRUE(runOn(thread, [this] {
            drive = std::make_unique<DriveSide>();
            request = std::make_unique<UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender>();
            first = std::make_unique<Asked>();
            second = std::make_unique<Asked>();
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] {
            first->deactivate();
            second->deactivate();
            first.reset();
            second.reset();
            request.reset();
            drive.reset();
        }));
        Framework::TearDown();
    }
    // Runs the steps on the thread, then lets what they queued arrive.
    Words onThread(const std::function<void()>& steps)
    {
        EXPECT_TRUE(runOn(thread, steps));
        EXPECT_TRUE(drain(thread));
        return drive->take();
    }

    FwThread* thread = nullptr;
    std::unique_ptr<DriveSide> drive;
    std::unique_ptr<UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender> request;
    std::unique_ptr<Asked> first;
    std::unique_ptr<Asked> second;
};

TEST_F(UmsiStartMessages, TheStartGoesAheadWhenEveryActivatedReceiverConfirmed)
{
    EXPECT_EQ(onThread([&] { request->send(); }), (Words{"ok"})) << "nobody to ask: at once";
    EXPECT_EQ(first->requests, 0) << "a new receiver is inactive";

    EXPECT_EQ(onThread([&] {
                  first->activate();
                  first->activate(); // one entry
                  second->activate();
                  request->send();
                  first->confirm();
              }),
              Words{});
    EXPECT_EQ(first->requests, 1);
    EXPECT_EQ(onThread([&] { second->confirm(); }), (Words{"ok"}));
    EXPECT_EQ(onThread([&] {
                  request->send();
                  second->deny();
              }),
              (Words{"failed"}));
    EXPECT_EQ(onThread([&] { first->confirm(); }), Words{}) << "a yes after the denial does not start the shaft";
    EXPECT_EQ(onThread([&] {
                  request->send();
                  first->confirm();
                  first->confirm(); // answered already
              }),
              Words{});
    EXPECT_EQ(onThread([&] { second->confirm(); }), (Words{"ok"})) << "the next request is answered as before";
}

TEST_F(UmsiStartMessages, ReceiversThatJoinOrLeaveDuringARequestDoNotAnswerIt)
{
    EXPECT_EQ(onThread([&] {
                  first->activate();
                  request->send();
                  second->activate(); // not waited for
                  first->confirm();
              }),
              (Words{"ok"}));
    EXPECT_EQ(onThread([&] {
                  second->deactivate();
                  request->send();
                  first->deactivate(); // the only pending one: the request stays open
              }),
              Words{});
    EXPECT_EQ(onThread([&] {
                  second->activate();
                  second->confirm();
              }),
              (Words{"ok"}));
    EXPECT_EQ(onThread([&] { second->deny(); }), (Words{"failed"})) << "deny answers also without a request";
}

TEST_F(UmsiStartMessages, AWithdrawalReachesTheDriveOnlyFromTheLastRefusingHolder)
{
    std::unique_ptr<UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender> a;
    std::unique_ptr<UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender> b;
    EXPECT_EQ(onThread([&] {
                  a = std::make_unique<UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender>();
                  b = std::make_unique<UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender>();
                  b->send(false); // never refused: absorbed
              }),
              Words{});
    EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled());

    const struct {
        const char* step;
        UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender* holder;
        bool set;
        Words reaches;
        bool disabled;
        std::uint32_t holders;
    } steps[] = {
        {"A refuses", a.get(), true, {"refuse"}, true, 1},       {"B refuses", b.get(), true, {"refuse"}, true, 2},
        {"A refuses again", a.get(), true, {"refuse"}, true, 2}, {"A withdraws", a.get(), false, {}, true, 1},
        {"A withdraws again", a.get(), false, {}, true, 1},      {"B withdraws", b.get(), false, {"allow"}, false, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        EXPECT_EQ(onThread([&] { step.holder->send(step.set); }), step.reaches);
        EXPECT_EQ(UMSI::CMsgUMSDisableStart::isStartDisabled(), step.disabled);
        EXPECT_EQ(UMSI::CMsgUMSDisableStart::getHolderCount(), step.holders);
    }
    ASSERT_TRUE(runOn(thread, [&] {
        a.reset();
        b.reset();
    }));
}

TEST_F(UmsiStartMessages, ARefusalOutlivingItsSenderIsNotWithdrawnByALaterSenderInItsPlace)
{
    // The same storage holds both senders one after the other: the second has the first's address.
    std::optional<UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender> sender;
    EXPECT_EQ(onThread([&] {
                  sender.emplace();
                  sender->send(true);
                  sender.reset();
                  sender.emplace();
                  sender->send(false);
              }),
              (Words{"refuse"}));
    EXPECT_TRUE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    EXPECT_EQ(UMSI::CMsgUMSDisableStart::getHolderCount(), 1U);
    ASSERT_TRUE(runOn(thread, [&] { sender.reset(); }));

    // The framework's end forgets the refusal that nobody can withdraw any more.
    TearDown();
    SetUp();
    EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled()) << "the next framework starts allowed";
    EXPECT_EQ(UMSI::CMsgUMSDisableStart::getHolderCount(), 0U);
}

} // namespace
