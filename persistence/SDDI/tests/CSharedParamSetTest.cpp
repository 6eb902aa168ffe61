// The shared property set: it shares the parameters it is filled from, replaces them on
// assignment (not on assignment from itself), and lives while a counted pointer on any thread
// holds it.
#include "persistence/SDDI/CSharedParamSet.h"

#include "framework/MMU/CRcPtr.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

PARI::ParameterPtr longParameter(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

// The ids of the set, each with the parameter object it holds.
std::vector<std::pair<std::uint16_t, const PARI::CParameter*>> contentOf(const PARI::CReadParamSet& set)
{
    std::vector<std::pair<std::uint16_t, const PARI::CParameter*>> content;
    PARI::IParameterSet::Iterator at;
    set.begin(at);
    while (set.hasNext(at)) {
        PARI::ParameterConstPtr parameter = set.getNext(at);
        content.emplace_back(parameter->getId(), parameter.get());
    }
    return content;
}

TEST(SharedParamSet, SharesTheParametersItIsMadeOrAssignedFrom)
{
    PARI::ParameterPtr a = longParameter(76, 1);
    PARI::ParameterPtr b = longParameter(77, 2);
    PARI::ParameterPtr c = longParameter(78, 3);
    PARI::CReadParamSet first;
    first.addParameter(a);
    first.addParameter(b);
    PARI::CReadParamSet second;
    second.addParameter(c);

    SDDI::SharedParamSetPtr shared(new SDDI::CSharedParamSet(first));
    using Content = std::vector<std::pair<std::uint16_t, const PARI::CParameter*>>;
    EXPECT_EQ(contentOf(*shared), (Content{{76, a.get()}, {77, b.get()}}));

    *shared = second;
    EXPECT_EQ(contentOf(*shared), (Content{{78, c.get()}})) << "the earlier parameters are replaced";

    *shared = *shared;
    const PARI::IParameterSet& self = *shared;
    *shared = self;
    EXPECT_EQ(contentOf(*shared), (Content{{78, c.get()}})) << "assigned from itself";

    shared->addParameter(a);
    EXPECT_EQ(contentOf(*shared), (Content{{76, a.get()}, {78, c.get()}}));

    SDDI::SharedParamSetPtr empty(new SDDI::CSharedParamSet);
    EXPECT_EQ(empty->getCount(), 0);
}

TEST(SharedParamSet, LivesWhileAnyThreadHoldsIt)
{
    // Threads take and drop references at once; AddressSanitizer reports a set that the last
    // release leaves behind or deletes early, and a lost count update would do either.
    PARI::CRwParamSet source;
    source.addParameter(longParameter(76, 5));
    SDDI::SharedParamSetPtr shared(new SDDI::CSharedParamSet(source));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([held = shared] {
            for (int i = 0; i < 2000; ++i) {
                SDDI::SharedParamSetPtr copy(held);
                EXPECT_EQ(copy->getCount(), 1);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(shared->getRefCount(), 1);
}

} // namespace
