// What the lower subsystems read of parameters: variants as longs, layered values with
// fall-through, the instance counts and read-only sets that share their parameters.
#include "parameters/PARI/CParameter.h"

#include "framework/MMU/CRcPtr.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using PARI::CParameter;
using PARI::CVariant;

TEST(CParameter, LayersFallThroughToTheNearestLowerValue)
{
    MMU::CRcPtr<CParameter> parameter(new CParameter(59));
    EXPECT_TRUE(parameter->isNull(CParameter::eTemporaryLayer, true));
    parameter->setValue(CParameter::eDefaultLayer, CVariant(std::int32_t{1}));
    parameter->setValue(CParameter::eUserLayer, CVariant(std::int32_t{2}));

    EXPECT_EQ(parameter->getValue(CParameter::eTemporaryLayer, true).getLong(), 2) << "the user layer";
    EXPECT_TRUE(parameter->getValue(CParameter::eTemporaryLayer, false).isNull());
    EXPECT_TRUE(parameter->isNull(CParameter::eTemporaryLayer, false));
    EXPECT_FALSE(parameter->isNull(CParameter::eTemporaryLayer, true));
    EXPECT_EQ(parameter->getValue(CParameter::eDefaultLayer, true).getLong(), 1);

    parameter->setValue(CParameter::eUserLayer, CVariant());
    EXPECT_EQ(parameter->getValue(CParameter::eTemporaryLayer, true).getLong(), 1) << "cleared: down to default";
}

TEST(CParameter, CountsTheLiveObjectsOfEachId)
{
    const std::int32_t before = CParameter::getInstanceCount(615);
    {
        MMU::CRcPtr<CParameter> first(new CParameter(615));
        MMU::CRcPtr<CParameter> second(new CParameter(615));
        MMU::CRcPtr<CParameter> other(new CParameter(0));
        EXPECT_EQ(CParameter::getInstanceCount(615), before + 2);
    }
    EXPECT_EQ(CParameter::getInstanceCount(615), before);
}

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
