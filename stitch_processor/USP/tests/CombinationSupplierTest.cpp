// The combination suppliers through the stitch manager that owns them, over the real processor and
// element-tree editor: insertion (position, allowed patterns, mirroring), removal, the empty
// combination, the single mode's kept TEMP settings and saved copies, and the requests neither
// mode answers.
#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplierCombiMode.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplierSingleMode.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace SupIds = USP::ParamId;
using Titles = std::vector<std::string>;

// The own parameter's value of the layer (no fall-through) as a double; NaN-free marker -999 when
// it has none.
double layerValue(const USP::ElementPtr& element, std::uint16_t id, std::int32_t layer)
{
    const PARI::ParameterPtr parameter = element->getProperty(id);
    if (parameter.isNull() || !parameter->hasLayerValue(layer)) {
        return -999.0;
    }
    return parameter->getValue(layer, false)->getDouble();
}

class CombinationSupplier : public stmtest::StitchManagerFixture {
public:
    USP::CSwcCombinationSupplierCombiMode& combi() { return *manager->getCombiModeSupplier(); }
    USP::CSwcCombinationSupplierSingleMode& single() { return *manager->getSingleModeSupplier(); }

protected:
    void insert(const USP::ElementPtr& stored, std::int32_t index)
    {
        combi().loadAndInsertPattern(stmtest::readerOf(stored, 30), index, &user, nullptr);
    }
};

TEST_F(CombinationSupplier, InsertionIntoAnEmptyCombinationStartsAtTheFirstPosition)
{
    manager->enterCombiMode();
    insert(stmtest::patternsTitled({"A", "B"}), 5);
    EXPECT_EQ(stmtest::titlesOf(editorCombination()), (Titles{"A", "B"}));
    EXPECT_EQ(stmtest::titlesOf(processorCombination()), (Titles{"A", "B"}));

    insert(stmtest::patternsTitled({"C"}), 0);
    EXPECT_EQ(stmtest::titlesOf(editorCombination()), (Titles{"A", "C", "B"}));
    // Each new pattern is limited in speed when it brought no limit of its own.
    EXPECT_TRUE(editorCombination()->getChild(1)->hasProperty(SupIds::SEW_MAX_SPEED));
}

TEST_F(CombinationSupplier, InCombiModeALoadedStitchBecomesTheEditorsCombination)
{
    manager->enterCombiMode();
    manager->loadStitchData(stmtest::readerOf(stmtest::patternsTitled({"A", "B"}), 21));
    EXPECT_EQ(stmtest::titlesOf(editorCombination()), (Titles{"A", "B"}));
    EXPECT_EQ(stmtest::titlesOf(processorCombination()), (Titles{"A", "B"}));
    EXPECT_EQ(manager->getCombinationId(), 21);
    std::string title;
    combi().getCombinationTitle(title);
    EXPECT_EQ(title, "Stored");

    // An unreadable stitch leaves the editor an empty combination, without a report, and keeps
    // the object id of no stitch.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    const USP::ElementPtr loaded = combi().loadCombination(stmtest::failingReader(), true);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded->getChildCount(), 0);
    EXPECT_EQ(loaded->getObjectId(), 0);
    EXPECT_TRUE(editorCombination()->isSame(loaded));
    EXPECT_EQ(trace.text().find("Selected Stitch not found"), std::string::npos);
}

TEST_F(CombinationSupplier, PatternsNotAllowedInACombinationAreSkipped)
{
    manager->enterCombiMode();
    insert(stmtest::patternsTitled({"A"}), -1);
    user.take();
    insert(stmtest::patternsTitled({"X", "Y"}, false), 0);
    EXPECT_EQ(stmtest::titlesOf(editorCombination()), (Titles{"A"}));
    // The stitch manager loaded the unchanged combination all the same.
    EXPECT_TRUE(user.saw("combinationReady"));
    EXPECT_TRUE(user.saw("patternsChanged"));

    // Without a user callback the stored combination is read and nothing inserted.
    insert(stmtest::patternsTitled({"Z"}), 0);
    const std::size_t before = editorCombination()->getChildCount();
    combi().loadAndInsertPattern(stmtest::readerOf(stmtest::patternsTitled({"Q"}), 31), 0, nullptr, nullptr);
    EXPECT_EQ(static_cast<std::size_t>(editorCombination()->getChildCount()), before);
}

TEST_F(CombinationSupplier, AMirroredCombinationNegatesTheNewPatternsTempOffsets)
{
    struct Case {
        const char* name;
        bool mirrored;
        double sign;
    };
    const Case cases[] = {{"mirrored", true, -1.0}, {"not mirrored", false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->enterCombiMode();
        manager->removePatternFromCombination(-1);
        editorCombination()->getProperty(SupIds::SEW_COMBINATION_MIRROR_HORIZONTAL)->setTempValue(c.mirrored);

        // P carries a TEMP pattern offset, Q a TEMP segment offset.
        const USP::ElementPtr stored = stmtest::patternsTitled({"P", "Q"});
        usptest::setProperty(*usptest::elementAt(stored, 0), SupIds::SEW_PATTERN_OFFSET_X, 0.0f)->setTempValue(1.5f);
        usptest::setProperty(*usptest::elementAt(stored, 1, 0), SupIds::SEW_SEGMENT_OFFSET_X, 0.0f)->setTempValue(0.5f);
        insert(stored, -1);

        const USP::ElementPtr combination = editorCombination();
        ASSERT_EQ(stmtest::titlesOf(combination), (Titles{"P", "Q"}));
        EXPECT_DOUBLE_EQ(layerValue(combination->getChild(0), SupIds::SEW_PATTERN_OFFSET_X, 2), 1.5 * c.sign);
        EXPECT_DOUBLE_EQ(layerValue(combination->getChild(1)->getChild(0), SupIds::SEW_SEGMENT_OFFSET_X, 2),
                         0.5 * c.sign);
    }
}

TEST_F(CombinationSupplier, TheFirstSegmentsTempScaleBecomesThePatterns)
{
    manager->enterCombiMode();
    const USP::ElementPtr stored = stmtest::patternsTitled({"P"});
    usptest::setProperty(*usptest::elementAt(stored, 0), SupIds::SEW_PATTERN_SCALE_X, 1.0f);
    usptest::setProperty(*usptest::elementAt(stored, 0, 0), SupIds::SEW_SEGMENT_SCALE_X, 1.0f)->setTempValue(0.8f);
    // A segment value without a TEMP value of its own is not lifted.
    usptest::setProperty(*usptest::elementAt(stored, 0), SupIds::SEW_PATTERN_SCALE_Y, 1.0f);
    usptest::setProperty(*usptest::elementAt(stored, 0, 0), SupIds::SEW_SEGMENT_SCALE_Y, 0.6f);
    insert(stored, -1);

    const USP::ElementPtr pattern = editorCombination()->getChild(0);
    EXPECT_FLOAT_EQ(static_cast<float>(layerValue(pattern, SupIds::SEW_PATTERN_SCALE_X, 2)), 0.8f);
    EXPECT_EQ(layerValue(pattern, SupIds::SEW_PATTERN_SCALE_Y, 2), -999.0);
}

TEST_F(CombinationSupplier, RemovingTheOnlyPatternClearsTheCombination)
{
    manager->enterCombiMode();
    insert(stmtest::patternsTitled({"A"}), -1);
    ASSERT_TRUE(editorCombination()->hasProperty(SupIds::SEW_COMBINATION_ORIENTATION_ANGLE));
    user.take();

    EXPECT_TRUE(combi().removePatternFromCombination(0, &user, false));
    EXPECT_EQ(editorCombination()->getChildCount(), 0);
    EXPECT_FALSE(editorCombination()->hasProperty(SupIds::SEW_COMBINATION_ORIENTATION_ANGLE));
    EXPECT_TRUE(user.saw("combinationCleared"));
    EXPECT_TRUE(user.saw("parameterChanged 338 none"));
    // An empty combination refuses a further removal.
    EXPECT_FALSE(combi().removePatternFromCombination(0, &user, false));
    EXPECT_FALSE(combi().removePatternFromCombination(0));
}

TEST_F(CombinationSupplier, AnIndexBeyondTheLastPatternRemovesNothing)
{
    manager->enterCombiMode();
    insert(stmtest::patternsTitled({"A", "B"}), -1);
    EXPECT_FALSE(combi().removePatternFromCombination(2, &user, false));
    EXPECT_EQ(stmtest::titlesOf(editorCombination()), (Titles{"A", "B"}));
}

TEST_F(CombinationSupplier, ACombinationWithAConnectingStitchLosesItsOrientationAngle)
{
    manager->enterCombiMode();
    const USP::ElementPtr stored = stmtest::patternsTitled({"A", "K"});
    usptest::setProperty(*usptest::elementAt(stored, 1), SupIds::SEW_PATTERN_TYPE, std::int32_t{44});
    insert(stored, -1);
    EXPECT_FALSE(editorCombination()->hasProperty(SupIds::SEW_COMBINATION_ORIENTATION_ANGLE));
}

TEST_F(CombinationSupplier, ResetToEmptyKeepsTheThreeCombinationPropertiesAtTheirDefaults)
{
    manager->enterCombiMode();
    insert(stmtest::patternsTitled({"A", "B"}), -1);
    combi().resetToEmpty();
    const USP::ElementPtr combination = editorCombination();
    EXPECT_EQ(combination->getChildCount(), 0);
    struct Case {
        std::uint16_t id;
        double initial;
        double minimum;
        double maximum;
    };
    const Case cases[] = {{SupIds::SEW_COMBINATION_REPEAT_COUNT, 0.0, 0.0, 9.0},
                          {SupIds::SEW_COMBINATION_MIRROR_HORIZONTAL, 0.0, 0.0, 1.0},
                          {SupIds::SEW_COMBINATION_ORIENTATION_ANGLE, 0.0, 0.0, 360.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const PARI::ParameterPtr parameter = combination->getProperty(c.id);
        ASSERT_FALSE(parameter.isNull());
        EXPECT_EQ(parameter->getValue(0, false)->getDouble(), c.initial);
        EXPECT_EQ(parameter->getMinValue()->getDouble(), c.minimum);
        EXPECT_EQ(parameter->getMaxValue()->getDouble(), c.maximum);
        EXPECT_FALSE(parameter->hasLayerValue(2));
    }
}

TEST_F(CombinationSupplier, SingleModeGivesAStitchBackItsTempSettings)
{
    const USP::ElementPtr a = stmtest::patternsTitled({"A"});
    usptest::setProperty(*usptest::elementAt(a, 0), SupIds::SEW_PATTERN_SCALE_X, 1.0f);
    const USP::ElementPtr b = stmtest::patternsTitled({"B"});

    const USP::ElementPtr loadedA = single().loadCombination(stmtest::readerOf(a, 1), true);
    ASSERT_FALSE(loadedA.isNull());
    EXPECT_EQ(loadedA->getObjectId(), 1);
    loadedA->getChild(0)->getProperty(SupIds::SEW_PATTERN_SCALE_X)->setTempValue(1.7f);

    single().loadCombination(stmtest::readerOf(b, 2), true);
    EXPECT_EQ(single().getCombination()->getObjectId(), 2);
    EXPECT_TRUE(single().hasKeptTempSettings(1));

    const USP::ElementPtr again = single().loadCombination(stmtest::readerOf(a, 1), true);
    EXPECT_FLOAT_EQ(static_cast<float>(layerValue(again->getChild(0), SupIds::SEW_PATTERN_SCALE_X, 2)), 1.7f);

    // Clearing the TEMP layer forgets what was kept for the selected stitch.
    single().clearParameterLayer(2, 0);
    EXPECT_FALSE(single().hasKeptTempSettings(1));
    EXPECT_TRUE(single().hasKeptTempSettings(2));
    // Loading without selecting leaves the selection alone.
    single().loadCombination(stmtest::readerOf(b, 2), false);
    EXPECT_EQ(single().getCombination()->getObjectId(), 1);
    single().restoreSettings(8);
    EXPECT_FALSE(single().hasKeptTempSettings(2));
}

TEST_F(CombinationSupplier, SingleModeSavesACopyWithItsTempSettingsAsUserSettings)
{
    const USP::ElementPtr a = stmtest::patternsTitled({"A"});
    usptest::setProperty(*usptest::elementAt(a, 0), SupIds::SEW_PATTERN_SCALE_X, 1.0f);
    const USP::ElementPtr loaded = single().loadCombination(stmtest::readerOf(a, 4), true);
    loaded->getChild(0)->getProperty(SupIds::SEW_PATTERN_SCALE_X)->setTempValue(1.3f);

    MMU::CRcPtr<stmtest::TreeWriter> writer(new stmtest::TreeWriter);
    single().saveCombination(USPI::CatalogWriterPtr(writer.get()));
    ASSERT_FALSE(writer->written.isNull());
    EXPECT_EQ(writer->writtenId, 4);
    const USP::ElementPtr written = writer->written->getChild(0);
    EXPECT_NEAR(layerValue(written, SupIds::SEW_PATTERN_SCALE_X, 1), 1.3, 1e-4);
    EXPECT_EQ(layerValue(written, SupIds::SEW_PATTERN_SCALE_X, 2), -999.0);
    // The selected stitch itself keeps its TEMP setting.
    EXPECT_NEAR(layerValue(loaded->getChild(0), SupIds::SEW_PATTERN_SCALE_X, 2), 1.3, 1e-4);

    // A refused write is reported and stores nothing.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    writer->accept = false;
    single().saveCombination(USPI::CatalogWriterPtr(writer.get()));
    EXPECT_NE(trace.text().find("Combination save failed"), std::string::npos);
}

TEST_F(CombinationSupplier, SettingsOfAStitchNeverLoadedAreNotSaved)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // The selected combination is the empty one, object id 0.
    single().saveSettings();
    single().clearParameterLayer(1, 0);
    EXPECT_EQ(trace.text().find("User Settings could not be saved"), std::string::npos) << trace.text();
}

TEST_F(CombinationSupplier, RequestsNeitherModeAnswersAreTracedAtError)
{
    struct Case {
        const char* name;
        std::function<void(CombinationSupplier&)> call;
        const char* text;
    };
    const Case cases[] = {
        {"single mode, single setting",
         [](CombinationSupplier& t) { EXPECT_TRUE(t.single().clearParameterSingleSetting(14, 0).isNull()); },
         "'clearParameterSingleSetting' NOT supported by USP"},
        {"combi mode, single setting",
         [](CombinationSupplier& t) { EXPECT_TRUE(t.combi().clearParameterSingleSetting(14, 0).isNull()); },
         "'clearParameterSingleSetting' NOT supported by USP"},
        {"single mode, DEFAULT layer", [](CombinationSupplier& t) { t.single().clearParameterLayer(0, 0); },
         "CSwcCombinationSupplierSingleMode::clearParameterLayer()  unknown layer = 0"},
        {"combi mode, settings", [](CombinationSupplier& t) { t.combi().saveSettings(); },
         "CSwcCombinationSupplierCombiMode::saveSettings()  base class does nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        c.call(*this);
        EXPECT_NE(trace.text().find(c.text), std::string::npos) << trace.text();
    }
}

TEST_F(CombinationSupplier, ClearingAnUnknownLayerInSingleModeChangesNothing)
{
    const USP::ElementPtr a = stmtest::patternsTitled({"A"});
    usptest::setProperty(*usptest::elementAt(a, 0), SupIds::SEW_PATTERN_SCALE_X, 1.0f);
    manager->loadStitchData(stmtest::readerOf(a, 6));
    const USP::ElementPtr pattern = processorCombination()->getChild(0);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    single().clearParameterLayer(0, 0);
    EXPECT_FALSE(pattern->getProperty(SupIds::SEW_PATTERN_SCALE_X).isNull());
    EXPECT_DOUBLE_EQ(layerValue(pattern, SupIds::SEW_PATTERN_SCALE_X, 0), 1.0);
}

TEST_F(CombinationSupplier, ReplacingAPatternKeepsItsOffsets)
{
    // In combination mode every pattern offers its four offsets as control inputs.
    static_cast<USP::CProcessor*>(processor())
        ->findMachineControlInput(SupIds::SEW_MODE_IS_COMBINATION)
        ->getParameter()
        ->setTempValue(true);
    manager->enterCombiMode();
    const USP::ElementPtr stored = stmtest::patternsTitled({"A", "B", "C"});
    usptest::setProperty(*usptest::elementAt(stored, 1), SupIds::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{300});
    insert(stored, -1);
    user.take();

    manager->insertCombinationElement(stmtest::readerOf(stmtest::patternsTitled({"N"}), 32), 1);
    const USP::ElementPtr combination = editorCombination();
    ASSERT_EQ(stmtest::titlesOf(combination), (Titles{"A", "N", "C"}));
    const PARI::ParameterPtr offset = combination->getChild(1)->getProperty(SupIds::SEW_CHANGE_PATTERN_OFFSET_X);
    ASSERT_FALSE(offset.isNull());
    EXPECT_EQ(offset->getValue(2, true)->getLong(), 300);
    const PARI::ParameterPtr along = combination->getChild(1)->getProperty(SupIds::SEW_CHANGE_PATTERN_OFFSET_Y);
    ASSERT_FALSE(along.isNull());
    EXPECT_EQ(along->getValue(2, true)->getLong(), 0);
}

} // namespace
