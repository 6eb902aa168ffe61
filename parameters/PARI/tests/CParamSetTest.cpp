// Parameter sets: read-only views that share their parameters.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"

#include "framework/MMU/CRcPtr.h"

#include <gtest/gtest.h>

namespace {

using PARI::CParameter;

TEST(CReadParamSet, CopiesShareTheParameters)
{
    MMU::CRcPtr<CParameter> parameter(new CParameter(12));
    PARI::CReadParamSet set;
    EXPECT_TRUE(set.getParameter(12).isNull());
    set.setParameter(parameter.get());
    set.setParameter(PARI::CReadParamSet::ParameterPtr()); // ignored

    PARI::CReadParamSet copy;
    copy = set;
    EXPECT_EQ(copy.getParameter(12).get(), parameter.get()) << "the same object, not a copy";
    EXPECT_EQ(parameter->getRefCount(), 3);
    copy = copy;
    EXPECT_EQ(copy.getCount(), 1u) << "assigning a set to itself keeps it";
    copy = PARI::CReadParamSet();
    EXPECT_EQ(copy.getCount(), 0u);
    EXPECT_EQ(parameter->getRefCount(), 2);
}

} // namespace
