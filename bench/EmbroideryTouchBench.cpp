// Touching the embroidery drawing and finding a stitch inside the hoop, on a combination of 50 000
// stitches (two designs of 25 stop layers each) in the large hoop (2600 x 4000, its corners cut,
// given by the hoop factory), with the embroidery UI's combined design over the design services:
// - the touch walks every needle point of every design and stop layer and keeps the nearest
//   overall, in the current stop layer and in the selected design by their squared distances;
// - the backward search from the last stitch walks every stitch and asks the hoop's inside test of
//   every needle point.
// The floor of both is a plain loop over the same coordinates where the design services keep them
// (the designs' stop layers with their linked coordinates, walked by their pointers): the same
// squared distances with the same nearest kept for the touch, the same inside test of the hoop's
// geometry for the search. What the machine's code pays on top is the walk through the design
// services' interfaces (an iterator per stop layer, three virtual calls per stitch) and its own
// bookkeeping. A loop over the positions copied into one array, which no code of the machine has,
// is measured beside them for scale.
#include "bench/BenchHoops.h"
#include "bench/BenchSupport.h"
#include "bench/BenchThreads.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "machine/HGD/CHoop.h"
#include "machine/HGD/CPoint.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPI/IUepMGR.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "persistence/testsupport/TestPersistence.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICI/IUIReactive.h"
#include "ui/UUII/CUUIWinThreadHolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::BenchRunner;
using kvdbench::Goal;
using kvdbench::Metric;

constexpr int kTouchDesigns = 2;
constexpr int kTouchLayersPerDesign = 25;

int touchStitchesPerLayer()
{
    // 50 000 stitches in all; a twentieth in the smoke run.
    return kvdbench::smoke() ? 50 : 1000;
}

// The position of stitch i of a layer: a zigzag 3 mm wide running up the hoop in steps of 0.3 mm,
// each layer a column of its own, all inside the hoop.
void touchPosition(int design, int layer, int i, float& x, float& y)
{
    const int column = design * kTouchLayersPerDesign + layer;
    x = 100.0F + 48.0F * static_cast<float>(column) + (i % 2 == 0 ? 0.0F : 30.0F);
    y = 200.0F + 3.0F * static_cast<float>(i);
}

// The large hoop as the hoop factory loads it: its size, centre and cut outline.
class TouchHoops : public platest::PersistenceStub {
public:
    bool loadObject(SERI::IComplexType& object) override
    {
        auto* hoop = dynamic_cast<HGD::CHoop*>(&object);
        if (hoop == nullptr) {
            return false;
        }
        kvdbench::shapeLargeHoop(*hoop);
        hoop->getHoopCentre()->setX(static_cast<std::int16_t>(kvdbench::kLargeHoopWidth / 2));
        hoop->getHoopCentre()->setY(static_cast<std::int16_t>(kvdbench::kLargeHoopHeight / 2));
        return true;
    }
};

// The combined design with its hoop model, made on a framework thread of their own once; the
// benchmarks then ask it from their own thread, as nothing they ask touches the thread.
class TouchRig {
public:
    TouchRig()
    {
        kvdbench::useOsServices();
        m_ownsFramework = kvdbench::startFramework(m_holder, m_started);
        if (SYM::CSystemMGR::existingInstance() == nullptr) {
            SYM::CSystemMGR::createInstance();
        }
        THM::CThreadMGR::instance()->registerThreadOwner(&m_hoops);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&m_hoops);
        // The hoop model subscribes to the machine's messages: a bus of its own when the run has
        // none (a filtered run starts with this benchmark).
        if (SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance() == nullptr) {
            THM::CThreadMGR::instance()->registerThreadOwner(&m_bus);
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&m_bus);
            m_ownsBus = true;
        }
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
        THM::CThreadMGR::instance()->registerThreadOwner(&m_owner);
        m_runner = std::make_unique<BenchRunner>(m_owner.getThread());
        m_ready = m_runner->run([this] { build(); }) && m_built;
    }
    ~TouchRig()
    {
        m_runner->run([this] {
            m_design->setModelHoop(nullptr);
            m_design->getUepCombinedDesign()->clear();
            // Never created: nobody holds a reference.
            delete m_design;
        });
        dropHoop();
        BenchRunner::retire(std::move(m_runner));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_owner);
        UEPI::IUepMGR::destroyInstance();
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&m_hoops);
        if (m_ownsBus) {
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&m_bus);
            THM::CThreadMGR::instance()->unregisterThreadOwner(&m_bus);
        }
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_hoops);
        if (m_ownsFramework) {
            kvdbench::endFramework();
        }
    }
    TouchRig(const TouchRig&) = delete;
    TouchRig& operator=(const TouchRig&) = delete;

    static TouchRig& get()
    {
        static TouchRig rig;
        return rig;
    }

    bool ready() const { return m_started && m_ready; }
    UICEby::CUICEbyCombinedDesign& design() { return *m_design; }
    UICEby::CUICEbyModelHoop& hoop() { return *m_hoop; }
    UEPExp::CCombinedDesign& combination()
    {
        return *dynamic_cast<UEPExp::CCombinedDesign*>(m_design->getUepCombinedDesign());
    }
    const std::vector<std::pair<float, float>>& positions() const { return m_positions; }
    int stitchCount() const { return static_cast<int>(m_positions.size()); }

private:
    void build()
    {
        makeHoop();
        m_design = new UICEby::CUICEbyCombinedDesign;
        if (!m_design->resolveRelations()) {
            return;
        }
        m_design->setModelHoop(m_hoop);
        auto* combined = dynamic_cast<UEPExp::CCombinedDesign*>(m_design->getUepCombinedDesign());
        for (int d = 0; d < kTouchDesigns; ++d) {
            auto* made = new UEPExp::CDesign;
            for (int l = 0; l < kTouchLayersPerDesign; ++l) {
                auto* layer = new UEPExp::CStopLayer;
                UEPExp::CStitchCoord* last = nullptr;
                for (int i = 0; i < touchStitchesPerLayer(); ++i) {
                    UEPExp::CStitchCoord* c = UEPExp::CStitchCoord::create();
                    touchPosition(d, l, i, c->x, c->y);
                    m_positions.emplace_back(c->x, c->y);
                    last = layer->append(last, c);
                }
                made->appendLayer(layer);
            }
            combined->insertDesign(made, 0);
        }
        m_built = m_hoop->selectHoop(4, true) && m_design->getStitchCount(nullptr) == stitchCount();
    }
    // As the embroidery sub-application makes it: a reactive UI thing goes through its steps.
    template <class Hoop = UICEby::CUICEbyModelHoop>
    void makeHoop()
    {
        if constexpr (std::is_base_of_v<UICI::IUIReactive, Hoop>) {
            Hoop* made = new Hoop(m_owner.getThread());
            made->create();
            made->startOnThread(m_owner.getThread());
            made->initialize(UICI::CUIConfirmationTokenHandle());
            m_hoop = made;
        } else {
            m_hoop = new Hoop;
            m_hoop->UIF::CUIFValueModel::addRef();
        }
    }
    template <class Hoop = UICEby::CUICEbyModelHoop>
    void dropHoop()
    {
        Hoop* made = m_hoop;
        if constexpr (std::is_base_of_v<UICI::IUIReactive, Hoop>) {
            m_runner->run([made] { made->terminate(); });
            m_runner->run([] {});
            m_runner->run([made] { delete made; });
        } else {
            m_runner->run([made] { made->UIF::CUIFValueModel::release(); });
        }
        m_hoop = nullptr;
    }

    UUII::CUUIWinThreadHolder m_holder;
    TouchHoops m_hoops;
    msbtest::TestMsgBus m_bus;
    bool m_ownsBus = false;
    kvdbench::BenchOwner m_owner{"EBB"};
    std::unique_ptr<BenchRunner> m_runner;
    bool m_ownsFramework = false;
    bool m_started = false;
    bool m_ready = false;
    bool m_built = false;
    UICEby::CUICEbyModelHoop* m_hoop = nullptr;
    UICEby::CUICEbyCombinedDesign* m_design = nullptr;
    std::vector<std::pair<float, float>> m_positions;
};

// Touches between the two designs, nearer to the second while the first is selected, so that the
// nearest overall and the nearest in the selected design are both kept; two points in turn, so
// that each touch selects another stitch.
void BM_EbyTouchNearestStitch_kvd(benchmark::State& state)
{
    TouchRig& rig = TouchRig::get();
    if (!rig.ready()) {
        state.SkipWithError("the combined design could not be built");
        return;
    }
    UICEby::CUICEbyCombinedDesign& design = rig.design();
    design.selectDesign(0);
    const std::int32_t x = 100 + 48 * kTouchLayersPerDesign + 10;
    const std::int32_t y = 200 + 3 * touchStitchesPerLayer() / 2;
    std::int32_t selected = -1;
    std::int32_t touches = 0;
    for (auto _ : state) {
        design.selectStitchNearPoint(x, y - 30 * (touches++ % 2), 100);
        selected = design.getCurrentStitchIndex();
        benchmark::DoNotOptimize(selected);
    }
    if (selected <= 0 || design.getSelectedDesignIndex() != 0) {
        const std::string why = "the touch should select a stitch of the selected design: " + std::to_string(selected) +
                                " design " + std::to_string(design.getSelectedDesignIndex()) + " layer " +
                                std::to_string(design.getCurrentStopLayerIndex()) + " inside " +
                                std::to_string(rig.hoop().isInsideHoop(x, y) ? 1 : 0);
        state.SkipWithError(why.c_str());
    }
    state.counters["stitches"] = static_cast<double>(rig.stitchCount());
}

// The same squared distances over the same coordinates, walked by their links, with the same
// nearest overall and in the selected design.
void BM_EbyTouchNearestStitch_plainLoop(benchmark::State& state)
{
    TouchRig& rig = TouchRig::get();
    if (!rig.ready()) {
        state.SkipWithError("the combined design could not be built");
        return;
    }
    const std::int64_t x = 100 + 48 * kTouchLayersPerDesign + 10;
    const std::int64_t y = 200 + 3 * touchStitchesPerLayer() / 2;
    const UEPExp::CDesign* first = rig.combination().getFirstDesign();
    std::int64_t nearest = -1;
    for (auto _ : state) {
        std::int64_t best = -1;
        std::int64_t bestInDesign = -1;
        int bestIndex = -1;
        int designIndex = -1;
        int k = 0;
        for (const UEPExp::CDesign* design = first; design != nullptr; design = design->next) {
            const bool selected = design == first;
            for (const UEPExp::CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
                for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next, ++k) {
                    if (!c->isActive() || c->getFunction() == UEPI::eFunction_Jump) {
                        continue;
                    }
                    const std::int64_t dx = x - static_cast<std::int32_t>(c->x);
                    const std::int64_t dy = y - static_cast<std::int32_t>(c->y);
                    const std::int64_t d = dx * dx + dy * dy;
                    if (best < 0 || d <= best) {
                        best = d;
                        bestIndex = k;
                    }
                    if (selected && (bestInDesign < 0 || d <= bestInDesign)) {
                        bestInDesign = d;
                        designIndex = k;
                    }
                }
            }
        }
        nearest = bestIndex + designIndex;
        benchmark::DoNotOptimize(nearest);
    }
    state.counters["stitches"] = static_cast<double>(rig.stitchCount());
}

// For scale: the same squared distances over the positions copied into one array.
void BM_EbyTouchNearestStitch_array(benchmark::State& state)
{
    TouchRig& rig = TouchRig::get();
    if (!rig.ready()) {
        state.SkipWithError("the combined design could not be built");
        return;
    }
    const std::vector<std::pair<float, float>>& positions = rig.positions();
    const std::int64_t x = 100 + 48 * kTouchLayersPerDesign + 10;
    const std::int64_t y = 200 + 3 * touchStitchesPerLayer() / 2;
    const int perDesign = touchStitchesPerLayer() * kTouchLayersPerDesign;
    std::int64_t nearest = -1;
    for (auto _ : state) {
        std::int64_t best = -1;
        std::int64_t bestInDesign = -1;
        int bestIndex = -1;
        int designIndex = -1;
        for (int k = 0; k < static_cast<int>(positions.size()); ++k) {
            const std::int64_t dx = x - static_cast<std::int32_t>(positions[static_cast<std::size_t>(k)].first);
            const std::int64_t dy = y - static_cast<std::int32_t>(positions[static_cast<std::size_t>(k)].second);
            const std::int64_t d = dx * dx + dy * dy;
            if (best < 0 || d <= best) {
                best = d;
                bestIndex = k;
            }
            if (k < perDesign && (bestInDesign < 0 || d <= bestInDesign)) {
                bestInDesign = d;
                designIndex = k;
            }
        }
        nearest = bestIndex + designIndex;
        benchmark::DoNotOptimize(nearest);
    }
    state.counters["stitches"] = static_cast<double>(positions.size());
}

// The backward search from the last stitch: every stitch walked, every needle point tested.
void BM_EbyFindStitchInHoop_kvd(benchmark::State& state)
{
    TouchRig& rig = TouchRig::get();
    if (!rig.ready()) {
        state.SkipWithError("the combined design could not be built");
        return;
    }
    UICEby::CUICEbyCombinedDesign& design = rig.design();
    const std::int32_t last = rig.stitchCount() - 1;
    std::int32_t found = -1;
    for (auto _ : state) {
        found = design.findStitchInHoop(last, false);
        benchmark::DoNotOptimize(found);
    }
    if (found != last - 1) {
        state.SkipWithError("the search should find the last pair");
    }
}

// The same inside test of the hoop over the same coordinates, walked by their links.
void BM_EbyFindStitchInHoop_plainLoop(benchmark::State& state)
{
    TouchRig& rig = TouchRig::get();
    if (!rig.ready()) {
        state.SkipWithError("the combined design could not be built");
        return;
    }
    const MMU::CRcPtr<HGD::CHoop> hoop = HGD::CHoop::getHoop(10);
    const HGD::CHoop* asked = hoop.get();
    benchmark::DoNotOptimize(asked);
    const UEPExp::CDesign* first = rig.combination().getFirstDesign();
    int found = -1;
    for (auto _ : state) {
        int previous = -1;
        int k = 0;
        found = -1;
        for (const UEPExp::CDesign* design = first; design != nullptr; design = design->next) {
            for (const UEPExp::CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
                for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next, ++k) {
                    if (!c->isActive() || c->getFunction() == UEPI::eFunction_Jump) {
                        continue;
                    }
                    if (!asked->isInside(static_cast<std::int32_t>(c->x), static_cast<std::int32_t>(c->y))) {
                        previous = -1;
                        continue;
                    }
                    if (previous != -1) {
                        found = previous;
                    }
                    previous = k;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

} // namespace

BENCHMARK(BM_EbyTouchNearestStitch_kvd)->Name("BM_EbyTouchNearestStitch/kvd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EbyTouchNearestStitch_plainLoop)
    ->Name("BM_EbyTouchNearestStitch/plainLoop")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EbyTouchNearestStitch_array)->Name("BM_EbyTouchNearestStitch/array")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EbyFindStitchInHoop_kvd)->Name("BM_EbyFindStitchInHoop/kvd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EbyFindStitchInHoop_plainLoop)->Name("BM_EbyFindStitchInHoop/plainLoop")->Unit(benchmark::kMicrosecond);

KVD_BENCH_FIGURE({"Embroidery touch: nearest of 50 000 stitches / plain squared-distance loop over them, µs",
                  "BM_EbyTouchNearestStitch/kvd", "BM_EbyTouchNearestStitch/plainLoop", Metric::RealTime, nullptr,
                  Goal::RatioAtMost, 3.0});
KVD_BENCH_FIGURE({"Embroidery touch: nearest of 50 000 stitches / the same over an array, µs",
                  "BM_EbyTouchNearestStitch/kvd", "BM_EbyTouchNearestStitch/array", Metric::RealTime, nullptr,
                  Goal::None, 0.0});
KVD_BENCH_FIGURE({"Embroidery stitch in the hoop: 50 000 stitches searched / plain inside-test loop over them, µs",
                  "BM_EbyFindStitchInHoop/kvd", "BM_EbyFindStitchInHoop/plainLoop", Metric::RealTime, nullptr,
                  Goal::RatioAtMost, 3.0});
