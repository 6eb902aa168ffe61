// Strategy files on the internal drive: the factory data set's file loads and drives moves; a
// file with an unknown node, a missing child, a bad value or names that close a circle is
// refused with an Error trace and leaves the root empty; a strategy taken from a root outlives
// it; one tree serves calculations on several threads at once; and the classes a file may hold
// are entered with the factory in the start-up's order.
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"

#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/PDU/CStepTableRow.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using ramptest::calculatedRamp;
using ramptest::document;
using ramptest::group;
using ramptest::node;
using ramptest::proxy;
using ramptest::simple;
using ramptest::simpleRamp;

// The path as load() takes it, with backslashes. loadFactoryFile() puts the file at the same path
// below V/, written with forward slashes.
constexpr const char* kFactoryFile = "Config\\Machine\\IOP\\StepperRampStrategies.xml";

// GoogleTest makes a new fixture for each test, so every test starts with its own machine files
// and with the strategy classes entered before anything is loaded.
class StrategyFiles : public ::testing::Test {
protected:
    void SetUp() override { ramptest::registerStrategyClasses(); }

    // Puts the factory file where the machine has it and loads it into a new root.
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> loadFactoryFile()
    {
        // The file has to be in place before load() looks for it.
        files.put("V/Config/Machine/IOP/StepperRampStrategies.xml",
                  kvdtest::factoryFileText("V/Config/Machine/IOP/StepperRampStrategies.xml"));
        MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> root(new IOPI::CStepperRampStrategyRoot);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function returns
        // the root. A failed load is reported and the caller still gets its root.
        EXPECT_TRUE(root->load(kFactoryFile));
        return root;
    }

    fsatest::MachineFilesRoot files{"kvd-ramp"};
};

// n proxies in a chain, the last naming a simple ramp.
std::string proxyChain(int n)
{
    std::vector<std::string> nodes;
    for (int i = 0; i < n; ++i) {
        // With n = 3 this gives P0 to P1, P1 to P2 and P2 to End, so following P0 passes through
        // every proxy before it reaches the ramp.
        nodes.push_back(proxy("P" + std::to_string(i), i + 1 < n ? "P" + std::to_string(i + 1) : "End"));
    }
    nodes.push_back(simpleRamp("End", {1000}));
    return document(nodes);
}

// n nodes that run their children twice, nested.
std::string nestedTrials(int n)
{
    std::string inner = simpleRamp("Leaf", {1000});
    for (int i = 0; i < n; ++i) {
        // Each round wraps everything built so far, so the number of leaf runs doubles per level:
        // 1 level runs the leaf twice, 3 levels 8 times. At 17 levels the leaf alone would run
        // 131072 times, which is over the limit of 100000 that the broken-file table expects to be
        // reported.
        inner = group("CStepperRampStrategyAsLateAsPossible", "Late" + std::to_string(i), {inner});
    }
    return document({inner});
}

// One refused file: what names the case in a failure message, text is the whole file, and trace is
// a part of the console output that has to appear when it is loaded.
struct BrokenFile {
    const char* what;
    std::string text;
    const char* trace;
};

// The cases cover failures while the XML is read, such as a missing attribute, and failures of the
// check on a tree that was read completely, such as a proxy without a target. The last entries
// look at the reason that load() itself gives. A new case needs a trace text specific enough that
// another failure cannot satisfy it.
std::vector<BrokenFile> brokenFiles()
{
    // A coil list of the right length with levels in range, used for the coil that is not at
    // fault, so that the refusal can only come from the other one.
    const std::vector<std::int64_t> sixteen(16, 0);
    return {
        {"an unknown node", document({node("CStepperRampStrategyTeleport", "Beam", "")}),
         "failed create CComplexAttribute: Element"},
        {"a step range without its upper child",
         document({ramptest::stepRange("Range", 5,
                                       calculatedRamp("Low", 500, 900, "", "", "StrategyLowerEqualStepRange"), "")}),
         "IOPI/Error/Default> Stepper ramp strategies refused: CStepperRampStrategyStepRange 'Range': has no "
         "StrategyUpperStepRange"},
        {"a proxy naming no strategy", document({proxy("Forward", "Nowhere")}),
         "IOPI/Error/Default> Stepper ramp strategies refused: CStepperRampStrategyProxy 'Forward': finds no strategy "
         "named 'Nowhere'"},
        {"a proxy with an empty name", document({simpleRamp("", {1000}), proxy("Forward", "")}),
         "CStepperRampStrategyProxy 'Forward': finds no strategy named ''"},
        {"a value that is no number",
         document(
             {node("CStepperRampStrategyCalculatedRamp", "Ramp",
                   simple("MinStepUs", "fast") + simple("MaxStepUs", "2000") +
                       simple("StrategyNameAfterAcceleration", "") + simple("StrategyNameBeforeDecceleration", ""))}),
         "could not convert unsigned short in MinStepUs: \"fast\""},
        {"a missing attribute", document({node("CStepperRampStrategyDelay", "Pause", "")}),
         "failed to parse ISimpleAttribute: DelayUs"},
        {"a coil of 15 levels",
         document({node("CStepperRampStrategySetCurrentTableZB2", "Coils",
                        simple("TableIdx", "0") + ramptest::list("CoilA", std::vector<std::int64_t>(15, 0)) +
                            ramptest::list("CoilB", sixteen))}),
         "IOPI/Error/Default> CStepperRampStrategySetCurrentTableZB2 'Coils': CoilA holds 15 values, not 16"},
        {"a coil level of 4",
         document({node("CStepperRampStrategySetCurrentTableZB2", "Coils",
                        simple("TableIdx", "0") + ramptest::list("CoilA", sixteen) +
                            ramptest::list("CoilB", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}))}),
         "CoilB holds a level outside -3 ... 3"},
        {"a current factor above 1",
         document({node("CStepperRampStrategySetCalculatedCurrentTable", "Table",
                        simple("TableIdx", "0") + simple("CurrentFactor", "1.5") + simple("ReverseOrder", "0"))}),
         "CStepperRampStrategySetCalculatedCurrentTable 'Table': CurrentFactor 1.500000 lies outside 0 ... 1"},
        {"an element that is no strategy",
         document({simpleRamp("Ramp", {1000}),
                   "<Element v=\"CStepTableRow\"><Step>1</Step><PositionMm>0.5</PositionMm></Element>\r\n"}),
         "CStepperRampStrategyRoot 'Top': Strategies holds an element that is no stepper ramp strategy"},
        {"a proxy naming its own group",
         document({group("CStepperRampStrategyRoot", "Loop", {simpleRamp("Step", {1000}), proxy("Again", "Loop")})}),
         "is reached again from itself through its children and the strategies it names"},
        // The circles read before the failure are let go of (the leak check at the end of the process
        // would find them).
        {"a circle before a failed read",
         document({group("CStepperRampStrategyRoot", "Loop", {proxy("Again", "Loop")}),
                   node("CStepperRampStrategyDelay", "Pause", "")}),
         "failed to parse ISimpleAttribute: DelayUs"},
        {"a circle inside a node whose reading fails",
         document({group("CStepperRampStrategyRoot", "Outer",
                         {group("CStepperRampStrategyRoot", "Inner", {proxy("Again", "Inner")}),
                          node("CStepperRampStrategyDelay", "Pause", "")})}),
         "failed to parse ISimpleAttribute: DelayUs"},
        {"a proxy naming itself", document({proxy("Self", "Self")}),
         "CStepperRampStrategyProxy 'Self': is reached again from itself"},
        {"a ramp naming the root between its phases", document({calculatedRamp("Ramp", 500, 2000, "Top")}),
         "is reached again from itself"},
        {"a chain of 101 proxies", proxyChain(101), "strategies deep"},
        {"17 nested trial runs", nestedTrials(17), "would run more than 100000 strategies in one calculation"},
        {"no document", "not XMLENV at all", "'Broken.xml' not loaded: no document"},
        {"no root",
         "<root><CStepperRampStrategyDelay><StrategyName>D</StrategyName></CStepperRampStrategyDelay></root>",
         "failed to parse IComplexType: CStepperRampStrategyRoot"},
        {"a tree that the check refuses", document({proxy("Forward", "Nowhere")}),
         "'Broken.xml' not loaded: its strategies are refused"},
        {"a failed read", document({node("CStepperRampStrategyDelay", "Pause", "")}),
         "'Broken.xml' not loaded: no valid strategy root"},
    };
}

TEST_F(StrategyFiles, FactoryFileLoadsAndItsNamedStrategiesDriveWholeMoves)
{
    // One root serves all the moves below, so a strategy also has to work after others from the
    // same tree have run.
    auto root = loadFactoryFile();
    struct Move {
        const char* name;
        std::int32_t stepsLeft;
    };
    // 100 quarter steps within one second; CurrentOff makes no step.
    const Move moves[] = {{"Default", 0}, {"Calibrate", 0}, {"Backlash", 0},    {"Late", 0},
                          {"Slow", 0},    {"InTime", 0},    {"CurrentOff", 100}};
    // Each strategy gets 100 steps and 1000000 µs. What is left of the steps tells whether it made
    // the whole move.
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        auto strategy = root->find(move.name);
        ASSERT_FALSE(strategy.isNull());
        ramptest::Run result = ramptest::run(*strategy, 100, 1000000);
        EXPECT_EQ(result.steps, move.stepsLeft);
    }
    ramptest::Run calibration = ramptest::run(*root->find("Calibrate"), 100, 1000000);
    // 100 steps of 4000 µs take 400000 µs, so the calibration move fits its budget without
    // changing speed.
    EXPECT_EQ(calibration.callback.executedSteps(), std::vector<std::uint16_t>(100, 4000));
    // Run with no steps and no time, the strategy still sets table 3 and switches to it: its
    // effect does not depend on a move being asked for.
    EXPECT_EQ(ramptest::run(*root->find("CurrentOff"), 0, 0).callback.text(), "table 3 16, begin 1, use 3, end");
    // The long move switches to the reduced current for the run and back for the deceleration.
    const std::string longMove = ramptest::run(*root->find("Default"), 100, 1000000).callback.text();
    // rfind with start position 0 can only match at the very beginning, so this checks a prefix:
    // tables and divisor are set, and table 0 is in use, before the first step.
    EXPECT_EQ(longMove.rfind("table 0 32, table 1 32, divisor 4, begin 1, use 0, end, begin 1, step 3000, ", 0), 0u)
        << longMove;
    // These two switches are searched for anywhere in the text, as their position depends on how
    // many steps the phases take.
    EXPECT_NE(longMove.find("end, begin 1, use 1, end, begin "), std::string::npos) << longMove;
    EXPECT_NE(longMove.find("end, begin 1, use 0, end, begin 1, step 500, "), std::string::npos) << longMove;
}

TEST_F(StrategyFiles, AStrategyTakenFromTheRootOutlivesIt)
{
    // Declared outside the block so that it is still held when the root's own pointer is released
    // at the block's end.
    MMU::CRcPtr<IOPI::IStepperRampStrategy> late;
    {
        auto root = loadFactoryFile();
        late = root->find("Late");
    }
    ASSERT_FALSE(late.isNull());
    // A count of 1 means that this pointer is the only owner left: neither the released root nor
    // another node still holds the strategy.
    EXPECT_EQ(late->getRefCount(), 1);
    ramptest::Run result = ramptest::run(*late, 30, 1000000);
    EXPECT_EQ(result.steps, 0);
    EXPECT_EQ(result.timeUs, 0) << "the time left over went first";
}

TEST_F(StrategyFiles, BrokenFilesAreRefusedWithAnErrorTraceAndLeaveTheRootEmpty)
{
    // With this class entered, the factory can make the CStepTableRow element of one case. That
    // file is then refused because the element is no strategy, and not because its class is
    // unknown.
    PDU::CStepTableRow::registerClass();
    for (const BrokenFile& broken : brokenFiles()) {
        SCOPED_TRACE(broken.what);
        // Every case starts from a filled root, and the check on the next line proves it. Only
        // then does an empty root after the failed load show that the old children were dropped.
        auto root = loadFactoryFile();
        ASSERT_FALSE(root->find("Default").isNull());
        files.put("V/Broken.xml", broken.text);
        // Capturing starts after the factory file is loaded, so the lines checked belong to the
        // broken file alone.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_FALSE(root->load("Broken.xml"));
        const std::string lines = trace.text();
        EXPECT_NE(lines.find(broken.trace), std::string::npos) << lines;
        // Whatever the cause, load() has to add its own line with the file name, besides the text
        // specific to the case.
        EXPECT_NE(lines.find("IOPI/Error/Default> CStepperRampStrategyRoot: strategy file 'Broken.xml' not loaded"),
                  std::string::npos)
            << lines;
        EXPECT_TRUE(root->find("Default").isNull()) << "the children of the earlier load are gone too";
        EXPECT_EQ(root->getSteps(), 0);
        // Steps and time are both above zero, so that no events can only mean that the root has
        // nothing to run.
        std::int32_t steps = 10;
        std::int32_t timeUs = 10;
        ramptest::RecordingCallback callback;
        root->calculate(steps, timeUs, &callback);
        EXPECT_EQ(callback.text(), "");
    }
}

TEST_F(StrategyFiles, AMissingFileIsNotLoaded)
{
    // Nothing is put into the machine files here, so the load ends at the missing file, with a
    // reason of its own that differs from the one for a file without a document.
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> root(new IOPI::CStepperRampStrategyRoot);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(root->load("NoSuchStrategies.xml"));
    EXPECT_NE(trace.text().find("IOPI/Error/Default> CStepperRampStrategyRoot: strategy file "
                                "'NoSuchStrategies.xml' not loaded: not found or not readable"),
              std::string::npos)
        << trace.text();
}

TEST_F(StrategyFiles, ThreadsCalculateWithOneTreeAtOnce)
{
    // The reference from a tree of its own, so that the shared tree's caches start empty.
    const auto textsOf = [](IOPI::IStepperRampStrategy& strategy) {
        // One text per length from 1 to 120 steps, made of the events and, after the bar, the
        // steps and time left over. Two runs are equal only if all three agree.
        std::vector<std::string> texts;
        for (std::int32_t steps = 1; steps <= 120; ++steps) {
            ramptest::RecordingCallback callback;
            // calculate() changes steps and time in place, so each length starts with fresh
            // variables.
            std::int32_t left = steps;
            std::int32_t timeUs = 500000;
            strategy.calculate(left, timeUs, &callback);
            texts.push_back(callback.text() + " | " + std::to_string(left) + " " + std::to_string(timeUs));
        }
        return texts;
    };
    // The temporary root and strategy live until the end of this statement, which covers the whole
    // calculation.
    const std::vector<std::string> expected = textsOf(*loadFactoryFile()->find("Backlash"));
    auto shared = loadFactoryFile();
    // Sized before any thread starts, because the threads hold references to the elements and
    // growing the vector would move them.
    std::vector<std::vector<std::string>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        // Each thread writes only its own element of results, so the results need no lock. What
        // the threads do share is the tree.
        threads.emplace_back([&shared, &result, &textsOf] {
            // The lookup happens inside the thread, so find() and the counting of references run
            // at the same time as well as the calculations.
            MMU::CRcPtr<IOPI::IStepperRampStrategy> backlash = shared->find("Backlash");
            result = textsOf(*backlash);
        });
    }
    for (std::thread& thread : threads) {
        // All threads are joined before the results are read and before the shared tree and the
        // lambda they refer to go out of scope.
        thread.join();
    }
    for (const auto& result : results) {
        EXPECT_EQ(result, expected);
    }
}

// The start-up's order; each name makes a node of that very class once the tree classes are in.
TEST(StrategyClasses, TheRootAndEveryNodeClassAreEnteredInTheStartUpOrder)
{
    // The order counts as well as the names, since the vectors are compared element by element. A
    // class added to the tree or moved within it has to be changed here too.
    const std::vector<std::string> expected = {
        "CStepperRampStrategySimpleRamp",
        "CStepperRampStrategyRepeatableRamp",
        "CStepperRampStrategyProxy",
        "CStepperRampStrategyBestSpeed",
        "CStepperRampStrategyAsLateAsPossible",
        "CStepperRampStrategyRoot",
        "CStepperRampStrategyCalculatedRamp",
        "CStepperRampStrategySetCurrentTable",
        "CStepperRampStrategyUseCurrentTable",
        "CStepperRampStrategyUseStepDivisor",
        "CStepperRampStrategyUseCurrentTableItemIndex",
        "CStepperRampStrategySetCalculatedCurrentTable",
        "CStepperRampStrategyStepRange",
        "CStepperRampStrategySimpleRampInvertedDirection",
        "CStepperRampStrategyDelay",
        "CStepperRampStrategySetCurrentTableZB2",
    };
    std::vector<std::string> names;
    for (const IOPI::CStepperRampStrategyRoot::TreeClass& entry : IOPI::CStepperRampStrategyRoot::treeClasses()) {
        names.emplace_back(entry.typeName);
    }
    EXPECT_EQ(names, expected);

    // This test does not use the fixture, so it enters the classes itself, and through the root's
    // own function.
    IOPI::CStepperRampStrategyRoot::registerTreeClasses();
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const std::unique_ptr<SERI::IComplexType> node = SERI::CGlobalFactory::instance().create(name.c_str());
        ASSERT_NE(node, nullptr);
        // Comparing the name of the made object catches an entry that is listed under one name but
        // makes a node of another class.
        EXPECT_EQ(node->getName(), name);
    }
}

} // namespace
