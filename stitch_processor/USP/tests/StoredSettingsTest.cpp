// The user settings the suppliers and the stitch manager keep through the persistence: the single
// mode's stored USER layer per stitch (saved, restored, emptied, taken from a saved copy), the TEMP
// layer an inserted stitch takes from its stored settings, and the stitch manager's resets of every
// stored setting by machine model and of the thread tension.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplierCombiMode.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplierSingleMode.h"
#include "stitch_processor/USP/tests/SettingsStoreSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace StoredIds = USP::ParamId;

// The own value of the parameter in the layer (no fall-through), or -1 when it has none.
double storedLayerValue(const USP::ElementPtr& element, std::uint16_t id, std::int32_t layer)
{
    const PARI::ParameterPtr parameter = element->getProperty(id);
    return parameter.isNull() || !parameter->hasLayerValue(layer) ? -1.0
                                                                  : parameter->getValue(layer, false)->getDouble();
}

// A stitch of one pattern holding the scale X and the thread tension (defaults only).
USP::ElementPtr stitchWithSettings(const std::string& title)
{
    const USP::ElementPtr tree = stmtest::patternsTitled({title});
    usptest::setProperty(*usptest::elementAt(tree, 0), StoredIds::SEW_PATTERN_SCALE_X, 1.0f);
    usptest::setProperty(*usptest::elementAt(tree, 0), StoredIds::SEW_THREAD_TENSION, 4.0f);
    return tree;
}

class StoredSettings : public stmtest::SettingsStoreFramework {
protected:
    USP::CSwcCombinationSupplierSingleMode& single() { return *manager->getSingleModeSupplier(); }

    // Loads and selects the stitch of the id in single mode; its first pattern.
    USP::ElementPtr select(const USP::ElementPtr& stored, std::uint16_t id)
    {
        const USP::ElementPtr loaded = single().loadCombination(stmtest::readerOf(stored, id), true);
        return loaded.isNull() ? loaded : loaded->getChild(0);
    }
    // Stores the pattern's USER values of the selected stitch: scale X and thread tension.
    void storeUserSettings(const USP::ElementPtr& pattern, float scale, float tension)
    {
        pattern->getProperty(StoredIds::SEW_PATTERN_SCALE_X)->setUserValue(scale);
        pattern->getProperty(StoredIds::SEW_THREAD_TENSION)->setUserValue(tension);
        single().saveSettings();
    }
};

TEST_F(StoredSettings, AStitchGetsItsStoredUserSettingsBackWhenLoaded)
{
    const USP::ElementPtr a = stitchWithSettings("A");
    storeUserSettings(select(a, 11), 1.4f, 6.0f);
    EXPECT_TRUE(persistence.storage.holds("PropertyStream", 11));

    select(stitchWithSettings("B"), 12);
    const USP::ElementPtr again = select(a, 11);
    EXPECT_NEAR(storedLayerValue(again, StoredIds::SEW_PATTERN_SCALE_X, 1), 1.4, 1e-4);
    EXPECT_NEAR(storedLayerValue(again, StoredIds::SEW_THREAD_TENSION, 1), 6.0, 1e-4);
    // B has none stored.
    EXPECT_EQ(storedLayerValue(select(stitchWithSettings("B"), 12), StoredIds::SEW_PATTERN_SCALE_X, 1), -1.0);
}

TEST_F(StoredSettings, ClearingTheUserLayerEmptiesTheStoredSettingsToo)
{
    const USP::ElementPtr a = stitchWithSettings("A");
    manager->loadStitchData(stmtest::readerOf(a, 11));
    storeUserSettings(single().getCombination()->getChild(0), 1.4f, 6.0f);

    single().clearParameterLayer(1, 0);
    EXPECT_EQ(storedLayerValue(single().getCombination()->getChild(0), StoredIds::SEW_PATTERN_SCALE_X, 1), -1.0);
    select(stitchWithSettings("B"), 12);
    EXPECT_EQ(storedLayerValue(select(a, 11), StoredIds::SEW_PATTERN_SCALE_X, 1), -1.0);
}

TEST_F(StoredSettings, ASavedCopyLeavesItsSettingsAsTheStoredOnes)
{
    const USP::ElementPtr a = stitchWithSettings("A");
    select(a, 11)->getProperty(StoredIds::SEW_PATTERN_SCALE_X)->setTempValue(1.3f);
    MMU::CRcPtr<stmtest::TreeWriter> writer(new stmtest::TreeWriter);
    single().saveCombination(USPI::CatalogWriterPtr(writer.get()));

    select(stitchWithSettings("B"), 12);
    const USP::ElementPtr again = select(a, 11);
    EXPECT_NEAR(storedLayerValue(again, StoredIds::SEW_PATTERN_SCALE_X, 1), 1.3, 1e-4);
    // The selected stitch itself kept its TEMP value, which was kept again when B was loaded.
    EXPECT_NEAR(storedLayerValue(again, StoredIds::SEW_PATTERN_SCALE_X, 2), 1.3, 1e-4);
}

TEST_F(StoredSettings, ARefusedStoreIsReported)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    persistence.storage.refuseStores = true;
    storeUserSettings(select(stitchWithSettings("A"), 11), 1.4f, 6.0f);
    EXPECT_NE(trace.text().find("User Settings could not be saved"), std::string::npos) << trace.text();
}

TEST_F(StoredSettings, AnInsertedStitchTakesItsStoredSettingsAsTempValues)
{
    const USP::ElementPtr a = stitchWithSettings("A");
    storeUserSettings(select(a, 11), 1.4f, 6.0f);

    manager->enterCombiMode();
    manager->loadAndInsertPattern(stmtest::readerOf(a, 11), -1);
    const USP::ElementPtr inserted =
        USP::CUspManager::instance()->getElementTreeEditor()->getCombination()->getChild(0);
    EXPECT_NEAR(storedLayerValue(inserted, StoredIds::SEW_PATTERN_SCALE_X, 2), 1.4, 1e-4);
}

TEST_F(StoredSettings, ARestoreDeletesEveryStoredSettingOnlyForModelsOtherThan0And1)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        // The machine model delivered before the restore; -1 for none.
        std::int32_t model;
        bool kept;
    };
    // The cases run in this order: the first one sees no model value at all.
    const Case cases[] = {
        {"no model value", 8, -1, true}, {"model 0", 8, 0, true},   {"model 1", 12, 1, true},
        {"model 2", 8, 2, false},        {"model 3", 12, 3, false}, {"another kind", 9, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.model >= 0) {
            stmtest::makeLastKnown(PARI::ParameterConstPtr(
                new PARI::CParameter(StoredIds::KVD_MODEL, PARI::VariantPtr(new PARI::CVariant(c.model)))));
        }
        storeUserSettings(select(stitchWithSettings("A"), 11), 1.4f, 6.0f);
        select(stitchWithSettings("B"), 12);
        ASSERT_TRUE(single().hasKeptTempSettings(11));

        manager->restoreSettings(c.kind);
        EXPECT_EQ(persistence.storage.holds("PropertyStream", 11), c.kept);
        // Both suppliers forget their kept settings for the kinds 8 and 12, whatever the model.
        EXPECT_EQ(single().hasKeptTempSettings(11), c.kind == 9);
    }
}

TEST_F(StoredSettings, ARestoreOfKind16RemovesTheThreadTensionFromEveryStoredSetting)
{
    const USP::ElementPtr a = stitchWithSettings("A");
    const USP::ElementPtr b = stitchWithSettings("B");
    storeUserSettings(select(a, 11), 1.4f, 6.0f);
    storeUserSettings(select(b, 12), 1.2f, 3.0f);

    manager->restoreSettings(16);
    struct Case {
        USP::ElementPtr stitch;
        std::uint16_t id;
        double scale;
    };
    const Case cases[] = {{a, 11, 1.4}, {b, 12, 1.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        select(stitchWithSettings("other"), 99);
        const USP::ElementPtr again = select(c.stitch, c.id);
        EXPECT_NEAR(storedLayerValue(again, StoredIds::SEW_PATTERN_SCALE_X, 1), c.scale, 1e-4);
        EXPECT_EQ(storedLayerValue(again, StoredIds::SEW_THREAD_TENSION, 1), -1.0);
    }
}

} // namespace
