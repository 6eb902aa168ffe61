// The condition-check manager's companions: the needle and stitch-plate loaders, which load the
// set of a mounted tool, and the threadless handler, which switches threadless stitching as the
// tools and the run mode need.
#include "machine/CCV/tests/CcvTestSupport.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include "framework/testsupport/TraceCapture.h"

namespace {

using ModeSender = MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender;
// Requests for this id are recorded as "440=true" or "440=false", the lines the tests below
// compare.
constexpr std::uint16_t kThreadless = CCV::ccvparam::kThreadlessStitching;

class ConditionCheckManager : public ccvtest::ConditionChecks {
protected:
    void SetUp() override
    {
        ccvtest::ConditionChecks::SetUp();
        ASSERT_TRUE(start());
        // Registered only once start has settled, and on the recorder's thread, where requests was
        // made, so a test does not find requests from the start-up in its record.
        ASSERT_TRUE(runOn(recorder, [this] { requests->registerParameter(kThreadless, true); }));
    }
};

TEST_F(ConditionCheckManager, AToolWithoutAStoredSetIsTracedAndPublishesNothing)
{
    struct Case {
        std::uint16_t id;
        const char* trace;
    };
    // The fixture's persistence knows the condition-set class alone, so neither loader can find an
    // object for the name. The trace carries the full key: a prefix for the kind of tool, then the
    // published name.
    const Case cases[] = {{CCV::ccvparam::kNeedleName, "Failed to load Needle-Params: KVD_NEEDLE_NOSUCH"},
                          {CCV::ccvparam::kStitchPlateName, "Failed to load Stitchplate-Params: KVD_STP_NOSUCH"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        // Kept to compare pointers afterwards: the same parameter object must still be the last
        // one published, for the stitch plate's case as well.
        const PARI::ParameterConstPtr before =
            PARI::CMsgPARParameterChanged::getParameter(CCV::ccvparam::kNeedleWidthRange);
        publish(c.id, std::string("NOSUCH"));
        EXPECT_NE(capture.text().find(c.trace), std::string::npos) << capture.text();
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getParameter(CCV::ccvparam::kNeedleWidthRange).get(), before.get());
    }
    // A name change without a value loads nothing.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    publishNoValue(CCV::ccvparam::kNeedleName);
    EXPECT_EQ(capture.text().find("Failed to load"), std::string::npos);
}

TEST_F(ConditionCheckManager, APunchPlateAsksForThreadlessStitchingAtEveryChange)
{
    // Five steps lead to four requests, because entering a mode never switches threadless
    // stitching on. The standard needle, no cutting tool and layer mode 10 would each allow
    // thread, but the punch plate outweighs them.
    publish(CCV::ccvparam::kStitchPlateName, std::string("PUNCH"));
    sendFrom<ModeSender>(machine, 1, 0);
    publish(CCV::ccvparam::kNeedleName, std::string("STANDARD"));
    publish(CCV::ccvparam::kEbyUseCuttingTool, std::int32_t{0});
    publish(CCV::ccvparam::kEbyLayerMode, std::int32_t{10});
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"440=true", "440=true", "440=true", "440=true"}));
}

TEST_F(ConditionCheckManager, InEmbroideryOnlyLayerModes1To9OrACuttingToolNeedNoThread)
{
    sendFrom<ModeSender>(machine, 1, 0);
    requests->take();
    struct Case {
        std::int32_t cuttingTool;
        std::int32_t layerMode;
        const char* request;
    };
    // The layer modes sit on both sides of the limits: 0 and 10 need thread, 1 and 9 do not. In
    // the last case the cutting tool alone decides, since layer mode 10 gave false without it.
    const Case cases[] = {
        {0, 10, "440=false"}, {0, 0, "440=false"}, {0, 1, "440=true"}, {0, 9, "440=true"}, {1, 10, "440=true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cuttingTool) + "/" + std::to_string(c.layerMode));
        publish(CCV::ccvparam::kEbyUseCuttingTool, c.cuttingTool);
        // The cutting-tool change makes a request of its own, judged with the previous case's
        // layer mode. It is dropped so that exactly one line is left to compare.
        requests->take();
        publish(CCV::ccvparam::kEbyLayerMode, c.layerMode);
        EXPECT_EQ(requests->take(), (std::vector<std::string>{c.request}));
    }
}

TEST_F(ConditionCheckManager, EnteringAModeGroupOnlySwitchesThreadlessStitchingOff)
{
    // The punch needle makes threadless stitching necessary before any mode is known; its own
    // request is dropped.
    publish(CCV::ccvparam::kNeedleName, std::string("PUNCH"));
    requests->take();
    sendFrom<ModeSender>(machine, 0, 0);
    EXPECT_TRUE(requests->take().empty()) << "the first Sewing never switches it on";
    sendFrom<ModeSender>(machine, 6, 0);
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"440=true"})) << "StitchRegulator is the same group";
    publish(CCV::ccvparam::kNeedleName, std::string("STANDARD"));
    requests->take();
    // Mode 1 is a new group and the standard needle needs no threadless stitching, so entering it
    // sends the switch-off.
    sendFrom<ModeSender>(machine, 1, 0);
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"440=false"}));
    sendFrom<ModeSender>(machine, 2, 0);
    EXPECT_TRUE(requests->take().empty()) << "Service belongs to no group";
}

} // namespace
