/*
 * Checks the administrator's lists of value observables, reactive observables and live objects by
 * writing them into a log and comparing the entries. The administrator is one instance shared by
 * the whole process, so tests that finish with destroyInstance hand the next one a clean start.
 * Null pointers and a destroy without an instance are tried in child processes, because they end
 * the program. The last test writes the list on one thread while others register and remove
 * observables.
 */
#include "messaging/TCSI/CObservablesAdmin.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/BTI/RunTimeClassName.h"
#include "framework/MMU/CMemObserver.h"
#include "messaging/TCSI/CNullWriter.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "messaging/TCSI/CObservableLong.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/IObservable.h"
#include "messaging/TCSI/tests/TraceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

// Writes its name into a shared log instead of a writer's stream.
class CNamedObservable : public TCSI::IObservable {
public:
    // Keeps a reference to the log, so the log has to be declared before the observables that use
    // it.
    CNamedObservable(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void writeState(BTI::ITypedWriter&) override { m_log.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(CObservablesAdmin, ListsObservablesInRegistrationOrderAndRemovesTheFirstMatch)
{
    // The second createInstance must leave the first instance in place, which the pointer
    // comparison below shows.
    TCSI::CObservablesAdmin::createInstance();
    TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::getInstance();
    TCSI::CObservablesAdmin::createInstance();
    EXPECT_EQ(TCSI::CObservablesAdmin::getInstance(), admin) << "created once";

    std::vector<std::string> log;
    CNamedObservable a("a", log), b("b", log), r("r", log), never("never", log);
    admin->addValueObservable(&a);
    admin->addValueObservable(&b);
    admin->addValueObservable(&a);
    admin->addReactiveObservable(&r);
    // The list is a, b, a at this point. Removing a takes out the first entry only and leaves b,
    // a, while removing an observable that was not added changes nothing.
    admin->removeValueObservable(&a);
    admin->removeValueObservable(&never);
    admin->removeReactiveObservable(&never);

    // The named observables ignore the writer, so one that discards its input is enough to reveal
    // the order of the calls.
    TCSI::CNullWriter writer;
    admin->writeValueObservables(writer);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    log.clear();
    admin->writeReactiveObservables(writer);
    EXPECT_EQ(log, (std::vector<std::string>{"r"}));
    TCSI::CObservablesAdmin::destroyInstance();
}

TEST(CObservablesAdminDeathTest, DestroyingWithoutAnInstanceStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The statement runs in a child process, which has to exit with code 3 and name the source
    // file in its message. It relies on no instance being left over from an earlier test.
    EXPECT_EXIT(TCSI::CObservablesAdmin::destroyInstance(), ::testing::ExitedWithCode(3),
                "Assertion failed! \\(.*CObservablesAdmin\\.cpp");
}

TEST(CObservablesAdminDeathTest, ANullObservableStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::getInstance();
    // The patterns pin the place of each assertion in the source, so moving code within
    // CObservablesAdmin.cpp changes the text they have to match.
    EXPECT_EXIT(admin->addValueObservable(nullptr), ::testing::ExitedWithCode(3), "CObservablesAdmin\\.cpp:74\\)");
    EXPECT_EXIT(admin->addReactiveObservable(nullptr), ::testing::ExitedWithCode(3), "CObservablesAdmin\\.cpp:82\\)");
    EXPECT_EXIT(admin->removeValueObservable(nullptr), ::testing::ExitedWithCode(3), "CObservablesAdmin\\.cpp:90\\)");
    EXPECT_EXIT(admin->removeReactiveObservable(nullptr), ::testing::ExitedWithCode(3),
                "CObservablesAdmin\\.cpp:107\\)");
    // The exits happened in child processes, so the instance made above still exists here and has
    // to be given up.
    TCSI::CObservablesAdmin::destroyInstance();
}

TEST(CObservablesAdmin, AnEmptyAdministratorWritesNothing)
{
    std::vector<std::string> calls;
    tracetest::RecordingWriter writer(&calls);
    TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::getInstance();
    admin->writeValueObservables(writer);
    admin->writeReactiveObservables(writer);
    admin->writeLiveObjects(writer);
    EXPECT_TRUE(calls.empty());
    TCSI::CObservablesAdmin::destroyInstance();
}

// Deriving from CMemObserver is all it takes to have the objects counted under their own class.
class CCounted : public MMU::CMemObserver {};

TEST(CObservablesAdmin, WritesTheLiveObjectsPerClassWithTheirPeak)
{
    // The expected name is worked out from the type at run time, so it follows the class if that
    // is renamed or moved.
    const std::string name = "CString " + BTI::runTimeClassName(typeid(CCounted));
    std::vector<std::string> calls;
    tracetest::RecordingWriter writer(&calls);
    TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::getInstance();

    auto first = std::make_unique<CCounted>();
    auto second = std::make_unique<CCounted>();
    admin->writeLiveObjects(writer);
    EXPECT_EQ(calls, (std::vector<std::string>{name, "UShort 2", "UShort 2"}));

    second.reset();
    calls.clear();
    admin->writeLiveObjects(writer);
    // A record is class name, live count and peak. With two objects it reads 2 and 2; after one is
    // gone it reads 1 and 2, because the peak does not fall.
    EXPECT_EQ(calls, (std::vector<std::string>{name, "UShort 1", "UShort 2"}));
    TCSI::CObservablesAdmin::destroyInstance();
}

// Checks every record written in one pass: four calls each, the type code matching the value and
// the name, and the kept observable exactly once.
void expectWellFormedPass(const std::vector<std::string>& calls, const std::string& ownerId)
{
    // A pass cut off inside a record would make the indexing below run past the end, so the check
    // stops here. It returns from this helper only; the caller goes on.
    ASSERT_EQ(calls.size() % 4, 0u);
    int kept = 0;
    for (std::size_t record = 0; record < calls.size(); record += 4) {
        EXPECT_EQ(calls[record], ownerId);
        const std::string& name = calls[record + 1];
        if (name == "String Kept") {
            ++kept;
            EXPECT_EQ(calls[record + 2], "UChar 7");
            EXPECT_EQ(calls[record + 3], "Long 42");
        } else if (name.rfind("String Count", 0) == 0) {
            EXPECT_EQ(calls[record + 2], "UChar 7");
            EXPECT_EQ(calls[record + 3].rfind("Long ", 0), 0u);
        } else {
            EXPECT_EQ(name.rfind("String Level", 0), 0u) << name;
            EXPECT_EQ(calls[record + 2], "UChar 6");
            EXPECT_EQ(calls[record + 3].rfind("Float ", 0), 0u);
        }
    }
    EXPECT_EQ(kept, 1);
}

TEST(CObservablesAdmin, ObservablesComeAndGoOnOtherThreadsWhileTheListsAreWritten)
{
    constexpr int kWorkers = 4;
    constexpr int kRounds = 200;
    TCSI::CTraceObservable owner("OBSV");
    const std::string ownerId = "ULong " + std::to_string(owner.getId());
    TCSI::CObservablesAdmin::createInstance();
    // Registered before the workers start and alive to the end, so each pass has to contain it
    // exactly once.
    TCSI::CObservableLong kept("Kept", owner, 42);

    std::atomic<int> running{kWorkers};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&owner, &running, w] {
            for (int round = 0; round < kRounds; ++round) {
                // Worker 2, for example, registers Count2 and Level2 in each round and removes
                // both at its end. Four workers with 200 rounds make 1600 registrations.
                TCSI::CObservableLong count("Count" + std::to_string(w), owner, round);
                auto level = std::make_unique<TCSI::CObservableFloat>("Level" + std::to_string(w), owner, 0.5f);
                // The writer may see the value from before or after this call, so the passes check
                // the type of these values and not the number.
                count.setValue(round + 1);
                level->setValue(static_cast<float>(round));
            }
            // Counted down after the loop, when this worker's last observables are already gone.
            running.fetch_sub(1);
        });
    }
    // The writer keeps going until every worker has finished its bounded rounds.
    int passes = 0;
    // The second condition guarantees one pass even if the workers are done before the loop is
    // first tested.
    while (running.load() > 0 || passes == 0) {
        std::vector<std::string> calls;
        tracetest::RecordingWriter writer(&calls);
        TCSI::CObservablesAdmin::getInstance()->writeValueObservables(writer);
        expectWellFormedPass(calls, ownerId);
        ++passes;
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    std::vector<std::string> calls;
    tracetest::RecordingWriter writer(&calls);
    TCSI::CObservablesAdmin::getInstance()->writeValueObservables(writer);
    EXPECT_EQ(calls, (std::vector<std::string>{ownerId, "String Kept", "UChar 7", "Long 42"}));
}

} // namespace
