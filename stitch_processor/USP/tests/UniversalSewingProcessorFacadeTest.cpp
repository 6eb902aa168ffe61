// The facade over doubles of its components: which component operation each facade operation
// reaches, the fallback command, the choice between the combination-wide and the addressed form,
// the callback holder, and the test operations on commands.
#include "stitch_processor/USP/processor/CUniversalSewingProcessor.h"

#include "framework/testsupport/TraceCapture.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"
#include "stitch_processor/USP/tests/EntryTestDoubles.h"
#include "stitch_processor/USPI/SElementAddress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using USPI::DualLayeredCommandPtr;

// The order of the members matters: the log comes first because the doubles are built on it, and
// the facade comes last because it takes pointers to the holder and the doubles. Destruction runs
// the other way round, so nothing the facade points to goes before it.
class FacadeOverDoubles : public ::testing::Test {
protected:
    entrytest::CallLog log;
    entrytest::RecordingSupplier supplier{log};
    entrytest::RecordingAdaptor adaptor{log};
    entrytest::RecordingStitchManager stitches{log};
    USP::CUniversalSewingProcessorCB holder;
    USP::CUniversalSewingProcessor facade{&holder, &supplier, &adaptor, &stitches};
};

TEST_F(FacadeOverDoubles, EachSupplierOperationReachesTheSupplierOperationInItsPlace)
{
    // The lambdas capture these locals by reference. They serve as output arguments and as null
    // commands, since the doubles are there to record the call, not to work on the data.
    double x = 0.0;
    double y = 0.0;
    DualLayeredCommandPtr current;
    DualLayeredCommandPtr next;
    struct Case {
        const char* expected;
        std::function<void()> call;
    };
    // The table is the mapping itself, and many facade names do not resemble the supplier
    // operation they reach: restartCommandList, for example, asks for the number of moves and
    // returns the 7 of the double. When a slot is rewired, change its row here, and do not infer
    // the target from the name.
    const Case cases[] = {
        {"supplier.notifyIfNotRegularSewing", [&] { EXPECT_TRUE(facade.checkCommandList()); }},
        {"supplier.takeTieUpCorrection", [&] { EXPECT_TRUE(facade.getAuxiliaryGeneratorOffsets(x, y)); }},
        {"supplier.prepareIfHistoryEmpty", [&] { facade.prepareCommandListOnRequest(); }},
        {"supplier.getUpdatedCommands", [&] { facade.getBoundaryCommands(current, next, true, current, 319); }},
        {"supplier.setBackStepping", [&] { facade.applyCommandMode(319); }},
        {"supplier.setTieUpStitchesType", [&] { facade.loadUtilityStitches(PARI::ParameterConstPtr()); }},
        {"supplier.clearHistory", [&] { facade.resetCommandList(); }},
        {"supplier.getNumberOfMoves", [&] { EXPECT_EQ(facade.restartCommandList(), 7); }},
        {"supplier.restartSewing", [&] { facade.moveCommandCursor(-1, true); }},
        {"supplier.prepareAtCurrentPosition", [&] { EXPECT_TRUE(facade.refreshCommandList()); }},
        {"supplier.insertSecuringStitchesOnDemand", [&] { facade.overrideSecuringCommands(current, next); }},
        {"supplier.reserveCommands", [&] { facade.reserveCommands(1, 2); }},
        {"supplier.insertSecuringStitchesOnThreadCutter", [&] { facade.reloadSecuringCommands(current); }},
        {"supplier.startTieUp", [&] { facade.insertUspDualLayeredCommand(0, current); }},
        {"supplier.setMaxHistorySize", [&] { facade.setCommandTarget(20); }},
        {"supplier.setPendingCommand", [&] { EXPECT_TRUE(facade.putUspDualLayeredCommand(current)); }},
        {"supplier.addAccumulatedLength", [&] { facade.setGeneratorOption(1.5f); }},
        {"supplier.restoreSavedGenerator", [&] { EXPECT_TRUE(facade.restoreCommandGenerator()); }},
        {"supplier.switchToRegularGenerator", [&] { facade.saveCommandGenerator(true); }},
        {"supplier.switchToAddOnGenerator", [&] { facade.useSecondAuxiliaryGenerator(); }},
        {"supplier.switchToTieUpGenerator", [&] { facade.useFirstAuxiliaryGenerator(current); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        c.call();
        // Taking the log also empties it, so each case starts from nothing. The comparison is with
        // a list of exactly one entry, so a second call to a component would be noticed as well as
        // a wrong one.
        EXPECT_EQ(log.take(), Calls{c.expected});
    }
}

// The sewing side's names of supplier operations reach the same operation as the facade slot.
TEST_F(FacadeOverDoubles, EachHandOverOfTheDistributorReachesTheSupplierOperationOfItsSlot)
{
    DualLayeredCommandPtr current;
    DualLayeredCommandPtr working;
    struct Case {
        // The name is needed for the failure message because the expected list can be empty and
        // then says nothing about the case.
        const char* name;
        std::function<void()> call;
        Calls expected;
    };
    // Most rows lead to a supplier operation that the test above reaches through another facade
    // name: updateState and restoreCommandGenerator both restore the saved generator. Two rows
    // differ: signal reaches no component, and processNextCommand ends the securing run, which no
    // row above does.
    const Case cases[] = {
        {"notifyBehaviour", [&] { facade.notifyBehaviour(); }, {"supplier.notifyIfNotRegularSewing"}},
        {"signal", [&] { facade.signal(); }, {}},
        {"updateState", [&] { facade.updateState(); }, {"supplier.restoreSavedGenerator"}},
        {"updateValue", [&] { facade.updateValue(false); }, {"supplier.switchToRegularGenerator"}},
        {"notifyCommand", [&] { facade.notifyCommand(PARI::ParameterConstPtr()); }, {"supplier.setTieUpStitchesType"}},
        {"releaseDedicatedTieUpStitches",
         [&] { facade.releaseDedicatedTieUpStitches(1, current); },
         {"supplier.startTieUp"}},
        {"reprocessCommand",
         [&] { facade.reprocessCommand(current); },
         {"supplier.insertSecuringStitchesOnThreadCutter"}},
        {"processDualLayeredCommand",
         [&] { facade.processDualLayeredCommand(current, current); },
         {"supplier.insertSecuringStitchesOnDemand"}},
        {"processNextCommand", [&] { facade.processNextCommand(current, working); }, {"supplier.endSecuringRun"}},
        {"restartSegment", [&] { facade.restartSegment(2, false); }, {"supplier.restartSewing"}},
        {"setBackSteppingHistorySize", [&] { facade.setBackSteppingHistorySize(100); }, {"supplier.setMaxHistorySize"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // For signal this compares with an empty list and so proves that no double was called.
        EXPECT_EQ(log.take(), c.expected);
    }
}

TEST_F(FacadeOverDoubles, EachAdaptorOperationReachesTheAdaptorOperationInItsPlace)
{
    std::string text;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c3 = 0;
    double extent = 0.0;
    // Room for the eight float outputs of getMaxDifferenceCoords, three before its four integer
    // arguments and five after them.
    float f[8] = {};
    struct Case {
        Calls expected;
        std::function<void()> call;
    };
    // The expected value is a list because one facade operation can need several adaptor calls:
    // findPatternsOfType asks for the start of the sequence, its end and the last pattern index,
    // in this order. In the other direction, getPatternFlags and hasLengthControl share one
    // adaptor operation. The double logs these calls without their arguments, so the rows check
    // the target and not the values passed.
    const Case cases[] = {
        {{"adaptor.describePosition"}, [&] { facade.getElementTitles(text, 0, 0, 0); }},
        {{"adaptor.getMaxSpeed"}, [&] { facade.getMaxSpeed(a, b, 0); }},
        {{"adaptor.getCombinationTitle"}, [&] { facade.getCombinationTitle(text); }},
        {{"adaptor.getCurrentPatternTitle"}, [&] { facade.getCurrentPatternTitle(text); }},
        {{"adaptor.getCurrentPosition"}, [&] { facade.getCurrentPosition(a, b, c3); }},
        {{"adaptor.getCurrentScaledExtendY"}, [&] { facade.setCommandCreatorOption(extent); }},
        {{"adaptor.getCurrentSegmentTitle"}, [&] { facade.getCurrentSegmentTitle(text); }},
        {{"adaptor.getMachineControlInput"}, [&] { facade.getParameter(196); }},
        {{"adaptor.setMaxDifferenceCoords"},
         [&] { facade.getMaxDifferenceCoords(f[0], f[1], f[2], 0, 0, 0, 0, f[3], f[4], f[5], f[6], f[7]); }},
        {{"adaptor.getElementCounts"}, [&] { facade.getNeighbourInfo(a, b, c3); }},
        {{"adaptor.findSequenceStart", "adaptor.findSequenceEnd", "adaptor.getLastPatternIndex"},
         [&] { facade.findPatternsOfType(a, b, c3); }},
        {{"adaptor.getCommonPresserFootRecommendation"}, [&] { facade.getCombinationInfo(text); }},
        {{"adaptor.getPropertyAt"}, [&] { facade.getElementAt(0, 0, 0, 59); }},
        {{"adaptor.getVisualStitchSnapshot"},
         [&] { facade.getVisualStitchSnapshot(-1, -1, nullptr, PARI::ParameterConstPtr(), nullptr, 0, 0); }},
        {{"adaptor.hasPatternFunctionSwitch"}, [&] { facade.getPatternFlags(0); }},
        {{"adaptor.hasPatternFunctionSwitch"}, [&] { facade.hasLengthControl(0); }},
        {{"adaptor.isRotated"}, [&] { facade.checkOrientationAngle(true); }},
        {{"adaptor.isAtFirstStitch"}, [&] { facade.releaseCommandIterator(); }},
        {{"adaptor.getSequenceJumpTarget"}, [&] { facade.isElementValid(a, b, c3); }},
        {{"adaptor.isProcessed"}, [&] { facade.isProcessed(); }},
        {{"adaptor.isSidewayMotionRequired"}, [&] { facade.isSidewayMotionRequired(); }},
        {{"adaptor.isSkipOrRotationRequired"}, [&] { facade.isSkipOrRotationRequired(); }},
        {{"adaptor.process"}, [&] { facade.process(true); }},
        {{"adaptor.addControlInputObserver"}, [&] { facade.registerControlInputObserver(nullptr); }},
        {{"adaptor.addStateOutputObserver"}, [&] { facade.registerStateOutputObserver(nullptr); }},
        {{"adaptor.removeControlInputObserver"}, [&] { facade.unregisterControlInputObserver(nullptr); }},
        {{"adaptor.removeStateOutputObserver"}, [&] { facade.unregisterStateOutputObserver(nullptr); }},
        {{"adaptor.reset"}, [&] { facade.reset(); }},
        {{"adaptor.rewind"}, [&] { facade.rewind(0, 0, 0); }},
        {{"adaptor.setPatternBreakEnabled"}, [&] { facade.setProcessorSetting(true); }},
        {{"adaptor.reinitialize"}, [&] { facade.restartProcessing(false); }},
        {{"adaptor.applyLengthControlAt"}, [&] { facade.setupLengthControl(0, 1); }},
    };
    for (const Case& c : cases) {
        // The first entry labels the case, so a row in this table must expect at least one call.
        SCOPED_TRACE(c.expected.front());
        c.call();
        EXPECT_EQ(log.take(), c.expected);
    }
}

TEST_F(FacadeOverDoubles, EachStitchManagerOperationReachesTheStitchManager)
{
    // Names and targets mostly agree here. The exception is loadCombinationAndReplacePattern,
    // which reaches the same operation as insertCombinationElement. The null readers and writers
    // are enough because the double only records the call.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"stitches.clearParameterLayer", [&] { facade.clearParameterLayer(2, 0); }},
        {"stitches.clearParameterSingleSetting", [&] { facade.clearParameterSingleSetting(14, 0); }},
        {"stitches.applyConnectingStitches", [&] { facade.applyConnectingStitches(PARI::ParameterConstPtr()); }},
        {"stitches.enterCombiMode", [&] { facade.enterCombiMode(); }},
        {"stitches.enterSingleMode", [&] { facade.enterSingleMode(); }},
        {"stitches.isSingleMode", [&] { EXPECT_TRUE(facade.isSingleMode()); }},
        {"stitches.getCombinationId", [&] { EXPECT_EQ(facade.getCombinationId(), 3); }},
        {"stitches.isCombinationEmpty", [&] { facade.isCombinationEmpty(); }},
        {"stitches.loadAndInsertPattern", [&] { facade.loadAndInsertPattern(USPI::CatalogReaderPtr(), 0); }},
        {"stitches.insertCombinationElement", [&] { facade.insertCombinationElement(USPI::CatalogReaderPtr(), 0); }},
        {"stitches.insertCombinationElement",
         [&] { facade.loadCombinationAndReplacePattern(USPI::CatalogReaderPtr(), 0); }},
        {"stitches.loadStitchData", [&] { facade.loadStitchData(USPI::CatalogReaderPtr()); }},
        {"stitches.loadSecuringStitchData", [&] { facade.loadSecuringStitchData(); }},
        {"stitches.overrideSecuringStitchDataForFunctionChain",
         [&] { facade.overrideSecuringStitchDataForFunctionChain(); }},
        {"stitches.loadSecuringStitch", [&] { facade.loadSecuringStitch(); }},
        {"stitches.reapplyElongation", [&] { facade.reapplyElongation(); }},
        {"stitches.resetCombination", [&] { facade.resetCombination(); }},
        {"stitches.removePatternFromCombination", [&] { facade.removePatternFromCombination(1); }},
        {"stitches.restoreSettings", [&] { facade.restoreSettings(8); }},
        {"stitches.saveCombination", [&] { facade.saveCombination(); }},
        {"stitches.saveCombinationAs", [&] { facade.saveCombinationAs(USPI::CatalogWriterPtr()); }},
        {"stitches.saveExpFile", [&] { facade.saveExpFile(true); }},
        {"stitches.savePatternSettings", [&] { facade.savePatternSettings(); }},
        {"stitches.saveSettings", [&] { facade.saveSettings(); }},
        {"stitches.storeCombination", [&] { facade.storeCombination(); }},
    };
    for (const auto& [expected, call] : cases) {
        SCOPED_TRACE(expected);
        call();
        // The single name is turned into a list of one string, so an additional call to any of the
        // doubles makes the comparison fail.
        EXPECT_EQ(log.take(), Calls{expected});
    }
}

TEST_F(FacadeOverDoubles, AnExhaustedSupplierGivesASewCommandThatMovesNothing)
{
    // The supplier double has no next command yet. The facade then builds one itself, so a caller
    // with a supplier in place gets a command it can execute and not a null pointer.
    DualLayeredCommandPtr command = facade.getNextUspDualLayeredCommand(DualLayeredCommandPtr());
    ASSERT_FALSE(command.isNull());
    // A sew command with zero needle and feed values keeps the type the caller expects while
    // needle position and fabric stay at zero.
    EXPECT_EQ(command->getCommandType(), USPI::IUspDualLayeredCommand::eSewDualLayered);
    EXPECT_EQ(command->getNeedleX(), 0.0);
    EXPECT_EQ(command->getRelativeNeedleX(), 0.0);
    EXPECT_EQ(command->getFabricFeedX(), 0.0);
    EXPECT_EQ(command->getFabricFeedY(), 0.0);

    // Once the supplier has a command the facade hands it on unchanged. Comparing the raw pointers
    // shows that it is the same object and not a copy with equal values.
    supplier.next = USP::CUspDualLayeredCommand::create(11, 1.0, 0.5, 2.0, 0.0);
    EXPECT_EQ(facade.getNextUspDualLayeredCommand(command).get(), supplier.next.get());
}

TEST(CUniversalSewingProcessor, WithoutSupplierGivesNoCommandAndAWarning)
{
    entrytest::CallLog log;
    entrytest::RecordingAdaptor adaptor{log};
    entrytest::RecordingStitchManager stitches{log};
    USP::CUniversalSewingProcessorCB holder;
    // The fixture is not used because it wires a supplier into its facade. Here the supplier
    // pointer is null, which is a different case from a supplier that has run out.
    USP::CUniversalSewingProcessor facade{&holder, nullptr, &adaptor, &stitches};

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // Without a supplier there is no fallback command: the result is null, so a caller has to test
    // it before use. The trace below is the sign that tells this state from an exhausted supplier.
    EXPECT_TRUE(facade.getNextUspDualLayeredCommand(DualLayeredCommandPtr()).isNull());
    EXPECT_NE(trace.text().find("USP/Warning/Master> CUniversalSewingProcessor::getNextUspDualLayeredCommand()   "
                                "itsIUspCommandSupplier = 0"),
              std::string::npos)
        << trace.text();
}

TEST_F(FacadeOverDoubles, ReadsCombinationWideOnlyWhenPatternSegmentAndActionAreAllNegative)
{
    // The double gives this same answer to both forms of reading. The returned pointer therefore
    // shows only that the answer is passed through; which form was used is seen in the log.
    adaptor.answer = PARI::ParameterConstPtr(new PARI::CParameter(196));
    EXPECT_EQ(facade.getControlInput(196, -1, -1, -1).get(), adaptor.answer.get());
    // One index that is not negative is enough for the addressed form, even if it is the action
    // alone as in the next line. The negative indexes are passed on as they are.
    EXPECT_EQ(facade.getControlInput(196, 0, -1, -1).get(), adaptor.answer.get());
    EXPECT_EQ(facade.getControlInput(196, -1, -1, 0).get(), adaptor.answer.get());
    EXPECT_EQ(facade.getStateOutput(69, -1, -1, -1).get(), adaptor.answer.get());
    EXPECT_EQ(facade.getStateOutput(69, 2, 1, -1).get(), adaptor.answer.get());
    // An entry without brackets is the combination-wide form, one with brackets is the addressed
    // form with pattern, segment and action. The five entries follow the order of the five reads.
    EXPECT_EQ(log.take(),
              (Calls{"adaptor.getControlInput", "adaptor.getControlInput(0,-1,-1)", "adaptor.getControlInput(-1,-1,0)",
                     "adaptor.getStateOutput", "adaptor.getStateOutput(2,1,-1)"}));
}

TEST_F(FacadeOverDoubles, WritesLinksCombinationWideForANullOrAllNegativeAddress)
{
    const PARI::ParameterConstPtr parameter(new PARI::CParameter(196));
    // An address as constructed has no index set and counts as combination-wide, just like a null
    // pointer.
    USPI::SElementAddress none;
    USPI::SElementAddress reservedOnly;
    // Setting this field alone is enough to leave the combination-wide form, although pattern,
    // segment and action are still -1. The log below shows it as (-1,-1,-1). Writing thus looks at
    // one field more than reading, which decides by the three indexes.
    reservedOnly.reserved = 0;
    USPI::SElementAddress segment;
    segment.pattern = 1;
    segment.segment = 2;
    segment.action = 3;

    EXPECT_TRUE(facade.setControlLinkValue(parameter, nullptr, true, true, false, 2));
    // Layer 0 is passed here and 2 in the other calls, so the log shows that the layer is handed
    // on and not fixed by the facade.
    EXPECT_TRUE(facade.setControlLinkValue(parameter, &none, true, true, false, 0));
    EXPECT_TRUE(facade.setControlLinkValue(parameter, &reservedOnly, true, true, false, 2));
    EXPECT_TRUE(facade.setControlLinkValue(parameter, &segment, true, true, false, 2));
    // The range form makes the same choice between null and addressed, but it takes no layer, so
    // its log entries carry none.
    EXPECT_TRUE(facade.setControlLinkRange(parameter, nullptr, true, true, false));
    EXPECT_TRUE(facade.setControlLinkRange(parameter, &segment, true, true, false));
    EXPECT_EQ(log.take(),
              (Calls{"adaptor.setControlLinkValue layer 2", "adaptor.setControlLinkValue layer 0",
                     "adaptor.setControlLinkValue(-1,-1,-1) layer 2", "adaptor.setControlLinkValue(1,2,3) layer 2",
                     "adaptor.setControlLinkRange", "adaptor.setControlLinkRange(1,2,3)"}));
}

TEST_F(FacadeOverDoubles, UnregisteringAnotherCallbackStillClearsTheRegisteredOne)
{
    entrytest::RecordingUserCB registered{log};
    entrytest::RecordingUserCB other{log};
    facade.registerUserCB(&registered);
    EXPECT_EQ(holder.getItsIUniversalSewingProcessorUserCB(), &registered);
    // Unregistering does not compare the argument with the registered callback. The holder has one
    // slot, and the call empties it whoever asks, so a client that unregisters late also removes
    // the callback of its successor.
    facade.unregisterUserCB(&other);
    EXPECT_EQ(holder.getItsIUniversalSewingProcessorUserCB(), nullptr);
}

TEST_F(FacadeOverDoubles, RegisteringANullCallbackStops)
{
    // The call runs in a child process, so the abort does not end the test program. The text is
    // matched anywhere in the output of that process.
    EXPECT_DEATH(facade.registerUserCB(nullptr), "Assertion failed");
}

TEST_F(FacadeOverDoubles, TestOperationsRewriteTheCommandByItsType)
{
    using Operation = DualLayeredCommandPtr (USP::CUniversalSewingProcessor::*)(DualLayeredCommandPtr&);
    struct Case {
        const char* name;
        Operation operation;
        std::int32_t type;
        double needleX, relativeNeedleX, fabricFeedY;
        std::int32_t wantType;
        double wantNeedleX, wantRelativeNeedleX, wantFabricFeedY;
    };
    // Type 20 becomes 21 and changes the y feed; type 21 becomes 20 and changes the needle; other
    // types change both. Swap negates for 20 and 21: a feed of 1.0 becomes -1.0, or a needle of
    // 1.5 becomes -1.5. Swap on 10 and the presets double instead, so 1.5 becomes 3.0. Where the
    // needle changes, the relative needle ends as twice the new value, 2 * -1.5 = -3.0 or 2 * 3.0
    // = 6.0, and the 0.5 passed in is lost.
    const Case cases[] = {
        {"swap 20", &USP::CUniversalSewingProcessor::testSwapCommandCoordinates, 20, 1.5, 0.5, 1.0, 21, 1.5, 0.5, -1.0},
        {"swap 21", &USP::CUniversalSewingProcessor::testSwapCommandCoordinates, 21, 1.5, 0.5, 1.0, 20, -1.5, -3.0,
         1.0},
        {"swap 10", &USP::CUniversalSewingProcessor::testSwapCommandCoordinates, 10, 1.5, 0.5, 1.0, 21, 3.0, 6.0, 2.0},
        {"preset A 20", &USP::CUniversalSewingProcessor::testPresetCommandA, 20, 1.5, 0.5, 1.0, 21, 1.5, 0.5, 2.0},
        {"preset A 21", &USP::CUniversalSewingProcessor::testPresetCommandA, 21, 1.5, 0.5, 1.0, 20, 3.0, 6.0, 1.0},
        {"preset A 11", &USP::CUniversalSewingProcessor::testPresetCommandA, 11, 1.5, 0.5, 1.0, 20, 3.0, 6.0, 2.0},
        {"preset B 21", &USP::CUniversalSewingProcessor::testPresetCommandB, 21, 1.5, 0.5, 1.0, 20, 3.0, 6.0, 1.0},
        {"preset C 20", &USP::CUniversalSewingProcessor::testPresetCommandC, 20, 1.5, 0.5, 1.0, 21, 1.5, 0.5, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The x feed comes last, after the y feed. Its value 0.25 is the same for all cases, since
        // no operation may change it.
        DualLayeredCommandPtr command =
            facade.getNewUspDualLayeredCommand(c.type, c.needleX, c.relativeNeedleX, c.fabricFeedY, 0.25);
        // The returned pointer is null even when the rewrite succeeds, so it says nothing about
        // the outcome; the result has to be read from the command passed in.
        EXPECT_TRUE((facade.*c.operation)(command).isNull());
        EXPECT_EQ(command->getCommandType(), c.wantType);
        // Exact comparison is fine here: the inputs, their doubles and their negatives can all be
        // represented exactly in binary.
        EXPECT_EQ(command->getNeedleX(), c.wantNeedleX);
        EXPECT_EQ(command->getRelativeNeedleX(), c.wantRelativeNeedleX);
        EXPECT_EQ(command->getFabricFeedY(), c.wantFabricFeedY);
        EXPECT_EQ(command->getFabricFeedX(), 0.25);
        // A null command is accepted by the three operations. It stays null, so no command is
        // created in its place.
        DualLayeredCommandPtr none;
        EXPECT_TRUE((facade.*c.operation)(none).isNull());
        EXPECT_TRUE(none.isNull());
    }
}

} // namespace
