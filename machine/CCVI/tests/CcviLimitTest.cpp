// The limits: the strictest request of all parties holds per name and kind, a receiver hears only
// changes of the effective limit of the names it registered for, withdrawals restore the others'
// bound, entries go when nothing is left, and the whole-number reading rounds halves up.
#include "machine/CCVI/CMsgCCVLimit.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

using CCVI::CMsgCCVLimit;

// Notes "<name> <value> <max>" for each limit delivered.
class LimitRecorder : public CMsgCCVLimit::CMsgCCVLimitReceiver {
public:
    void onMsgCCVLimit(CMsgCCVLimit* message) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(message->getLimitName() + " " + std::to_string(message->getValueAsLong()) + " " +
                          (message->isMax() ? "max" : "min"));
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class CcviLimits : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        partyThread = makeThread();
        receiverThread = makeThread();
        ASSERT_TRUE(runOn(partyThread, [this] {
            first = std::make_unique<CMsgCCVLimit::CMsgCCVLimitSender>();
            second = std::make_unique<CMsgCCVLimit::CMsgCCVLimitSender>();
        }));
        ASSERT_TRUE(runOn(receiverThread, [this] {
            recorder = std::make_unique<LimitRecorder>();
            recorder->registerForLimit("Speed", true);
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(receiverThread, [this] { recorder.reset(); }));
        EXPECT_TRUE(runOn(partyThread, [this] {
            // The limit table lives as long as the process and keeps a bound until its party
            // withdraws it, gone or not: a later test's sender at the same address would find it.
            for (CMsgCCVLimit::CMsgCCVLimitSender* party : {first.get(), second.get()}) {
                for (const char* name : {"Speed", "Other", "Acceleration"}) {
                    party->send(name, 0.0, false, true);
                    party->send(name, 0.0, false, false);
                }
            }
            first.reset();
            second.reset();
        }));
        Framework::TearDown();
    }
    void request(CMsgCCVLimit::CMsgCCVLimitSender& party, const std::string& name, double value, bool set, bool max)
    {
        ASSERT_TRUE(runOn(partyThread, [&] { party.send(name, value, set, max); }));
        ASSERT_TRUE(flush(receiverThread));
    }

    FwThread* partyThread = nullptr;
    FwThread* receiverThread = nullptr;
    std::unique_ptr<CMsgCCVLimit::CMsgCCVLimitSender> first;
    std::unique_ptr<CMsgCCVLimit::CMsgCCVLimitSender> second;
    std::unique_ptr<LimitRecorder> recorder;
};

TEST_F(CcviLimits, TheStrictestRequestHoldsAndOnlyChangesAreDelivered)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(CMsgCCVLimit::getLimitAsLong("Speed", true), 2147483647);
    request(*first, "Speed", 800.0, true, true);
    request(*second, "Speed", 500.0, true, true);
    request(*first, "Speed", 900.0, true, true); // a change that leaves 500 in force
    EXPECT_EQ(recorder->take(), (Lines{"Speed 800 max", "Speed 500 max"}));
    EXPECT_EQ(CMsgCCVLimit::getLimitAsLong("Speed", true), 500);

    request(*first, "Speed", 100.0, true, false);
    request(*second, "Speed", 300.0, true, false);
    EXPECT_EQ(recorder->take(), (Lines{"Speed 100 min", "Speed 300 min"})) << "the highest lower bound holds";
    EXPECT_EQ(CMsgCCVLimit::getLimitAsLong("Speed", false), 300);

    request(*second, "Speed", 0.0, false, true);
    EXPECT_EQ(recorder->take(), (Lines{"Speed 900 max"})) << "the withdrawal leaves the other party's bound";
    request(*first, "Speed", 0.0, false, true);
    EXPECT_EQ(recorder->take(), (Lines{"Speed 2147483647 max"}));
    EXPECT_EQ(CMsgCCVLimit::getLimit("Speed", true), DBL_MAX);

    request(*first, "Other", 10.0, true, true);
    EXPECT_EQ(recorder->take(), Lines{}) << "a name not registered for";
    request(*first, "Speed", 0.0, false, true);
    EXPECT_EQ(recorder->take(), Lines{}) << "withdrawing what is not there changes nothing";
}

// A party's bound outlives it until it is withdrawn. A sender made later at the same address is
// another party: it neither withdraws nor replaces the bound that the gone one left.
TEST_F(CcviLimits, ASenderMadeWhereAGoneOneWasIsAnotherParty)
{
    // A name no other test uses: the gone party's bound stays for the rest of the process.
    const std::string name = "LeftByAGoneParty";
    alignas(CMsgCCVLimit::CMsgCCVLimitSender) unsigned char place[sizeof(CMsgCCVLimit::CMsgCCVLimitSender)];
    ASSERT_TRUE(runOn(partyThread, [&] {
        auto* gone = new (place) CMsgCCVLimit::CMsgCCVLimitSender;
        gone->send(name, 100.0, true, true);
        gone->~CMsgCCVLimitSender();
    }));
    ASSERT_EQ(CMsgCCVLimit::getLimitAsLong(name, true), 100);
    ASSERT_TRUE(runOn(partyThread, [&] {
        auto* later = new (place) CMsgCCVLimit::CMsgCCVLimitSender;
        later->send(name, 0.0, false, true);
        EXPECT_EQ(CMsgCCVLimit::getLimitAsLong(name, true), 100) << "withdrawn by a party that never set it";
        later->send(name, 200.0, true, true);
        EXPECT_EQ(CMsgCCVLimit::getLimitAsLong(name, true), 100) << "replaced by another party's looser bound";
        later->send(name, 0.0, false, true);
        later->~CMsgCCVLimitSender();
    }));
}

TEST_F(CcviLimits, EntriesGoWhenNothingIsLeftOfThem)
{
    const std::uint32_t before = CMsgCCVLimit::getEntryCount();
    request(*first, "Acceleration", 40.0, true, true);
    EXPECT_EQ(CMsgCCVLimit::getEntryCount(), before + 1);
    request(*first, "Acceleration", 0.0, false, true);
    EXPECT_EQ(CMsgCCVLimit::getEntryCount(), before);
    EXPECT_TRUE(runOn(receiverThread, [this] { recorder.reset(); }));
    EXPECT_EQ(CMsgCCVLimit::getEntryCount(), before - 1) << "the receiver's name goes with it";
}

TEST(CcviLimitValues, TheWholeNumberRoundsHalvesUpAndSaturates)
{
    const std::pair<double, std::int32_t> cases[] = {
        {2.5, 3},
        {2.4, 2},
        {-2.7, -2},
        {-2.5, -2},
        {3e9, 2147483647},
        {-3e9, INT32_MIN},
        {DBL_MAX, 2147483647},
        {-2147483648.0, INT32_MIN},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CMsgCCVLimit::toLong(value), expected) << value;
    }
}

} // namespace
