// The stitch-pattern processor's command delivery. A pull: the sewing controller asks the facade
// for the next dual-layered command (getNextUspDualLayeredCommand) while sewing a processed
// combination of a realistic pattern (several patterns, repeated segments, a few hundred
// stitches), through the command supplier, the regular generator with its history and the
// processor's range fitting; against the floor of handing out a command at all, a clone of a
// prepared dual-layered command taken from a std::vector. A pull must stay well below 1 % of a
// stitch period at 1100 rpm (about 55 ms): 0.55 ms. Compilation: a utility combination of N and
// of 10 N stitches compiled into a command list; 10 times the stitches may take at most 12 times
// as long.
#include "bench/BenchSupport.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplier.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierAddOnStitches.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierTieUpStitches.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/commands/CDov2003CommandSupplier.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessor.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;
using USP::ElementPtr;
using USPI::DualLayeredCommandPtr;

// A segment of `actions` stitches zigzagging across the seam, with a sideways feed on every
// fourth.
usptest::SegmentLists zigzag(std::size_t actions, float width)
{
    usptest::SegmentLists segment;
    for (std::size_t index = 0; index < actions; ++index) {
        segment.x.push_back(index == 0 ? 0.0f : (index % 2 == 1 ? width : -width));
        segment.y.push_back(index == 0 ? 0.0f : 0.4f);
        segment.ffx.push_back(index % 4 == 3 ? 0.25f : 0.0f);
    }
    return segment;
}

// Four patterns, two of them with a repeated segment: about 400 stitches a pass.
ElementPtr realisticCombination()
{
    const ElementPtr tree = usptest::makeTree(
        {usptest::PatternLists{{zigzag(60, 1.0f)}}, usptest::PatternLists{{zigzag(40, 2.0f), zigzag(30, 0.5f)}},
         usptest::PatternLists{{zigzag(50, 1.5f)}}, usptest::PatternLists{{zigzag(80, 0.75f), zigzag(20, 1.25f)}}});
    usptest::setProperty(*usptest::elementAt(tree, 1, 0), USP::ParamId::SEW_SEGMENT_REPEAT_COUNT, std::int32_t{3});
    usptest::setProperty(*usptest::elementAt(tree, 2, 0), USP::ParamId::SEW_SEGMENT_REPEAT_COUNT, std::int32_t{2});
    return tree;
}

// The processor sewing the realistic combination behind the facade, with the sewing controller's
// generators handed to the command supplier, as the machine has them while sewing. Made once; it
// stays until the program ends.
class SewingSetUp {
public:
    SewingSetUp() : m_facade(&m_holder)
    {
        USP::IProcessor* processor = USP::CUspManager::instance()->getProcessor();
        processor->setCombination(realisticCombination());
        processor->process(false);
        processor->rewind(-1, -1, -1);
        USP::CDov2003CommandSupplier::attachGenerators(SWC::CSwcCommandSupplier::getInstance(),
                                                       SWC::CSwcCommandSupplierAddOnStitches::getInstance(),
                                                       SWC::CSwcCommandSupplierTieUpStitches::getInstance());
        m_facade.prepareCommandListOnRequest();
        m_current =
            m_facade.getNewUspDualLayeredCommand(USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 0.0, 0.0);
    }

    DualLayeredCommandPtr pull()
    {
        m_current = m_facade.getNextUspDualLayeredCommand(m_current);
        return m_current;
    }

    static SewingSetUp& instance()
    {
        kvdbench::useOsServices();
        static SewingSetUp* setUp = new SewingSetUp;
        return *setUp;
    }

private:
    USP::CUniversalSewingProcessorCB m_holder;
    USP::CUniversalSewingProcessor m_facade;
    DualLayeredCommandPtr m_current;
};

void BM_CommandPull_kvd(benchmark::State& state)
{
    SewingSetUp& sewing = SewingSetUp::instance();
    const kvdbench::BlocksTaken blocks;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sewing.pull().get());
    }
    blocks.report(state);
}

void BM_CommandPull_floor(benchmark::State& state)
{
    std::vector<DualLayeredCommandPtr> prepared;
    for (int index = 0; index < 400; ++index) {
        prepared.push_back(USP::CUspDualLayeredCommand::create(USPI::IUspDualLayeredCommand::eSewDualLayered,
                                                               index % 2 == 0 ? 1.0 : -1.0, 2.0, 0.4, 0.0));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        DualLayeredCommandPtr clone = prepared[next]->clone();
        benchmark::DoNotOptimize(clone.get());
        next = next + 1 == prepared.size() ? 0 : next + 1;
    }
}

// A utility combination whose first segment has `stitches` stitches.
void BM_CompileUtility(benchmark::State& state, std::size_t stitches)
{
    kvdbench::useOsServices();
    USP::CUspManager::instance();
    USP::CProcessor* processor = USP::CProcessor::getInstance();
    const std::size_t count = kvdbench::smoke() ? stitches / 10 : stitches;
    const ElementPtr tree = usptest::makeTree({usptest::PatternLists{{zigzag(count + 1, 1.0f)}}});
    USP::CCommandList list;
    for (auto _ : state) {
        processor->compileToDualLayeredCommands(tree, list);
        benchmark::DoNotOptimize(list.size());
    }
}

} // namespace

BENCHMARK(BM_CommandPull_kvd)->Name("BM_CommandPull/kvd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandPull_floor)->Name("BM_CommandPull/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompileUtility, stitches_300, 300)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompileUtility, stitches_3000, 3000)->Unit(benchmark::kMicrosecond);

KVD_BENCH_FIGURE({"command pull through the facade, us per stitch (goal: below 0.55 ms)", "BM_CommandPull/kvd",
                  "BM_CommandPull/floor", Metric::RealTime, nullptr, Goal::ValueAtMost, 550});
// Reported, not yet a goal: a stitch inside a segment takes no heap block; what is left, about one
// block for each segment or pattern the walk enters, comes with those steps.
KVD_BENCH_FIGURE({"command pull through the facade: heap blocks per stitch", "BM_CommandPull/kvd", nullptr,
                  Metric::Counter, "allocs", Goal::None, 0});
KVD_BENCH_FIGURE({"utility compilation, time at 3000 vs 300 stitches", "BM_CompileUtility/stitches_3000",
                  "BM_CompileUtility/stitches_300", Metric::RealTime, nullptr, Goal::RatioAtMost, 12});
