// The operation registry on the controller's thread, with a scripted processor and a recording
// controller: which operations it creates and in which order, the bindings of both registries and
// the out-operation map against the tables of ids, the order in which an id's in-operations are
// called, the securing and tie-up switches, the routing of the processor's reports, the LMS and
// stitch-counter activation, and the observation of parameter messages switched on and off.
#include "sewing_controller/SWC/operations/CSwcOperations.h"
#include "sewing_controller/SWC/core/CControlInputCB.h"
#include "sewing_controller/SWC/operations/in/CInOperation.h"
#include "sewing_controller/SWC/operations/out/COutOperation.h"
#include "sewing_controller/SWC/core/CStateOutputCB.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/tests/SwcOperationTestSupport.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using RegistryLines = std::vector<std::string>;
using IdSet = std::set<std::int32_t>;

// The class name without its namespace.
template <class T>
std::string registryClassName(const T& object)
{
    // Since typeid is applied to a reference, a polymorphic object gives its dynamic class, so a
    // CInOperation pointer still yields the derived name. The demangler allocates its answer with
    // malloc, hence the free further down, which also accepts the null pointer of a failed call;
    // in that case the raw name is used.
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(object).name();
    std::free(demangled);
    // Cuts after the last colon: in "SWC::COutOperation" it stands at 4, so the text from 5 on
    // remains. Without a colon rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    return name.substr(name.rfind(':') + 1);
}

// The in-operations with the ids they are bound to, in creation order: the first 42 for change
// requests, the last ten for changed parameters. The generic one's changed ids follow below.
struct SInRow {
    // The bare class name as registryClassName gives it; it is also the key under which the first
    // test collects the bindings.
    const char* name;
    // A set, so the order of the ids within a row carries no meaning. An empty set means that the
    // operation is created but bound to no id.
    IdSet ids;
};
// The position of a row matters: row n is compared with the operation created as number n, and the
// position also decides which of the two registries its ids belong to. It says nothing about the
// order of the calls for an id that several rows share, such as 14, 56 or 128.
const SInRow kInRows[] = {
    {"CInOperation", {581, 562, 385, 303, 302, 292, 213, 125, 128, 12, 13, 408, 35,  36,
                      37,  38,  22,  23,  24,  561, 262, 20,  319, 81, 14, 312, 315, 217}},
    {"CInOpThreadTension", {14}},
    {"CInOpScaleXY", {215, 216}},
    {"CInOpCombinationScaleXY", {3, 4}},
    {"CInOpMakeSameXY", {583, 584}},
    {"CInOpOffsetX", {214}},
    {"CInOpPatternRewind", {}},
    {"CInOpPermanentReverseSewing", {226}},
    {"CInOpTemporaryReverseSewingStart", {}},
    {"CInOpTemporaryReverseSewingStop", {}},
    {"CInOpPermanentReverseIteration", {560}},
    {"CInOpTemporaryReverseIterationStart", {}},
    {"CInOpTemporaryReverseIterationStop", {}},
    {"CInOpBackSteppingPressed", {}},
    {"CInOpBackSteppingReleased", {}},
    {"CInOpSegmentChange", {}},
    {"CInOpActionTemporaryImmediatelyInsertSecuringStitches", {}},
    {"CInOpFunctionChainSecuring", {56}},
    {"CInOpFunctionChainPatternTemporaryBreakAtEnd", {}},
    {"CInOpCombinationTemporaryBreakAtEnd", {106}},
    {"CInOpPatternTemporaryBreakAtEnd", {107}},
    {"CInOpSegmentTemporaryBreakAtEnd", {105}},
    {"CInOpSelectPattern", {69}},
    {"CInOpSelectSegment", {70}},
    {"CInOpLMSSensor", {118}},
    {"CInOpActivateLMS", {122}},
    {"CInOpActivateStitchCounter", {123}},
    {"CInOpActivateMmCounter", {314}},
    {"CInOpActivateManual", {61}},
    {"CInOpInsertSecuringStitchesInSingleMode", {56}},
    {"CInOpInsertSecuringStitchesOnThreadCutterStarted", {401}},
    {"CInOpElongation", {183, 520}},
    {"CInOpStitchDensity", {521}},
    {"CInOpMirrorHorizontal", {33, 34}},
    {"CInOpPatternTaperingLength", {304}},
    {"CInOpPatternCuttingSpaceLength", {395, 167}},
    {"CInOpPatternCuttingSpaceWidth", {128}},
    {"CInOpChangePatternOffset", {382, 383, 404, 405}},
    {"CInOpOrientationAngle", {338, 334}},
    {"CInOpThreadTensionCorrection", {409}},
    {"CInOpPresserFootChangeObserver", {350}},
    {"CInOpPresserFootPressure", {316}},
    {"CInOpHeadFrameButtonMode", {573}},
    {"CInOpAllowedNeedleBarRange", {373}},
    {"CInOpMachineUpperFeedYFactorChanged", {317, 406}},
    {"CInOpThreadTensionOffsetChanged", {}},
    {"CInOpInsertTieUpStitches", {381, 394}},
    {"CInOpThreadlessStitching", {440}},
    {"CInOpPresserFootPositionObserver", {348}},
    {"CInOpUpperFeedIsActivatedObserver", {325}},
    {"CInOpSewingToolNeedleName", {534}},
    {"CInOpSewingToolStitchPlateName", {525}},
};
// Rows 0 to 41 are looked up among the change requests and rows 42 to 51 among the changed
// parameters. A row added to the first group must raise this number, or the last change-request
// row would be checked against the wrong registry.
constexpr std::size_t kChangeRequestRows = 42;
// The generic operation in row 0 is bound in both registries, while a row has room for one set of
// ids. These are its ids on the changed-parameter side.
const IdSet kGenericChangedIds = {99, 199, 163, 72, 200, 164, 73};

// The out-operations with their ids in the map, in creation order.
const SInRow kOutRows[] = {
    {"COutOperation", {111, 553, 327, 554, 552, 581}},
    {"COutOpPatternSiblingIndex", {562}},
    {"COutOpPermanentReverseY", {226, 28}},
    {"COutOpTemporaryReverseYIsNotAllowed", {29}},
    {"COutOpRepeatCount", {22, 23, 24}},
    {"COutOpRepeatRemainder", {25, 26, 27}},
    {"COutOpScaleXY", {215, 216}},
    {"COutOpCombinationScaleXY", {3, 4}},
    {"COutOpSewingSpeed", {1}},
    {"COutOpSegmentChange", {20}},
    {"COutOpSewingToolNotification", {220, 221, 222, 217, 218, 219, 223, 224, 225}},
    {"COutOpThreadTension", {14}},
    {"COutOpTieUpStrategy", {397}},
    {"COutOpThreadTensionStrategy", {391}},
    {"COutOpThreadTensionStrategyDirectionalSewing", {402}},
    {"COutOpPresserFootPressure", {316}},
    {"COutOpDedicatedPresserFootPressure", {519}},
    {"COutOpSkipStitches", {213}},
    {"COutOpToggleSingleCombiMode", {81}},
    {"COutOpUpdateSnapShot", {13, 408, 303, 302}},
    {"COutOpRestrictedRangeX", {162}},
    {"COutOpElementIndex", {68, 69, 70, 71}},
    {"COutOpLengthControlMode", {82, 122, 314, 123, 61}},
    {"COutOpRecordingFinished", {21}},
    {"COutOpLMSCurrentLength", {118}},
    {"COutOpPatternCuttingSpaceLength", {167}},
    {"COutOpMirrorHorizontal", {33, 34, 35}},
    {"COutOpMirrorVertical", {36, 37, 38}},
    {"COutOpElongation", {183, 520}},
    {"COutOpStitchDensity", {521}},
    {"COutOpInsertSecuringStitchesInSingleMode", {56}},
    {"COutOpFunctionChainIsActive", {499}},
    {"COutOpInsertZRLSecuringStitches", {292}},
    {"COutOpPatternNeedsFeedDogInactive", {329}},
    {"COutOpTemporaryReverseSewing", {262}},
    {"COutOpBackStepping", {319}},
    {"COutOpOrientationAngle", {338, 334}},
    {"COutOpUpperFeedY", {312, 315}},
    {"COutOpPatternTaperingLength", {304}},
    {"COutOpPatternCuttingSpaceWidth", {128}},
    {"COutOpBalanceX", {12}},
    {"COutOpChangePatternOffset", {382, 383, 404, 405}},
    {"COutOpOffsetX", {214}},
    {"COutOpBaselinePosition", {112}},
};

using swctest::operationParameter;

// Builds a registry with the collaborators that the recording controller hands out, all on the
// controller's thread. The controller gets plain pointers, while the fixture keeps the ownership
// and has to outlive their use. Tests reach the registry through on(), which also drains the queue
// before it returns.
class OperationRegistry : public swctest::OperationFixture {
protected:
    void SetUp() override
    {
        swctest::OperationFixture::SetUp();
        ASSERT_TRUE(runOn(thread, [this] {
            // The updater is a process-wide instance, so it is created per test and deleted again
            // in TearDown; otherwise it would carry over into the next test.
            SWC::CSwcLMSUpdater::createInstance(thread);
            starter = std::make_unique<SWC::CSwcCombinationStarter>(&controller, thread);
            EXPECT_TRUE(starter->startBehavior());
            // The controller's pointers are filled in before the registry is constructed with that
            // controller, so the registry finds the starter, the processor, the securing and the
            // sensor in place whenever it asks for them.
            controller.combinationStarter = starter.get();
            controller.processor = &processor;
            securing = std::make_unique<SWC::CSwcFunctionChainSecuring>(&controller, thread);
            sensor = std::make_unique<SWC::CSwcLMSSensorCB>(&controller, thread);
            controller.functionChainSecuring = securing.get();
            controller.lmsSensorObserver = sensor.get();
            registry = std::make_unique<SWC::CSwcOperations>(&controller);
        }));
        release();
        // Throws away what the controller recorded during construction, so that the action lists
        // compared in the tests begin with the test's own steps.
        controller.take();
    }
    void TearDown() override
    {
        // Deletion runs on the thread that created the objects, and before the base fixture takes
        // the framework down. The registry goes first, then the parts reachable through the
        // controller in reverse order of creation, and the shared updater last.
        ASSERT_TRUE(runOn(thread, [this] {
            registry.reset();
            sensor.reset();
            securing.reset();
            starter.reset();
            SWC::CSwcLMSUpdater::deleteInstance();
        }));
        swctest::OperationFixture::TearDown();
    }
    // "<id>=<value>" for each control-link write, taken.
    RegistryLines takeWrites()
    {
        // Values are read as whole numbers, so true appears as 1 and 2.0f as 2. That makes the
        // lines short but unfit for fractions; a test with a fractional value reads the write
        // itself.
        RegistryLines lines;
        for (const auto& write : processor.writes) {
            lines.push_back(
                std::to_string(write.parameter->getId()) + "=" +
                std::to_string(write.parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong()));
        }
        // Clearing makes each call answer just the writes since the call before, which lets a test
        // check one step after the other.
        processor.writes.clear();
        return lines;
    }
    // Keeps the order of the vector, which the tests use as the calling order. Each pointer is
    // dereferenced, so the list must hold no null.
    static RegistryLines namesOf(const std::vector<SWC::CInOperation*>& operations)
    {
        RegistryLines names;
        for (const SWC::CInOperation* operation : operations) {
            names.push_back(registryClassName(*operation));
        }
        return names;
    }

    std::unique_ptr<SWC::CSwcCombinationStarter> starter;
    std::unique_ptr<SWC::CSwcFunctionChainSecuring> securing;
    std::unique_ptr<SWC::CSwcLMSSensorCB> sensor;
    std::unique_ptr<SWC::CSwcOperations> registry;
};

TEST_F(OperationRegistry, CreatesEveryOperationOnceAndBindsItToTheIdsOfItsRow)
{
    std::map<std::string, IdSet> changeRequests;
    std::map<std::string, IdSet> changed;
    std::map<std::int32_t, std::string> outMap;
    on([&] {
        // Walks the whole id range, the upper limit included, and turns the lookup by id into sets
        // of ids by class name. A binding to an id that stands in no row is found this way too,
        // because the sets are compared as a whole.
        for (std::int32_t id = 0; id <= PARI::CParameter::kMaxId; ++id) {
            for (const std::string& name : namesOf(registry->getBoundInOperations(id))) {
                changeRequests[name].insert(id);
            }
            for (const std::string& name : namesOf(registry->getBoundChangedInOperations(id))) {
                changed[name].insert(id);
            }
            // An id without an out-operation of its own answers null and stays out of the map; the
            // default one is not substituted here.
            if (const SWC::COutOperation* operation = registry->getOutOperation(id)) {
                outMap[id] = registryClassName(*operation);
            }
        }
    });

    const auto& in = registry->getInOperations();
    ASSERT_EQ(in.size(), std::size(kInRows));
    for (std::size_t index = 0; index < in.size(); ++index) {
        const SInRow& row = kInRows[index];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(registryClassName(*in[index]), row.name) << "created in table order";
        const bool changeRequestRow = index < kChangeRequestRows;
        // Indexing the map with a class that was not met creates an empty set, which is just what
        // a row without ids expects. The row's ids must be in its own registry, and the other one
        // must not know the class, apart from the generic operation at index 0.
        EXPECT_EQ(changeRequests[row.name], changeRequestRow ? row.ids : IdSet{});
        EXPECT_EQ(changed[row.name], changeRequestRow ? (index == 0 ? kGenericChangedIds : IdSet{}) : row.ids);
    }

    const auto& out = registry->getOutOperations();
    ASSERT_EQ(out.size(), std::size(kOutRows));
    // The rows are turned round into one owner per id, since the registry keeps a single
    // out-operation for an id. If two rows named the same id, the later one would win here.
    std::map<std::int32_t, std::string> expectedMap;
    for (std::size_t index = 0; index < out.size(); ++index) {
        SCOPED_TRACE(kOutRows[index].name);
        EXPECT_EQ(registryClassName(*out[index]), kOutRows[index].name) << "created in table order";
        for (const std::int32_t id : kOutRows[index].ids) {
            expectedMap[id] = kOutRows[index].name;
        }
    }
    EXPECT_EQ(outMap, expectedMap);
    // The default is the same object as the first one created, not a second COutOperation. It
    // therefore serves both its own ids, such as 111, and the reports that have no entry.
    EXPECT_EQ(registry->getDefaultOutOperation(), out.front().get());
}

TEST_F(OperationRegistry, AnIdsInOperationsAreCalledInTheOrderTheyWereBound)
{
    struct Case {
        std::int32_t id;
        RegistryLines order;
    };
    // In each case the operation called first was created later: for 14 row 1 comes before row 0,
    // for 128 row 36 before row 0, and for 56 row 29 before row 17. The calling order thus can't
    // be read off the creation order.
    const Case cases[] = {
        {14, {"CInOpThreadTension", "CInOperation"}},
        {128, {"CInOpPatternCuttingSpaceWidth", "CInOperation"}},
        {56, {"CInOpInsertSecuringStitchesInSingleMode", "CInOpFunctionChainSecuring"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RegistryLines order;
        on([&] { order = namesOf(registry->getBoundInOperations(c.id)); });
        EXPECT_EQ(order, c.order);
    }
    // Both in-operations of SEW_THREAD_TENSION reach the processor with the request.
    on([&] { registry->changeParameter(operationParameter(14, new PARI::CVariant(0.25f))); });
    // One request gives two writes, one for each operation bound to 14. The value is compared as a
    // float because the whole-number form of takeWrites would lose the 0.25.
    EXPECT_EQ(processor.writes.size(), 2u);
    EXPECT_FLOAT_EQ(processor.writes.back().parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat(),
                    0.25f);
}

// Each switch answers whether it changed a binding, so a repeated call answers false and must not
// bind or unbind a second time. The steps build on each other: both operations of 56 are taken off
// one by one and then put back.
TEST_F(OperationRegistry, SecuringAndTieUpSwitchesBindOnceAndUnbindOnce)
{
    const auto securingIds = [&] {
        RegistryLines order;
        on([&] { order = namesOf(registry->getBoundInOperations(56)); });
        return order;
    };
    // Starts as the opposite of the expected answer, so the check would fail if the call on the
    // thread had not run.
    bool answer = true;
    on([&] { answer = registry->enableFunctionChainSecuring(); });
    EXPECT_FALSE(answer) << "bound from the start";
    on([&] { answer = registry->disableFunctionChainSecuring(); });
    EXPECT_TRUE(answer);
    on([&] { answer = registry->disableFunctionChainSecuring(); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(securingIds(), RegistryLines{"CInOpInsertSecuringStitchesInSingleMode"});
    on([&] { registry->changeParameter(operationParameter(56, new PARI::CVariant(true))); });
    EXPECT_EQ(takeWrites(), RegistryLines{"56=1"}) << "only the single-mode securing forwards it";

    on([&] { answer = registry->disableInsertSecuringStitchesInSingleMode(); });
    EXPECT_TRUE(answer);
    // The list covers everything since SetUp, so it also shows that switching the function chain
    // and forwarding the request for 56 made the controller record nothing. Taking the single-mode
    // securing off is what publishes the parameter.
    EXPECT_EQ(controller.takeActions(), RegistryLines{"publishParameterChanged SEW_INSERT_SECURING_STITCHES"});
    on([&] { registry->changeParameter(operationParameter(56, new PARI::CVariant(true))); });
    EXPECT_TRUE(takeWrites().empty());
    on([&] { answer = registry->enableInsertSecuringStitchesInSingleMode(); });
    EXPECT_TRUE(answer);
    on([&] { answer = registry->enableFunctionChainSecuring(); });
    EXPECT_TRUE(answer);
    // The single-mode securing was enabled before the function chain, and the two stand in the
    // same order as at the start.
    EXPECT_EQ(securingIds(), (RegistryLines{"CInOpInsertSecuringStitchesInSingleMode", "CInOpFunctionChainSecuring"}));

    // Tie-up stitches are bound at creation, so off comes first and on then has to restore both
    // ids. The underscore in the name keeps the fixture's on() callable inside the loop.
    for (const bool on_ : {false, true}) {
        SCOPED_TRACE(on_);
        RegistryLines bound;
        on([&] {
            registry->enableTieUpStitches(on_);
            for (const std::int32_t id : {381, 394}) {
                for (const std::string& name : namesOf(registry->getBoundChangedInOperations(id))) {
                    bound.push_back(std::to_string(id) + " " + name);
                }
            }
        });
        EXPECT_EQ(bound, on_ ? (RegistryLines{"381 CInOpInsertTieUpStitches", "394 CInOpInsertTieUpStitches"})
                             : RegistryLines{});
    }
}

TEST_F(OperationRegistry, ReportsGoToTheIdsOutOperationOrToTheDefaultOne)
{
    // Id 71 is placed among the state outputs and 385 among the control links, because each of the
    // two observers reports for its own kind. An out-operation gets its parameter from there; the
    // report itself carries just the id.
    processor.setStateOutput(operationParameter(71, new PARI::CVariant(std::int32_t(4))));
    processor.setControlLink(operationParameter(385, new PARI::CVariant(true)));
    SWC::CControlInputCB controlInputs;
    SWC::CStateOutputCB stateOutputs;
    on([&] {
        // Without the registry, the observers drop the reports.
        controlInputs.onChangeValue(385);
        controlInputs.setOperations(registry.get());
        stateOutputs.setOperations(registry.get());
        stateOutputs.onChangeValue(71);
    });
    SWC::COutOperation* elementIndex = registry->getOutOperation(71);
    ASSERT_NE(elementIndex, nullptr);
    EXPECT_EQ(registryClassName(*elementIndex), "COutOpElementIndex");
    ASSERT_FALSE(elementIndex->getParameter().isNull());
    EXPECT_EQ(elementIndex->getParameter()->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 4);
    // The default one still has no parameter. This shows both that 71 went to its own operation
    // and that the report of 385 sent before the registry was set left no trace.
    EXPECT_TRUE(registry->getDefaultOutOperation()->getParameter().isNull());

    EXPECT_EQ(registry->getOutOperation(385), nullptr);
    on([&] { controlInputs.onChangeValue(385); });
    // Compares addresses, not values: the operation holds the very parameter object of the
    // processor's control link. The first link is 385, the one this test put there.
    EXPECT_EQ(registry->getDefaultOutOperation()->getParameter().get(), processor.controlLinks.begin()->second.get());
    // The order follows the reports: 71 came first with its element-index actions, 385 last with
    // its single publication. Had the early report of 385 got through, its line would also stand
    // at the front.
    EXPECT_EQ(controller.takeActions(),
              (RegistryLines{"publishParameterChanged SEW_SEGMENT_CURRENT_REPETITION",
                             "publishParameterChanged SEW_ELEMENT_ACTION_INDEX", "publishElementPointerIndex",
                             "updateCurrentStitch -1 0", "refreshStitchSnapShot",
                             "publishParameterChanged SEW_MULTI_PATTERN_MOVE"}));

    // A removed id falls back to the default out-operation too.
    on([&] {
        // After the removal the same id takes the other route: the default operation's parameter
        // changes from 385 to 71, this time through a scope exit instead of a value change.
        registry->removeOutOperation(71);
        stateOutputs.onExitScope(71);
    });
    EXPECT_EQ(registry->getDefaultOutOperation()->getParameter()->getId(), 71);
}

TEST_F(OperationRegistry, LmsAndStitchCounterAreSwitchedOnWhereOffAndEachPresentOneRestarts)
{
    struct Case {
        const char* name;
        // The control links present in the case; an id left out counts as not present. The pairs
        // hold switches, so the length-control mode 0 of id 82 is written as false.
        std::vector<std::pair<std::uint16_t, bool>> links;
        RegistryLines writes;
        RegistryLines actions;
    };
    // The change request of a switch that is off reaches its in-operation: with the combination's
    // length-control mode 0, LMS recording (mode 5) at the LMS pattern, here the first.
    const Case cases[] = {
        {"both on already", {{122, true}, {123, true}}, {}, {"rewind 1", "rewind 1"}},
        {"LMS off, no counter",
         {{122, false}, {82, false}},
         {"82=5"},
         {"rewind 1", "updateProcessorValue 1", "initCombination 0", "updateProcessorState"}},
        {"neither present", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Links left from the case before would count as present, so the last case, which expects
        // no write and no action, depends on this.
        processor.controlLinks.clear();
        for (const auto& [id, value] : c.links) {
            processor.setControlLink(operationParameter(id, new PARI::CVariant(value)));
        }
        controller.take();
        on([&] { registry->activateLmsAndStitchCounter(); });
        EXPECT_EQ(takeWrites(), c.writes);
        EXPECT_EQ(controller.takeActions(), c.actions);
    }
}

TEST_F(OperationRegistry, ParameterMessagesReachTheInOperationsOnlyWhileObserved)
{
    // Sends the request as a message instead of calling the registry, so it arrives only if the
    // registry is listening. The answer takes the writes, which leaves none behind for the next
    // check.
    const auto requestScale = [&] {
        on([] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(
                operationParameter(215, new PARI::CVariant(2.0f)));
        });
        drain();
        return takeWrites();
    };
    // A value announced before the observation starts is handed over when it starts.
    on([] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            operationParameter(99, new PARI::CVariant(std::int32_t(7))));
    });
    EXPECT_TRUE(requestScale().empty()) << "not observed yet";
    EXPECT_TRUE(takeWrites().empty());

    on([&] { registry->enableParameterObservation(true); });
    // The value 7 was announced before the observation began and still arrives, through the
    // generic operation's changed id 99. The scale request sent in the same period does not: a
    // changed parameter is handed over late, a change request is not.
    EXPECT_EQ(takeWrites(), RegistryLines{"99=7"});
    EXPECT_EQ(requestScale(), RegistryLines{"215=2"});

    on([&] { registry->enableParameterObservation(false); });
    // Switching off again has to end the delivery of requests although the registry and its
    // bindings still exist.
    EXPECT_TRUE(requestScale().empty());
}

} // namespace
