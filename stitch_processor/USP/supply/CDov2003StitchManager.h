#pragma once
// The stitch manager: decides which combination the processor works on. It loads stitches through
// the active combination supplier (single mode or combi mode), selects, activates and deselects
// combinations in the processor, forwards the facade's editing and saving requests to the active
// supplier, runs the connecting-stitches editor after offset changes and before patterns are
// removed, and resets stored user settings. It tells the sewing controller each step through the
// user callback of the callback holder, skipping the calls while none is registered. It loads the
// securing, tie-up and connecting stitches from the storage device "Utility", elongates the
// combinations it loads (with a delayed re-application after a size change) and writes the sewn
// combination as ".exp" files.
// One instance per process, made on first use with the callback holder; it owns both suppliers
// and both ".exp" generators. Thread: the sewing controller's; the storage devices' answers to
// its loads arrive on the storage-device manager's thread (see NOTE 3 in the utility source).
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/SddiFwd.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/IStitchManager.h"
#include "stitch_processor/USP/supply/IUspStitchManager.h"

#include <memory>
#include <mutex>
#include <string>

class FwOsEventFlag;

namespace USP {

class CSwcCombinationSupplier;
class CSwcCombinationSupplierCombiMode;
class CSwcCombinationSupplierSingleMode;
class CSwcExpGenerator;
class CUniversalSewingProcessorCB;

class CDov2003StitchManager : public IUspStitchManager,
                              public IStitchManager,
                              public SDDI::IDeviceNotificationCB,
                              public SDDI::ILogicDeviceClientCB {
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
    // The general securing data (type 37) from "Utility", compiled as the processor's securing
    // data, also when it is missing.
    void loadSecuringStitchData() override;
    // The securing stitch of a function chain: the style and amount that SEW_SECURING_STITCH_MODE
    // chooses, with the break after it, compiled as the processor's securing data.
    void overrideSecuringStitchDataForFunctionChain() override;
    // The securing stitch (type 31), compiled as the processor's securing data.
    void loadSecuringStitch() override;
    // Hands a changed size factor of the current pattern on and elongates the active supplier's
    // combination again; true.
    bool reapplyElongation() override;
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
    // Writes the sewn combination's stitches as ".exp" files into "MyDesign", as many as
    // SEW_GENERATE_EXP asks for; with dedicated the names are made from the combination's name.
    void saveExpFile(bool dedicated) override;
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
    // Never filled: null.
    ElementPtr getSecuringData() override;
    // A copy of the connecting stitch's pattern, ready to be inserted into a combination; null
    // while no connecting stitch is loaded (see NOTE 3).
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

    // The utility stitches by their SEW_PATTERN_TYPE (43, 48, 49, 50 tie-up; 31 securing, 39
    // in-line and 38 on-position securing; 44 connecting stitch). A getter whose stitch is not
    // loaded loads all eight from "Utility" first; null when it is missing there.
    ElementPtr getTieUpStitchRegular() { return getUtilityStitch(kTieUpStitchesRegular); }
    ElementPtr getTieUpStitchStepStitch() { return getUtilityStitch(kTieUpStitchesStepStitch); }
    ElementPtr getTieUpStitchDecorativeStitch() { return getUtilityStitch(kTieUpStitchesDecorativeStitch); }
    ElementPtr getTieUpStitchButtonhole() { return getUtilityStitch(kTieUpStitchesButtonhole); }
    ElementPtr getSecuringStitch() { return getUtilityStitch(kSecuring); }
    ElementPtr getSecuringStitchInLineStyle() { return getUtilityStitch(kSecuringInLineStyle); }
    ElementPtr getSecuringStitchOnPositionStyle() { return getUtilityStitch(kSecuringOnPositionStyle); }
    ElementPtr getConnectingStitch() { return getUtilityStitch(kConnectingStitch); }
    // Keeps the pattern as the utility stitch of that type; other types are ignored. For tests
    // that hand the stitches in instead of loading them.
    void setUtilityPattern(std::int32_t patternType, const ElementPtr& pattern);
    // The command supplier left regular sewing: the active supplier tells the user callback.
    void notifyCurrentSupplier();

    // Loading from a storage device: the root element of the first stitch of the device's
    // catalogue whose entry has that SEW_PATTERN_TYPE; null when the device, its catalogue or the
    // stitch is missing or cannot be read (reported to the exception manager, see the source).
    ElementPtr loadUtilityStitch(const std::string& deviceName, std::int32_t patternType);
    // Loads the eight utility stitches from "Utility", each replacing the kept one; a missing one
    // is reported.
    void loadSecuringAndTieUpStitches();
    // The general securing data (type 37) from "Utility"; reported when missing.
    ElementPtr readSecuringStitchData();
    // The longest a load waits for one answer of the storage device, in milliseconds (see NOTE 3
    // in the utility source); for tests.
    static void setDeviceAnswerWait(std::int32_t milliseconds);

    // Elongation. The elongation editor on the combination (whole factors), then a re-selection;
    // only on the models that elongate this way. May replace the caller's element pointer.
    bool applyElongation(ElementPtr& combination);
    // The elongation-and-density editor on the combination (real size factors and densities);
    // only on the models that stretch this way. May replace the caller's element pointer.
    bool applyElongationAndDensity(ElementPtr& combination);
    // Hands a changed size factor of the current pattern to the user callback (scalePattern) or
    // tells it the pattern changed, and schedules the delayed re-application.
    bool applyElongationAndDensity();
    // Both editors on a combination being loaded; true.
    bool elongateCombination(ElementPtr combination);
    // (Re)starts the delay timer: applyDelayedElongation runs once when it expires.
    void scheduleDelayedElongation();
    // The user callback may change the delay (milliseconds); its answer.
    bool getElongationDelay(std::int32_t& milliseconds);
    // The delay's work: both editors on the active supplier's combination, which is selected
    // again and rewound to where the processor was; the user callback hears combinationUpdated.
    void applyDelayedElongation();

    // IDeviceNotificationCB and ILogicDeviceClientCB: the answers to a load, on the storage-device
    // manager's thread.
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationOnPassivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    // Traced; ends the request's wait with an empty answer (see NOTE 3 in the utility source).
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string& name) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer) override;
    void logicDeviceSuccess() override;

    static constexpr std::int32_t kSecuring = 31;
    static constexpr std::int32_t kSecuringData = 37;
    static constexpr std::int32_t kSecuringOnPositionStyle = 38;
    static constexpr std::int32_t kSecuringInLineStyle = 39;
    static constexpr std::int32_t kTieUpStitchesRegular = 43;
    static constexpr std::int32_t kConnectingStitch = 44;
    static constexpr std::int32_t kTieUpStitchesStepStitch = 48;
    static constexpr std::int32_t kTieUpStitchesDecorativeStitch = 49;
    static constexpr std::int32_t kTieUpStitchesButtonhole = 50;

private:
    struct UtilityPattern {
        std::int32_t type;
        ElementPtr pattern;
    };

    explicit CDov2003StitchManager(CUniversalSewingProcessorCB* callbackHolder);

    ElementPtr getUtilityStitch(std::int32_t patternType);
    ElementPtr keptUtilityStitch(std::int32_t patternType) const;
    bool activateCombination(const ElementPtr& combination);
    void deselectCombination();
    // The connecting-stitches editor brings the combination in line with its offsets.
    bool doPreProcess(const ElementPtr& combination);
    // The stitch loaded through the active supplier (traced as loaded or missing).
    ElementPtr getCombination(const USPI::CatalogReaderPtr& stitch, bool select);
    void getCombinationTitle(std::string& title);
    // Whether the pattern at the index may be removed; other names a pattern to remove with it.
    bool checkConnectingStitch(std::int32_t patternIndex, std::int32_t& other);

    // The answers of a load (see NOTE 3 in the utility source).
    void resetAnswers();
    // Waits for one answer; false when none came within the bound or the device answered an error.
    bool awaitAnswer();

    CUniversalSewingProcessorCB* m_callbackHolder;
    std::unique_ptr<FwOsEventFlag> m_answered;
    std::int32_t m_startPatternIndex = -1;
    ElementPtr m_securingData;
    // In the order in which loadSecuringAndTieUpStitches loads them.
    UtilityPattern m_utilityPatterns[8] = {{kTieUpStitchesRegular, {}},
                                           {kTieUpStitchesStepStitch, {}},
                                           {kTieUpStitchesDecorativeStitch, {}},
                                           {kTieUpStitchesButtonhole, {}},
                                           {kSecuring, {}},
                                           {kSecuringInLineStyle, {}},
                                           {kSecuringOnPositionStyle, {}},
                                           {kConnectingStitch, {}}};
    CSwcCombinationSupplier* m_activeSupplier = nullptr;
    std::unique_ptr<CSwcCombinationSupplierCombiMode> m_combiModeSupplier;
    std::unique_ptr<CSwcCombinationSupplierSingleMode> m_singleModeSupplier;
    std::unique_ptr<CSwcExpGenerator> m_monochromeGenerator;
    std::unique_ptr<CSwcExpGenerator> m_multiColourGenerator;

    // The answers of the storage device to the current load, written on the storage-device
    // manager's thread; guarded by m_answerMutex, a leaf lock.
    mutable std::mutex m_answerMutex;
    SDDI::ILogicDevice* m_logicDevice = nullptr;
    PCC::CatalogFolderPtr m_catalogRoot;
    SDDI::DeviceCatalogReaderPtr m_entryReader;
    bool m_deviceError = false;
};

} // namespace USP
