#pragma once
// The stitch manager as the facade reaches it: it loads, edits, activates and stores the
// combination through the active combination supplier and keeps the securing, tie-up and
// connecting stitches. Thread: the sewing controller's. The slot order is fixed.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cstdint>

namespace USP {

class IUspStitchManager {
public:
    virtual ~IUspStitchManager() = default;

    virtual bool applyConnectingStitches(PARI::ParameterConstPtr parameter) = 0;
    virtual void clearParameterLayer(std::int32_t layer, std::int32_t scope) = 0;
    virtual void clearParameterSingleSetting(std::int32_t setting, std::int32_t scope) = 0;
    virtual void enterCombiMode() = 0;
    virtual void enterSingleMode() = 0;
    // True after enterSingleMode until enterCombiMode; the combination mode at start.
    virtual bool isSingleMode() = 0;
    virtual std::uint16_t getCombinationId() = 0;
    virtual bool isCombinationEmpty() = 0;
    virtual void loadAndInsertPattern(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex) = 0;
    virtual void insertCombinationElement(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex) = 0;
    virtual bool loadStitchData(const USPI::CatalogReaderPtr& stitch) = 0;
    virtual void loadSecuringStitchData() = 0;
    virtual void overrideSecuringStitchDataForFunctionChain() = 0;
    virtual void loadSecuringStitch() = 0;
    virtual bool reapplyElongation() = 0;
    virtual void resetCombination() = 0;
    virtual void removePatternFromCombination(std::int32_t patternIndex) = 0;
    virtual void restoreSettings(std::int32_t kind) = 0;
    virtual void saveCombination() = 0;
    virtual void saveCombinationAs(const USPI::CatalogWriterPtr& entry) = 0;
    virtual void saveExpFile(bool dedicated) = 0;
    virtual void savePatternSettings() = 0;
    virtual void saveSettings() = 0;
    virtual void storeCombination() = 0;
};

} // namespace USP
