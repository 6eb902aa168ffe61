// The foot initialisation against a scripted foot with the real second command runner on the
// manual tick: the order of its requests for a foot in its application and in its bootloader,
// the download decision right after the hardware version, one report per run, the failures with
// the versions cleared where the foot stopped answering, and a prepare-terminate after which late
// answers are dropped.
#include "machine/ASL/CDownload.h"
#include "machine/ASL/CGetMode.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CInitZrlFoot.h"
#include "machine/ASL/CStartApplication.h"
#include "machine/ASL/CUpdateTable.h"
#include "machine/ASL/CZrlVersionElement.h"
#include "machine/ASL/tests/FootProcedureTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<std::string>;
using Reports = std::vector<std::string>;
using Reply = std::optional<std::string>;

// As a float this is 0x3D020C4A, so the X reply is the letter K followed by the bytes 3D 02 0C 4A.
const float kResolution = 0.03175f;

// The texts looked for at the ends of trace lines, not an expected sequence. The mode request is
// not among them, so it never appears in the step lists compared below.
const std::vector<std::string> kInitSteps = {"gettingApplicationVersion",
                                             "getBootloaderVersion",
                                             "getHardwareVersion",
                                             "startingApplication",
                                             "gettingResolutionX",
                                             "gettingResolutionY",
                                             "applicationStarted",
                                             "downloadIsNecessary",
                                             "initZrlFootIdle",
                                             "CInitZrlFoot failed.",
                                             "CInitZrlFoot: sendingCommandFailed"};

// Wires a real CInitZrlFoot to its requests, the runner and the versions record. The tests script
// the foot's replies and compare the frames, the single report, the state and what is left in the
// versions.
class InitZrlFootTest : public zrltest::FootProcedure {
protected:
    void SetUp() override
    {
        FootProcedure::SetUp();
        version = &make<ASL::CGetVersion>();
        mode = &make<ASL::CGetMode>();
        startApplication = &make<ASL::CStartApplication>();
        resolutionX = &make<ASL::CGetResolutionX>();
        resolutionY = &make<ASL::CGetResolutionY>();
        // Only needed for its update table and the decision on a download. It gets no requests and
        // is not started, and as long as a test adds no entry to the table, the initialisation
        // goes on past the hardware version.
        download = &make<ASL::CDownload>(versions.get(), thread);
        init = &make<ASL::CInitZrlFoot>(thread);
        bool started = false;
        on([&] {
            version->setVersions(versions.get());
            // The casts give both pointers the common base type; a braced list of two different
            // pointer types could not be deduced for the loop.
            for (ASL::CResolutionRequest* request : {static_cast<ASL::CResolutionRequest*>(resolutionX),
                                                     static_cast<ASL::CResolutionRequest*>(resolutionY)}) {
                request->setVersions(versions.get());
                request->setRetryMax(1); // a value counts once the foot has given it twice
            }
            init->setCommandRunner(runner.get());
            init->setVersionRequest(version);
            init->setModeRequest(mode);
            init->setStartApplication(startApplication);
            init->setResolutionXRequest(resolutionX);
            init->setResolutionYRequest(resolutionY);
            init->setVersions(versions.get());
            init->setDownload(download);
            started = init->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        // Asserted outside the lambda, because a fatal assertion within it would not leave SetUp.
        ASSERT_TRUE(started);
        traces.take();
    }

    ASL::CInitZrlFoot::State state()
    {
        ASL::CInitZrlFoot::State current{};
        on([&] { current = init->getState(); });
        return current;
    }
    bool resolutionFailed()
    {
        bool failed = false;
        on([&] { failed = init->isResolutionFailed(); });
        return failed;
    }
    std::string applicationVersion()
    {
        std::string text;
        on([&] { text = versions->getApplicationVersion(); });
        return text;
    }
    // The application version comes first here, then the bootloader and the hardware, in the order
    // in which the initialisation asks.
    void scriptIdentification() { foot.script({"E0033", "B0027", "H0030"}); }
    void scriptResolutions()
    {
        const std::string x = zrltest::resolutionAnswer('K', kResolution);
        const std::string y = zrltest::resolutionAnswer('Y', kResolution);
        // Each value twice, since with a retry maximum of 1 a resolution is asked again to confirm
        // it. A run therefore has two "K" and two "Y" frames.
        foot.script({x, x, y, y});
    }

    ASL::CGetVersion* version = nullptr;
    ASL::CGetMode* mode = nullptr;
    ASL::CStartApplication* startApplication = nullptr;
    ASL::CGetResolutionX* resolutionX = nullptr;
    ASL::CGetResolutionY* resolutionY = nullptr;
    ASL::CDownload* download = nullptr;
    ASL::CInitZrlFoot* init = nullptr;
};

// A plain run has eight frames: three versions, the mode and two for each resolution. No machine
// time is needed, because every request is answered at once.
TEST_F(InitZrlFootTest, AFootInItsApplicationGivesVersionsModeAndBothResolutions)
{
    scriptIdentification();
    foot.script({"a"});
    scriptResolutions();
    execute(*init);
    EXPECT_EQ(foot.takeFrames(), (Frames{"E", "B", "H", "J", "K", "K", "Y", "Y"}));
    EXPECT_EQ(reports(), Reports{"applicationStarted"});
    EXPECT_EQ(executor->executed, 1);
    EXPECT_EQ(state(), ASL::CInitZrlFoot::State::idle);
    EXPECT_EQ(tracedSteps(kInitSteps),
              (std::vector<std::string>{"gettingApplicationVersion", "getBootloaderVersion", "getHardwareVersion",
                                        "gettingResolutionX", "gettingResolutionY", "applicationStarted",
                                        "initZrlFootIdle"}));
    on([&] {
        EXPECT_EQ(versions->getApplicationVersion(), "0033");
        EXPECT_EQ(versions->getBootloaderVersion(), "0027");
        EXPECT_EQ(versions->getHardwareRevision(), "0030");
        EXPECT_FLOAT_EQ(versions->getSensorResolutionX(), kResolution);
        EXPECT_FLOAT_EQ(versions->getSensorResolutionY(), kResolution);
    });

    // A second run starts from the beginning.
    scriptIdentification();
    foot.script({"a"});
    scriptResolutions();
    execute(*init);
    // Again eight frames: both resolutions are confirmed afresh with two replies each, so nothing
    // counted in the first run carries over.
    EXPECT_EQ(foot.takeFrames().size(), 8u);
    EXPECT_EQ(reports(), (Reports{"applicationStarted", "applicationStarted"}));
}

// Each "p" costs three frames: the application version again, the start and the next mode request.
// Two rounds give 3 + 1 + 2 * 3 + 4 = 14 frames, and the resolutions are asked only once the foot
// has answered "a".
TEST_F(InitZrlFootTest, AFootInItsBootloaderIsStartedAndAskedAgainForAsLongAsItStaysThere)
{
    scriptIdentification();
    // Twice the bootloader: the application version, the start, the mode again.
    foot.script({"p", "E0033", zrltest::ack(), "p", "E0033", zrltest::ack(), "a"});
    scriptResolutions();
    execute(*init);
    EXPECT_EQ(foot.takeFrames(), (Frames{"E", "B", "H", "J", "E", "Z", "J", "E", "Z", "J", "K", "K", "Y", "Y"}));
    EXPECT_EQ(reports(), Reports{"applicationStarted"}) << "the start's done in gettingMode is dropped";
    EXPECT_EQ(executor->executed, 1);
    EXPECT_EQ(countLines("startingApplication"), 2u);
}

TEST_F(InitZrlFootTest, ANewerReleaseForTheFootEndsTheRunRightAfterTheHardwareVersion)
{
    // Same hardware and bootloader as the foot will report, with application 00.34 against its
    // 00.33. The decision needs all three versions, so it cannot fall before the "H" reply.
    on([&] { download->getUpdateTable().addVersion(new ASL::CZrlVersionElement("00.30", "00.27", "00.34")); });
    scriptIdentification();
    execute(*init);
    EXPECT_EQ(foot.takeFrames(), (Frames{"E", "B", "H"})) << "neither mode nor resolutions";
    EXPECT_EQ(reports(), Reports{"downloadIsNecessary"});
    EXPECT_EQ(executor->executed, 1);
    EXPECT_EQ(state(), ASL::CInitZrlFoot::State::idle);
    on([&] { EXPECT_EQ(download->getUpdateTable().getUpdateFileName(), "ZRLApplication0034.hex"); });
    EXPECT_EQ(tracedSteps(kInitSteps).back(), "initZrlFootIdle");
}

// A foot that answers wrongly keeps its versions; one that stops answering loses them, since
// nothing is known of it any more. Both end with the same report, state and trace line, so the
// flags in each case tell them apart.
TEST_F(InitZrlFootTest, EachFailureEndsTheRunWithOneReportAndClearsTheVersionsWhereTheFootWentSilent)
{
    const std::string x = zrltest::resolutionAnswer('K', kResolution);
    const std::string y = zrltest::resolutionAnswer('Y', kResolution);
    struct Case {
        const char* name;
        // One reply for each expected frame, in order; an empty one lets that request run into its
        // time-out.
        std::vector<Reply> replies;
        std::uint32_t ticks; // machine time for the time-outs
        Frames frames;
        bool versionsCleared;
        // True only where the X resolution was answered wrongly. The silent Y resolution leaves it
        // false, because a time-out is not taken for a bad resolution.
        bool resolutionFailed;
    };
    // Run one after the other on the same object: each execute starts afresh.
    const Case cases[] = {
        {"no answer to the first version",
         {std::nullopt, std::nullopt, std::nullopt},
         40,
         {"E", "E", "E"},
         true,
         false},
        {"a wrong bootloader version three times",
         {"E0033", "X0027", "X0027", "X0027"},
         0,
         {"E", "B", "B", "B"},
         false,
         false},
        {"a failing X resolution",
         {"E0033", "B0027", "H0030", "a", "X0000", "X0000", "X0000"},
         0,
         {"E", "B", "H", "J", "K", "K", "K"},
         false,
         true},
        {"a silent Y resolution",
         {"E0033", "B0027", "H0030", "a", x, x, std::nullopt, std::nullopt, std::nullopt},
         3 * 500 + 10,
         {"E", "B", "H", "J", "K", "K", "Y", "Y", "Y"},
         true,
         false},
        {"a failing start of the application",
         {"E0033", "B0027", "H0030", "p", "E0033", zrltest::bytes({0x15}), zrltest::bytes({0x15}),
          zrltest::bytes({0x15}), "a"},
         0,
         {"E", "B", "H", "J", "E", "Z", "Z", "Z", "J"},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        on([&] {
            // Set before each run so that an empty version afterwards was cleared by this run. In
            // the first case no version ever arrives, and without this line the check would pass
            // on a record that was empty from the start.
            versions->setApplicationVersion("0033");
            procedureRequester.log.clear();
        });
        executor->executed = 0;
        for (const Reply& reply : c.replies) {
            foot.script({reply});
        }
        execute(*init);
        // The silent Y case waits 3 * 500 + 10 ticks, 500 for each of its three requests and a few
        // to spare. Cases with 0 ticks have already ended within execute.
        wait(c.ticks);
        // In the last case the mode is asked once more after the third refused start, and although
        // the foot answers "a" the run still counts as failed.
        EXPECT_EQ(foot.takeFrames(), c.frames);
        EXPECT_EQ(reports(), Reports{"failed"});
        EXPECT_EQ(executor->executed, 1);
        EXPECT_EQ(state(), ASL::CInitZrlFoot::State::sendingCommandFailed);
        EXPECT_EQ(applicationVersion(), c.versionsCleared ? "" : "0033");
        EXPECT_EQ(resolutionFailed(), c.resolutionFailed);
        EXPECT_EQ(countLines("Info/Default> ZRL-Command execution command CInitZrlFoot failed."), 1u);
        traces.take();
    }
}

// The foot answers the first version and is silent on the second, so execute returns with the
// bootloader request open. No machine time passes before the termination, so the request cannot
// have timed out by itself.
TEST_F(InitZrlFootTest, APrepareTerminateInARunEndsItWithoutReportAndLateAnswersStartNothing)
{
    foot.script({"E0033", std::nullopt});
    execute(*init);
    ASSERT_EQ(state(), ASL::CInitZrlFoot::State::gettingBootloaderVersion);
    zrltest::StepRecorder steps;
    on([&] { init->prepareTerminate(steps.token()); });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(state(), ASL::CInitZrlFoot::State::terminationPrepared);
    EXPECT_EQ(steps.done, 1);

    // The bootloader version comes late: its done would have started the run again.
    foot.answer("B0027");
    ASSERT_TRUE(drain(thread, 40));
    // The failure test above covers three time-outs of a version request with 40 ticks, so 50 also
    // let those of the open request pass. Neither the late answer nor a time-out may write a
    // further frame or leave the terminated state.
    wait(50);
    EXPECT_EQ(foot.takeFrames(), (Frames{"E", "B"}));
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(state(), ASL::CInitZrlFoot::State::terminationPrepared);
}

} // namespace
