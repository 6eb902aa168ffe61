// State changes through the statechart helper (FWK::changeState, FwStateMachine.h) against a
// generated state machine (Boost.MSM) and a hand-written switch. Each machine is a ring of 2 or
// 50 states under one root; one event moves it to the next state, leaving the current state and
// entering the next through the same out-of-line actions (see MsmRing.h). The helper's ring is a
// reactive object, and its event goes the framework's whole way: consumeEvent, the active leaf's
// handler, the state change.
#include "bench/BenchSupport.h"
#include "bench/cxx17/MsmRing.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"

#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>
#include <boost/preprocessor/repetition/repeat.hpp>

namespace kvdbench {

[[gnu::noinline]] void ringEntered(RingCounts& counts, int state)
{
    ++counts.entries;
    benchmark::DoNotOptimize(state);
}

[[gnu::noinline]] void ringLeft(RingCounts& counts, int state)
{
    ++counts.exits;
    benchmark::DoNotOptimize(state);
}

} // namespace kvdbench

namespace {

using kvdbench::Goal;
using kvdbench::Metric;
using kvdbench::RingCounts;

constexpr std::int32_t kNext = 1;

// The ring as the machine's statecharts are written: leaves of one root whose handler and
// actions are member functions of the owning reactive object.
template <int N>
class FwkRing : public FwReactive {
public:
    explicit FwkRing(FwThread* thread) : FwReactive(thread, false)
    {
        const FWK::CStateActions<FwkRing> actions{&FwkRing::onEvent, &FwkRing::onEntry, &FwkRing::onExit};
        for (auto& leaf : m_leaves) {
            leaf = std::make_unique<Leaf>(this, &m_root, &m_root, actions);
        }
        m_root.setDefault(m_leaves[0].get());
        setRootState(&m_root);
        startBehavior();
    }
    ~FwkRing() override { setRootState(nullptr); }

    int current() const { return m_index; }
    const RingCounts& counts() const { return m_counts; }

private:
    using Leaf = FWK::CLeaf<FwkRing>;
    friend Leaf;

    std::int32_t onEvent(std::int32_t eventId)
    {
        if (eventId != kNext) {
            return 0;
        }
        m_index = m_index + 1 == N ? 0 : m_index + 1;
        FWK::changeState(&m_root, m_leaves[m_index].get());
        return 1;
    }
    void onEntry() { kvdbench::ringEntered(m_counts, m_index); }
    void onExit() { kvdbench::ringLeft(m_counts, m_index); }

    FWK::CRootState m_root;
    std::unique_ptr<Leaf> m_leaves[N];
    int m_index = 0;
    RingCounts m_counts;
};

// The floor: the state in an int, one case per state (the cases are written out by
// KVD_SWITCH_RING_STEP below).
template <int N>
class SwitchRing {
public:
    [[gnu::noinline]] void next(std::int32_t eventId)
    {
        if (eventId == kNext) {
            step();
        }
    }
    int current() const { return m_state; }
    const RingCounts& counts() const { return m_counts; }

private:
    void step();

    int m_state = 0;
    RingCounts m_counts;
};

#define KVD_SWITCH_CASE(z, i, n)                                                                                       \
    case i:                                                                                                            \
        kvdbench::ringLeft(m_counts, i);                                                                               \
        m_state = ((i) + 1) % (n);                                                                                     \
        kvdbench::ringEntered(m_counts, ((i) + 1) % (n));                                                              \
        return;
#define KVD_SWITCH_RING_STEP(n)                                                                                        \
    template <>                                                                                                        \
    void SwitchRing<n>::step()                                                                                         \
    {                                                                                                                  \
        switch (m_state) {                                                                                             \
            BOOST_PP_REPEAT(n, KVD_SWITCH_CASE, n)                                                                     \
        }                                                                                                              \
    }
KVD_SWITCH_RING_STEP(2)
KVD_SWITCH_RING_STEP(50)
#undef KVD_SWITCH_RING_STEP
#undef KVD_SWITCH_CASE

// Checks that the ring went round as far as the events sent it and that every change left one
// state and entered one.
template <class Ring>
void checkRing(benchmark::State& state, const Ring& ring, int n)
{
    const RingCounts& counts = ring.counts();
    const auto events = static_cast<std::uint64_t>(state.iterations());
    if (ring.current() != static_cast<int>(events % n) || counts.exits < events || counts.entries < events) {
        state.SkipWithError("the ring did not follow its events");
    }
}

template <int N>
void BM_StateChange_kvd(benchmark::State& state)
{
    FwkRing<N> ring(FwDefaultThread::instance(true));
    FwEvent next(kNext);
    next.setDeleteAfterConsume(false);
    const kvdbench::BlocksTaken blocks;
    for (auto _ : state) {
        ring.consumeEvent(&next);
    }
    blocks.report(state);
    checkRing(state, ring, N);
}

template <int N>
void BM_StateChange_msm(benchmark::State& state)
{
    kvdbench::MsmRing<N> ring;
    const kvdbench::BlocksTaken blocks;
    for (auto _ : state) {
        ring.next();
    }
    blocks.report(state);
    checkRing(state, ring, N);
}

template <int N>
void BM_StateChange_switch(benchmark::State& state)
{
    SwitchRing<N> ring;
    const kvdbench::BlocksTaken blocks;
    for (auto _ : state) {
        ring.next(kNext);
    }
    blocks.report(state);
    checkRing(state, ring, N);
}

} // namespace

BENCHMARK(BM_StateChange_kvd<2>)->Name("BM_StateChange2/kvd");
BENCHMARK(BM_StateChange_msm<2>)->Name("BM_StateChange2/msm");
BENCHMARK(BM_StateChange_switch<2>)->Name("BM_StateChange2/switch");
BENCHMARK(BM_StateChange_kvd<50>)->Name("BM_StateChange50/kvd");
BENCHMARK(BM_StateChange_msm<50>)->Name("BM_StateChange50/msm");
BENCHMARK(BM_StateChange_switch<50>)->Name("BM_StateChange50/switch");

KVD_BENCH_FIGURE({"state change, 2 states: heap blocks per event", "BM_StateChange2/kvd", nullptr, Metric::Counter,
                  "allocs", Goal::ValueAtMost, 0});
KVD_BENCH_FIGURE({"state change, 2 states: pool blocks per event", "BM_StateChange2/kvd", nullptr, Metric::Counter,
                  "pool_blocks", Goal::ValueAtMost, 0});
KVD_BENCH_FIGURE({"state change, 2 states, ns: helper / Boost.MSM", "BM_StateChange2/kvd", "BM_StateChange2/msm",
                  Metric::RealTime, nullptr, Goal::RatioAtMost, 2});
// The switch of two states is a few cycles: the ratio to it swings with every disturbance, and is
// shown without goal (see NOTE 1).
KVD_BENCH_FIGURE({"state change, 2 states, ns: helper / switch", "BM_StateChange2/kvd", "BM_StateChange2/switch",
                  Metric::RealTime, nullptr, Goal::None, 0});
KVD_BENCH_FIGURE({"state change, 50 states: heap blocks per event", "BM_StateChange50/kvd", nullptr, Metric::Counter,
                  "allocs", Goal::ValueAtMost, 0});
KVD_BENCH_FIGURE({"state change, 50 states: pool blocks per event", "BM_StateChange50/kvd", nullptr, Metric::Counter,
                  "pool_blocks", Goal::ValueAtMost, 0});
KVD_BENCH_FIGURE({"state change, 50 states, ns: helper / Boost.MSM", "BM_StateChange50/kvd", "BM_StateChange50/msm",
                  Metric::RealTime, nullptr, Goal::RatioAtMost, 1.5});
KVD_BENCH_FIGURE({"state change, 50 states, ns: helper / switch", "BM_StateChange50/kvd", "BM_StateChange50/switch",
                  Metric::RealTime, nullptr, Goal::RatioAtMost, 3});

// NOTE 1: The two-state switch takes about three cycles per event, less than the timer's and the
// loop's own noise: from run to run its ratio moved between 6 and 13 with nothing changed. The
// goals stand on the 50-state switch, a jump table whose cost stands clear of that noise, and on
// Boost.MSM at both sizes.
