#pragma once
// The sewing UI controller: the statechart behind the stitch-selection and combination screens.
// It chooses the stitch catalogue the screens show (one storage device per stitch category,
// browsed through UI storage-device catalogs), turns the user's choices into bus requests to the
// sewing side (load, insert, replace, remove and save the stitch data of a combination), keeps
// the personal programme ("Personal") and the saved combinations ("MyCombination"), selects
// patterns by touch, by number and by a catalogue parameter, follows single and combination mode
// and the upper-shaft security circuit, and feeds the sewing history.
// Its states are classes of their own (CUICSewControlStates.h); its nested models and actions
// are in CUICSewControlModels.h, the drive-start delayer in CUICSewControlDelayer.h.
// Life: made by the sewing sub-application as its first child thing; create builds the owned
// objects, terminateThings releases them. Thread: the UI thread for everything (the statechart,
// the catalog callbacks, the message receivers, which are bound to the thread that builds it);
// the number and parameter searches block on synchronous catalogs on that thread.
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/USSI/CMsgUSSSet.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"
#include "sewing_controller/SWCI/CMsgSWCSelectPattern.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FwEvent;

namespace MSBI {
class IMsg;
}

namespace UIF {
class CUIFDefaultValueModel;
class IUIFActionCB;
} // namespace UIF

namespace UICI {
class IUIAction;
}

namespace UICUtil {
class CUIModelText;
}

namespace UICSew {

class CUICSewModelHistory;
class CUICSewStitchSnapshotCombination;
class CUICSewControlStates;

class CUICSewControl : public UICI::IUIReactiveAndMsgHandler,
                       public UICUtil::CUIStorageDeviceCatalog::ICatalogCB,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                       public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                       public USSI::CMsgUSSSet::CMsgUSSSetReceiver,
                       public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                       public SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternReceiver {
public:
    // The nested models and actions (CUICSewControlModels.h).
    class CModelPatternSelectionType;
    class CModelStitchCategory;
    class CModelIsCombiModified;
    class CModelFileAction;
    class CModelIsPersonalStitchSelected;
    class CModelTutorialIsActive;
    class CModelSelectedStitch;
    class CActionSelectStitchCategory;
    class CActionSelectUtilityPattern;
    class CAction;
    class CSelectPatternByNumberCB;
    class CPatternSizeHelper;
    // The delay between an activation of the security circuit and the notification of the
    // selection panel (CUICSewControlDelayer.h).
    class CDriveStartDelayer;

    // Stitch categories (0: none).
    static constexpr std::int32_t kCategoryNone = 0;
    static constexpr std::int32_t kCategoryPractical = 1;
    static constexpr std::int32_t kCategoryDecorative = 2;
    static constexpr std::int32_t kCategoryAlphabets = 3;
    static constexpr std::int32_t kCategoryButtonhole = 4;
    static constexpr std::int32_t kCategoryQuilt = 5;
    static constexpr std::int32_t kCategoryPersonal = 6;
    static constexpr std::int32_t kCategoryMyCombination = 7;
    static constexpr std::int32_t kCategorySavedCombinations = 8;
    static constexpr std::int32_t kCategoryStitchRegulator = 9;
    static constexpr std::int32_t kCategoryPTButtonhole = 13;
    static constexpr std::int32_t kCategoryTypeFourView = 14;
    // The storage device of a category, null for the categories without one (8, 14, unknown).
    static const char* deviceOfCategory(std::int32_t category);

    // Pattern-selection types, 0 to 8 (0 is never stored: it returns to the previous type).
    static constexpr std::int32_t kSelectionPrevious = 0;
    static constexpr std::int32_t kSelectionPatternList = 1;
    static constexpr std::int32_t kSelectionFolderList = 2;
    static constexpr std::int32_t kSelectionAlphabetList = 3;
    static constexpr std::int32_t kSelectionTypeFourView = 4;
    static constexpr std::int32_t kSelectionNotAllowed = 5;
    static constexpr std::int32_t kSelectionBannerStitches = 6;
    static constexpr std::int32_t kSelectionSavedCombinations = 7;

    // The parameters it uses.
    static constexpr std::uint16_t kCombinationId = 17;               // SEW_COMBINATION_ID
    static constexpr std::uint16_t kPatternId = 18;                   // SEW_PATTERN_ID
    static constexpr std::uint16_t kCombinationMirrorHorizontal = 33; // SEW_COMBINATION_MIRROR_HORIZONTAL
    static constexpr std::uint16_t kPatternMirrorHorizontal = 34;     // SEW_PATTERN_MIRROR_HORIZONTAL
    static constexpr std::uint16_t kPatternMirrorVertical = 37;       // SEW_PATTERN_MIRROR_VERTICAL
    static constexpr std::uint16_t kCombinationNumber = 43;           // SEW_COMBINATION_NUMBER
    static constexpr std::uint16_t kThumbnail = 44;                   // KVD_THUMBNAIL
    static constexpr std::uint16_t kPersistentObjectId = 45;          // KVD_PERSISTENT_OBJECT_ID
    static constexpr std::uint16_t kPatternType = 59;                 // SEW_PATTERN_TYPE
    static constexpr std::uint16_t kCatalogIsReadOnly = 78;           // KVD_CATALOG_IS_READ_ONLY
    static constexpr std::uint16_t kModeIsCombination = 81;           // SEW_MODE_IS_COMBINATION
    static constexpr std::uint16_t kAllowedInCombinationMode = 116;   // SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE
    static constexpr std::uint16_t kHasSidewayMotion = 120;           // SEW_PATTERN_HAS_SIDEWAY_MOTION
    static constexpr std::uint16_t kCatalogNodeIndex = 195;           // KVD_CATALOG_NODE_INDEX
    static constexpr std::uint16_t kPatternFamily = 202;              // SEW_PATTERN_FAMILY
    static constexpr std::uint16_t kPatternFamilyIndex = 203;         // SEW_PATTERN_FAMILY_INDEX
    static constexpr std::uint16_t kUpperFeedIsActivated = 325;       // KVD_UPPER_FEED_IS_ACTIVATED
    static constexpr std::uint16_t kChangePatternOffsetX = 382;       // SEW_CHANGE_PATTERN_OFFSET_X
    static constexpr std::uint16_t kChangePatternOffsetY = 383;       // SEW_CHANGE_PATTERN_OFFSET_Y
    static constexpr std::uint16_t kPatternSiblingIndex = 562;        // SEW_PATTERN_SIBLING_INDEX

    // Most patterns a combination holds.
    static constexpr std::int32_t kMaxPatterns = 70;
    // Most items of the personal programme.
    static constexpr std::int32_t kMaxPersonalItems = 100;
    // The wait for new stitch data after an insert or a removal, ms.
    static constexpr std::int32_t kCombinationChangedTimeoutMs = 800;
    static constexpr std::int32_t kCombinationChangedTimeoutId = 1;
    // The delay of the selection panel's notification after the security circuit activates, ms.
    static constexpr std::int32_t kDriveStartDelayMs = 600;

    // The bus message box texts and their key.
    static constexpr const char* kNoStorageText = "Not enough free Storage-Space! Can NOT save Design!";
    static constexpr const char* kPersonalFullText = "More than 100 Designs in Folder! Can NOT save Design!";
    static constexpr const char* kNoStorageKey = "KVD_ERROR_NOT_ENOUGH_FREE_STORAGE_SPACE";
    static constexpr const char* kReadOnlyTrace = "Combination cant be overwritten - it is read only!";
    static constexpr const char* kReadOnlyText = "Cant Overwrite Combination - it is read only!";
    // Message box types: a plain box, a delete confirmation, an overwrite confirmation.
    static constexpr std::int32_t kBoxPlain = 0;
    static constexpr std::int32_t kBoxConfirmDelete = 7;
    static constexpr std::int32_t kBoxConfirmOverwrite = 11;

    // File actions (fileAction, createFileAction).
    static constexpr std::int32_t kFileBeginSave = 1;
    static constexpr std::int32_t kFileSave = 2;
    static constexpr std::int32_t kFileRemovePattern = 3;
    static constexpr std::int32_t kFileEscape = 4;
    static constexpr std::int32_t kFileBeginDelete = 5;
    static constexpr std::int32_t kFileEscapeDelete = 6;

    // The states, by name (isInState).
    enum EControlState {
        kSingleMode,
        kSelectPattern,
        kSelectFamilyPattern,
        kSaveSingle,
        kSavePattern,
        kDeleteSingle,
        kCombiMode,
        kWaitCombinationChanged,
        kSelectUtilityPattern,
        kSelectOrRemovePattern,
        kCombiModeSelectFamilyPattern,
        kSaveCombi,
        kLoadOrOverwriteDelete,
        kOverwriteCombination,
        kLoadNewCombination,
        kLoadSave,
        kDeleteCombination,
        kEmptyCombination,
        kInsertFamilyPattern,
        kDeleteCombi,
        kControlStateCount
    };

    // The statechart runs on the thread (null: the one given to startOnThread); the message
    // receivers belong to the thread that builds the controller.
    explicit CUICSewControl(FwThread* thread);
    ~CUICSewControl() override;

    // ---- UI statechart framework ----
    bool startBehavior() override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void startThings() override;
    void terminateThings() override;
    bool create() override;
    const char* getHandlerName() const override { return "CUICSewControl"; }
    // The sewing side sent new stitch data: posts evUICSewCombinationChanged.
    void onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& message) override;

    // ---- catalog callbacks ----
    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;
    void onFailed() override;
    void onSucceeded() override;
    void onReaderOpened(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry) override;
    void onWriterOpened(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogEntryPtr& entry) override;
    bool acceptFolder(const PCC::CatalogFolderConstPtr& folder) override;
    void onFolderShown(const PCC::CatalogFolderPtr& folder) override;
    PARI::ParameterConstPtr getEntryThumbnail(SDDI::ILogicDevice* device, const PCC::CatalogFolderPtr& folder,
                                              const PCC::CatalogEntryConstPtr& entry) override;
    void onUniqueEntryName(const std::string& name) override;

    // ---- message receivers ----
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;
    void onMsgUSSSet(USSI::CMsgUSSSet* message) override;
    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;
    void onMsgSWCSelectPattern(SWCI::CMsgSWCSelectPattern* message) override;

    // ---- operations for the screens, the actions, the models and the sub-apps ----
    // Opens the category unless it was chosen already (single mode: with its first entry
    // selected when none is or force is set; combination mode: only while no category is open).
    void selectCategoryIfNeeded(std::int32_t category, bool force);
    // Selects the pattern of that SEW_COMBINATION_NUMBER ("Practical", "Buttonhole", "Quilt",
    // "Decorative" in this order); none shows "???" in the number entry.
    void selectPatternByNumber(std::int32_t number);
    // The same search for any parameter, then the personal programme and "SewAlphabets"; true
    // when a pattern was selected.
    bool selectPatternByParameter(const PARI::ParameterConstPtr& parameter, bool notify);
    // The entry that selectPatternByParameter would select for the parameter, found in the same
    // order without selecting anything; null when there is none.
    PCC::CatalogNodePtr findPatternByParameter(const PARI::ParameterConstPtr& parameter);
    // Opens the category's device in the category catalog with the selection parameter; does
    // nothing unless the callback is attached there. The category current on entry.
    std::int32_t setStitchCategory(std::int32_t category, const PARI::ParameterConstPtr& selection, bool notify);
    void setPatternSelectionType(std::int32_t type);
    std::int32_t getPatternSelectionType() const { return m_patternSelectionType; }
    // The stored type, or 5 while selection is not allowed.
    std::int32_t getEffectivePatternSelectionType() const;
    void setCombinationModified(bool modified);
    // The filter of the category list, the personal programme and the history.
    void setEntryFilter(const PARI::ParameterConstPtr& parameter);
    void setHistoryCapacity(std::int32_t count);
    bool isCombinationMode() const;
    bool isSelectionAllowed() const { return m_selectionAllowed; }
    // Whether the combination takes one more pattern (at most kMaxPatterns).
    bool canAddPattern() const;
    // Whether the selected stitch is in the personal programme (it becomes selected there).
    bool isSelectedStitchPersonal();
    void fileAction(std::int32_t type);
    void addPatternToHistory();
    // Posts evUICSewAddPatternToPersonalProgram when the attached catalog's device has room.
    void addPatternToPersonalProgram();
    void escape();
    void modeDeleteCombination();
    void modeLoadNewCombination();
    void modeOverwriteCombination();
    void removeAllPatterns();
    void removePattern();
    void removePatternFromPersonalProgram();
    void selectUtilityEntry(const PARI::ParameterConstPtr& parameter);
    // New actions, no reference taken for the caller.
    UIF::IUIFActionCB* createFileAction(std::int32_t type);
    UICI::IUIAction* createSelectStitchCategoryAction(std::int32_t category);
    UICI::IUIAction* createSelectUtilityPatternAction(std::int32_t patternType);
    // The drive-start delayer's delay ran out: the selection panel hears of a blocked selection.
    void onDriveStartDelayElapsed();

    // ---- accessors (no reference added) ----
    std::int32_t getStitchCategory() const { return m_stitchCategory; }
    bool isCombinationModified() const { return m_combinationModified; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogCategory() const { return m_catalogCategory; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogPersonal() const { return m_catalogPersonal; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogMyCombination() const { return m_catalogMyCombination; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogPatternFamilies() const { return m_catalogPatternFamilies; }
    UICUtil::CUIStorageDeviceCatalog* getCatalogUtility() const { return m_catalogUtility; }
    CModelFileAction* getModelFileAction() const { return m_modelFileAction; }
    UIF::CUIFDefaultValueModel* getModelCombinationSaveFlag() const { return m_modelCombinationSaveFlag; }
    UIF::CUIFDefaultValueModel* getModelSaveProgress() const { return m_modelSaveProgress; }
    // The value model of the sewing screens' main card deck: the card it shows.
    UIF::CUIFDefaultValueModel* getModelMainCardDeck() const { return m_modelMainCardDeck; }
    CUICSewModelHistory* getModelHistory() const { return m_modelHistory; }
    CModelIsCombiModified* getModelIsCombiModified() const { return m_modelIsCombiModified; }
    CModelIsPersonalStitchSelected* getModelIsPersonalStitchSelected() const { return m_modelIsPersonalStitchSelected; }
    CModelPatternSelectionType* getModelPatternSelectionType() const { return m_modelPatternSelectionType; }
    CModelSelectedStitch* getModelSelectedStitch() const { return m_modelSelectedStitch; }
    CModelStitchCategory* getModelStitchCategory() const { return m_modelStitchCategory; }
    CUICSewStitchSnapshotCombination* getStitchSnapshotCombination() const { return m_combination; }
    UICUtil::CUIModelText* getModelText() const { return m_modelText; }
    CModelTutorialIsActive* getModelTutorialIsActive() const { return m_modelTutorialIsActive; }
    const PCC::CatalogNodePtr& getSelectedNode() const { return m_selectedNode; }
    bool isHistoryPending() const { return m_historyPending; }
    bool isCategoryChosen() const { return m_categoryChosen; }
    // Leaving combination mode: the selected stitch is loaded again once its list is shown (see
    // NOTE 3 in CUICSewControl.cpp).
    void reloadSelectedWhenShown() { m_reloadSelected = true; }
    const PARI::ParameterConstPtr& getPatternFamily() const { return m_patternFamily; }
    const PARI::ParameterConstPtr& getPatternFamilyIndex() const { return m_patternFamilyIndex; }
    CDriveStartDelayer* getDriveStartDelayer() const { return m_driveStartDelayer.get(); }
    // Whether the state is active (the controller's thread, or once it has settled).
    bool isInControlState(EControlState state) const;
    // For the states: the state object, and a transition to it.
    FwState* getControlState(EControlState state) const;
    void changeControlState(EControlState state);

    // ---- the statechart's actions on stored entries and on the combination ----
    // Each runs on the event being handled (its entry, reader, writer or name).
    void chooseEntry(const PCC::CatalogEntryPtr& entry);
    void chooseEntryForInsert(const PCC::CatalogEntryPtr& entry);
    void loadEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry);
    void loadFamilyEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry);
    void insertEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry);
    void insertUtilityEntry(const SDDI::DeviceCatalogReaderPtr& reader);
    void insertFamilyEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry);
    void replaceWithFamilyEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry);
    void openFamilyEntry(const PCC::CatalogEntryPtr& entry);
    void openUtilityEntry(const PARI::ParameterConstPtr& parameter);
    void checkPersonalRoom();
    void saveIntoSlot();
    void createNamedEntry(const std::string& name);
    void writeEntry(const SDDI::DeviceCatalogWriterPtr& writer);
    void deleteChosenEntry(const PCC::CatalogEntryPtr& entry);
    void emptyChosenEntry(const PCC::CatalogEntryPtr& entry);
    void overwriteChosenCombination(const PCC::CatalogEntryPtr& entry);
    void saveCombinationAsNew();
    void removeSelectedPattern();
    void clearCombination();
    // The selected pattern goes into the history at a standstill of the drive.
    void recordPatternInHistory();
    // A combination from "MyCombination" replaces the current one.
    void loadCombination(const SDDI::DeviceCatalogReaderPtr& reader);
    // Removes the chosen personal-programme item (or the selected stitch) without asking.
    void removeFromPersonalProgram();
    // The insert-after index of an insert: the selected pattern, -1 at the front.
    std::int32_t insertPosition() const;
    // False (and the bus message box sent) when the catalog's device has no free space left.
    bool checkStorage(UICUtil::CUIStorageDeviceCatalog* catalog);
    // Detaches the callback from its catalog and attaches it to this one.
    void attachCatalog(UICUtil::CUIStorageDeviceCatalog* catalog);
    // The pattern thumbnail and the combination image for a stored entry (empty parameter when
    // there is none).
    PARI::ParameterPtr makePatternThumbnail() const;
    PARI::ParameterPtr makeCombinationImage(bool keepAspect) const;
    void setSaveProgress(float value);

    // Posts the event to the controller's own statechart; a refused post stops the program.
    void post(FwEvent* event, std::int32_t line);

private:
    friend class CUICSewControlStates;

    // The bus request to the sewing side.
    void sendBusMessage(const MSBI::IMsg* message);
    void sendBusMessageBox(const char* text);
    // The upper-feed filter from the last value of KVD_UPPER_FEED_IS_ACTIVATED.
    void applyUpperFeedFilter();
    // A modal box of the type about the entry's picture; true to go on (answered 0, or the entry
    // has no picture).
    bool confirmEntry(std::int32_t type, const PCC::CatalogEntryPtr& entry);
    // The list value of the attached catalog := -1 (nothing selected).
    void clearListSelection(UICUtil::CUIStorageDeviceCatalog* catalog);
    // The family entry of the picked entry, when it has one (chooseEntry, chooseEntryForInsert).
    PCC::CatalogEntryPtr findFamilyEntry(const PCC::CatalogEntryPtr& entry, std::string& rememberedName);

    // The sewing history's part (CUICSewControlHistory.cpp): each does nothing without a
    // history model.
    void createHistoryModel();
    void releaseHistoryModel();
    void historySetCapacity(std::int32_t count);
    void historyAddEntry(const PCC::CatalogNodePtr& node);
    void historySelectEntryOfNode(const PCC::CatalogNodePtr& node);
    void historyApplySelectedEntry();
    void historySetFilterParameter(const PARI::ParameterConstPtr& parameter);
    bool historyIsTrackedParameter(std::uint16_t id) const;
    std::vector<std::uint16_t> historyTrackedParameterIds() const;

    PARI::ParameterConstPtr m_patternFamily;
    PARI::ParameterConstPtr m_patternFamilyIndex;
    PCC::CatalogNodePtr m_selectedNode;
    std::int32_t m_stitchCategory = kCategoryNone;
    bool m_combinationModified = false;
    bool m_historyPending = true;
    bool m_categoryChosen = false;
    bool m_reloadSelected = false;
    bool m_selectionAllowed = true;
    std::int32_t m_maxPatterns = kMaxPatterns;
    std::int32_t m_patternSelectionType = kSelectionPatternList;
    std::int32_t m_previousPatternSelectionType = kSelectionPatternList;
    std::unique_ptr<CPatternSizeHelper> m_patternSizeHelper;
    // The names remembered from the last family choice, in single and in combination mode.
    std::string m_familyNameSingle;
    std::string m_familyNameCombi;

    std::unique_ptr<CDriveStartDelayer> m_driveStartDelayer;
    CModelFileAction* m_modelFileAction = nullptr;
    CModelIsCombiModified* m_modelIsCombiModified = nullptr;
    CModelIsPersonalStitchSelected* m_modelIsPersonalStitchSelected = nullptr;
    CModelPatternSelectionType* m_modelPatternSelectionType = nullptr;
    CModelSelectedStitch* m_modelSelectedStitch = nullptr;
    CModelStitchCategory* m_modelStitchCategory = nullptr;
    CModelTutorialIsActive* m_modelTutorialIsActive = nullptr;
    std::unique_ptr<CSelectPatternByNumberCB> m_selectPatternByNumberCB;
    // Null until the sewing history is part of the program.
    CUICSewModelHistory* m_modelHistory = nullptr;
    CUICSewStitchSnapshotCombination* m_combination = nullptr;
    UIF::CUIFDefaultValueModel* m_modelSaveProgress = nullptr;
    UIF::CUIFDefaultValueModel* m_modelCombinationSaveFlag = nullptr;
    UIF::CUIFDefaultValueModel* m_modelMainCardDeck = nullptr;
    UICUtil::CUIModelText* m_modelText = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogCategory = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogPersonal = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogMyCombination = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogPatternFamilies = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalogUtility = nullptr;
    // The change-request ids subscribed in onInitialize.
    std::vector<std::uint16_t> m_changeRequestIds;
    std::unique_ptr<CUICSewControlStates> m_controlStates;
};

} // namespace UICSew
