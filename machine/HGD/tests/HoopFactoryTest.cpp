// The hoop factory over a persistence that reads the stored hoops from texts a test gives: which
// numbers it knows, one load per cache slot (the multi-position hoop's positions included), the
// report of a failed load and the empty hoop that stays cached, and calls from several threads.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "machine/HGD/CLineCollection.h"
#include "machine/HGD/CTiberHoop.h"
#include "machine/HGD/tests/HoopTestSupport.h"
#include "messaging/EXMI/IExmMGR.h"
#include "persistence/testsupport/TestPersistence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using HGD::CHoop;

// Reads "<class> <id>" from the text stored under that name; records every load.
class HoopPersistence : public platest::PersistenceStub {
public:
    // The key joins the class name and the object's own number, so the log shows which object the
    // factory really loads: a multi-position hoop appears under its own number, not under that of
    // the position asked for.
    bool loadObject(SERI::IComplexType& object, const char* className) override
    {
        const std::string key = std::string(className) + " " + std::to_string(object.getObjectId());
        std::string text;
        {
            // The lock covers only the log and the lookup; the text is copied out so that parsing
            // runs unlocked. The load is logged before the lookup, so a load that finds nothing
            // counts too.
            std::lock_guard lock(m_mutex);
            m_loads.push_back(key);
            const auto found = m_stored.find(key);
            if (found == m_stored.end()) {
                return false;
            }
            text = found->second;
        }
        return platest::readXmlenv(object, text);
    }
    void store(const std::string& key, const std::string& text)
    {
        std::lock_guard lock(m_mutex);
        m_stored[key] = text;
    }
    std::vector<std::string> loads()
    {
        // Returns a copy made under the lock, so a test can compare it while other threads may
        // still load.
        std::lock_guard lock(m_mutex);
        return m_loads;
    }

private:
    // Guards both the stored texts and the log of loads.
    std::mutex m_mutex;
    std::map<std::string, std::string> m_stored;
    std::vector<std::string> m_loads;
};

// Code, severity and text as the recording manager joins them. The same report is expected for
// absent data and for data that fails to read.
const std::string kNotFound = "23/1/Unable to load Hoop Data. Data not found.";

// The stored form of a plain hoop: a 200 x 200 square around the centre of a 400 x 400 size.
std::string squareHoop(std::uint16_t number)
{
    CHoop hoop(number);
    hgdtest::shapeHoop(hoop, 400, 400, 0, {{100, 100}, {100, 300}, {300, 300}, {300, 100}});
    return hgdtest::writeXmlenv(hoop);
}

// The stored form of a multi-position hoop whose positions, 200 x 100 each in a 200 x 280 frame, lie at
// the offsets -90, 0 and 90.
std::string multiPositionHoop(std::uint16_t number)
{
    HGD::CTiberHoop hoop(number);
    const std::vector<std::pair<CHoop*, int>> positions = {
        {hoop.getLowerHoop().get(), -90}, {hoop.getMiddleHoop().get(), 0}, {hoop.getUpperHoop().get(), 90}};
    for (const auto& [position, offset] : positions) {
        // Half the height of 100 below the position's centre at 140 + offset: the areas span y 0
        // to 100, 90 to 190 and 180 to 280, so neighbours overlap by 10.
        const int low = 140 + offset - 50;
        hgdtest::shapeHoop(*position, 200, 280, offset, {{0, low}, {0, low + 100}, {200, low + 100}, {200, low}});
    }
    return hgdtest::writeXmlenv(hoop);
}

// The managers are published as the start-up publishes them, to a running system manager.
class HoopFactory : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&persistence);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        PLAI::IPersistenceMGR::setInstance(&persistence);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(mainThread()));
    }
    void TearDown() override
    {
        // Both singletons and both registrations are withdrawn here because they refer to members
        // of the fixture, which are destroyed after this method.
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&persistence);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&persistence);
        cmditest::Framework::TearDown();
    }

    HoopPersistence persistence;
    hgdtest::RecordingExceptions exceptions;
};

TEST_F(HoopFactory, NumbersOutsideTheKnownSetGiveNothingWithoutALoadOrAReport)
{
    // The last two would become the known numbers 5 and 6 if cut to 16 bits, so the range must be
    // checked on the full int. 108 lies between the positions 107 and 109 of its series.
    for (int number : {0, 3, 4, 8, 12, 16, 101, 102, 106 + 2, 216, -6, 65536 + 5, 65536 + 6}) {
        EXPECT_TRUE(CHoop::getHoop(number).isNull()) << number;
    }
    EXPECT_TRUE(persistence.loads().empty());
    EXPECT_TRUE(exceptions.reports().empty());
}

TEST_F(HoopFactory, APlainHoopLoadsOnceWithItsEdges)
{
    persistence.store("HoopData 15", squareHoop(15));
    const MMU::CRcPtr<CHoop> first = CHoop::getHoop(15);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->getObjectId(), 15);
    EXPECT_EQ(first->getHoopNumberAt(200, 200), 15) << "the edges are built after the load";
    // The same address shows that the second call is answered from the cache, not by a second
    // object with equal content.
    EXPECT_EQ(CHoop::getHoop(15).get(), first.get());
    EXPECT_EQ(persistence.loads(), std::vector<std::string>{"HoopData 15"});
    EXPECT_TRUE(exceptions.reports().empty());
}

TEST_F(HoopFactory, APositionNumberGivesItsPositionOfOneLoadedMultiPositionHoop)
{
    persistence.store("TiberHoopData 6", multiPositionHoop(6));
    // The position is asked for before its owner: number 7 must load the whole hoop 6, and the
    // later calls for 6, 9 and 11 must find it in the same slot.
    const MMU::CRcPtr<CHoop> lower = CHoop::getHoop(7);
    ASSERT_FALSE(lower.isNull());
    EXPECT_EQ(lower->getObjectId(), 7);
    const MMU::CRcPtr<CHoop> whole = CHoop::getHoop(6);
    ASSERT_FALSE(whole.isNull());
    EXPECT_STREQ(whole->getName(), "TiberHoopData");
    const auto* multi = dynamic_cast<const HGD::CTiberHoop*>(whole.get());
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->getLowerHoop().get(), lower.get());
    EXPECT_EQ(CHoop::getHoop(9).get(), multi->getMiddleHoop().get());
    EXPECT_EQ(CHoop::getHoop(11).get(), multi->getUpperHoop().get());
    EXPECT_EQ(persistence.loads(), std::vector<std::string>{"TiberHoopData 6"});

    // The positions' edges are built; the hoop answers for the position that holds a point.
    EXPECT_TRUE(lower->isInside(100, 50));
    // The lower position ends at y = 100. Below, y = 140 lies in the middle position alone (90 to
    // 190) and 300 lies above the frame of 280.
    EXPECT_FALSE(lower->isInside(100, 150));
    EXPECT_EQ(whole->getHoopNumberAt(100, 140), 9);
    EXPECT_EQ(whole->getHoopNumberAt(100, 300), CHoop::kNoHoop);

    // The other series have slots of their own.
    persistence.store("TiberHoopData 206", multiPositionHoop(206));
    // 211 is 206 + 5, the upper position of that series; asking for it adds one load under the
    // owner's number 206.
    EXPECT_EQ(CHoop::getHoop(211)->getObjectId(), 211);
    EXPECT_EQ(persistence.loads(), (std::vector<std::string>{"TiberHoopData 6", "TiberHoopData 206"}));
    EXPECT_TRUE(exceptions.reports().empty());
}

TEST_F(HoopFactory, AFailedLoadIsReportedOnceAndLeavesTheEmptyHoopCached)
{
    struct Case {
        const char* what;
        int number;
        std::string stored;
    };
    std::string degenerate = squareHoop(5);
    // The first Y of 300 belongs to the outline's second line, from (100, 100) to (100, 300). With
    // 100 in its place the line ends where it starts and has no direction.
    degenerate.replace(degenerate.find("<Y>300 </Y>"), 11, "<Y>100 </Y>");
    std::string foreign = squareHoop(13);
    foreign.replace(foreign.find("v=\"CLine\""), 9, "v=\"Arc\"");
    const std::vector<Case> cases = {
        {"no data", 10, ""},
        {"a line whose start is its end", 5, degenerate},
        {"a line of a class the hoop does not make", 13, foreign},
        {"no data for the multi-position hoop", 107, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text stores nothing, so the load finds no entry. For 107 the factory has to
        // load the owning hoop, and the report is the same as for a plain hoop.
        if (!c.stored.empty()) {
            persistence.store("HoopData " + std::to_string(c.number), c.stored);
        }
        // The logs grow over the cases, so each case compares with the counts at its own start.
        const std::size_t loadsBefore = persistence.loads().size();
        const std::size_t reportsBefore = exceptions.reports().size();
        EXPECT_TRUE(CHoop::getHoop(c.number).isNull());
        ASSERT_EQ(exceptions.reports().size(), reportsBefore + 1);
        EXPECT_EQ(exceptions.reports().back(), kNotFound);

        // The first call returns null, but the second returns the hoop left in the slot. A caller
        // therefore can't take a non-null result as proof of loaded data; the empty hoop keeps its
        // number and holds no point.
        const MMU::CRcPtr<CHoop> again = CHoop::getHoop(c.number);
        ASSERT_FALSE(again.isNull()) << "the empty hoop stays in its slot";
        EXPECT_EQ(again->getObjectId(), c.number);
        EXPECT_FALSE(again->isInside(200, 200));
        EXPECT_TRUE(again->getOutline()->getLines().empty()) << "nothing of a half-read hoop";
        EXPECT_EQ(again->getSize()->getX(), 0);
        EXPECT_EQ(again->getHoopNumberAt(200, 200), CHoop::kNoHoop);
        EXPECT_EQ(persistence.loads().size(), loadsBefore + 1) << "no second load";
        EXPECT_EQ(exceptions.reports().size(), reportsBefore + 1) << "no second report";
    }
}

TEST_F(HoopFactory, ThreadsAskingAtOnceShareOneLoadAndOneHoop)
{
    persistence.store("HoopData 14", squareHoop(14));
    persistence.store("TiberHoopData 106", multiPositionHoop(106));
    constexpr int kThreads = 6;
    constexpr int kRounds = 200;
    // The first half holds each thread's plain hoop, the second half its position 109. A thread
    // writes only its own two elements, so the vector needs no lock, and it is read after the
    // join.
    std::vector<const CHoop*> seen(kThreads * 2, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&seen, t] {
            for (int round = 0; round < kRounds; ++round) {
                const MMU::CRcPtr<CHoop> plain = CHoop::getHoop(14);
                // Even threads ask for a position and odd ones for its owner, so both ways into
                // the one slot of hoop 106 compete for the first load.
                const MMU::CRcPtr<CHoop> position = CHoop::getHoop(t % 2 == 0 ? 109 : 106);
                if (plain.isNull() || position.isNull() || !plain->isInside(200, 200)) {
                    return;
                }
                seen[static_cast<std::size_t>(t)] = plain.get();
                seen[static_cast<std::size_t>(kThreads + t)] = CHoop::getHoop(109).get();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_NE(seen[static_cast<std::size_t>(t)], nullptr) << t;
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], seen[0]) << t;
        EXPECT_EQ(seen[static_cast<std::size_t>(kThreads + t)], seen[kThreads]) << t;
    }
    std::vector<std::string> loads = persistence.loads();
    // Which of the two hoops is loaded first depends on scheduling, so the log is sorted before
    // the comparison.
    std::sort(loads.begin(), loads.end());
    EXPECT_EQ(loads, (std::vector<std::string>{"HoopData 14", "TiberHoopData 106"}));
    EXPECT_TRUE(exceptions.reports().empty());
}

TEST_F(HoopFactory, ALoadWithoutPersistenceOrAReportWithoutExceptionManagerStops)
{
    // This style runs the test again in a new process for each death check. The singletons are
    // cleared only in that child, so the second check and TearDown still find both managers here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstance();
            CHoop::getHoop(5);
        },
        "CHoop.cpp:631");
    // Persistence is present here but holds no text for hoop 5, so the load fails and the stop
    // comes from the attempt to report it.
    EXPECT_DEATH(
        {
            SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstance();
            CHoop::getHoop(5);
        },
        "CHoop.cpp:621");
}

} // namespace
