// The stitch snapshot on the real message bus of a booted system: a release taken at the next
// stretch-factor report reaches a bus handler as message 27, complete or as a delta, with its own
// copy of the stitches.
#include "sewing_controller/SWC/core/CSwcStitchSnapShot.h"

#include "framework/SYM/tests/BootedSystem.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/MSB/CMsgBusMGR.h"
#include "messaging/MSBI/CMsgHandler.h"
#include "messaging/MSBI/CMsgSewStitchSnapShot.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "platform/testsupport/WaitUntil.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/tests/SwcSnapShotTestSupport.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A processor whose snapshot is one pattern of one two-stitch segment.
class BusSnapProcessor : public swctest::ScriptedSewingProcessor {
public:
    // Fills the container the same way for every request, so a complete release and a release from
    // pattern 0 both count one pattern, and only the complete flag tells their messages apart.
    bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t, MSBI::CSewCombinationStitches* stitches,
                                 const PARI::ParameterConstPtr&, bool*, std::int32_t, std::int32_t) override
    {
        stitches->clear();
        // A negative pattern index asks for the whole combination: -1 gives a stretchable
        // container, while the 0 of the delta request gives one that is not.
        stitches->setStretchable(pattern < 0);
        auto entry = stitches->addPattern(0, 1, PARI::CReadParamSet(), "only");
        auto segment = entry->addSegment(0, 1, "s");
        segment->addStitch(0, 0, 0, 0, false, true);
        segment->addStitch(1000, 2000, 0, 0, false, true);
        stitches->setPatternCount(1);
        // True reports a changed container, which the next stretch-factor report needs in order to
        // send anything.
        return true;
    }
};

// Keeps "complete <n patterns>" or "delta <n patterns>" of each snapshot message.
class SnapShotBusHandler : public MSBI::CMsgHandler {
public:
    SnapShotBusHandler() { setAccepted(MSBI::CMsgSewStitchSnapShot::kId, true); }
    // Leaves the bus in this destructor's body, while m_mutex and m_lines still exist; members are
    // destroyed only after the body has run.
    ~SnapShotBusHandler() override { leaveBusOnDestruction(); }
    const char* getHandlerName() const override { return "SnapShotBusHandler"; }
    void dispatchMsg(const MSBI::IMsg& message) override { message.accept(*this); }
    void onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& message) override
    {
        // Messages are recorded while the test's thread polls lines(), so both sides take the
        // mutex.
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::string(message.isComplete() ? "complete " : "delta ") +
                          std::to_string(message.getStitches()->getPatternCount()));
    }
    // Returns a copy made under the lock, so the caller can compare it while further messages
    // arrive.
    std::vector<std::string> lines()
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class StitchSnapShotOnTheBus : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        // The bus manager has to be registered and set as the instance during the boot, before the
        // handler subscribes and the snapshot sends.
        boot([this] {
            busManager = new MSB::CMsgBusMGR;
            busManager->registerAtThreadManager();
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(busManager);
        });
        swctest::readFactoryConfiguration(configuration);
        controller.configuration = &configuration;
        // Without this answer the refresh requests change nothing and no release becomes pending.
        controller.answers["isSnapShotWanted"] = true;
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
        // The handler subscribes before the snapshot exists, so the first message cannot be
        // missed.
        ASSERT_TRUE(runOn(ownThread(), [this] {
            handler = std::make_unique<SnapShotBusHandler>();
            handler->subscribe(10);
            snapshot = std::make_unique<SWC::CSwcStitchSnapShot>(&controller);
        }));
    }
    void TearDown() override
    {
        // Both objects go on the thread that made them and before the shutdown, the sender ahead
        // of its receiver.
        EXPECT_TRUE(runOn(ownThread(), [this] {
            snapshot.reset();
            handler.reset();
        }));
        // SetUp stored the address of this fixture's processor class-wide, so that state is reset
        // before the processor is destroyed.
        SWC::swchelper::resetClassWideState();
        shutDown();
    }

    MSB::CMsgBusMGR* busManager = nullptr;
    BusSnapProcessor processor;
    swctest::RecordingSewingController controller;
    SWC::CSwcConfiguration configuration;
    std::unique_ptr<SnapShotBusHandler> handler;
    std::unique_ptr<SWC::CSwcStitchSnapShot> snapshot;
};

TEST_F(StitchSnapShotOnTheBus, ReleasesReachABusHandlerAsCompleteSnapshotsOrDeltas)
{
    ASSERT_TRUE(runOn(ownThread(), [this] {
        snapshot->refreshStitchSnapShot();
        snapshot->applyStretchFactor(-1, 1.0);
        snapshot->refreshStitchSnapShotFrom(0);
        snapshot->applyStretchFactor(-1, 1.0);
        // The emptied container goes out too; the requested pattern is still 0, so as a delta.
        snapshot->releaseCompleteSnapShot();
        snapshot->applyStretchFactor(-1, 1.0);
    }));
    // One line for each stretch-factor report above, in sending order; the last counts 0 patterns
    // because the container was emptied.
    const std::vector<std::string> want = {"complete 1", "delta 1", "delta 0"};
    // Waits for at least three lines rather than exactly three, so a surplus message ends the wait
    // and then fails the comparison.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return handler->lines().size() >= want.size(); }));
    EXPECT_EQ(handler->lines(), want);
}

} // namespace
