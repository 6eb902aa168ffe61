#pragma once
// The embroidery controller: one object that drives what the user does in the embroidery run mode
// apart from editing the design itself. It is a statechart (one state object per state, each an
// entry of the table in CUICEbyControlStates.h) whose mode value tells the embroidery screens which
// page to show, and at the same time
//   - the client of the storage-device catalog through which designs are listed, loaded, saved and
//     deleted (CUICEbyControlStorage.cpp);
//   - the receiver and sender of the embroidery-module messages and of the bus message that hands
//     over a design (CUICEbyControlMessages.cpp);
//   - the owner of the stitch-out run-time state: current stitch, skipped stitches, remaining
//     times, the resume stitch index kept in the EEPROM (CUICEbyControlStitchOut.cpp);
//   - a value model whose value is the mode, which the screens observe;
//   - the owner of nine presentation models and of the design-number text model that the screens
//     bind (the models: CUICEbyControlModels.h).
// Every request (the embroidery actions, the controller's own models, the sub-application) reaches
// the statechart as an event that one of the posting operations queues; all reactions run on the
// controller's thread. A refused post is a fatal error.
//
// Life: made by the embroidery sub-application without a thread; create makes the models,
// startOnThread binds the statechart, initialize / start / deInitialize post their events.
// terminate lets go of every reference; the last reference on the mode model posts
// evUICEbyTerminate, which ends the statechart and deletes the controller.
// Thread: the UI thread. The module receivers, the parameter receiver and the bus handler deliver
// on the thread their receiver part was bound to and only post events (the parameter receiver and
// the design callback first ask whether a state is active, and the design callback reads the count
// of queued design-changed events, all without a lock).
#include "framework/statecharts/FwReactive.h"
#include "machine/EBYI/CMsgEBYDetectHoop.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPositionAndSetStitchIndex.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"
#include "machine/EBYI/CMsgEBYStitchData.h"
#include "machine/EBYI/CMsgEBYStitchingStarted.h"
#include "machine/EBYI/CMsgEBYStitchingStatus.h"
#include "machine/EBYI/CMsgEBYStitchingStopped.h"
#include "messaging/MSBI/CMsgHandler.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UICEby/IUIEbyHoopCB.h"
#include "ui/UICI/CUIConfirmationTokenHandle.h"
#include "ui/UICI/IUIBehavior.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class FwEvent;
class FwState;
class FwThread;

namespace UICUtil {
class CUIModelText;
} // namespace UICUtil

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyDrawer;
class CUICEbyEndlessEby;
class CUICEbyModelHoop;
class CUICEbyControlStates;

class CUICEbyControl
    : public FwReactive,
      public MSBI::CMsgHandler,
      public UICI::IUIBehavior,
      public UICUtil::CUIStorageDeviceCatalog::ICatalogCB,
      public UIF::CUIFValueModel,
      public IUIEbyHoopCB,
      public IUIEbyDesignCB,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
      public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopSender,
      public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender,
      public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexSender,
      public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender,
      public EBYI::CMsgEBYStitchingStarted::CMsgEBYStitchingStartedReceiver,
      public EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedReceiver,
      public EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusReceiver {
public:
    // The presentation models the screens bind (CUICEbyControlModels.h).
    class CModelAddBastingStitches;
    class CModelLayerRemainingStitches;
    class CModelLayerRemainingStitchingTime;
    class CModelRecalculateStitchesProgress;
    class CModelResequenceColorLayers;
    class CModelSkipStitches;
    class CModelTotalRemainingStitches;
    class CModelTotalRemainingStitchingTime;
    class CModelTutorialIsActive;
    class CModelCalibrateAllowed;
    // The callback of the design-number text model (CUICEbyControlModels.h).
    class CSelectDesignByNumberCB;
    // Asks for a mode when run (below).
    class CActionSetMode;

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // The mode before the statechart first sets one: the main deck shows no card.
    static constexpr std::int32_t kNoMode = -1;

    // Modes (the page of the embroidery screen) that the statechart sets.
    static constexpr std::int32_t kModeSelect = 0;
    static constexpr std::int32_t kModeFindByNumber = 1;
    static constexpr std::int32_t kModeSaveDesign = 2;
    static constexpr std::int32_t kModeSaving = 3;
    static constexpr std::int32_t kModeDeleteFromSelection = 4;
    static constexpr std::int32_t kModeDeleteDesign = 5;
    static constexpr std::int32_t kModeEditDesign = 6;
    static constexpr std::int32_t kModeStitchStopped = 7;
    static constexpr std::int32_t kModeRunning = 8;
    static constexpr std::int32_t kModeNoHoopAttached = 9;
    static constexpr std::int32_t kModeDetectHoop = 10;
    static constexpr std::int32_t kModeReadyToStart = 11;
    static constexpr std::int32_t kModeCheckDesignPositions = 12;
    static constexpr std::int32_t kModeLayerFinished = 13;
    static constexpr std::int32_t kModeBeginSecured = 14;
    static constexpr std::int32_t kModeDesignFinished = 15;
    static constexpr std::int32_t kModeNextStitchOutOfHoop = 16;
    static constexpr std::int32_t kModeThreadTension = 18;
    static constexpr std::int32_t kModeThreadingPosition = 19;
    static constexpr std::int32_t kModeDesignDoesNotFit = 20;
    static constexpr std::int32_t kModeRecalculating = 21;
    static constexpr std::int32_t kModeChangeThreadBrand = 22;
    static constexpr std::int32_t kModeSkippingStitches = 23;
    static constexpr std::int32_t kModeStitchSettings = 24;
    static constexpr std::int32_t kModeBorderMoveFabric = 25;
    static constexpr std::int32_t kModeBorderRefStart = 26;
    static constexpr std::int32_t kModeEndlessPrepare = 27;
    static constexpr std::int32_t kModeLoading = 28;

    // The states, by name (isInState). The order is that of the tree, depth first.
    enum EState {
        kROOT,
        kEbyControl,
        kUninitialized,
        kInitialized,
        kWaitingForStart,
        kEBYActivated,
        kStitchOut,
        kDetectingHoop,
        kStitchOutNoHoopAttached,
        kStitchOutRecalculateStitches,
        kStitchOutCheckDesignFitsIntoHoop,
        kReadyToStitch,
        kReadyToStitchThreadTension,
        kThreadingPosition,
        kStitchRunning,
        kThreadTension,
        kRunning,
        kStitchIdle,
        kStitchStopped,
        kSkippingStitches,
        kReadyToStart,
        kNextStitchOutOfHoop,
        kLayerFinished,
        kBeginSecured,
        kEndlessEmbroidery,
        kBorderEbyRefStart,
        kBorderEbyMoveFabric,
        kDesignFinished,
        kCreateDesign,
        kStitchSettings,
        kChange,
        kApply,
        kSelectDesign,
        kNewDesign,
        kNewDesignSelect,
        kNewDesignFindByNumber,
        kAddDesign,
        kSelect,
        kFindByNumber,
        kSaveDeleteDesign,
        kSaving,
        kSaveDesign,
        kRecalculateStitches,
        kDeleteDesign,
        kEndlessEbyFillHoop,
        kEndlessEbyFillHoopRecalculateStitches,
        kEndlessPrepare,
        kEditDesign,
        kCreateDesignDeleteDesign,
        kCheckDesignOutline,
        kNoHoopAttached,
        kDetectHoop,
        kCheckDesignPositions,
        kCheckDesignFitsIntoHoop,
        kChangeThreadBrand,
        kStateCount
    };

    // Time-outs of the states (ms) and their ids.
    static constexpr std::int32_t kReadyToStartTimeoutMs = 4000;
    static constexpr std::int32_t kReadyToStartTimeoutId = 1;
    static constexpr std::int32_t kStitchOutNoHoopTimeoutMs = 3000;
    static constexpr std::int32_t kStitchOutNoHoopTimeoutId = 2;
    static constexpr std::int32_t kDetectingHoopTimeoutMs = 45000;
    static constexpr std::int32_t kDetectingHoopTimeoutId = 3;
    static constexpr std::int32_t kSavingTimeoutMs = 80000;
    static constexpr std::int32_t kSavingTimeoutId = 4;
    static constexpr std::int32_t kNoHoopTimeoutMs = 3000;
    static constexpr std::int32_t kNoHoopTimeoutId = 5;
    static constexpr std::int32_t kDetectHoopTimeoutMs = 30000;
    static constexpr std::int32_t kDetectHoopTimeoutId = 6;

    // The bus message the controller accepts: a design to load (MSBI::CMsgEbyLoadStitchData).
    static constexpr std::int32_t kLoadStitchDataBusId = 2;
    // Parameters: EBY_MONOCHROME_STITCHING_IS_ACTIVATED, EBY_MOVE_HOOP_WHILE_EDITING,
    // KVD_THUMBNAIL, KVD_CATALOG_IS_READ_ONLY, KVD_CATALOG_NODE_INDEX, KVD_FEATURE_LABEL.
    static constexpr std::uint16_t kMonochromeStitching = 135;
    static constexpr std::uint16_t kMoveHoopWhileEditing = 384;
    static constexpr std::uint16_t kThumbnail = 44;
    static constexpr std::uint16_t kCatalogIsReadOnly = 78;
    static constexpr std::uint16_t kCatalogNodeIndex = 195;
    static constexpr std::uint16_t kFeatureLabel = 233;
    // The EEPROM's fixed word that holds the stitch at which an interrupted stitch-out resumes.
    static constexpr std::int32_t kResumeStitchWord = 14;
    // The module's defined position where the hoop waits (threading, fabric moves, finished).
    static constexpr std::int32_t kParkPositionId = 4;

    // The storage devices.
    static constexpr const char* kUserDesigns = "EmbroideryUserDesigns";
    static constexpr const char* kMyDesign = "MyDesign";
    static constexpr const char* kTestDesigns = "EmbroideryTestDesigns";
    static constexpr const char* kCardDevice = "EBY_PC_CARD";
    // Texts.
    static constexpr const char* kNoStorageText = "Not enough free Storage-Space! Can NOT save Design!";
    // The unit after a stitching time in minutes ("12 min."), in the current language.
    static constexpr const char* kMinutesText = "min.";
    static constexpr const char* kNoStorageKey = "KVD_ERROR_NOT_ENOUGH_FREE_STORAGE_SPACE";
    static constexpr const char* kSaveTimedOut = "Saving an Ebmroidery-Design timed out!";
    static constexpr const char* kNotFoundText = "???";
    static constexpr const char* kThreadBreakHelpPage = "htm://q9.htm";
    // Message box types: the thread-break question, delete and overwrite confirmations.
    static constexpr std::int32_t kBoxHelp = 2;
    static constexpr std::int32_t kBoxConfirmDelete = 7;
    static constexpr std::int32_t kBoxConfirmOverwrite = 11;

    // The combined design, the hoop model and the endless embroidery must be given (fatal error
    // otherwise); they stay borrowed, the first two with a reference until terminate. The thread
    // may be null: startOnThread names it.
    CUICEbyControl(CUICEbyCombinedDesign* design, CUICEbyModelHoop* hoop, CUICEbyEndlessEby* endless, FwThread* thread);
    // Deletes the states.
    ~CUICEbyControl() override;
    CUICEbyControl(const CUICEbyControl&) = delete;
    CUICEbyControl& operator=(const CUICEbyControl&) = delete;

    // ---- the thing ----
    // One reference on the mode model; makes the design-number text model (a child thing), its
    // callback and the nine models; then the children's create.
    bool create() override;
    // Post evUICEbyInitialize / evUICEbyDeInitialize with a further reference to the token.
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;
    void deInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    bool resolveRelations() override;
    // Binds the statechart to the thread and starts it.
    bool startOnThread(FwThread* thread) override;
    // Posts evUICEbyStart.
    void start() override;
    // Lets go of the combined design, the hoop model, the drawer and the models, ends the child
    // things, then releases the mode model's own reference.
    void terminate() override;

    // ---- actions of the statechart's life-cycle rows ----
    // Subscribes at the bus (bus id 2 accepted), registers parameter 384, attaches the hoop,
    // design and text callbacks, clears the tutorial flag, hands the design manager the thread and
    // initialises the children with the token.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle);
    // The reverse.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle);
    // Starts the child behaviours.
    void startThings();

    // ---- the mode model ----
    float getValue() override { return static_cast<float>(m_mode); }
    // Truncated to a whole number, as setMode.
    void setValue(float value) override;
    // The deck's range, whatever the mode: the number is never held to it.
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 2.0F; }
    // The last reference: ends the children once more and posts evUICEbyTerminate.
    void destroySelf() override;
    UIF::CUIFValueModel* getValueModel() { return this; }
    // Stores the mode and tells the observers only when it changed.
    void setMode(std::int32_t mode);
    std::int32_t getMode() const { return m_mode; }
    // A new action that asks for the mode when run.
    CActionSetMode* createActionSetMode(std::int32_t mode);

    // ---- posting operations: each queues one event ----
    void addBastingStitches(bool followHoopOutline);
    void addDesign();
    void adjustThreadTension();
    void changeStitchSettings();
    void changeThreadBrand();
    void checkDesignBottomLeft();
    void checkDesignBottomRight();
    void checkDesignCenter();
    void checkDesignOutline();
    void checkDesignTopLeft();
    void checkDesignTopRight();
    void deleteDesign();
    void editDesign();
    void endlessEbyFillHoop();
    void escape();
    void requestMode(std::int32_t mode);
    void moveHoopToThreadingPosition();
    void newDesign();
    void ok();
    void removeBastingStitches();
    void resequenceColorLayers(bool resequence);
    void saveDesign();
    void selectDesignByNumber();
    void selectTestDesign();
    void skipStitches(std::int32_t count);
    void stitchOut();
    void undoSkipStitches();

    // ---- state read by the models and the statechart ----
    std::int32_t getCurrentStitchIndex() const { return m_currentStitchIndex; }
    std::int32_t getSkipStitchCount() const { return m_skipStitchCount; }
    std::int32_t getLayerRemainingStitchingTime() const { return m_layerRemainingTime; }
    std::int32_t getTotalRemainingStitchingTime() const { return m_totalRemainingTime; }
    std::int32_t getResumeStitchIndex() const { return m_resumeStitchIndex; }
    bool isSkipInProgress() const { return m_skipInProgress; }
    bool isTutorialActive() const { return m_tutorialActive; }
    CUICEbyCombinedDesign* getCombinedDesign() const { return m_design; }
    CUICEbyModelHoop* getModelHoop() const { return m_hoop; }
    CUICEbyEndlessEby* getEndlessEby() const { return m_endless; }
    CUICEbyDrawer* getDrawer() const { return m_drawer; }
    CModelAddBastingStitches* getModelAddBastingStitches() const { return m_modelAddBasting; }
    CModelLayerRemainingStitches* getModelLayerRemainingStitches() const { return m_modelLayerStitches; }
    CModelLayerRemainingStitchingTime* getModelLayerRemainingStitchingTime() const { return m_modelLayerTime; }
    CModelRecalculateStitchesProgress* getModelRecalculateStitchesProgress() const { return m_modelProgress; }
    CModelResequenceColorLayers* getModelResequenceColorLayers() const { return m_modelResequence; }
    CModelSkipStitches* getModelSkipStitches() const { return m_modelSkip; }
    UICUtil::CUIModelText* getModelText() const { return m_modelText; }
    CModelTotalRemainingStitches* getModelTotalRemainingStitches() const { return m_modelTotalStitches; }
    CModelTotalRemainingStitchingTime* getModelTotalRemainingStitchingTime() const { return m_modelTotalTime; }
    CModelTutorialIsActive* getModelTutorialIsActive() const { return m_modelTutorial; }
    // Whether the state is active (the active leaf or one of its ancestors).
    bool isInState(EState state) const;

    // ---- setters: each stores the value and refreshes its model only when it changed ----
    void setCurrentStitchIndex(std::int32_t index);
    // Also clears the skip-in-progress flag, changed value or not.
    void setSkipStitchCount(std::int32_t count);
    void setLayerRemainingStitchingTime(std::int32_t time);
    void setTotalRemainingStitchingTime(std::int32_t time);
    // Both remaining times to 0, their texts made afresh: a text keeps the unit in the language
    // of its making, and below a minute the value never changes to make it again.
    void resetRemainingStitchingTimes();
    void setTutorialActive(bool active);

    // The drawer whose view mode follows the pages, held with a reference (the same one again
    // changes nothing; null lets it go).
    void setDrawer(CUICEbyDrawer* drawer);

    // ---- the bus ----
    // Takes a reference on the message and posts evUICEbyDispatchMsg with it.
    void dispatchMsg(const MSBI::IMsg& message) override;
    const char* getHandlerName() const override { return "CUICEbyControl"; }
    // Posts evUICEbyLoadDesign with the message's reader and entry.
    void onMsgEbyLoadStitchData(const MSBI::CMsgEbyLoadStitchData& message) override;

    // ---- module messages and parameters ----
    void onMsgEBYStitchingStarted(EBYI::CMsgEBYStitchingStarted* message) override;
    void onMsgEBYStitchingStatus(EBYI::CMsgEBYStitchingStatus* message) override;
    void onMsgEBYStitchingStopped(EBYI::CMsgEBYStitchingStopped* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // ---- hoop and design callbacks ----
    void onHoopAttached() override;
    void onHoopMovingNotAllowed() override;
    void onNoHoopAttached() override;
    void onHoopPosChanged() override;
    void onHoopChanged() override;
    void onDesignChanged(bool contentChanged, std::int32_t reason) override;
    void onNearestStitchSelected(std::int32_t previousStitch, std::int32_t selectedStitch, std::int32_t delta) override;
    void onStopLayerSelected(std::int32_t previousStopLayer, std::int32_t newStopLayer) override;

    // ---- catalog callbacks ----
    // A chosen entry: evUICEbySelectCatalogEntry.
    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    // A chosen folder: the catalog opens it.
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;
    // A failed catalog operation: evUICEbyError.
    void onFailed() override;
    void onReaderOpened(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry) override;
    void onWriterOpened(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogEntryPtr& entry) override;
    // Entries by their number; "MyDesign" newest first.
    void onFolderShown(const PCC::CatalogFolderPtr& folder) override;
    // The design file's picture, rendered by the combined design.
    PARI::ParameterConstPtr getEntryThumbnail(SDDI::ILogicDevice* device, const PCC::CatalogFolderPtr& folder,
                                              const PCC::CatalogEntryConstPtr& entry) override;
    void onUniqueEntryName(const std::string& name) override;

    // ---- design storage ----
    void openUserDesignFolder();
    void openMyDesignFolder();
    void openTestDesignFolder();
    // Selects the entry whose number is the number; final also chooses it. Found and final: the
    // text is cleared; not found and final: "???", marked.
    void selectEntryByNumber(std::int32_t number, bool final);

private:
    friend class CUICEbyControlStates;
    friend class CUICEbyControlStateBase;

    // ---- statechart helpers ----
    // Posts the event to the controller itself; a refused post is a fatal error naming the line.
    void post(FwEvent* event, std::int32_t line);
    // The time-out of a state; cancelTimeout lets the pending one go.
    void scheduleTimeout(std::int32_t id, std::int32_t delayMs);
    void cancelTimeout(std::int32_t id);
    FwState* state(EState which) const;
    void setDrawerViewMode(std::int32_t viewMode);
    // The card of the mode shown with the drawer already in its view: the card is drawn in that
    // view from the start, and the card it replaces is not drawn again in it.
    void setModeInDrawerView(std::int32_t mode, std::int32_t viewMode);
    void sendRunningIsAllowed(bool allowed);
    // The combined design's snapshot files and the endless embroidery's reference points and
    // markers.
    void saveDesignSnapshot();
    // The restore's answer: -1 when there was nothing to restore.
    std::int32_t restoreDesignSnapshot();
    void saveDesignSnapshotPosition();
    void selectAutomaticReferencePoints();
    void addEndlessMarkers();

    // ---- design storage (CUICEbyControlStorage.cpp) ----
    void openSelectedEntry(const PCC::CatalogNodePtr& entry);
    void loadNewDesign(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogNodePtr& entry);
    void addDesignFromReader(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogNodePtr& entry);
    void prepareSaveDeleteFolder();
    void prepareDeleteFolder();
    void clearCatalogFilter();
    void saveAsNewEntry();
    void overwriteEntry(const PCC::CatalogNodePtr& entry);
    void beginSaving();
    void endSaving();
    void createSavedEntry(const std::string& name);
    void writeDesignToEntry(const SDDI::DeviceCatalogWriterPtr& writer);
    void onSaveTimeout();
    void deleteSelectedEntry(const PCC::CatalogNodePtr& entry);
    // Whether the device holds room for the combination (replacing an entry of that size).
    bool hasFreeSpace(std::int64_t replacedSize);
    void reportNoFreeSpace();
    SDDI::SharedParamSetPtr makeSavedParameters();

    // ---- stitch-out (CUICEbyControlStitchOut.cpp) ----
    void prepareStitchOut();
    void leaveStitchOut();
    void updateStitchProgress(std::int32_t stitchIndex, std::int32_t layerTime, std::int32_t totalTime);
    void resetStitchOut(bool followHoopOutline);
    void resetStitchCounters();
    void moveBySkip(std::int32_t delta);
    void undoSkip();
    void moveHoopToSelectedDesign();
    bool loadResumeStitchIndex();
    void clearResumeStitchIndex();
    void goToSelectedStopLayer(std::int32_t previousLayer);
    void followCurrentStitch();
    void restartResequenced(bool resequence);
    void continueAtNextStitchInHoop();
    void moveToThreadingPosition();
    void returnFromThreadingPosition();
    void enterBorderRefStart();
    void leaveBorderRefStart();
    void enterDesignFinished();
    void addBastingAsSet();
    void refreshRemainingStitches();
    void sendMoveToStitch(std::int32_t x, std::int32_t y, std::int32_t stitch);
    // The recalculation step of the recalculation states and its end.
    void startRecalculation();
    void stopRecalculation();
    // The fit check of the two fit-check states.
    void checkDesignFits();
    // The outline's reference points: 0 top left, 1 top right, 2 bottom left, 3 bottom right,
    // 4 centre.
    void moveToReferencePoint(std::int32_t point);
    void moveToNearestReferencePoint();

    CUICEbyCombinedDesign* m_design;
    CUICEbyModelHoop* m_hoop;
    CUICEbyEndlessEby* m_endless;
    CUICEbyDrawer* m_drawer = nullptr;

    std::int32_t m_mode = kNoMode;
    std::int32_t m_layerRemainingTime = 0;
    std::int32_t m_resumeStitchIndex = -1;
    bool m_skipInProgress = false;
    // The unit's stop that was put back behind the progress events queued before it; compared
    // only, never read.
    const EBYI::CMsgEBYStitchingStopped* m_stopBehindProgress = nullptr;
    std::int32_t m_skipStitchCount = 0;
    std::int32_t m_currentStitchIndex = 0;
    std::int32_t m_totalRemainingTime = 0;
    bool m_tutorialActive = false;

    CModelAddBastingStitches* m_modelAddBasting = nullptr;
    CModelLayerRemainingStitches* m_modelLayerStitches = nullptr;
    CModelLayerRemainingStitchingTime* m_modelLayerTime = nullptr;
    CModelRecalculateStitchesProgress* m_modelProgress = nullptr;
    CModelResequenceColorLayers* m_modelResequence = nullptr;
    CModelSkipStitches* m_modelSkip = nullptr;
    CModelTotalRemainingStitches* m_modelTotalStitches = nullptr;
    CModelTotalRemainingStitchingTime* m_modelTotalTime = nullptr;
    CModelTutorialIsActive* m_modelTutorial = nullptr;
    UICUtil::CUIModelText* m_modelText = nullptr;
    CSelectDesignByNumberCB* m_textCB = nullptr;

    // The last value of parameter 135 that arrived (TEMP layer), for the monochrome rule.
    PARI::ParameterPtr m_monochrome;
    std::unique_ptr<CUICEbyControlStates> m_states;
};

// Asks the controller for a mode when run (requestMode: the statechart sets it).
class CUICEbyControl::CActionSetMode : public UIF::IUIFActionCB {
public:
    CActionSetMode(CUICEbyControl* control, std::int32_t mode);
    void run(UIF::CUIFWidget* widget) override;
    std::int32_t getMode() const { return m_mode; }

private:
    CUICEbyControl* m_control;
    std::int32_t m_mode;
};

// Enabled exactly while the process-wide calibration-allowed flag is set (false at the start).
// One instance per process, made on first use and kept until the program ends; taking or letting
// go of a reference does nothing. Thread: the UI thread.
class CUICEbyControl::CModelCalibrateAllowed : public UIF::CUIFDefaultPresentationModel {
public:
    static CModelCalibrateAllowed* getInstance();
    // Stores the flag and, once the instance exists, notifies its observers.
    static void setCalibrateAllowed(bool allowed);
    static bool isCalibrateAllowed();

    bool isEnabled() override;
    void addRef() override {}
    void release() override {}

private:
    CModelCalibrateAllowed() = default;
};

} // namespace UICEby
