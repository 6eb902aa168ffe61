// The hand-over of the current command in the stitch road: before each fetch the command getter
// tells the core of the current command, and the core releases the reference it is given (as
// CSewingController::handleStopCommand does). The processor must still be asked with the current
// command: a null current command yields no next command, so the machine would sew in place.
#include "sewing_controller/SWC/tests/SwcRoadTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using swctest::roadCommand;

// Hands out the commands given and records the current command of each request.
class RecordingCurrentProcessor : public swctest::CommandProcessor {
public:
    std::vector<USPI::DualLayeredCommandPtr> currents;

    DualLayeredCommandPtr getNextUspDualLayeredCommand(const DualLayeredCommandPtr& current) override
    {
        currents.push_back(current);
        return CommandProcessor::getNextUspDualLayeredCommand(current);
    }
};

// Releases the command it is told of, as the sewing controller's core does.
class ReleasingController : public swctest::RestartingController {
public:
    void handleStopCommand(USPI::DualLayeredCommandPtr& aCommand, bool aFadingOnly) override
    {
        RestartingController::handleStopCommand(aCommand, aFadingOnly);
        aCommand = USPI::DualLayeredCommandPtr();
    }
};

class CommandHandOver : public swctest::RoadBench {
protected:
    void TearDown() override
    {
        distributor.reset();
        RoadBench::TearDown();
    }
    // The distributor on the releasing core and the recording processor.
    void makeReleasingRoad()
    {
        releasing.processor = &recording;
        releasing.configuration = configuration.get();
        onController([&] { SWC::CSWCHelper::setUniversalSewingProcessor(&recording); });
        recording.commands.push_back(roadCommand(10, 0.0, 0.0, 0.0)); // primes the distributor
        distributor =
            makeOn<SWC::CSwcCoordDistributor>(controller, static_cast<SWC::ISewingController*>(&releasing), controller);
        onController([&] { EXPECT_TRUE(distributor->startBehavior()); });
        recording.currents.clear();
    }

    RecordingCurrentProcessor recording;
    ReleasingController releasing;
};

TEST_F(CommandHandOver, EachFetchFollowsTheCommandFetchedBeforeEvenWhenTheCoreReleasesItsReference)
{
    attachNeedleAndFeeds();
    makeReleasingRoad();
    const USPI::DualLayeredCommandPtr first = roadCommand(10, 1.0, 0.0, 0.4);
    const USPI::DualLayeredCommandPtr second = roadCommand(10, -1.0, 0.0, 0.4);
    recording.commands.push_back(first);
    recording.commands.push_back(second);
    recording.commands.push_back(roadCommand(10, 1.0, 0.0, 0.4));
    for (int turn = 0; turn < 3; ++turn) {
        onController([&] { distributor->notifyEnterRelativeCoordsWindow(); });
    }
    ASSERT_EQ(recording.currents.size(), 3u);
    EXPECT_FALSE(recording.currents[0].isNull()) << "the primed command";
    EXPECT_EQ(recording.currents[1].get(), first.get());
    EXPECT_EQ(recording.currents[2].get(), second.get());
    onController([&] { EXPECT_FALSE(distributor->getCurrentCommand().isNull()); });
}

} // namespace
