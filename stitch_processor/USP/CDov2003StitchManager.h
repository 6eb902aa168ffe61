#pragma once
// The stitch manager: decides which combination the processor works on. It loads stitches through
// the active combination supplier (single mode or combi mode), selects, activates and deselects
// combinations in the processor, forwards the facade's editing and saving requests to the active
// supplier, runs the connecting-stitches editor after offset changes and before patterns are
// removed, and resets stored user settings. It tells the sewing controller each step through the
// user callback of the callback holder, skipping the calls while none is registered.
// One instance per process, made on first use with the callback holder; it owns both suppliers.
// Thread: the sewing controller's.
#include "stitch_processor/USP/AElement.h"
#include "stitch_processor/USP/IStitchManager.h"
#include "stitch_processor/USP/IUspStitchManager.h"

#include <memory>
#include <string>

namespace USP {

class CSwcCombinationSupplier;
class CSwcCombinationSupplierCombiMode;
class CSwcCombinationSupplierSingleMode;
class CUniversalSewingProcessorCB;

class CDov2003StitchManager : public IUspStitchManager, public IStitchManager {
public:
    // Makes the manager on the first call (a null holder is a programming error, assertion); later
    // calls return it whatever the holder.
    static CDov2003StitchManager* getInstance(CUniversalSewingProcessorCB* callbackHolder);
    // The manager when there is one, without making it.
    static CDov2003StitchManager* existingInstance();
    static void destroyInstance();

    ~CDov2003StitchManager() override;

    // A change of a pattern's offsets through the connecting-stitches editor; its answer. When
    // the editor changed the structure the combination is selected again at the moved pattern,
    // else the user callback hears of the changed patterns.
    bool applyConnectingStitches(PARI::ParameterConstPtr parameter) override;
    // Clears the layer through the supplier; the pattern offsets of the sewing position survive.
    void clearParameterLayer(std::int32_t layer, std::int32_t scope) override;
    void clearParameterSingleSetting(std::int32_t setting, std::int32_t scope) override;
    // Only with a user callback: the combi-mode supplier becomes active and its combination is
    // selected again.
    void enterCombiMode() override;
    // Only with a user callback: the single-mode supplier becomes active and its stitch selected.
    void enterSingleMode() override;
    // Whether the single-mode supplier is the active one (it is at start).
    bool isSingleMode() override;
    std::uint16_t getCombinationId() override;
    bool isCombinationEmpty() override;
    // Only with a user callback: the supplier inserts the stored patterns behind the index; the
    // user callback is asked to select the first new pattern unless it is the last one.
    void loadAndInsertPattern(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex) override;
    // Only with a user callback: the supplier replaces the pattern at the index.
    void insertCombinationElement(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex) override;
    // Loads the stitch and activates it; false in every case (see NOTE 1).
    bool loadStitchData(const USPI::CatalogReaderPtr& stitch) override;
    void loadSecuringStitchData() override {}
    void overrideSecuringStitchDataForFunctionChain() override {}
    void loadSecuringStitch() override {}
    bool reapplyElongation() override { return false; }
    // Selects the processed combination again and rewinds to the pattern being sewn.
    void resetCombination() override;
    // Only with a user callback: removes the pattern, and the connecting pattern the
    // connecting-stitches editor names with it.
    void removePatternFromCombination(std::int32_t patternIndex) override;
    // 8 and 12: the suppliers forget their kept settings (and, for a model other than 0 and 1,
    // every stored user setting is deleted first); 16: the thread tension is removed from every
    // stored user setting. Any other kind: nothing.
    void restoreSettings(std::int32_t kind) override;
    // The supplier's save without a catalogue entry: nothing is written.
    void saveCombination() override;
    void saveCombinationAs(const USPI::CatalogWriterPtr& entry) override;
    void saveExpFile(bool) override {}
    void savePatternSettings() override {}
    void saveSettings() override;
    void storeCombination() override;

    // Deselects the processor's combination and selects the combination; the selection's answer.
    bool reselectCombination(ElementPtr combination);
    // Loads the stitch through the supplier (selecting it) and has it loaded as the new
    // combination; false in every case (see NOTE 1).
    bool loadAndActivateStitchData(const USPI::CatalogReaderPtr& stitch,
                                   USPI::IUniversalSewingProcessorUserCB* callback);
    CUniversalSewingProcessorCB* getItsCUniversalSewingProcessorCB() const { return m_callbackHolder; }

    // The user callback's combinationChanged, when one is registered.
    void notifyCombinationChanged() override;
    USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() override;
    // Null while not loaded.
    ElementPtr getSecuringData() override;
    ElementPtr getPreparedConnectingStitch() override;
    // Keeps the index as the start pattern index; with a user callback the combination (which
    // must exist) is selected again. False in every case (see NOTE 1).
    bool loadNewCombination(ElementPtr combination, USPI::IUniversalSewingProcessorUserCB* callback,
                            std::int32_t patternIndex) override;
    // Activates the combination and tells the user callback its id, number and selection; true
    // for null, else whether the activation succeeded.
    bool selectCombination(ElementPtr combination) override;

    // The pattern index last given to loadNewCombination (-1 before): where the command
    // supplier starts when asked for a negative position.
    std::int32_t getStartPatternIndex() const { return m_startPatternIndex; }
    CSwcCombinationSupplier* getActiveSupplier() const { return m_activeSupplier; }
    CSwcCombinationSupplierSingleMode* getSingleModeSupplier() const { return m_singleModeSupplier.get(); }
    CSwcCombinationSupplierCombiMode* getCombiModeSupplier() const { return m_combiModeSupplier.get(); }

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
    // The command supplier left regular sewing: the active supplier tells the user callback.
    void notifyCurrentSupplier();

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

    explicit CDov2003StitchManager(CUniversalSewingProcessorCB* callbackHolder);

    ElementPtr getUtilityPattern(std::int32_t patternType) const;
    bool activateCombination(const ElementPtr& combination);
    void deselectCombination();
    // The connecting-stitches editor brings the combination in line with its offsets.
    bool doPreProcess(const ElementPtr& combination);
    // The stitch loaded through the active supplier (traced as loaded or missing).
    ElementPtr getCombination(const USPI::CatalogReaderPtr& stitch, bool select);
    void getCombinationTitle(std::string& title);
    // Whether the pattern at the index may be removed; other names a pattern to remove with it.
    bool checkConnectingStitch(std::int32_t patternIndex, std::int32_t& other);
    void elongateCombination(const ElementPtr& combination);

    CUniversalSewingProcessorCB* m_callbackHolder;
    ElementPtr m_connectingStitch;
    std::int32_t m_startPatternIndex = -1;
    ElementPtr m_securingData;
    UtilityPattern m_utilityPatterns[6] = {{kTieUpStitchesRegular, {}},          {kTieUpStitchesStepStitch, {}},
                                           {kTieUpStitchesDecorativeStitch, {}}, {kTieUpStitchesButtonhole, {}},
                                           {kSecuringInLineStyle, {}},           {kSecuringOnPositionStyle, {}}};
    CSwcCombinationSupplier* m_activeSupplier = nullptr;
    std::unique_ptr<CSwcCombinationSupplierCombiMode> m_combiModeSupplier;
    std::unique_ptr<CSwcCombinationSupplierSingleMode> m_singleModeSupplier;
};

} // namespace USP
