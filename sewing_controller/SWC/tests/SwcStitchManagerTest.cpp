// The stitch manager: editing and sewing, the start confirmation on both paths, post-processing
// through history, the implicit and the length-control rewinds and the reset of stitch settings.
// On a framework thread, with a recording controller and the scripted processor.
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "stitch_processor/USP/processor/CUspManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using ManagerLines = std::vector<std::string>;

// A catalogue entry's reader that only carries its object id, to see it handed through.
class NumberedStitchReader : public SDDI::CDeviceCatalogReader {
public:
    // The id set here is the 7 that comes back in the recorded call "loadAndInsertPattern 7 1".
    explicit NumberedStitchReader(std::uint16_t id) { setObjectId(id); }
    // Reading fails on purpose: the insertion test still expects its call at the processor, so
    // inserting must not depend on a successful read here.
    bool readObject(SERI::ISerializable&) override { return false; }
};

// An entry's reader whose reading succeeds or fails as the test says; it counts its reads.
class ScriptedStitchReader : public SDDI::CDeviceCatalogReader {
public:
    explicit ScriptedStitchReader(bool reads) : m_reads(reads) {}
    bool readObject(SERI::ISerializable&) override
    {
        // Counted before the answer is given, so a refused read counts as well.
        ++readCount;
        return m_reads;
    }
    int readCount = 0;

private:
    bool m_reads;
};

// Callers pass a freshly allocated value and keep no hold on it: it goes straight into a
// VariantPtr, and the parameter into a ParameterPtr.
PARI::ParameterPtr managerParameter(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

// Runs one manager on the timer thread against a processor and a controller that record what they
// are asked. Tests enter the manager through on(), call drain() where queued events or messages
// must be handled first, and then compare the recorded lines. A fresh manager starts in "sewing".
class StitchManagerTest : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        // The Info level is needed for the "New combination ... loaded" line that one test looks
        // for. The trace object is global, so TearDown sets the level back.
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        // The processor is handed over in two ways, through the controller and through the static
        // helper. Both must name the same object, or calls would be missing from its record.
        core.processor = &processor;
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
        manager = makeOn<SWC::CStitchManager>(timerThread, timerThread);
        // An ASSERT that fails inside the lambda leaves only the lambda; the outer one checks
        // runOn's own result.
        ASSERT_TRUE(runOn(timerThread, [&] {
            manager->setItsISewingController(&core);
            ASSERT_TRUE(manager->startBehavior());
        }));
        release();
    }
    void TearDown() override
    {
        // The manager goes before the starter and both go before the base class tears the
        // framework down, since they belong to its timer thread. The static helper is cleared
        // because it would otherwise keep a pointer to a member of a destroyed fixture.
        manager.reset();
        starter.reset();
        SWC::CSWCHelper::setUniversalSewingProcessor(nullptr);
        SWC::g_trace.resetLevel();
        msgitest::ManualTickFramework::TearDown();
    }

    // Returns after the function has run, so results captured by reference can be read at once.
    // What the function queued may still be waiting; that takes a drain(). A failed ASSERT here
    // returns from on() only, and the test goes on.
    void on(const std::function<void()>& function) { ASSERT_TRUE(runOn(timerThread, function)); }
    // Taking empties the record: each call yields just the actions since the one before, and a
    // call whose result is ignored discards them.
    ManagerLines actions() { return core.takeActions(); }
    std::string state()
    {
        std::string name;
        on([&] { name = manager->getStateName(); });
        return name;
    }
    // Editing with the selection invalidated: a pattern removed while the machine stands.
    void toDeselected()
    {
        // This works only while "isMachineRunning" is not answered with true; otherwise the
        // removal is refused and the state stays as it was. The actions and calls it causes are
        // discarded below, so that a test's expected lists begin with its own steps.
        on([&] { manager->removePatternFromCombination(1, &core); });
        drain();
        ASSERT_EQ(state(), "deselected");
        actions();
        processor.takeCalls();
    }
    void publish(const PARI::ParameterConstPtr& parameter)
    {
        on([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
        drain();
    }
    // The factory configuration with "UseEventsForNotifyImmediatelyBeforeStart" set.
    void useEventsForTheStart()
    {
        std::string text = kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
        // The key includes the digit 0, so its last character is the value itself. Overwriting
        // that one character turns the setting on without changing the text's length. If the
        // factory file did not have 0 here, the search would fail and the ASSERT would report it.
        const std::string key = "<UseEventsForNotifyImmediatelyBeforeStart>0";
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        text[at + key.size() - 1] = '1';
        // The reader is given a pointer into text, which therefore has to stay alive and unchanged
        // until the streaming is done.
        SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
        SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(configuration);
        ASSERT_TRUE(configuration.getUseEventsForNotifyImmediatelyBeforeStart());
        // The controller gets a pointer to the fixture's member, not to a local, because the
        // manager works with it after this helper has returned.
        core.configuration = &configuration;
    }

    swctest::ScriptedSewingProcessor processor;
    swctest::RecordingSewingController core;
    SWC::CSwcConfiguration configuration;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    msgitest::OnThreadPtr<SWC::CStitchManager> manager;
    msgitest::OnThreadPtr<SWC::CSwcCombinationStarter> starter;
};

TEST_F(StitchManagerTest, TwoChangesWhileSewingQueueOneWayIntoEditingAndQuittingReturnsToSewing)
{
    ASSERT_EQ(state(), "sewing");
    // Both changes are made within one function on the manager's thread, so the event queued by
    // the first is still unconsumed when the second arrives. That is why the pool shows one event,
    // although both changes reach the processor.
    on([&] {
        manager->changeParameter(managerParameter(14, new PARI::CVariant(3.0f)));
        manager->changeParameter(managerParameter(14, new PARI::CVariant(4.0f)));
        EXPECT_EQ(SWC::evSWCEnterEditing::getPool().getUsedCount(), 1u);
        // An empty parameter changes nothing.
        manager->changeParameter(PARI::ParameterConstPtr());
    });
    drain();
    EXPECT_EQ(processor.takeCalls(), (ManagerLines{"changeParameter 14", "changeParameter 14"}));
    EXPECT_EQ(state(), "selected");
    on([&] {
        EXPECT_TRUE(manager->isEditing());
        // Quitting takes effect within the call, without a drain, whereas the way into editing
        // went through the queued event.
        manager->quitEditing();
        EXPECT_FALSE(manager->isEditing());
    });
    EXPECT_EQ(state(), "sewing");
}

TEST_F(StitchManagerTest, ASynchronousStartInDeselectedTakesTheCurrentPatternAndConfirmsAtOnce)
{
    toDeselected();
    // The selection names pattern 2 and nothing below it (-1, -1). The same 2 must turn up in
    // setPatternChanged, initCombination, selectElement and the last rewind.
    processor.position = {2, 0, 0};
    processor.selectedPosition = {2, -1, -1};
    on([&] {
        EXPECT_TRUE(manager->isDeselected());
        // The argument 1 comes back in "confirmReadyForStart 1". No drain follows: the whole start
        // must be finished when the call returns.
        manager->startSewing(1);
        EXPECT_FALSE(manager->isEditing());
        EXPECT_FALSE(manager->isDeselected());
    });
    EXPECT_EQ(state(), "sewing");
    EXPECT_EQ(actions(), (ManagerLines{"publishElementPointerIndex", "setPatternChanged 2", "initCombination 2",
                                       "notifyMachineStarted", "confirmReadyForStart 1"}));
    EXPECT_EQ(processor.takeCalls(), ManagerLines{"selectElement 2 -1 -1"});
    ASSERT_FALSE(processor.rewinds.empty());
    EXPECT_EQ(processor.rewinds.back(), (std::array<std::int32_t, 3>{2, -1, -1}));

    // In selected, a selected action is processed at once instead of re-initialising.
    on([&] { manager->enterEditing(); });
    drain();
    // With 0 and 3 in place of the two -1, an action is selected. The expected list then has
    // forceProcessTrigger and no initCombination.
    processor.selectedPosition = {1, 0, 3};
    on([&] { manager->startSewing(0); });
    EXPECT_EQ(actions(), (ManagerLines{"forceProcessTrigger", "notifyMachineStarted", "confirmReadyForStart 0"}));
}

TEST_F(StitchManagerTest, WithEventsTheStartIsConfirmedOnlyWhenTheReadyEventIsConsumed)
{
    useEventsForTheStart();
    // A look behind the start event and before the ready event that its handling queues.
    ManagerLines between;
    std::uint32_t readyQueued = 0;
    on([&] {
        manager->startSewing(1);
        EXPECT_EQ(SWC::evSWCStartSewing::getPool().getUsedCount(), 1u);
        // The order of the queue does the work: the start event is already in it, this function
        // lands behind it, and the ready event is queued only when the start event is handled, so
        // behind this function. It therefore sees one ready event and no action yet. The two
        // captured locals must outlive the drains.
        post(timerThread, [&] {
            between = actions();
            readyQueued = SWC::evSwcReadyToConfirmStartSewing::getPool().getUsedCount();
        });
    });
    drain();
    drain();
    EXPECT_EQ(between, ManagerLines{});
    EXPECT_EQ(readyQueued, 1u);
    EXPECT_EQ(actions(), ManagerLines{"confirmReadyForStart 1"});
    EXPECT_EQ(state(), "sewing");
}

TEST_F(StitchManagerTest, PostProcessingIsQueuedOnceAndReturnsToDeselectedThroughHistory)
{
    toDeselected();
    processor.postProcessAnswer = true;
    on([&] {
        // Neither trigger is handled before the function ends, so the second finds the event of
        // the first still queued and adds none; the processor is then asked just once.
        manager->triggerPostProcessing();
        manager->triggerPostProcessing();
        EXPECT_EQ(SWC::evSwcPostProcessing::getPool().getUsedCount(), 1u);
    });
    drain();
    EXPECT_EQ(state(), "deselected");
    EXPECT_EQ(processor.takeCalls(), ManagerLines{"postProcess"});
    EXPECT_EQ(actions(), (ManagerLines{"publishElementPointerIndex", "setCoordinateScale 0", "updateThreadTension",
                                       "publishElementPointerIndex"}));

    // While the machine runs nothing is queued.
    core.answers["isMachineRunning"] = true;
    on([&] {
        manager->triggerPostProcessing();
        EXPECT_EQ(SWC::evSwcPostProcessing::getPool().getUsedCount(), 0u);
    });
}

TEST_F(StitchManagerTest, TheImplicitRewindModeDecidesWhetherInsertingInvalidatesTheSelection)
{
    struct Case {
        const char* name;
        std::int32_t mode; // -1: never published
        bool inhibited;
        const char* want;
    };
    // The unpublished case has to stay first: all cases share one manager, and once parameter 576
    // has been published nothing takes it back. Unknown modes such as 9 behave like 1.
    const Case cases[] = {
        {"unpublished", -1, false, "deselected"},  {"0 never", 0, false, "selected"},
        {"1 always", 1, false, "deselected"},      {"2 while inhibited", 2, true, "deselected"},
        {"2 not inhibited", 2, false, "selected"}, {"other", 9, false, "deselected"},
    };
    core.answers["updateActuationPositions"] = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode >= 0) {
            publish(managerParameter(576, new PARI::CVariant(c.mode)));
        }
        processor.startInhibited = c.inhibited;
        // Brings the manager back to "sewing" after the editing state the previous case ended in,
        // so that the state checked below comes from this insertion.
        on([&] { manager->quitEditing(); });
        actions();
        on([&] { manager->loadAndInsertPattern(USPI::CatalogReaderPtr(new NumberedStitchReader(7)), 1, &core); });
        drain();
        EXPECT_EQ(state(), c.want);
        EXPECT_EQ(processor.takeCalls(), ManagerLines{"loadAndInsertPattern 7 1"});
        // The actuation positions were there: the tie-up stitches are released.
        const ManagerLines calls = actions();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "setTieUpStitches 0"), calls.end());
    }
}

TEST_F(StitchManagerTest, ANewCombinationRewindsToThePatternOfItsLengthControlMode)
{
    starter = makeOn<SWC::CSwcCombinationStarter>(timerThread, &core, timerThread);
    // The controller holds a plain pointer; the fixture's starter member keeps the object alive
    // until TearDown.
    core.combinationStarter = starter.get();
    struct Case {
        std::int32_t mode;
        const char* rewind; // null: none
    };
    const Case cases[] = {{1, "rewindToLMSPattern"},           {5, "rewindToLMSPattern"},
                          {2, "rewindToStitchCounterPattern"}, {3, "rewindToStitchCounterPattern"},
                          {4, "rewindToManualPattern"},        {6, "rewindToMmCounterPattern"},
                          {7, "rewindToMmCounterPattern"},     {8, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        processor.setControlLink(managerParameter(82, new PARI::CVariant(c.mode)));
        traces.take();
        // An empty reader is accepted and the load still reports success, so the cases need no
        // stitch data.
        on([&] { EXPECT_TRUE(manager->loadNewCombination(USPI::CatalogReaderPtr())); });
        const std::string text = traces.take();
        // All four names are checked in each case, so an additional, wrong rewind fails too. Mode
        // 5 wants the warning of rewindToLMSPattern and none of the other three; mode 8 wants none
        // at all.
        for (const char* name : {"rewindToLMSPattern", "rewindToStitchCounterPattern", "rewindToManualPattern",
                                 "rewindToMmCounterPattern"}) {
            // The null check comes first because a std::string must not be built from a null
            // pointer.
            const bool wanted = c.rewind != nullptr && std::string(c.rewind) == name;
            // No special pattern was found in this combination: each rewind falls back to the first
            // pattern with its own warning.
            EXPECT_EQ(text.find(std::string(name) + "() failed --> first pattern selected instead") !=
                          std::string::npos,
                      wanted)
                << name;
        }
    }
}

TEST_F(StitchManagerTest, ANewCombinationThatDoesNotReadIsRefusedAndTheProcessorKeepsTheOneBefore)
{
    struct Case {
        bool reads;
        bool loaded;
    };
    const Case cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reads ? "reads" : "does not read");
        processor.takeCalls();
        traces.take();
        // The test keeps its own reference, so the reader and its count can still be looked at
        // after the manager has let go of the pointer passed to it.
        MMU::CRcPtr<ScriptedStitchReader> reader(new ScriptedStitchReader(c.reads));
        // Starts as the opposite of the expected answer, so a call that never ran cannot pass.
        bool loaded = !c.loaded;
        on([&] { loaded = manager->loadNewCombination(USPI::CatalogReaderPtr(reader.get())); });
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(reader->readCount, 1) << "read once before the processor reads it";
        const ManagerLines calls = processor.takeCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "loadStitchData"), c.loaded ? 1 : 0);
        const std::string text = traces.take();
        EXPECT_EQ(text.find("SWC/Error/Default> A new combination cannot be read: it is refused, the combination "
                            "loaded before stays") != std::string::npos,
                  !c.reads);
        EXPECT_EQ(text.find("SWC/Info/Default>  New combination \"\" loaded") != std::string::npos, c.reads);
    }
    // The instance is shared by the whole process; destroying it keeps it from being carried into
    // later tests.
    USP::CUspManager::destroyInstance();
}

TEST_F(StitchManagerTest, ResettingStitchSettingsMapsTheLengthControlModeOfACountingElement)
{
    struct Case {
        std::uint16_t counter; // 0: no counting parameter
        std::int32_t mode;
        std::int32_t written; // -1: nothing written
    };
    // Modes 1, 3 and 7 become 5, 2 and 6 when the element has a counting parameter. Modes 4 and 2
    // stay as they are, and without a counting parameter even mode 1 is left alone.
    const Case cases[] = {{122, 1, 5}, {123, 3, 2}, {314, 7, 6}, {122, 4, -1}, {122, 2, -1}, {0, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.counter) + " mode " + std::to_string(c.mode));
        // Links of the previous case would otherwise remain: the last case, which has no counter,
        // would still find 122 and have its mode 1 mapped to 5.
        processor.controlLinks.clear();
        processor.writes.clear();
        if (c.counter != 0) {
            processor.setControlLink(managerParameter(c.counter, new PARI::CVariant(true)));
        }
        processor.setControlLink(managerParameter(82, new PARI::CVariant(c.mode)));
        on([&] { manager->resetStitchSettings(1, 2); });
        EXPECT_EQ(processor.takeCalls(), ManagerLines{"clearParameterLayer 1 2"});
        EXPECT_EQ(actions(), (ManagerLines{"setXGeometryFlag 0", "setRestrictedRangeX null", "updateRestrictedRangeX 0",
                                           "publishBusParameters 0"}));
        if (c.written < 0) {
            EXPECT_TRUE(processor.writes.empty());
            continue;
        }
        // An ASSERT rather than an EXPECT, because front() on an empty list is undefined.
        ASSERT_EQ(processor.writes.size(), 1u);
        const auto& write = processor.writes.front();
        EXPECT_EQ(write.parameter->getId(), 82);
        EXPECT_EQ(write.parameter->getValue(PARI::CParameter::eTemporaryLayer, false)->getLong(), c.written);
        // The layer is the second argument of resetStitchSettings, the same one that was cleared:
        // the mapped mode is written into the layer being reset.
        EXPECT_EQ(write.layer, 2);
        EXPECT_FALSE(write.hasAddress);
    }
}

TEST_F(StitchManagerTest, RemovingAPatternIsRefusedWhileTheMachineRuns)
{
    // Set before the removal, with the manager still in "sewing". The refusal shows in three ways:
    // the state is kept, the processor hears nothing, and the trace says why.
    core.answers["isMachineRunning"] = true;
    on([&] { manager->removePatternFromCombination(0, &core); });
    drain();
    EXPECT_EQ(state(), "sewing");
    EXPECT_EQ(processor.takeCalls(), ManagerLines{});
    EXPECT_NE(traces.text().find("machine is running --> function NOT supported"), std::string::npos);
}

} // namespace
