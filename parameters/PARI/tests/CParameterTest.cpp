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

TEST(CVariant, LongFromBoolLongAndTruncatedFloat)
{
    struct Case {
        const char* name;
        CVariant value;
        bool numeric;
        std::int32_t asLong;
    };
    const Case cases[] = {
        {"true", CVariant(true), false, 1},
        {"false", CVariant(false), false, 0},
        {"long", CVariant(std::int32_t{-42}), true, -42},
        {"float", CVariant(2.9f), true, 2},
        {"negative float", CVariant(-2.9f), true, -2},
        {"huge float", CVariant(1e20f), true, std::numeric_limits<std::int32_t>::max()},
        {"huge negative float", CVariant(-1e20f), true, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.isNumeric(), c.numeric);
        EXPECT_EQ(c.value.getLong(), c.asLong);
    }
    EXPECT_TRUE(CVariant().isEmpty());
    EXPECT_FALSE(CVariant().isNumeric());
}

TEST(CVariantDeathTest, AnEmptyVariantHasNoLong)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(CVariant().getLong(), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "Assertion failed! \\(.*CVariant\\.cpp:[0-9]+\\)");
}

TEST(CParameter, LayersFallThroughToTheNearestLowerValue)
{
    MMU::CRcPtr<CParameter> parameter(new CParameter(59));
    EXPECT_TRUE(parameter->isNull(CParameter::eTemporaryLayer, true));
    parameter->setValue(CParameter::eDefaultLayer, CVariant(std::int32_t{1}));
    parameter->setValue(CParameter::eUserLayer, CVariant(std::int32_t{2}));

    EXPECT_EQ(parameter->getValue(CParameter::eTemporaryLayer, true).getLong(), 2) << "the user layer";
    EXPECT_TRUE(parameter->getValue(CParameter::eTemporaryLayer, false).isEmpty());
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
