#pragma once
// The stitch manager (see IUspStitchManager and IStitchManager). This form has no combination
// suppliers yet: the combination is empty, nothing loads or is selected, and every edit does
// nothing. One instance per process, made on first use with the callback holder. Thread: the
// sewing controller's.
#include "stitch_processor/USP/AElement.h"
#include "stitch_processor/USP/IStitchManager.h"
#include "stitch_processor/USP/IUspStitchManager.h"

namespace USP {

class CUniversalSewingProcessorCB;

class CDov2003StitchManager : public IUspStitchManager, public IStitchManager {
public:
    // Makes the manager on the first call (a null holder is a programming error, assertion); later
    // calls return it whatever the holder.
    static CDov2003StitchManager* getInstance(CUniversalSewingProcessorCB* callbackHolder);
    // The manager when there is one, without making it.
    static CDov2003StitchManager* existingInstance();
    static void destroyInstance();

    bool applyConnectingStitches(PARI::ParameterConstPtr) override { return false; }
    void clearParameterLayer(std::int32_t, std::int32_t) override {}
    void clearParameterSingleSetting(std::int32_t, std::int32_t) override {}
    void enterCombiMode() override { m_singleMode = false; }
    void enterSingleMode() override { m_singleMode = true; }
    bool isSingleMode() override { return m_singleMode; }
    std::uint16_t getCombinationId() override { return 0; }
    bool isCombinationEmpty() override { return true; }
    void loadAndInsertPattern(const USPI::CatalogReaderPtr&, std::int32_t) override {}
    void insertCombinationElement(const USPI::CatalogReaderPtr&, std::int32_t) override {}
    bool loadStitchData(const USPI::CatalogReaderPtr&) override { return false; }
    void loadSecuringStitchData() override {}
    void overrideSecuringStitchDataForFunctionChain() override {}
    void loadSecuringStitch() override {}
    bool reapplyElongation() override { return false; }
    void resetCombination() override {}
    void removePatternFromCombination(std::int32_t) override {}
    void restoreSettings(std::int32_t) override {}
    void saveCombination() override {}
    void saveCombinationAs(const USPI::CatalogWriterPtr&) override {}
    void saveExpFile(bool) override {}
    void savePatternSettings() override {}
    void saveSettings() override {}
    void storeCombination() override {}

    // The user callback's combinationChanged, when one is registered.
    void notifyCombinationChanged() override;
    USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() override;
    // Nothing is loaded yet: null.
    ElementPtr getSecuringData() override;
    ElementPtr getPreparedConnectingStitch() override;
    void loadNewCombination(ElementPtr combination, USPI::IUniversalSewingProcessorUserCB* callback,
                            std::int32_t patternIndex) override;
    bool selectCombination(ElementPtr combination) override;

    CUniversalSewingProcessorCB* getItsCUniversalSewingProcessorCB() const { return m_callbackHolder; }

    // The utility patterns the command supplier compiles for its tie-up and securing runs, by
    // their SEW_PATTERN_TYPE value (43, 48, 49, 50 tie-up; 39 in-line and 38 on-position
    // securing); null while not loaded.
    ElementPtr getTieUpStitchRegular() const { return getUtilityPattern(kTieUpStitchesRegular); }
    ElementPtr getTieUpStitchStepStitch() const { return getUtilityPattern(kTieUpStitchesStepStitch); }
    ElementPtr getTieUpStitchDecorativeStitch() const { return getUtilityPattern(kTieUpStitchesDecorativeStitch); }
    ElementPtr getTieUpStitchButtonhole() const { return getUtilityPattern(kTieUpStitchesButtonhole); }
    ElementPtr getSecuringStitchInLineStyle() const { return getUtilityPattern(kSecuringInLineStyle); }
    ElementPtr getSecuringStitchOnPositionStyle() const { return getUtilityPattern(kSecuringOnPositionStyle); }
    // Keeps the pattern as the utility pattern of that type; other types are ignored.
    // FIXME: nothing loads them from the catalogue yet; only tests hand them in.
    void setUtilityPattern(std::int32_t patternType, const ElementPtr& pattern);
    // The command supplier left regular sewing.
    // FIXME: passes nothing on yet: there are no combination suppliers to carry the notice.
    void notifyCurrentSupplier() {}

    static constexpr std::int32_t kSecuringOnPositionStyle = 38;
    static constexpr std::int32_t kSecuringInLineStyle = 39;
    static constexpr std::int32_t kTieUpStitchesRegular = 43;
    static constexpr std::int32_t kTieUpStitchesStepStitch = 48;
    static constexpr std::int32_t kTieUpStitchesDecorativeStitch = 49;
    static constexpr std::int32_t kTieUpStitchesButtonhole = 50;

private:
    struct UtilityPattern {
        std::int32_t type;
        ElementPtr pattern;
    };

    ElementPtr getUtilityPattern(std::int32_t patternType) const;

    explicit CDov2003StitchManager(CUniversalSewingProcessorCB* callbackHolder);

    CUniversalSewingProcessorCB* m_callbackHolder;
    bool m_singleMode = false;
    UtilityPattern m_utilityPatterns[6] = {{kTieUpStitchesRegular, {}},          {kTieUpStitchesStepStitch, {}},
                                           {kTieUpStitchesDecorativeStitch, {}}, {kTieUpStitchesButtonhole, {}},
                                           {kSecuringInLineStyle, {}},           {kSecuringOnPositionStyle, {}}};
};

} // namespace USP
