#pragma once
// For the tests of the combination editors: a combination supplier and a stitch manager that stand
// in for the real ones, and a fixture with the package's real processor and element-tree editor.
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplier.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/supply/IStitchManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/EditorTestSupport.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace usptest {

// The supplier of a given combination; everything else does nothing.
class SupplierDouble : public USP::CSwcCombinationSupplier {
public:
    explicit SupplierDouble(USP::IStitchManager* stitchManager) : USP::CSwcCombinationSupplier(stitchManager) {}

    void clearParameterLayer(std::int32_t, std::int32_t) override {}
    USP::ElementPtr clearParameterSingleSetting(std::int32_t, std::int32_t) override { return {}; }
    USP::ElementPtr loadCombination(const USPI::CatalogReaderPtr&, bool) override { return {}; }
    USP::ElementPtr getCombination() override { return combination; }
    USP::ElementPtr getWorkingCombination() override { return combination; }
    bool isEmpty() override { return combination.isNull() || combination->getChildCount() == 0; }
    void replacePattern(const USPI::CatalogReaderPtr&, std::int32_t, UserCallback*) override {}
    void notifyUser() override {}
    void saveCombination(const USPI::CatalogWriterPtr&) override {}
    void saveSettings() override {}

    USP::ElementPtr combination;
};

// A connection pattern as the stitch manager prepares one: type 44, an orientation angle and, on
// its first segment, the length of its stitches.
inline USP::ElementPtr makeConnectionPattern()
{
    USP::ElementPtr tree = makeTree({PatternLists{{SegmentLists{{0.0f, 0.0f}, {0.0f, 0.0f}}}, "K"}});
    USP::ElementPtr pattern = tree->getChild(0);
    tree->removeChild(pattern.get());
    setProperty(*pattern, USP::ParamId::SEW_PATTERN_TYPE, std::int32_t{44});
    setProperty(*pattern, USP::ParamId::SEW_PATTERN_ORIENTATION_ANGLE, 0.0f);
    setProperty(*pattern->getChild(0), USP::ParamId::SEW_MM_COUNTER_AMOUNT, 0.0f);
    return pattern;
}

// Hands out the user callback and new connection patterns (none when withConnections is false).
class StitchManagerDouble : public USP::IStitchManager {
public:
    void notifyCombinationChanged() override {}
    USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() override { return &callback; }
    USP::ElementPtr getSecuringData() override { return {}; }
    USP::ElementPtr getPreparedConnectingStitch() override
    {
        return withConnections ? makeConnectionPattern() : USP::ElementPtr();
    }
    bool loadNewCombination(USP::ElementPtr, USPI::IUniversalSewingProcessorUserCB*, std::int32_t) override
    {
        return false;
    }
    bool selectCombination(USP::ElementPtr) override { return false; }

    EditorUserCB callback;
    bool withConnections = true;
};

// The package's processor and element-tree editor, a stitch manager and a supplier of the
// combination that the processor sews and the element-tree editor edits.
class CombinationEditorFixture : public ::testing::Test {
protected:
    CombinationEditorFixture()
        : processor(static_cast<USP::CProcessor*>(USP::CUspManager::instance()->getProcessor())),
          treeEditor(USP::CUspManager::instance()->getElementTreeEditor()), supplier(&stitchManager)
    {
    }
    ~CombinationEditorFixture() override { USP::CUspManager::destroyInstance(); }

    // Sews and edits the tree, the processor standing at the pattern (-1: at none).
    void use(const USP::ElementPtr& tree, std::int32_t pattern = -1)
    {
        supplier.combination = tree;
        treeEditor->setCombination(tree);
        ASSERT_TRUE(processor->setCombination(tree));
        ASSERT_TRUE(processor->process(false));
        if (pattern >= 0) {
            ASSERT_TRUE(processor->rewind(pattern, 0, -1));
        }
    }

    USP::CProcessor* processor;
    USP::IElementTreeEditor* treeEditor;
    StitchManagerDouble stitchManager;
    SupplierDouble supplier;
};

// The own TEMP value (with fall-through) of the element's property as double; NaN without one.
inline double ownValue(const USP::AElement& element, std::uint16_t id)
{
    const PARI::ParameterPtr property = element.getProperty(id);
    if (!PARI::CParameter::hasValue(property, PARI::CParameter::eTemporaryLayer, true)) {
        return std::nan("");
    }
    return property->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble();
}

} // namespace usptest
