// The opposite requests of the controller's statecharts (the length sensor's on and off, the
// length updater's activation and its recordable segment's entry and exit, fading, the function chain's arming, start and cancel) made in one
// run of the controller's thread: each statechart ends in the state its last request asks for,
// and a repeat of the request still waiting is dropped. On the controller's framework thread
// with the scripted processor.
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/modes/CSwcFadeAndBreakController.h"
#include "sewing_controller/SWC/tests/SwcOperationTestSupport.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/testsupport/RecordingUpperShaftControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The foot and securing parameters reach the charts through the processor's control links; the
// length is handed straight to updateLMSValue.
constexpr std::uint16_t kGroupsRecommendation = 217; // the presser foot the pattern recommends
constexpr std::uint16_t kGroupsSecuring = 56;        // SEW_INSERT_SECURING_STITCHES
constexpr std::uint16_t kGroupsLength = 118;         // SEW_LMS_CURRENT_LENGTH

// Holds the four statecharts of the test. SetUp prepares the processor, make() builds and starts
// the charts on the controller's thread, and drop() destroys them there, so one test can run many
// rows, each on new charts.
class SwcRequestGroups : public swctest::OperationFixture {
protected:
    void SetUp() override
    {
        swctest::OperationFixture::SetUp();
        processor.counts = {3, 2, 5};
        processor.position = {2, 0, 0};
        processor.setControlLink(swctest::operationParameter(kGroupsSecuring, new PARI::CVariant(false)), 1);
        release();
    }
    void TearDown() override
    {
        // Comes before the base class's TearDown because drop() needs the thread to run its work.
        // After a row that ended normally it finds nothing left to destroy; after a failed
        // assertion it clears up that row's charts.
        drop();
        swctest::OperationFixture::TearDown();
    }
    // Fresh statecharts, started and in their first states.
    void make()
    {
        ASSERT_TRUE(runOn(thread, [this] {
            SWC::CSwcLMSUpdater::createInstance(thread);
            sensor = std::make_unique<SWC::CSwcLMSSensorCB>(&controller, thread);
            sensor->startBehavior();
            fade = std::make_unique<SWC::CSwcFadeAndBreakController>(thread);
            // The fade controller gets its upper shaft control before it starts, so no state is
            // entered without one.
            fade->setItsIUpperShaftControl(&control);
            fade->startBehavior();
            chain = std::make_unique<SWC::CSwcFunctionChainSecuring>(&controller, thread);
            chain->startBehavior();
        }));
        // Whatever the starts have queued is worked off here, so that a row's requests are the
        // next thing the charts see.
        drain();
    }
    void drop()
    {
        // Destroys in the reverse order of make(). Resetting an empty pointer does nothing and the
        // updater is checked for null, so a second call is harmless.
        ASSERT_TRUE(runOn(thread, [this] {
            chain.reset();
            fade.reset();
            sensor.reset();
            if (SWC::CSwcLMSUpdater::getInstance() != nullptr) {
                SWC::CSwcLMSUpdater::deleteInstance();
            }
        }));
    }
    void recommendFoot(const char* foot)
    {
        processor.setControlLink(
            swctest::operationParameter(kGroupsRecommendation, new PARI::CVariant(std::string(foot))));
    }
    static SWC::CSwcLMSUpdater& updater() { return SWC::CSwcLMSUpdater::instance(); }

    std::vector<std::string> shaftCalls;
    // Declared after the list whose address it takes and before the fade controller that is given
    // its own address; members are destroyed in reverse, so neither address outlives its target.
    swctest::RecordingUpperShaftControl control{&shaftCalls};
    std::unique_ptr<SWC::CSwcLMSSensorCB> sensor;
    std::unique_ptr<SWC::CSwcFadeAndBreakController> fade;
    std::unique_ptr<SWC::CSwcFunctionChainSecuring> chain;
};

TEST_F(SwcRequestGroups, EachStatechartEndsInTheStateItsLastRequestAsksFor)
{
    using Step = std::function<void()>;
    using State = std::function<std::string()>;
    // These functions look the chart up when called, since make() replaces the charts for each row
    // and a pointer kept from here would go stale.
    const State sensorState = [this] { return std::string(sensor->getActiveStateName()); };
    const State updaterState = [] { return std::string(updater().getActiveStateName()); };
    const State fadeState = [this] { return std::string(fade->getStateName()); };
    const State chainState = [this] { return std::string(chain->getActiveStateName()); };
    const Step sensorOn = [this] { sensor->requestLMSSensorOn(); };
    const Step sensorOff = [this] { sensor->requestLMSSensorOff(); };
    const Step activate = [] { updater().activateLMS(); };
    const Step deactivate = [] { updater().deactivateLMS(); };
    const Step enter = [] { updater().enterRecordableSegment(); };
    const Step exit = [] { updater().exitRecordableSegment(); };
    // A length increment handled on the thread after the requests queued before it.
    const Step value = [this] {
        // Posted, not called: within the run a direct call would overtake the requests still
        // queued. In enter, value, exit, enter the value must arrive after the first enter and
        // before the exit.
        post(thread,
             [] { updater().updateLMSValue(swctest::operationParameter(kGroupsLength, new PARI::CVariant(1.0f))); });
    };
    const Step startFading = [this] { fade->releaseStartFading(); };
    const Step cancelFading = [this] { fade->releaseCancelFading(); };
    const Step arm = [this] { chain->receiveEvSWCPrimeFunctionChain(2); };
    const Step start = [this] { chain->receiveEvSwcStartFunctionChainSecuring(-1); };
    const Step cancel = [this] { chain->receiveEvSwcCancelFunctionChainSecuring(); };
    struct Row {
        const char* name;
        const char* foot;           // the recommended presser foot
        std::vector<Step> before;   // each handled before the next
        std::vector<Step> requests; // all made in one run
        // A function, because the state is read only after the requests have been handled.
        State state;
        const char* want;
    };
    // A row such as on, off, on shows that a repeat is dropped only while the same request is the
    // last one waiting. If the third were taken for a repeat of the first, the sensor would end in
    // "inactive". The opposite rows first bring the chart into the other state through before, as
    // off, on, off on a new sensor would prove little. The rows with a doubled request check that
    // the repeat leaves the chart where one request would.
    const Row rows[] = {
        {"sensor on, off, on", "3A", {}, {sensorOn, sensorOff, sensorOn}, sensorState, "active"},
        {"sensor on twice", "3A", {}, {sensorOn, sensorOn}, sensorState, "active"},
        {"sensor off, on, off", "3A", {sensorOn}, {sensorOff, sensorOn, sensorOff}, sensorState, "inactive"},
        {"sensor waiting for its foot: on, off, on",
         "1C",
         {},
         {sensorOn, sensorOff, sensorOn},
         sensorState,
         "waitForLmsPresserFootNotification"},
        {"updater activate, deactivate, activate", "3A", {}, {activate, deactivate, activate}, updaterState, "idle"},
        {"updater deactivate, activate, deactivate",
         "3A",
         {activate},
         {deactivate, activate, deactivate},
         updaterState,
         "inactiveLMS"},
        {"updater segment entered, value, left, entered",
         "3A",
         {activate},
         {enter, value, exit, enter},
         updaterState,
         "waitingOnFirstLMSValue"},
        {"updater segment left, entered, value, left",
         "3A",
         {activate, enter, value},
         {exit, enter, value, exit},
         updaterState,
         "lastLMSValueConsumed"},
        {"updater segment entered twice", "3A", {activate}, {enter, enter}, updaterState, "waitingOnFirstLMSValue"},
        {"fading start, cancel, start", "3A", {}, {startFading, cancelFading, startFading}, fadeState, "fading"},
        {"fading cancel, start, cancel",
         "3A",
         {startFading},
         {cancelFading, startFading, cancelFading},
         fadeState,
         "regularRunning"},
        {"chain armed, started, cancelled, armed, started",
         "3A",
         {},
         {arm, start, cancel, arm, start},
         chainState,
         "runningSWCPart"},
        {"chain armed and started twice", "3A", {}, {arm, arm, start, start}, chainState, "runningSWCPart"},
        {"chain armed, cancelled, armed", "3A", {}, {arm, cancel, arm}, chainState, "triggerPending"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        make();
        // The processor outlives the charts of a row, so each row sends its own foot: with 3A the
        // sensor gets to "active", with 1C it stays waiting for the foot.
        recommendFoot(row.foot);
        for (const Step& step : row.before) {
            on(step);
        }
        // One run for all requests: the thread is busy with this function and cannot handle the
        // first before the last is made. With a run for each, as for before, no two would ever
        // wait together.
        on([&] {
            for (const Step& request : row.requests) {
                request();
            }
        });
        std::string state;
        // A run of its own after the requests, on the thread that changes the state.
        ASSERT_TRUE(runOn(thread, [&] { state = row.state(); }));
        EXPECT_EQ(state, row.want);
        // The end state alone would not show a start that reached the chain when it could not take
        // it, for example the second one in the row that arms and starts twice.
        EXPECT_EQ(traces.text().find("couldn't handle StartFunctionChainSecuring"), std::string::npos);
        // The updater is a single shared instance, so it has to go before the next make() creates
        // one; otherwise a row could begin in the state this one left.
        drop();
    }
}

} // namespace
