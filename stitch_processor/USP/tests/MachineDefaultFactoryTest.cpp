// The machine default factory: the two built-in tables whole (ids, types, values and ranges, each
// id the dictionary's name), shared operands, the lookups kept apart, and the replacement of the
// tables by parameter sets and back.
#include "stitch_processor/USP/operands/CMachineDefaultFactory.h"

#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CRwParamSet.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/operands/MachineDefaultTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using USP::CMachineDefaultFactory;
using USP::MachineDefaultRow;

class MachineDefaultFactoryTest : public ::testing::Test {
protected:
    // The factory is a singleton that tests change, through a temporary value or replaced tables.
    // Destroying it after each test gives the next one the built-in state again.
    ~MachineDefaultFactoryTest() override { CMachineDefaultFactory::destroyInstance(); }

    CMachineDefaultFactory* factory = CMachineDefaultFactory::getInstance();
};

std::vector<std::int32_t> idsOf(const PARI::CParamIdKeySet& set)
{
    std::vector<std::int32_t> ids;
    set.toVector(ids);
    return ids;
}

// The set puts the ids in ascending order, so the result can be compared with idsOf() whatever the
// order of the rows. An id listed twice would appear once.
template <std::size_t N>
std::vector<std::int32_t> sortedIdsOf(const MachineDefaultRow (&rows)[N])
{
    std::set<std::int32_t> ids;
    for (const MachineDefaultRow& row : rows) {
        ids.insert(row.id);
    }
    return {ids.begin(), ids.end()};
}

// A null variant becomes a marker number instead of a crash, so a missing limit shows up as a
// failed comparison with the row's value.
double valueOf(const PARI::VariantConstPtr& variant)
{
    return variant.isNull() ? -12345.0 : variant->getDouble();
}

// Each operand is a machine control link whose parameter has the row's id, type, DEFAULT value
// and static range.
template <std::size_t N>
void expectRows(const MachineDefaultRow (&rows)[N], bool stateOutputs, const CMachineDefaultFactory& factory)
{
    for (const MachineDefaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(PARI::CParamInfo::getName(static_cast<std::int16_t>(row.id)), row.name);
        const USP::OperandPtr operand = stateOutputs ? factory.getStateOutput(row.id) : factory.getControlLink(row.id);
        // A failed ASSERT leaves this helper only, not the calling test: the remaining rows are
        // skipped and the caller goes on.
        ASSERT_FALSE(operand.isNull());
        EXPECT_NE(dynamic_cast<USP::CMachineControlLink*>(operand.get()), nullptr);
        const PARI::ParameterPtr parameter = operand->getParameter();
        ASSERT_FALSE(parameter.isNull());
        EXPECT_EQ(parameter->getId(), row.id);
        // The default layer is read directly, so that a value set in another layer could not hide
        // a wrong default.
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
        ASSERT_FALSE(value.isNull());
        EXPECT_EQ(value->getType(), row.type);
        EXPECT_EQ(parameter->getType(), row.type);
        // The row's number goes through a variant of the row's type before it is compared. If that
        // type rounds, both sides are rounded alike and exact equality holds.
        EXPECT_EQ(valueOf(value), valueOf(PARI::VariantConstPtr(new PARI::CVariant(row.defaultValue, row.type))));
        EXPECT_EQ(valueOf(parameter->getMinValue()),
                  valueOf(PARI::VariantConstPtr(new PARI::CVariant(row.minValue, row.type))));
        EXPECT_EQ(valueOf(parameter->getMaxValue()),
                  valueOf(PARI::VariantConstPtr(new PARI::CVariant(row.maxValue, row.type))));
    }
}

TEST_F(MachineDefaultFactoryTest, HoldsTheBuiltInControlLinksAndStateOutputs)
{
    PARI::CParamIdKeySet ids;
    // Id 1 is no control link. If the call added to the set instead of replacing its content, the
    // count would be 24 and not 23.
    ids.insert(1);
    factory->getControlLinkIds(ids);
    EXPECT_EQ(idsOf(ids).size(), 23u);
    EXPECT_EQ(idsOf(ids), sortedIdsOf(USP::kMachineControlLinks));
    // The same set is used again, so the 23 control link ids must be gone for exactly these five
    // to remain.
    factory->getStateOutputIds(ids);
    EXPECT_EQ(idsOf(ids), (std::vector<std::int32_t>{68, 69, 70, 71, 182}));
    expectRows(USP::kMachineControlLinks, false, *factory);
    expectRows(USP::kMachineStateOutputs, true, *factory);
}

TEST_F(MachineDefaultFactoryTest, LooksAnIdUpOnlyInItsOwnTable)
{
    constexpr std::uint32_t kActionIndex = 71;    // SEW_ELEMENT_ACTION_INDEX
    constexpr std::uint32_t kMachineRangeX = 196; // SEW_MACHINE_RANGE_X
    // 71 belongs to the state outputs and 196 to the control links. A lookup in the wrong table
    // gives null and does not fall back to the other one.
    EXPECT_TRUE(factory->getControlLink(kActionIndex).isNull());
    EXPECT_FALSE(factory->getStateOutput(kActionIndex).isNull());
    EXPECT_TRUE(factory->getStateOutput(kMachineRangeX).isNull());
    EXPECT_TRUE(factory->getControlLink(1).isNull());
}

TEST_F(MachineDefaultFactoryTest, HandsOutTheStoredOperandSoThatAChangeIsSeenByEveryHolder)
{
    constexpr std::uint32_t kSnapshotSegmentLength = 251;
    const USP::OperandPtr first = factory->getControlLink(kSnapshotSegmentLength);
    const USP::OperandPtr second = factory->getControlLink(kSnapshotSegmentLength);
    EXPECT_EQ(first.get(), second.get());
    // The value is changed through one handle and read back through a fresh lookup. This works
    // only because the factory hands out its stored operand and not a copy.
    first->getParameter()->setTempValue(25.0f);
    double value = 0.0;
    EXPECT_TRUE(factory->getControlLink(kSnapshotSegmentLength)->getValue(&value));
    EXPECT_EQ(value, 25.0);
}

TEST_F(MachineDefaultFactoryTest, TakesParameterSetsInPlaceOfTheTablesAndGetsTheBuiltInOnesBack)
{
    const PARI::CRwParamSet empty;
    // Empty sets are taken at their word: both tables end up empty, with no return to the built-in
    // rows.
    factory->setDefaults(empty, empty);
    PARI::CParamIdKeySet ids;
    factory->getControlLinkIds(ids);
    EXPECT_TRUE(idsOf(ids).empty());
    factory->getStateOutputIds(ids);
    EXPECT_TRUE(idsOf(ids).empty());

    PARI::CRwParamSet links;
    // The arguments are value, minimum and maximum. The minimum of -2 differs from the built-in
    // -4.5, so it tells which table is in force.
    const PARI::ParameterPtr range(new PARI::CParameter(196, PARI::VariantPtr(new PARI::CVariant(1.0f)),
                                                        PARI::VariantPtr(new PARI::CVariant(-2.0f)),
                                                        PARI::VariantPtr(new PARI::CVariant(2.0f))));
    links.addParameter(range);
    factory->setDefaults(links, empty);
    factory->getControlLinkIds(ids);
    EXPECT_EQ(idsOf(ids), std::vector<std::int32_t>{196});
    const PARI::ParameterPtr held = factory->getControlLink(196)->getParameter();
    // The factory holds a parameter of its own, neither the one created here nor the one in the
    // set. Later changes to either do not reach it.
    EXPECT_NE(held.get(), range.get());
    EXPECT_NE(held.get(), links.getParameter(196).get());
    EXPECT_EQ(held->getMinValue()->getFloat(), -2.0f);

    // The built-in rows replace the set's single entry: 23 ids again, and a minimum of -4.5
    // instead of -2.
    factory->setUpDefaults();
    factory->getControlLinkIds(ids);
    EXPECT_EQ(idsOf(ids).size(), 23u);
    EXPECT_EQ(factory->getControlLink(196)->getParameter()->getMinValue()->getFloat(), -4.5f);
}

TEST_F(MachineDefaultFactoryTest, OperandsOutliveTheFactory)
{
    // This handle holds a reference of its own, which keeps the operand alive when the factory
    // lets go of it.
    const USP::OperandPtr kept = factory->getStateOutput(182);
    CMachineDefaultFactory::destroyInstance();
    double value = 0.0;
    EXPECT_TRUE(kept->getValue(&value));
    EXPECT_EQ(value, 2.0);
    // The fixture's pointer is dangling after the destruction and must be fetched again before it
    // is used.
    factory = CMachineDefaultFactory::getInstance();
    // The old operand is still alive, so its address cannot have been used again: different
    // addresses prove that a new operand was built.
    EXPECT_NE(factory->getStateOutput(182).get(), kept.get());
}

} // namespace
