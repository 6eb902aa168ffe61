// The foot's service information against a scripted foot with the real command runner on the
// manual tick: the order of the six requests with the pause before the numbers, one report per
// run, the end of a run at the first request that gives up, a done dropped in the pause, and the
// time each identification request waits for its reply.
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CGetChassisNumber.h"
#include "machine/ASL/CGetProductionDate.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetSerialNumber.h"
#include "machine/ASL/CGetServiceInfo.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CZrlVersions.h"
#include "machine/ASL/tests/ZrlLinkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<std::string>;
using InfoReports = std::vector<std::string>;

// Endings of the trace lines of one complete run, in the order the run writes them. The first test
// compares steps() with the whole array, so a step added, removed or moved in the command has to
// be changed here too.
const char* const kInfoSteps[] = {
    "gettingBootloaderVersion", "gettingVersions",      "gettingApplicationVersion", "gettingHardwareVersion",
    "gettingNumbers",           "gettingChassisNumber", "gettingSerialNumber",       "gettingProductionDate",
    "sendCommandDone",          "versionsIdle"};

// One CGetVersion serves the first three requests (B, E and H), and three further commands serve
// the numbers (C, N and D). They share one CZrlVersions, where stored() finds what a reply left
// behind. The tests script the foot's replies, call execute(), let the pause pass with wait() and
// then compare frames, reports and state.
class ServiceInfoTest : public zrltest::FootLink {
protected:
    void SetUp() override
    {
        FootLink::SetUp();
        version = &make<ASL::CGetVersion>();
        chassis = &make<ASL::CGetChassisNumber>();
        serial = &make<ASL::CGetSerialNumber>();
        date = &make<ASL::CGetProductionDate>();
        info = &make<ASL::CGetServiceInfo>(thread);
        bool started = false;
        // The store and the runner are created inside on(), and TearDown() destroys them the same
        // way. The commands get plain pointers to them, so both must stay alive while a command
        // can run.
        on([&] {
            versions = std::make_unique<ASL::CZrlVersions>();
            runner = std::make_unique<ASL::CCommandRunner>(thread);
            for (ASL::CTextRequest* request :
                 std::initializer_list<ASL::CTextRequest*>{version, chassis, serial, date}) {
                request->setVersions(versions.get());
            }
            info->setCommandRunner(runner.get());
            info->setVersionRequest(version);
            info->setChassisNumberRequest(chassis);
            info->setSerialNumberRequest(serial);
            info->setProductionDateRequest(date);
            // The && starts the service information only after the runner has started, and started
            // is true only if both did.
            started = runner->startBehavior(SYMI::CConfirmationTokenPtr()) &&
                      info->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        // Checked outside the lambda because a failed ASSERT leaves just the function it stands
        // in. Here it ends SetUp(), and the test body is then skipped.
        ASSERT_TRUE(started);
        // Drops the traces written during the start, so that steps() begins with the first step of
        // the test's own run.
        traces.take();
    }
    void TearDown() override
    {
        // Without these resets the two objects would live until the fixture's destructor, after
        // FootLink::TearDown() and outside on().
        on([&] {
            runner.reset();
            versions.reset();
        });
        FootLink::TearDown();
    }

    // Machine time passes; what its last tick started runs to its end.
    void wait(std::uint32_t ticks)
    {
        advance(ticks);
        ASSERT_TRUE(drain(thread, 40));
    }
    // Returns when the run can go no further without machine time: in the pause after three good
    // version replies, or at its end if a request has already given up.
    void execute()
    {
        on([&] { info->execute(&requester, executor.get()); });
        ASSERT_TRUE(drain(thread, 40));
    }
    ASL::CGetServiceInfo::State state()
    {
        ASL::CGetServiceInfo::State current{};
        on([&] { current = info->getState(); });
        return current;
    }
    InfoReports reports()
    {
        InfoReports copy;
        on([&] { copy = requester.log; });
        return copy;
    }
    // The getter runs inside on(), and its result is copied to a local string before the caller
    // compares it.
    std::string stored(const std::function<std::string(const ASL::CZrlVersions&)>& field)
    {
        std::string value;
        on([&] { value = field(*versions); });
        return value;
    }
    // The service information's step traces, in order.
    std::vector<std::string> steps() const
    {
        std::vector<std::string> found;
        for (const std::string& line : traces.lines()) {
            for (const char* step : kInfoSteps) {
                const std::string text(step);
                // The length is compared first because the subtraction is unsigned and would wrap
                // for a line shorter than the step. No step name is the ending of another, so a
                // line adds at most one entry; a new name must keep to that.
                if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) {
                    found.push_back(text);
                }
            }
        }
        return found;
    }

    ASL::CGetVersion* version = nullptr;
    ASL::CGetChassisNumber* chassis = nullptr;
    ASL::CGetSerialNumber* serial = nullptr;
    ASL::CGetProductionDate* date = nullptr;
    ASL::CGetServiceInfo* info = nullptr;
    std::unique_ptr<ASL::CZrlVersions> versions;
    std::unique_ptr<ASL::CCommandRunner> runner;
};

TEST_F(ServiceInfoTest, VersionsThenAfter50MsTheNumbersAndOneReport)
{
    // A reply starts with the letter of its request and the rest is stored: B0027 answers frame B
    // and leaves 0027 as the bootloader version.
    foot.script({"B0027", "E0033", "H0030", "C06333355", "N3333335566", "D06122006"});
    execute();
    EXPECT_EQ(foot.takeFrames(), (Frames{"B", "E", "H"}));
    EXPECT_EQ(state(), ASL::CGetServiceInfo::State::pause);
    // Four ticks are 40 ms, one short of the pause's end. The fifth tick completes the 50 ms, and
    // the three number requests then follow each other without more machine time.
    wait(4);
    EXPECT_TRUE(foot.takeFrames().empty()) << "40 ms";
    wait(1);
    EXPECT_EQ(foot.takeFrames(), (Frames{"C", "N", "D"}));
    EXPECT_EQ(reports(), InfoReports{"done"});
    EXPECT_EQ(executor->executed, 1);
    EXPECT_EQ(state(), ASL::CGetServiceInfo::State::idle);
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getBootloaderVersion(); }), "0027");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getApplicationVersion(); }), "0033");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getHardwareRevision(); }), "0030");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getChassisNumber(); }), "06333355");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getSerialNumber(); }), "3333335566");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getProductionDate(); }), "06122006");
    EXPECT_EQ(steps(), std::vector<std::string>(std::begin(kInfoSteps), std::end(kInfoSteps)));

    // The next run starts again with the bootloader version.
    foot.script({"B0028"});
    execute();
    EXPECT_EQ(foot.takeFrames().front(), "B");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getBootloaderVersion(); }), "0028");
}

TEST_F(ServiceInfoTest, ASerialNumberThatTimesOutEndsTheRunKeepingWhatWasFetched)
{
    // The three empty entries leave the serial number request and both of its repeats unanswered.
    foot.script({"B0027", "E0033", "H0030", "C06333355", std::nullopt, std::nullopt, std::nullopt});
    execute();
    wait(5);
    EXPECT_EQ(foot.takeFrames(), (Frames{"B", "E", "H", "C", "N"}));
    // The first N went out within wait(5), so the 600 ticks hold three waits of 200 and show the
    // two repeats. The D request would come next and must not appear.
    wait(3 * 200);
    EXPECT_EQ(foot.takeFrames(), (Frames{"N", "N"})) << "asked three times, 2 s each";
    EXPECT_EQ(reports(), InfoReports{"failed"});
    EXPECT_EQ(executor->executed, 1);
    // A failed run rests in sendingCommandFailed instead of idle, and the next execute() has to
    // start from there.
    EXPECT_EQ(state(), ASL::CGetServiceInfo::State::sendingCommandFailed);
    EXPECT_EQ(countLines("Error/Default> ZRL-Command execution command CGetServiceInfo failed."), 1u);
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getHardwareRevision(); }), "0030");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getChassisNumber(); }), "06333355");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getProductionDate(); }), "") << "not fetched";

    // After a failed run the next one starts as usual.
    foot.script({"B0027", "E0033", "H0030", "C06333355", "N3333335566", "D06122006"});
    execute();
    wait(5);
    EXPECT_EQ(reports(), (InfoReports{"failed", "done"}));
}

TEST_F(ServiceInfoTest, AFailingVersionRequestEndsTheRunAndADoneInThePauseIsDropped)
{
    // A reply with the wrong first letter counts as a failed try at once. Three of them use up the
    // request without any machine time, so no wait() is needed here.
    foot.script({"X0027", "X0027", "X0027"});
    execute();
    EXPECT_EQ(foot.takeFrames(), (Frames{"B", "B", "B"}));
    EXPECT_EQ(reports(), InfoReports{"failed"});
    EXPECT_EQ(state(), ASL::CGetServiceInfo::State::sendingCommandFailed);

    on([&] { requester.log.clear(); });
    foot.script({"B0027", "E0033", "H0030"});
    execute();
    ASSERT_EQ(state(), ASL::CGetServiceInfo::State::pause);
    // No request is open during the pause, so this done belongs to none. If it were accepted, the
    // number requests would go out before the 50 ms are over.
    on([&] { info->onCommandDone(); });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(state(), ASL::CGetServiceInfo::State::pause);
    // Three frames are B, E and H alone; a fourth would mean that the done had started the
    // numbers.
    EXPECT_TRUE(foot.takeFrames().size() == 3u);
    foot.script({"C06333355", "N3333335566", "D06122006"});
    wait(5);
    EXPECT_EQ(foot.takeFrames(), (Frames{"C", "N", "D"}));
    EXPECT_EQ(reports(), InfoReports{"done"});
}

TEST_F(ServiceInfoTest, EachIdentificationRequestWaitsItsOwnTimeForTheReply)
{
    struct Case {
        const char* name;
        // The lambdas below name their return type because a deduced one would be a value, not a
        // reference to the fixture's command.
        std::function<ASL::CZrlCommand&()> command;
        std::uint32_t ticks; // of 10 ms
    };
    auto& resolutionX = make<ASL::CGetResolutionX>();
    auto& resolutionY = make<ASL::CGetResolutionY>();
    // In time these are 100 ms for the version, chassis number and production date, 2 s for the
    // serial number and 5 s for the two resolutions.
    const Case cases[] = {
        {"version", [&]() -> ASL::CZrlCommand& { return *version; }, 10},
        {"chassis number", [&]() -> ASL::CZrlCommand& { return *chassis; }, 10},
        {"production date", [&]() -> ASL::CZrlCommand& { return *date; }, 10},
        {"serial number", [&]() -> ASL::CZrlCommand& { return *serial; }, 200},
        {"resolution X", [&]() -> ASL::CZrlCommand& { return resolutionX; }, 500},
        {"resolution Y", [&]() -> ASL::CZrlCommand& { return resolutionY; }, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        foot.script({std::nullopt, std::nullopt, std::nullopt});
        run(c.command());
        // Checks both sides of the limit. For the version, nine ticks leave just the first frame,
        // and the tenth brings the second. takeFrames() empties the list, so each check counts new
        // frames.
        advance(c.ticks - 1);
        EXPECT_EQ(foot.takeFrames().size(), 1u) << "still waiting";
        advance(1);
        EXPECT_EQ(foot.takeFrames().size(), 1u) << "asked again at the time-out";
        // Lets the second and third tries run out as well, so that the command has given up before
        // the next case uses the same link. The last frame and the failure report are then thrown
        // away.
        advance(2 * c.ticks);
        on([&] { requester.log.clear(); });
        foot.takeFrames();
    }
}

} // namespace
