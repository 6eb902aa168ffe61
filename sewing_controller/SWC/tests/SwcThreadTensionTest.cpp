// The thread-tension tables and strategies: the two-key lookup over a single-key correction table,
// the choice of angle sectors, the configured point tables and the shifters and table-driven
// strategies that shift or weight the thread-tension axis or write the pattern's tension.
#include "sewing_controller/SWC/tension/CSwcFakedTwoDimensionTable.h"
#include "sewing_controller/SWC/tension/CSwcTTSNeedlePositionControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTSSignedNeedleStrokeControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTSUnsignedNeedleStrokeControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTSVelkoStrategyNeedleStrokeControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterEmpiricalStrategyScaleXControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnDirectionAndScalings.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnDirectionOnly.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnOffsetX.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyRegularPracticalStitchPattern.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyScaleYOnlyStepStitchPattern.h"
#include "sewing_controller/SWC/tension/CSwcThreadTensionTable.h"
#include "sewing_controller/SWC/tension/ISwcTTAAngleSector.h"
#include "sewing_controller/SWC/tests/SwcTensionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using swctest::makeParameter;
using swctest::roadCommand;
using swctest::TablePairs;

// Adds to the bench a reader for what strategies write to the pattern's tension, as opposed to the
// shift and emphasis they put on the axis.
class ThreadTension : public swctest::TensionBench {
protected:
    // The values the processor was given for SEW_THREAD_TENSION, as "<layer> <value>".
    std::vector<std::string> tensionWrites()
    {
        std::vector<std::string> found;
        for (const auto& write : processor.writes) {
            if (write.parameter->getId() == 14) {
                // The value is read from the layer that was written: "0 0.5" is a DEFAULT of 0.5,
                // "2 0.625" a TEMP of 0.625. Reading one fixed layer would report a number the
                // write was not about.
                const std::int32_t layer =
                    write.layer == 0 ? PARI::CParameter::eDefaultLayer : PARI::CParameter::eTemporaryLayer;
                found.push_back(std::to_string(write.layer) + " " +
                                swctest::number(write.parameter->getValue(layer, false)->getFloat()));
            }
        }
        // Drops the writes of all ids, not just the tension's, so a second call reports later
        // writes alone. A test may call this merely to discard what a preparing step wrote.
        processor.writes.clear();
        return found;
    }
};

// A row-by-column table whose value is twice its single key.
TablePairs doubledRows()
{
    // Ten columns to a row: key 23 is row 2, column 3 and holds 46. The keys cover rows 2 to 4,
    // which leaves room below and above for the cases outside the table.
    TablePairs pairs;
    for (int key = 20; key <= 49; ++key) {
        pairs.emplace_back(key, 2.0 * key);
    }
    return pairs;
}

// The whole part of the first key picks the row, the second key is the column, and the fraction
// blends towards the same column one row on. For 2.25 and 3.0 that is a quarter of the way from 46
// to 66, which is 51.
TEST_F(ThreadTension, TheTwoKeyLookupBlendsTwoRowsByTheFirstKeysFraction)
{
    storage.tables["TwoKeys"] = doubledRows();
    storage.tables["Flat"] = {{0.0, 3.0}, {10.0, 3.0}};
    SWC::CSwcFakedTwoDimensionTable table;
    // Not a value these tables yield, so the check below shows that a failed lookup leaves the
    // caller's variable untouched.
    double value = -7.0;
    EXPECT_FALSE(table.getCorrespondingThreadTensionValue(2.25, 3.0, value)); // nothing loaded yet
    EXPECT_EQ(value, -7.0);
    EXPECT_TRUE(table.loadTable("TwoKeys"));
    struct Case {
        double key1;
        double key2;
        double value;
    };
    // In the second case the fraction is 0 and key 52 of the next row lies outside the table, so
    // the row must count alone. Key 10 is ten steps below the first entry, at slope 2: 40 - 20 =
    // 20. Key 55 is six steps above the last: 98 + 12 = 110.
    const Case cases[] = {
        {2.25, 3.0, 46.0 + (66.0 - 46.0) * 0.25}, // v(23) and v(33)
        {4.0, 2.0, 84.0},                         // v(42) alone
        {1.0, 0.0, 20.0},                         // below the first key: along the first two entries
        {5.0, 5.0, 110.0},                        // above the last key: along the last two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key1) + " " + std::to_string(c.key2));
        EXPECT_TRUE(table.getCorrespondingThreadTensionValue(c.key1, c.key2, value));
        EXPECT_NEAR(value, c.value, 1e-9);
    }
    // Loads into the table object already used, so the new entries have to replace the rows above.
    // The expected value is exact: keys inside and far outside 0 to 10 must give 3.0 with no
    // rounding left from blending or extending the line.
    EXPECT_TRUE(table.loadTable("Flat"));
    for (double key1 : {0.3, 4.7, 12.0}) {
        EXPECT_TRUE(table.getCorrespondingThreadTensionValue(key1, 1.0, value));
        EXPECT_EQ(value, 3.0);
    }
    // A table the store does not have gives 0.0 everywhere.
    EXPECT_TRUE(table.loadTable("NotStored"));
    // loadTable answered true for the missing table too, so its result does not tell whether the
    // table was found. The 3.0 of the table loaded before must not linger either.
    EXPECT_TRUE(table.getCorrespondingThreadTensionValue(2.25, 3.0, value));
    EXPECT_EQ(value, 0.0);
    // The serialisable table is never consulted: it answers nothing.
    SWC::CSwcThreadTensionTable unused;
    value = 1.5;
    EXPECT_FALSE(unused.getCorrespondingThreadTensionValue(1.0, 1.0, value));
    EXPECT_EQ(value, 1.5);
    // The same type name under which the tests of the regular practical stitch store their table.
    EXPECT_STREQ(unused.getName(), "SWC_TTARegPractical");
}

TEST_F(ThreadTension, TheOrientationAngleSelectsOneOrTwoAngleSectorsAndTheirBlend)
{
    SWC::CSwcTTShifterStrategyDependingOnDirectionAndScalings strategy(configuration.get());
    // The sectors come into being in initialize, so there is nothing to point at before it.
    EXPECT_EQ(strategy.getFirstAngleSector(), nullptr);
    strategy.initialize();
    for (int n = 0; n < 8; ++n) {
        // The sector interface is cast across to the serialisable type because the name matters
        // here: the storage finds a sector's table by it.
        const auto* sector = dynamic_cast<const SERI::IComplexType*>(strategy.getAngleSector(n));
        ASSERT_NE(sector, nullptr);
        EXPECT_EQ(std::string(sector->getName()), "SWC_TTA_" + std::to_string(n) + "_AngleSector");
    }
    // After initialize a sector is already selected, although no angle has been given yet.
    EXPECT_EQ(strategy.getFirstAngleSector(), strategy.getAngleSector(0));
    struct Case {
        double angle;
        int first;
        int second;
        double blend;
    };
    // Around 0, 90, 180 and 270 degrees one sector stands alone: first and second are the same,
    // and the blend rests at 0.5, where it changes nothing. Elsewhere two neighbours are blended
    // over 35 degrees: from 10 to 45, from 45 on, and so on. So 60 gives (60 - 45) / 35 and 300
    // gives (300 - 280) / 35. At 349.9 the pair wraps from sector 7 to 0. A negative angle is not
    // wrapped: -30 gives sector 0 alone, not the pair that 330 would have.
    const Case cases[] = {{10.0, 0, 1, 0.0},          {44.9, 0, 1, 34.9 / 35.0}, {45.0, 1, 2, 0.0},
                          {60.0, 1, 2, 15.0 / 35.0},  {90.0, 2, 2, 0.5},         {180.0, 4, 4, 0.5},
                          {360.0, 0, 0, 0.5},         {725.0, 0, 0, 0.5},        {-30.0, 0, 0, 0.5},
                          {349.9, 7, 0, 34.9 / 35.0}, {270.0, 6, 6, 0.5},        {300.0, 6, 7, 20.0 / 35.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        strategy.selectAngleSectors(c.angle);
        EXPECT_EQ(strategy.getFirstAngleSector(), strategy.getAngleSector(c.first));
        EXPECT_EQ(strategy.getSecondAngleSector(), strategy.getAngleSector(c.second));
        EXPECT_NEAR(strategy.getAngleSectorBlendFactor(), c.blend, 1e-9);
    }
}

// One strategy looks at the size of the jump, one at its sign as well, one sorts it into steps,
// and one looks at where the needle lands. All four scale their result by the emphasis, here 0.1.
TEST_F(ThreadTension, NeedleMovementShiftersShiftByTheJump)
{
    makeRoad();
    SWC::CSwcTTSUnsignedNeedleStrokeControlled unsignedShifter(configuration.get());
    SWC::CSwcTTSSignedNeedleStrokeControlled signedShifter(configuration.get());
    SWC::CSwcTTSVelkoStrategyNeedleStrokeControlled velko(configuration.get());
    SWC::CSwcTTSNeedlePositionControlled position(configuration.get());
    struct Case {
        SWC::ISwcThreadTensionShifter* shifter;
        float oldPosition;
        float newPosition;
        float shift;
    };
    // A jump of 4.5 mm is half of 9 mm, hence 0.05; the signed one takes old minus new, so the way
    // back gives -0.05. Velko goes in steps: 1 mm gives 0, 2 mm 0.05, 6 mm still 0.075 and 6.01 mm
    // the full 0.1. The position one ignores the old place: (new + 4.5) / 9 × 0.1, so -4.5 gives 0
    // and 4.5 gives 0.1.
    const Case cases[] = {
        {&unsignedShifter, 2.0f, -2.5f, 0.05f},
        {&signedShifter, 2.0f, -2.5f, 0.05f},
        {&signedShifter, -2.5f, 2.0f, -0.05f},
        {&velko, 0.0f, 1.0f, 0.0f},
        {&velko, 0.0f, 2.0f, 0.05f},
        {&velko, 3.0f, -3.0f, 0.075f},
        {&velko, 0.0f, 6.01f, 0.1f},
        {&position, 1.0f, -4.5f, 0.0f},
        {&position, 1.0f, 0.0f, 0.05f},
        {&position, 1.0f, 4.5f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldPosition) + " -> " + std::to_string(c.newPosition));
        EXPECT_FLOAT_EQ(c.shifter->getEmphasis(), 0.1f);
        // Each notice replaces the axis's shift and does not add to it: the first two cases both
        // leave 0.05. That is why all the shifters can share one road here.
        onController([&] { c.shifter->notifyNewNeedlePosition(c.oldPosition, c.newPosition); });
        EXPECT_NEAR(shift(), c.shift, 1e-6);
    }
}

TEST_F(ThreadTension, TheEmpiricalTableTakesTheNearestSupportPoint)
{
    // Point 0 has a key name of its own, unlike points 1 to 9, so it cannot be made in the loop.
    std::vector<std::pair<std::string, std::string>> keys = {{"EmpiricalTTShifterOffsetForNeedleBarStrokeMm0", "0"}};
    for (int point = 1; point <= 9; ++point) {
        keys.emplace_back("EmpTTShifterOffsetFNBStrokeMm" + std::to_string(point), std::to_string(point * 0.01));
    }
    configure(keys);
    // Made after configure, so that it is built on the point values set above.
    SWC::CSwcTTShifterEmpiricalStrategyScaleXControlled shifter(configuration.get());
    struct Case {
        double key;
        double value;
    };
    // Half a step rounds up: 0.49 goes to point 0 and 0.5 to point 1. Keys outside are held at the
    // ends, so 100.0 takes point 9 and -3.0 point 0.
    const Case cases[] = {{0.49, 0.0}, {0.5, 0.01}, {8.49, 0.08}, {8.5, 0.09}, {100.0, 0.09}, {-3.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        double value = -1.0;
        shifter.getCorrespondigEmpiricalThreadTensionShiftValue(c.key, value);
        EXPECT_NEAR(value, c.value, 1e-6);
    }
    // Its scale handler answers a change of SEW_SCALE_X only.
    makeRoad();
    onController([&] {
        // The first parameter differs in its id alone, so the refusal rests on the id. The second
        // has scale 3.0, which ends at point 3 and shifts the axis by the 0.03 checked below.
        EXPECT_FALSE(shifter.notifyScaleChanged(makeParameter(216, 3.0f, 0.0f, 10.0f)));
        EXPECT_TRUE(shifter.notifyScaleChanged(makeParameter(215, 3.0f, 0.0f, 10.0f)));
    });
    EXPECT_NEAR(shift(), 0.03, 1e-6);
}

// Covers both point tables: the practical one with its points a whole step apart, and the step
// stitch one with unevenly spaced points, of which three are configured here.
TEST_F(ThreadTension, PointTablesInterpolateWhereSwitchedOnAndTakeTheUpperPointOtherwise)
{
    std::vector<std::pair<std::string, std::string>> keys;
    for (int point = 0; point <= 9; ++point) {
        keys.emplace_back("PracticalStitchTTShifterOffsetSB" + std::to_string(point), std::to_string(point * 0.1));
    }
    keys.emplace_back("StepStitchTTShifterOffsetSL0_3", "0.3");
    keys.emplace_back("StepStitchTTShifterOffsetSL0_5", "0.5");
    keys.emplace_back("StepStitchTTShifterOffsetSL6_0", "0.6");
    configure(keys);
    SWC::CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern practical(configuration.get());
    SWC::CSwcTTShifterStrategyScaleYOnlyStepStitchPattern step(configuration.get());
    // Exactly one of the two pointers is set in each case. The loop uses it to choose which class
    // to ask.
    struct Case {
        SWC::CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern* practical;
        SWC::CSwcTTShifterStrategyScaleYOnlyStepStitchPattern* step;
        double key;
        double value;
    };
    // Without interpolation a key between two points takes the upper one: 3.2 gives point 4, and
    // 0.4, between 0.3 and 0.5, gives 0.5. A key on the last point or beyond it takes the last.
    // Below the range the practical table answers with point 1, so -1.0 gives 0.1 and not 0.0.
    const Case plain[] = {{&practical, nullptr, 3.2, 0.4},  {&practical, nullptr, 9.0, 0.9},
                          {&practical, nullptr, 12.0, 0.9}, {&practical, nullptr, -1.0, 0.1},
                          {nullptr, &step, 0.4, 0.5},       {nullptr, &step, 6.0, 0.6}};
    for (const Case& c : plain) {
        SCOPED_TRACE(c.key);
        double value = -1.0;
        if (c.practical != nullptr) {
            c.practical->getCorrespondingThreadTensionValue(c.key, value);
        } else {
            c.step->getCorrespondingThreadTensionValue(c.key, value);
        }
        EXPECT_NEAR(value, c.value, 1e-6);
    }
    // The key is added to the full list because configure replaces the earlier settings; passing
    // the switch alone would lose the points.
    keys.emplace_back("PracticalStitchTTShifterOffsetInterpolated", "1 ");
    configure(keys);
    SWC::CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern interpolated(configuration.get());
    // A key on a support point gets that point's value, not 0.
    const std::pair<double, double> lined[] = {{3.5, 0.35}, {3.0, 0.3}, {0.0, 0.0}, {9.5, 0.9}};
    // Halfway between points 3 and 4 gives 0.35, and 9.5 is held at the last point rather than
    // carried on along the line.
    for (const auto& [key, expected] : lined) {
        SCOPED_TRACE(key);
        double value = -1.0;
        interpolated.getCorrespondingThreadTensionValue(key, value);
        EXPECT_NEAR(value, expected, 1e-6);
    }
}

TEST_F(ThreadTension, AStitchCategoryWritesThePatternTensionUnlessTheUserSetItForTheMoment)
{
    std::vector<std::pair<std::string, std::string>> keys;
    for (int point = 0; point <= 9; ++point) {
        keys.emplace_back("PracticalStitchTTShifterOffsetSB" + std::to_string(point), std::to_string(point * 0.1));
    }
    configure(keys);
    makeRoad();
    SWC::CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern practical(configuration.get());
    // With interpolation off, 4.5 takes the upper point 5, so the 0.5 written below comes from the
    // table; that the scale is 0.5 too is a coincidence.
    const PARI::ParameterPtr scaleX = makeParameter(215, 0.5f, 0.0f, 2.0f); // width 4.5 mm
    onController([&] {
        EXPECT_FALSE(practical.notifyScaleChanged(makeParameter(216, 0.5f, 0.0f, 2.0f)));
        EXPECT_TRUE(practical.notifyScaleChanged(scaleX));
    });
    EXPECT_EQ(tensionWrites(), std::vector<std::string>{"0 0.5"});
    // Same id, DEFAULT and range as the tension the bench set up; the TEMP value added next is
    // what makes the difference.
    PARI::ParameterPtr held = makeParameter(14, 0.5f, 0.0f, 1.0f);
    held->setTempValue(0.7f);
    processor.setControlLink(held);
    // The very parameter that was accepted above is now refused, and nothing is written, so the
    // user's momentary 0.7 stays in force.
    onController([&] { EXPECT_FALSE(practical.notifyScaleChanged(scaleX)); });
    EXPECT_EQ(tensionWrites(), std::vector<std::string>{});
}

// Runs the strategy on a road whose needle range is known, because it works with stitch widths in
// millimetres while the processor holds a scale. Tests call scaleToWidth first and calculate next.
class RegularPractical : public ThreadTension {
protected:
    void SetUp() override
    {
        ThreadTension::SetUp();
        // The needle position is attached and reported before the road is made, so that the range
        // is already known when the strategy is built and first asked.
        attachNeedlePositionX();
        reportNeedlePositionX(0, -450, 450, 4.5f); // the needle spans 9 mm
        makeRoad();
        strategy = std::make_unique<SWC::CSwcTTShifterStrategyRegularPracticalStitchPattern>(configuration.get());
    }
    void TearDown() override
    {
        // The strategy was given a bare pointer to the bench's configuration, so it goes while the
        // bench still stands.
        strategy.reset();
        ThreadTension::TearDown();
    }
    void scaleToWidth(double width)
    {
        // The inverse of the 9 mm span: a width of 4.5 is stored as scale 0.5. The scale's upper
        // limit of 2.0 allows widths up to 18 mm.
        processor.setControlLink(makeParameter(215, static_cast<float>(width / 9.0), 0.0f, 2.0f));
    }
    void calculate()
    {
        // The notice carries an empty parameter on purpose: the strategy takes the scale from the
        // processor, so what scaleToWidth stored is what counts.
        onController([&] { strategy->notifyScaleChanged(PARI::ParameterConstPtr()); });
    }
    std::unique_ptr<SWC::CSwcTTShifterStrategyRegularPracticalStitchPattern> strategy;
};

TEST_F(RegularPractical, WidthsAreBroughtToTheGridOfFiveHundredths)
{
    onController([&] { strategy->initializeTables(); });
    // 2.42 is 48.4 steps of 0.05 and goes down to 48, which is 2.4; 2.43 is 48.6 steps and goes up
    // to 49, which is 2.45. The line break in the text matters: without it "ScaleX = 2.4" would
    // also match 2.45.
    const std::pair<double, const char*> cases[] = {{2.42, "ScaleX = 2.4\n"}, {2.43, "ScaleX = 2.45\n"}};
    for (const auto& [width, text] : cases) {
        SCOPED_TRACE(width);
        scaleToWidth(width);
        calculate();
        EXPECT_NE(traces.text().find(text), std::string::npos) << traces.text();
    }
}

TEST_F(RegularPractical, ShownItWritesTheTableTensionAndCarriesTheUsersDeviationOver)
{
    storage.tables["SWC_TTARegPractical"] = {{0.0, 0.0}, {10.0, 4.0}, {20.0, 5.0}};
    // Reads the stored table, so the storage has to be filled before this call.
    onController([&] { strategy->initializeTables(); });
    // DEFAULT 0.4 with TEMP 0.5: the user sews 0.1 above the pattern's tension. That difference is
    // what has to survive a change of width.
    PARI::ParameterPtr tension = makeParameter(14, 0.4f, 0.0f, 1.0f);
    tension->setTempValue(0.5f);
    processor.setControlLink(tension);

    scaleToWidth(1.0); // table 4.0
    onController([&] { strategy->prepareSelection(); });
    calculate();
    EXPECT_EQ(tensionWrites(), std::vector<std::string>{"0 0.4"}); // the first calculation writes no TEMP
    // A table value is ten times the tension, so 5.0 becomes DEFAULT 0.5. The deviation is scaled
    // with it, 0.1 × 5 / 4 = 0.125, and TEMP becomes 0.5 + 0.125 = 0.625.
    scaleToWidth(2.0);                                             // table 5.0: the deviation 0.1 grows by 5 / 4
    calculate();
    EXPECT_EQ(tensionWrites(), (std::vector<std::string>{"0 0.5", "2 0.625"}));
    // While the tension is shown, the change goes into the pattern's values. A shift on the axis
    // as well would count it twice.
    EXPECT_NEAR(shift(), 0.0, 1e-6);
}

TEST_F(RegularPractical, ALastTableValueOfZeroCarriesNoDeviationOver)
{
    storage.tables["SWC_TTARegPractical"] = {{0.0, 0.0}, {10.0, 4.0}, {20.0, 5.0}};
    onController([&] { strategy->initializeTables(); });
    PARI::ParameterPtr tension = makeParameter(14, 0.4f, 0.0f, 1.0f);
    tension->setTempValue(0.5f);
    processor.setControlLink(tension);
    // The deviation is normally scaled by new over last table value. With a last value of 0 that
    // ratio does not exist, so the next width must write a TEMP equal to the DEFAULT of 0.5.
    scaleToWidth(0.0); // table 0 at width 0
    calculate();
    // Called for its clearing alone, so that the check at the end sees just the writes for width
    // 2.0.
    tensionWrites();
    scaleToWidth(2.0);
    calculate();
    EXPECT_EQ(tensionWrites(), (std::vector<std::string>{"0 0.5", "2 0.5"}));
}

TEST_F(RegularPractical, NotShownItOnlyShiftsTheAxisFromTheUsersValue)
{
    // The same value at every width, so the result does not depend on where the width falls in the
    // table.
    storage.tables["SWC_TTARegPractical"] = {{0.0, 3.5}, {100.0, 3.5}};
    onController([&] { strategy->initializeTables(); });
    PARI::ParameterPtr tension = makeParameter(14, 0.4f, 0.0f, 1.0f);
    tension->setUserValue(0.3f);
    processor.setControlLink(tension);
    publish(makeParameter(418, 0.0f, 0.0f, 1.0f)); // SEW_SHOW_THREAD_TENSION_STRATEGY false
    scaleToWidth(3.0);
    calculate();
    // The table's 3.5 stands for 0.35, and the user's value is 0.3, so the shift is 0.05. Measured
    // from the DEFAULT of 0.4 it would be -0.05, so the sign shows which value was the base.
    EXPECT_NEAR(shift(), 0.05, 1e-6);
    EXPECT_EQ(tensionWrites(), std::vector<std::string>{});
}

TEST_F(ThreadTension, TheOffsetXStrategyWeightsByOffsetAndLength)
{
    storage.tables["SWC_TTAOffsetXFactor"] = {{0.0, 0.0}, {100.0, 10.0}}; // the factor is a tenth of the key
    makeRoad();
    SWC::CSwcTTShifterStrategyDependingOnOffsetX strategy(configuration.get());
    onController([&] { strategy.initializeTables(); });
    struct Case {
        float offset;
        bool given;
        double key1;
    };
    // The offset from -1 to 1 is spread over 0 to 10 as (offset + 1) × 5, so 0.0 gives 5. In the
    // last case the 0.7 is not handed to the processor; if it were used the result would be 8.5,
    // whereas a missing offset gives 0.
    const Case cases[] = {{-1.0f, true, 0.0}, {0.0f, true, 5.0}, {1.0f, true, 10.0}, {0.7f, false, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Needed for the last case: the link set by the case before would otherwise still be there
        // and answer 10.
        processor.controlLinks.erase({214, -1, -1, -1});
        if (c.given) {
            processor.setControlLink(makeParameter(214, c.offset, -1.0f, 1.0f));
        }
        onController([&] { EXPECT_TRUE(strategy.notifyScaleChanged(PARI::ParameterConstPtr())); });
        EXPECT_NEAR(emphasis(), c.key1, 1e-5); // the table at key1 × 10
    }
    // Without its table the strategy weights the tension by 0.
    storage.tables.clear();
    // Emptying the storage alone would leave the table read earlier in use; the strategy takes
    // notice in initializeTables.
    onController([&] {
        strategy.initializeTables();
        strategy.notifyScaleChanged(PARI::ParameterConstPtr());
    });
    EXPECT_EQ(emphasis(), 0.0f);
}

TEST_F(ThreadTension, DirectionalStrategiesWeightByTheSewingDirection)
{
    makeRoad();
    // The same object is initialised twice in this test, first with no table stored and then with
    // one, so the second call has to replace what the first one found.
    SWC::CSwcTTShifterStrategyDependingOnDirectionOnly directionOnly(configuration.get());
    const PARI::ParameterPtr angle = makeParameter(334, 60.0f, 0.0f, 360.0f);
    // Without its table every angle weights the tension by 0.
    onController([&] {
        directionOnly.initialize();
        directionOnly.notifyOrientationAngle(angle);
    });
    EXPECT_EQ(emphasis(), 0.0f);
    storage.tables["SWC_TTADirectionFactor"] = {{0.0, 1.0}, {90.0, 1.9}};
    onController([&] {
        directionOnly.initialize();
        directionOnly.notifyOrientationAngle(angle);
    });
    // Along the line from 1.0 at 0 degrees to 1.9 at 90: 1.0 + 0.9 × 60 / 90 = 1.6.
    EXPECT_NEAR(emphasis(), 1.6, 1e-5);

    // Sector 1 gives 1.0, sector 2 gives 2.0: at 60 degrees they blend by 15 / 35.
    storage.tables["SWC_TTA_1_AngleSector"] = {{0.0, 1.0}, {100.0, 1.0}};
    // Both tables are flat, so whatever keys are looked up in them, the blend alone decides the
    // result. The other six sectors have no table and would give 0, so a wrongly chosen sector
    // pulls the value down visibly.
    storage.tables["SWC_TTA_2_AngleSector"] = {{0.0, 2.0}, {100.0, 2.0}};
    SWC::CSwcTTShifterStrategyDependingOnDirectionAndScalings scalings(configuration.get());
    onController([&] {
        scalings.initialize();
        scalings.notifyOrientationAngle(angle);
    });
    EXPECT_NEAR(emphasis(), 1.0 + 15.0 / 35.0, 1e-5);
}

} // namespace

namespace {

// Tests the choice itself: the distributor holds the strategies by name and decides which of them
// is current, and so which one hears of needle moves, scales and angles.
class TensionChoice : public swctest::TensionBench {
protected:
    const char* shifterName()
    {
        const char* name = "none";
        onController([&] {
            SWC::ISwcThreadTensionStrategy* current = distributor->getShifterStrategy();
            for (const char* candidate :
                 {"TTShifterEmpiricalStrategyThreadConsumptionControlled", "TTSVelkoStrategyNeedleStrokeControlled",
                  "CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern",
                  "CSwcTTShifterStrategyRegularPracticalStitchPattern"}) {
                // The current strategy is identified by its address, compared with the one
                // registered under each name. The null check keeps a missing shifter from matching
                // a lookup that also gives null. "none" therefore means either no shifter or one
                // outside this list.
                if (current != nullptr && current == distributor->findStrategy(candidate)) {
                    name = candidate;
                }
            }
        });
        return name;
    }
};

TEST_F(TensionChoice, TheStitchCategoryChoosesItsShifterOnlyWhereEnabledElseTheDefault)
{
    // A text value carries its own quotation marks inside the literal; the number below it has
    // none.
    configure({{"DefaultThreadTensionShifter", "\"TTSVelkoStrategyNeedleStrokeControlled\""},
               {"DefaultThreadTensionShifterEmphasis", "0.2"}});
    attachNeedleAndFeeds();
    makeRoad(); // the start chooses the default shifter
    EXPECT_STREQ(shifterName(), "TTSVelkoStrategyNeedleStrokeControlled");
    const PARI::ParameterPtr practical = makeParameter(391, 2.0f, 0.0f, 10.0f);
    onController([&] { distributor->selectThreadTensionStrategy(practical); });
    EXPECT_STREQ(shifterName(), "TTSVelkoStrategyNeedleStrokeControlled"); // practical stitches not enabled

    // Replaces the settings above altogether, so the default shifter's name is gone too. As the
    // default is chosen at the start, the distributor has to be dropped and the road made anew for
    // this to show.
    configure({{"PracticalStitchTTShifterIsEnabled", "1 "}});
    distributor.reset();
    makeRoad();
    EXPECT_STREQ(shifterName(), "none"); // the factory names no default shifter
    onController([&] { distributor->selectThreadTensionStrategy(practical); });
    EXPECT_STREQ(shifterName(), "CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern");
    // Category 4 needs its switch: off, there is no shifter; on, the regular practical stitch.
    const PARI::ParameterPtr regular = makeParameter(391, 4.0f, 0.0f, 10.0f);
    // The shifter chosen for category 2 must not linger: with the switch off and no default
    // configured, the choice ends at none.
    onController([&] { distributor->selectThreadTensionStrategy(regular); });
    EXPECT_STREQ(shifterName(), "none");
    publish(makeParameter(564, 1.0f, 0.0f, 1.0f));
    // Asked again after the switch is published, because the category is judged against the switch
    // when the choice is made.
    onController([&] { distributor->selectThreadTensionStrategy(regular); });
    EXPECT_STREQ(shifterName(), "CSwcTTShifterStrategyRegularPracticalStitchPattern");
}

TEST_F(TensionChoice, OnlyTheCurrentShifterHearsTheNeedleMove)
{
    struct Case {
        const char* defaultShifter;
        float shift;
    };
    // Velko: a jump of 8 mm shifts by 0.1.
    const Case cases[] = {{"\"\"", 0.0f}, {"\"TTSVelkoStrategyNeedleStrokeControlled\"", 0.1f}};
    attachNeedleAndFeeds();
    publishVector(373, {-4.5, 4.5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultShifter);
        configure({{"DefaultThreadTensionShifter", c.defaultShifter}});
        // A fresh distributor for each case, since the default shifter is picked while the road is
        // made.
        distributor.reset();
        makeRoad();
        // The needle goes from 4.0 to -4.0, a jump of 8 mm. A shift of 0.1 takes more than 6 mm,
        // so it cannot come from the way from the middle to 4.0.
        processor.commands = {roadCommand(10, 4.0, 0.0, 2.0), roadCommand(10, -4.0, 0.0, 2.0)};
        // The windows are entered in alternation, as during sewing, so that both commands come up
        // and the second relative window can report the move between them.
        onController([&] {
            distributor->notifyEnterRelativeCoordsWindow();
            distributor->notifyEnterAbsoluteCoordsWindow();
            distributor->notifyEnterRelativeCoordsWindow();
        });
        EXPECT_NEAR(shift(), c.shift, 1e-6);
    }
}

TEST_F(TensionChoice, TheDirectionalStrategyNeedsItsSwitchAndThenHearsTheOrientation)
{
    makeRoad();
    onController([&] { distributor->resetDistribution(); });
    processor.setControlLink(makeParameter(334, 90.0f, 0.0f, 360.0f));
    const PARI::ParameterPtr scalings = makeParameter(402, 5.0f, 0.0f, 10.0f);
    onController([&] { distributor->selectDirectionalThreadTensionStrategy(scalings); });
    EXPECT_EQ(distributor->getDirectionalStrategy(), nullptr);
    // With no directional strategy chosen, the angle has to end here: the emphasis keeps its 1.0
    // and the core hears nothing.
    onController([&] { distributor->notifyOrientationAngle(makeParameter(334, 90.0f, 0.0f, 360.0f)); });
    EXPECT_FLOAT_EQ(emphasis(), 1.0f); // nobody weighted the tension
    EXPECT_EQ(coreCalls("notifyOrientationAngle"), std::vector<std::string>{});

    publish(makeParameter(565, 1.0f, 0.0f, 1.0f));
    onController([&] { distributor->selectDirectionalThreadTensionStrategy(scalings); });
    EXPECT_EQ(distributor->getDirectionalStrategy(),
              distributor->findStrategy("CSwcTTShifterStrategyDependingOnDirectionAndScalings"));
    // No new angle has been reported since the switch was published, so this one call comes from
    // the selection itself, which passes on the angle the processor already holds.
    EXPECT_EQ(coreCalls("notifyOrientationAngle"),
              std::vector<std::string>{"notifyOrientationAngle SEW_PATTERN_ORIENTATION_ANGLE"});
    // Its sector tables are not stored: the tension is weighted by 0.
    onController([&] { distributor->notifyOrientationAngle(makeParameter(334, 90.0f, 0.0f, 360.0f)); });
    // At 90 degrees sector 2 stands alone, so a single missing table is enough to bring the weight
    // to 0.
    EXPECT_FLOAT_EQ(emphasis(), 0.0f);
}

TEST_F(TensionChoice, AScaleChangeReachesNoStrategyWhileTheUserHoldsATemporaryTension)
{
    std::vector<std::pair<std::string, std::string>> keys = {{"PracticalStitchTTShifterIsEnabled", "1 "}};
    for (int point = 0; point <= 9; ++point) {
        keys.emplace_back("PracticalStitchTTShifterOffsetSB" + std::to_string(point), std::to_string(point * 0.1));
    }
    configure(keys);
    makeRoad();
    onController([&] { distributor->selectThreadTensionStrategy(makeParameter(391, 2.0f, 0.0f, 10.0f)); });
    // Drops what making the road and choosing the shifter wrote, so the next check sees the scale
    // change alone.
    processor.writes.clear();
    const PARI::ParameterPtr scaleX = makeParameter(215, 0.5f, 0.0f, 2.0f);
    onController([&] { distributor->notifyScaleChanged(scaleX); });
    // The shifter writes the DEFAULT, and the tension is written back layer by layer.
    EXPECT_FALSE(processor.writes.empty());
    processor.writes.clear();
    PARI::ParameterPtr held = makeParameter(14, 0.5f, 0.0f, 1.0f);
    held->setTempValue(0.6f);
    processor.setControlLink(held);
    onController([&] { distributor->notifyScaleChanged(scaleX); });
    // Looks at writes of every id, so this also proves that the writing back of the tension did
    // not take place, not merely that the shifter kept still.
    EXPECT_TRUE(processor.writes.empty());
}

} // namespace
