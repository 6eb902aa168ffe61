// The element default factory: the four built-in tables whole (each name the dictionary's, the
// variant kinds and values), clones handed out, the replacement of the sets and back, and the
// descriptions it answers from its table.
#include "stitch_processor/USP/elements/CElementDefaultFactory.h"

#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/elements/CDefaultPropertyDescriptionTable.h"
#include "stitch_processor/USP/elements/ElementDefaultTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using USP::CElementDefaultFactory;
using USP::DefaultRow;

// The id stays signed because expectLevel takes a negative one to mean that the dictionary lacks
// the name, and stops before it queries with it.
std::int32_t defaultIdOf(const char* name)
{
    return PARI::CParamInfo::getId(name);
}

// The factory is a singleton, and the tests replace its sets and descriptions. Destroying it after
// each test makes the next fixture start from a newly created one; without that the result would
// depend on the order of the tests. The pointer is fetched when the fixture is built and is
// invalid once the destructor has run.
class ElementDefaultFactoryTest : public ::testing::Test {
protected:
    ~ElementDefaultFactoryTest() override { CElementDefaultFactory::destroyInstance(); }

    CElementDefaultFactory* factory = CElementDefaultFactory::getInstance();
};

using DefaultQuery = std::function<PARI::ParameterPtr(std::int32_t)>;

// Every row's parameter: its dictionary id, a DEFAULT of the row's kind and value, the static
// range; the level's id set holds exactly the rows' ids.
template <std::size_t N>
void expectLevel(const DefaultRow (&rows)[N], const DefaultQuery& query, const PARI::CParamIdKeySet& ids,
                 std::size_t count)
{
    // N comes from the table and count is written out by the caller, so adding or dropping a row
    // fails here until the number in the test is changed as well.
    EXPECT_EQ(N, count);
    std::set<std::int32_t> rowIds;
    for (const DefaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::int32_t id = defaultIdOf(row.name);
        // A failed ASSERT leaves only this function, so the remaining rows of the level are
        // skipped but the caller still goes on to the next level.
        ASSERT_GE(id, 0);
        rowIds.insert(id);
        const PARI::ParameterPtr parameter = query(id);
        ASSERT_FALSE(parameter.isNull());
        EXPECT_EQ(parameter->getId(), id);
        // The three arrays run in parallel: index 0 is the default, 1 the minimum and 2 the
        // maximum. Which of numbers and texts counts depends on the row's kind.
        const PARI::VariantConstPtr values[] = {parameter->getValue(PARI::CParameter::eDefaultLayer, false),
                                                parameter->getMinValue(), parameter->getMaxValue()};
        const double numbers[] = {row.defaultValue, row.minValue, row.maxValue};
        const char* texts[] = {row.defaultText, row.minText, row.maxText};
        for (int index = 0; index < 3; ++index) {
            const PARI::VariantConstPtr& value = values[index];
            ASSERT_FALSE(value.isNull());
            if (value->getType() == PARI::CVariant::eDoubleVector) {
                // The dictionary keeps the two zoom factors as double vectors.
                EXPECT_EQ(row.type, PARI::CVariant::eFloat);
                ASSERT_EQ(value->getDoubleVector().size(), 1u);
                EXPECT_EQ(value->getDoubleVector()[0], numbers[index]);
                // Leaves out the kind check below, which would fail here: the value is a double
                // vector while the row says eFloat.
                continue;
            }
            ASSERT_EQ(value->getType(), row.type);
            if (row.type == PARI::CVariant::eString) {
                EXPECT_EQ(value->getString(), texts[index]);
            } else if (row.type == PARI::CVariant::eFloat) {
                // The row keeps its numbers as doubles, so they are narrowed before the
                // comparison. A float made from 0.1 is not equal to the double 0.1, but it is
                // equal to the same double cast to float.
                EXPECT_EQ(value->getFloat(), static_cast<float>(numbers[index]));
            } else {
                // The other kinds are compared as doubles, which is exact for 32-bit integers such
                // as 2147483647.
                EXPECT_EQ(value->getDouble(), numbers[index]);
            }
        }
    }
    // Two rows with the same id would collapse into one set entry and make the set smaller than N.
    EXPECT_EQ(rowIds.size(), N);
    std::vector<std::int32_t> held;
    ids.toVector(held);
    // A std::set runs in ascending order, so this also requires toVector to deliver the ids
    // ascending, and not just the right ids.
    EXPECT_EQ(held, std::vector<std::int32_t>(rowIds.begin(), rowIds.end()));
}

TEST_F(ElementDefaultFactoryTest, HoldsTheFourBuiltInTablesWhole)
{
    // Each lambda binds the shared check to one level's query, and the id set passed along must
    // belong to the same level, or the final comparison fails.
    expectLevel(
        USP::kCombinationDefaults, [this](std::int32_t id) { return factory->getDefaultCombinationProperty(id); },
        factory->getCombinationPropertyIds(), 15);
    expectLevel(
        USP::kPatternDefaults, [this](std::int32_t id) { return factory->getDefaultPatternProperty(id); },
        factory->getPatternPropertyIds(), 79);
    expectLevel(
        USP::kSegmentDefaults, [this](std::int32_t id) { return factory->getDefaultSegmentProperty(id); },
        factory->getSegmentPropertyIds(), 31);
    expectLevel(
        USP::kActionDefaults, [this](std::int32_t id) { return factory->getDefaultActionProperty(id); },
        factory->getActionPropertyIds(), 8);
}

TEST_F(ElementDefaultFactoryTest, EachLevelAnswersOnlyForItsOwnDefaults)
{
    struct Case {
        const char* name;
        // A pointer to the query method lets one table ask different levels for the same name.
        PARI::ParameterPtr (CElementDefaultFactory::*query)(std::int32_t);
        bool present;
        double value;
        double min;
        double max;
    };
    // The name doesn't tell the level: SEW_COMBINATION_SCALE_X is a default of the pattern level
    // with the range 0 to 100, and the combination level has none. For rows with present false the
    // three numbers are not looked at.
    const Case cases[] = {
        {"SEW_COMBINATION_SCALE_X", &CElementDefaultFactory::getDefaultCombinationProperty, false, 0, 0, 0},
        {"SEW_COMBINATION_SCALE_X", &CElementDefaultFactory::getDefaultPatternProperty, true, 1, 0, 100},
        {"SEW_SEGMENT_SCALE_X", &CElementDefaultFactory::getDefaultSegmentProperty, true, 1, 0, 1},
        {"SEW_SEGMENT_SCALE_X", &CElementDefaultFactory::getDefaultPatternProperty, false, 0, 0, 0},
        {"SEW_HIDDEN_SEGMENT", &CElementDefaultFactory::getDefaultSegmentProperty, true, 1, 0, 1},
        {"SEW_MAX_SPEED", &CElementDefaultFactory::getDefaultCombinationProperty, true, 2147483647, 100, 2147483647},
        {"SEW_MAX_SPEED", &CElementDefaultFactory::getDefaultActionProperty, false, 0, 0, 0},
        {"SEW_ACTION_SKIP", &CElementDefaultFactory::getDefaultActionProperty, true, 1, 1, 1},
        {"UNDEF", &CElementDefaultFactory::getDefaultPatternProperty, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PARI::ParameterPtr parameter = (factory->*c.query)(defaultIdOf(c.name));
        // Has to be an ASSERT: if an expected default were missing, the lines below would go
        // through a null pointer.
        ASSERT_EQ(!parameter.isNull(), c.present);
        if (c.present) {
            EXPECT_EQ(parameter->getValue(PARI::CParameter::eDefaultLayer, false)->getDouble(), c.value);
            EXPECT_EQ(parameter->getMinValue()->getDouble(), c.min);
            EXPECT_EQ(parameter->getMaxValue()->getDouble(), c.max);
        }
    }
    // Text defaults need a loop of their own, since the table above holds only doubles.
    for (const char* name :
         {"KVD_PRESSER_FOOT_RECOMMENDATION", "KVD_NEEDLE_ALTERNATIVES", "KVD_STITCH_PLATE_ACCESSORIES"}) {
        SCOPED_TRACE(name);
        const PARI::ParameterPtr parameter = factory->getDefaultPatternProperty(defaultIdOf(name));
        ASSERT_FALSE(parameter.isNull());
        EXPECT_EQ(parameter->getValue(PARI::CParameter::eDefaultLayer, false)->getString(), "(...)");
        EXPECT_EQ(parameter->getMinValue()->getString(), "");
        EXPECT_EQ(parameter->getMaxValue()->getString(), "");
    }
}

TEST_F(ElementDefaultFactoryTest, AnswersAreClonesThatTheCallerMayChange)
{
    const std::int32_t id = defaultIdOf("SEW_THREAD_TENSION");
    const PARI::ParameterPtr first = factory->getDefaultSegmentProperty(id);
    // Changes the first answer only. Were it the factory's own parameter, the second query would
    // read 0.9 instead of the built-in 0.5.
    first->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(0.9f)));
    const PARI::ParameterPtr second = factory->getDefaultSegmentProperty(id);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->getValue(PARI::CParameter::eDefaultLayer, false)->getFloat(), 0.5f);
}

TEST_F(ElementDefaultFactoryTest, ReplacedSetsAreSharedInTheirOrderAndTheBuiltInOnesComeBack)
{
    // Both parameters have the id 1 but different values, 11 and 33, so a set that landed at the
    // wrong level would show up in the answers.
    const PARI::ParameterPtr combination(
        new PARI::CParameter(1, PARI::VariantPtr(new PARI::CVariant(std::int32_t{11}))));
    const PARI::ParameterPtr segment(new PARI::CParameter(1, PARI::VariantPtr(new PARI::CVariant(std::int32_t{33}))));
    PARI::CRwParamSet combinations;
    PARI::CRwParamSet segments;
    combinations.addParameter(combination);
    segments.addParameter(segment);
    const PARI::CRwParamSet empty;
    // The first argument is the combination level and the second the segment level. The pattern
    // and action levels both get the empty set, so their order is not told apart here.
    factory->setDefaultProperties(combinations, segments, empty, empty);
    EXPECT_EQ(factory->getDefaultCombinationProperty(1)->getValue(0, false)->getLong(), 11);
    EXPECT_EQ(factory->getDefaultSegmentProperty(1)->getValue(0, false)->getLong(), 33);
    // The sets are shared, not copied: a change of the given parameter shows in the next answer.
    combinations.getParameter(1)->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{12})));
    EXPECT_EQ(factory->getDefaultCombinationProperty(1)->getValue(0, false)->getLong(), 12);
    EXPECT_TRUE(factory->getDefaultPatternProperty(1).isNull());
    std::vector<std::int32_t> ids;
    factory->getActionPropertyIds().toVector(ids);
    EXPECT_TRUE(ids.empty());
    factory->getPatternPropertyIds().toVector(ids);
    EXPECT_TRUE(ids.empty());

    // Undoes the replacement as a whole. The 79 ids are the count the pattern table has in the
    // first test.
    factory->setUpDefaultProperties();
    factory->getPatternPropertyIds().toVector(ids);
    EXPECT_EQ(ids.size(), 79u);
    // A second creation keeps the instance and its present content.
    factory->setDefaultProperties(empty, empty, empty, empty);
    CElementDefaultFactory::createInstance();
    EXPECT_EQ(CElementDefaultFactory::getInstance(), factory);
    EXPECT_TRUE(factory->getDefaultCombinationProperty(1).isNull());
}

TEST_F(ElementDefaultFactoryTest, DescriptionsComeFromItsTableAndMayBeReplaced)
{
    const std::int32_t id = defaultIdOf("SEW_BREAK_AT_END");
    // With the start position 0, rfind can match only at the beginning, so this checks the prefix
    // and not the whole text.
    EXPECT_EQ(factory->getPropertyDescription(id).rfind("==========", 0), 0u);
    factory->addPropertyDescription(id, "new text");
    EXPECT_EQ(factory->getPropertyDescription(id), "new text");
    // The table handed out has to show the addition too, so it can't be a state from before the
    // call.
    EXPECT_EQ(factory->getPropertyDescriptionTable()->getPropertyDescription(id), "new text");
    // Replacing the defaults leaves the descriptions.
    factory->setUpDefaultProperties();
    EXPECT_EQ(factory->getPropertyDescription(id), "new text");
    // Having a built-in default doesn't imply having a description. An id without an entry gets
    // this fixed text, not an empty string.
    EXPECT_EQ(factory->getPropertyDescription(defaultIdOf("SEW_COMBINATION_SCALE_X")),
              "(no description available for this property)");
}

} // namespace
