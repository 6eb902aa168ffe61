/*
 * Stands in for the sewing processor and the distributor with in-memory doubles, so a test fills
 * public fields, drives a generator and then reads counters and logs. Commands reach the
 * generators in two ways: one at a time from a queue, or as a whole list appended for the history
 * and the updates. The generators are shared instances behind getInstance, which sets the order
 * the fixture keeps: the processor goes in first, the generators are fetched and wired next, and
 * at the end they are destroyed before the processor is taken out. The processor and the callback
 * live in the fixture and are lent to the generators by address.
 */
#pragma once
// For the tests of the command generators: a stitch-pattern processor that answers the generators'
// requests from a script (its next commands, its history list, its update list, control inputs,
// the sewing position) and records what they asked; a coordinate-distributor callback that writes
// each notice to a log ("publish 347=1", "request 319=0", "tieUpFinished"); and a fixture that
// puts the processor in place, makes fresh generators wired to the callback and removes them at
// the end. Use on one thread.
#include "sewing_controller/SWC/road/CSwcCommandSupplier.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierAddOnStitches.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierTieUpStitches.h"
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/commands/CSwcCoordDistributorCB.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace swcsupplytest {

constexpr std::int32_t kSew = USPI::IUspDualLayeredCommand::eSewDualLayered;
constexpr std::int32_t kMove = USPI::IUspDualLayeredCommand::eMoveDualLayered;

// A processor command with the machine's default X range.
inline USP::RcCommandPtr command(std::int32_t type, double npx, double xDist, double ffy, double ffx)
{
    // create hands the command back through its first argument, so the pointer must exist before
    // the call. Mind the argument order: the two range ends stand between ffy and ffx, so the last
    // two parameters of this helper do not end up side by side.
    USP::RcCommandPtr made;
    USP::CCommand::create(made, type, npx, xDist, ffy, -10000.0, 10000.0, ffx);
    return made;
}

// The predicates answer false whatever the numbers are, so code that asks for a first or last
// pattern, segment or action hears that it stands somewhere in the middle. A test that needs an
// edge has to override them.
class ScriptedPosition : public USP::IElementPosition {
public:
    std::int32_t getBreakAtEnd() override { return 0; }
    void getPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override
    {
        pattern = numbers[0];
        segment = numbers[1];
        action = numbers[2];
    }
    std::int32_t getActionNumber() override { return numbers[2]; }
    bool isAtLastAction(bool) override { return false; }
    bool isAtFirstPattern() override { return false; }
    bool isAtLastPattern() override { return false; }
    bool isAtFirstSegment() override { return false; }
    bool isAtLastSegment(bool) override { return false; }
    bool isAtFirstAction() override { return false; }

    // Pattern, segment and action in that order, as getPosition reads them; each is -1 until a
    // test sets it.
    std::int32_t numbers[3] = {-1, -1, -1};
};

// The public fields are both script and record: queue, lists and map are filled before a call,
// counters and request lists are read after it. No method clears the records, so a test with
// several steps clears them itself or counts on from the earlier values.
class ScriptedCommandProcessor : public USP::IProcessor {
public:
    // What the generators ask beyond the plain lookups.
    void getNextDualLayeredCommand(USP::RcCommandPtr& out, bool flag) override
    {
        ++nextCalls;
        lastNextFlag = flag;
        // A used-up script does not end in an empty answer: the last command is handed out again.
        // With A and B queued, four calls give A, B, B, B. A default-made pointer comes back only
        // if no command has been queued yet.
        if (!nextCommands.empty()) {
            lastHandedOut = nextCommands.front();
            nextCommands.pop_front();
        }
        out = lastHandedOut;
    }
    bool getDualLayeredCommandUpdate(USP::CCommandList& list) override
    {
        // The list is appended, not drained, so each further call delivers the same commands
        // again. The answer is true even when updateList is empty.
        ++updateCalls;
        for (const USP::RcCommandPtr& updated : updateList) {
            list.append(updated);
        }
        return true;
    }
    bool getDualLayeredHistoryCommandList(USP::CCommandList& list, std::int32_t count, std::int32_t pattern,
                                          std::int32_t segment, std::int32_t offset) override
    {
        // Recorded before the answer is chosen, so a refused request shows up as well. The four
        // numbers do not filter anything: with a count of 1 and three commands in historyList, all
        // three are appended.
        historyRequests.push_back({count, pattern, segment, offset});
        if (!historyAnswer) {
            return false;
        }
        for (const USP::RcCommandPtr& entry : historyList) {
            list.append(entry);
        }
        return true;
    }

    void addControlInputObserver(Observer*) override {}
    void addStateOutputObserver(Observer*) override {}
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t id) override
    {
        // An id that was not scripted gives an empty pointer. Otherwise the answer points at the
        // very object in the map, so a change the test makes to it later is seen through pointers
        // handed out before.
        const auto found = controlInputs.find(id);
        out = found == controlInputs.end() ? PARI::ParameterConstPtr() : PARI::ParameterConstPtr(found->second.get());
    }
    // The overload with the four extra numbers does not look into controlInputs; an id scripted
    // there is found by the plain lookup alone.
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        out = PARI::ParameterConstPtr();
    }
    bool getCurrentScaledExtendY(double&) override { return false; }
    // Machine inputs share the map with the control inputs, so one scripted id answers both
    // questions.
    void getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t id) override { getControlInput(out, id); }
    bool reservedQuery(std::int32_t&, std::int32_t&, std::int32_t&) override { return false; }
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t) override { out = PARI::ParameterConstPtr(); }
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        out = PARI::ParameterConstPtr();
    }
    std::int32_t getLastPatternIndex() override { return -1; }
    bool getVisualStitchSnapshot(std::int32_t, std::int32_t, MSBI::CSewCombinationStitches*,
                                 const PARI::ParameterConstPtr&, bool*, std::int32_t, std::int32_t) override
    {
        return false;
    }
    void getSequenceJumpTarget(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    bool isProcessed() override { return processed; }
    bool isSidewayMotionRequired() override { return false; }
    bool isSkipOrRotationRequired() override { return false; }
    bool process(bool) override { return true; }
    void removeControlInputObserver(Observer*) override {}
    void removeStateOutputObserver(Observer*) override {}
    void reset() override {}
    bool rewind(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    bool setControlLinkRange(const PARI::ParameterConstPtr&, bool, bool, bool) override { return false; }
    bool setControlLinkRange(const PARI::ParameterConstPtr&, std::int32_t, std::int32_t, std::int32_t, bool, bool,
                             bool) override
    {
        return false;
    }
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force,
                             std::int32_t layer) override
    {
        // Each write becomes one text with the three flags run together. Id 14 with 0.5, notify
        // and force set, update not set and layer 2 gives "14=0.500000 101 2", as to_string prints
        // six decimals and a bool as 1 or 0. The entry is made even when acceptLinkWrites turns
        // the answer to false.
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        linkWrites.push_back(std::to_string(parameter->getId()) + "=" + std::to_string(value->getDouble()) + " " +
                             std::to_string(notify) + std::to_string(update) + std::to_string(force) + " " +
                             std::to_string(layer));
        return acceptLinkWrites;
    }
    // Refuses and leaves no entry in linkWrites, so a write through this overload shows only in
    // its answer.
    bool setControlLinkValue(const PARI::ParameterConstPtr&, std::int32_t, std::int32_t, std::int32_t, bool, bool, bool,
                             std::int32_t) override
    {
        return false;
    }
    void setPatternBreakEnabled(bool) override {}
    void reinitialize(bool) override {}
    void getCombination(USP::ElementPtr& out) override { out = USP::ElementPtr(); }
    USP::IElementPosition* getCurrentPosition() override { return position; }
    void saveSecuringIteratorA() override {}
    void saveSecuringIteratorB() override {}

    // isProcessed answers this flag as it stands; it is not derived from what is left in
    // nextCommands.
    bool processed = true;
    std::deque<USP::RcCommandPtr> nextCommands;
    USP::RcCommandPtr lastHandedOut;
    int nextCalls = 0;
    // Starts as true so that a generator passing false is visible. To tell a passed true from no
    // call at all, look at nextCalls as well.
    bool lastNextFlag = true;
    std::vector<USP::RcCommandPtr> updateList;
    int updateCalls = 0;
    bool historyAnswer = true;
    std::vector<USP::RcCommandPtr> historyList;
    std::vector<std::vector<std::int32_t>> historyRequests;
    std::map<std::int32_t, PARI::ParameterPtr> controlInputs;
    std::vector<std::string> linkWrites;
    bool acceptLinkWrites = true;
    // Borrowed: the test owns the position and keeps it alive while generators may ask for it.
    // Null until a test sets it.
    USP::IElementPosition* position = nullptr;
};

// All kinds of notice share one log, so a test can check their order among each other and not just
// that they came.
class RecordingDistributorCB : public USP::CSwcCoordDistributorCB {
public:
    void notifyTieUpFinished() override { log.push_back("tieUpFinished"); }
    void notifyBackSteppingStarted() override { log.push_back("backSteppingStarted"); }
    void notifyRegularSewingStarted() override { log.push_back("regularSewingStarted"); }
    void requestBoolParameter(std::int32_t id, bool value) override
    {
        log.push_back("request " + std::to_string(id) + "=" + std::to_string(value));
    }
    void publishParameter(const PARI::ParameterConstPtr& parameter) override
    {
        // Read as a whole number, which is why "publish 347=1" has no decimals while the
        // processor's linkWrites do.
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        log.push_back("publish " + std::to_string(parameter->getId()) + "=" + std::to_string(value->getLong()));
    }

    std::vector<std::string> take()
    {
        // The swap empties the log while handing it over, so the next take shows just what was
        // noted after this one.
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
};

// Fresh generators wired to the recording callback, the scripted processor in place.
class SupplierFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Goes in before the first getInstance, so that a generator looking for the processor
        // while it is being made finds the scripted one.
        SWC::supplier::setProcessorForTests(&processor);
        regular = SWC::CSwcCommandSupplier::getInstance();
        tieUp = SWC::CSwcCommandSupplierTieUpStitches::getInstance();
        addOn = SWC::CSwcCommandSupplierAddOnStitches::getInstance();
        // A braced list in a range-for needs one element type, and the three classes are different
        // ones; hence the casts to the interface they share.
        for (USP::ISwcCommandGenerator* generator :
             {static_cast<USP::ISwcCommandGenerator*>(regular), static_cast<USP::ISwcCommandGenerator*>(tieUp),
              static_cast<USP::ISwcCommandGenerator*>(addOn)}) {
            generator->setCoordDistributorCB(&callback);
        }
    }
    void TearDown() override
    {
        // The generators were given the address of callback, which dies with this fixture, so they
        // have to go first. Destroying them also keeps the history of one test out of the next.
        SWC::CSwcCommandSupplier::destroyInstanceForTests();
        SWC::CSwcCommandSupplierTieUpStitches::destroyInstanceForTests();
        SWC::CSwcCommandSupplierAddOnStitches::destroyInstanceForTests();
        SWC::supplier::setProcessorForTests(nullptr);
    }

    // The history filled from a processor list of the commands.
    void prepareWith(const std::vector<USP::RcCommandPtr>& commands)
    {
        // Must be set before the call below, which asks the processor for it. The list stays in
        // place, so a later history request in the same test gets the same commands, and the
        // request itself is noted in historyRequests.
        processor.historyList = commands;
        regular->prepareCommandList(-1, -1, -1);
    }

    ScriptedCommandProcessor processor;
    RecordingDistributorCB callback;
    // Not owned: these point at the shared instances and are not to be used once TearDown has
    // destroyed those.
    SWC::CSwcCommandSupplier* regular = nullptr;
    SWC::CSwcCommandSupplierTieUpStitches* tieUp = nullptr;
    SWC::CSwcCommandSupplierAddOnStitches* addOn = nullptr;
};

} // namespace swcsupplytest
