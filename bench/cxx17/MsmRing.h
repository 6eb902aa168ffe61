#pragma once
// Rings of states built with Boost.MSM, the generated state machine that the statechart helper is
// measured against: one event moves the ring to its next state, and every state's exit and entry
// actions call the ring's out-of-line action functions. Boost 1.74's MSM builds only as C++17, so
// this header shows no Boost type; the machines exist for 2 and 50 states.
#include <cstdint>
#include <memory>

namespace kvdbench {

// What the actions of a ring have seen.
struct RingCounts {
    std::uint64_t entries = 0;
    std::uint64_t exits = 0;
};

// The actions every ring of the benchmarks calls (the helper's, MSM's and the switch floor's), out
// of line as the actions of the machine's statecharts are.
void ringEntered(RingCounts& counts, int state);
void ringLeft(RingCounts& counts, int state);

template <int N>
class MsmRing {
public:
    MsmRing();
    ~MsmRing();

    MsmRing(const MsmRing&) = delete;
    MsmRing& operator=(const MsmRing&) = delete;

    // Takes one event: the ring moves to its next state.
    void next();
    int current() const;
    const RingCounts& counts() const;

private:
    struct Machine;
    std::unique_ptr<Machine> m_machine;
};

extern template class MsmRing<2>;
extern template class MsmRing<50>;

} // namespace kvdbench
