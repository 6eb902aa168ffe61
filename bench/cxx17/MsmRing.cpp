// The Boost.MSM rings (see MsmRing.h), with MSM's default back end as it ships: exceptions from
// actions are caught, and events that actions process are queued.
#define BOOST_MPL_CFG_NO_PREPROCESSED_HEADERS
// The ring of 50 has 50 table rows, above MPL's default limit of 20; the limits must be set before
// the first Boost header.
#define BOOST_MPL_LIMIT_VECTOR_SIZE 50
#define BOOST_MPL_LIMIT_MAP_SIZE 50
// Boost 1.74's MSM still includes headers that Boost has since marked deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include "bench/cxx17/MsmRing.h"

#include <boost/msm/back/state_machine.hpp>
#include <boost/msm/front/functor_row.hpp>
#include <boost/msm/front/state_machine_def.hpp>
#include <boost/mpl/vector.hpp>
#include <boost/preprocessor/repetition/enum.hpp>

namespace kvdbench {

namespace {

namespace msm = boost::msm;
namespace mpl = boost::mpl;

struct Next {};

template <int I>
struct RingState : msm::front::state<> {
    template <class Event, class Fsm>
    void on_entry(const Event&, Fsm& fsm)
    {
        ringEntered(fsm.counts, I);
    }
    template <class Event, class Fsm>
    void on_exit(const Event&, Fsm& fsm)
    {
        ringLeft(fsm.counts, I);
    }
};

template <int N>
struct RingTable;

// Row i leads from state i to its neighbour on Next, and the modulo closes the ring: with n = 50,
// row 49 gives (49 + 1) % 50 = 0.
#define KVD_MSM_ROW(z, i, n) msm::front::Row<RingState<i>, Next, RingState<((i) + 1) % (n)>>
template <>
struct RingTable<2> {
    using type = mpl::vector<BOOST_PP_ENUM(2, KVD_MSM_ROW, 2)>;
};
template <>
struct RingTable<50> {
    using type = mpl::vector<BOOST_PP_ENUM(50, KVD_MSM_ROW, 50)>;
};
#undef KVD_MSM_ROW

template <int N>
struct RingDefinition : msm::front::state_machine_def<RingDefinition<N>> {
    using initial_state = RingState<0>;
    using transition_table = typename RingTable<N>::type;

    // Each state has a row for Next, so next() does not end up here; the empty body replaces MSM's
    // default, which asserts.
    template <class Fsm, class Event>
    void no_transition(const Event&, Fsm&, int)
    {
    }

    RingCounts counts;
};

} // namespace

template <int N>
struct MsmRing<N>::Machine : msm::back::state_machine<RingDefinition<N>> {
};

template <int N>
MsmRing<N>::MsmRing() : m_machine(std::make_unique<Machine>())
{
    // Enters state 0, so ringEntered has been called once before the first next().
    m_machine->start();
}

template <int N>
MsmRing<N>::~MsmRing() = default;

template <int N>
void MsmRing<N>::next()
{
    m_machine->process_event(Next{});
}

template <int N>
int MsmRing<N>::current() const
{
    // The machine has one region, so element 0 is its active state; MSM numbers the table's source
    // column first, which makes the id equal to I.
    return m_machine->current_state()[0];
}

template <int N>
const RingCounts& MsmRing<N>::counts() const
{
    return m_machine->counts;
}

// Another size needs its own RingTable specialization, an instantiation here and the matching
// extern line in the header.
template class MsmRing<2>;
template class MsmRing<50>;

} // namespace kvdbench
