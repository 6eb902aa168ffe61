#pragma once
// The embroidery UI's view of the designs of one hoop. The design data (stitches, stop layers,
// threads, the designs and their storage) belong to the design services' combined design, which
// this object wraps; around it this object keeps which design is selected and which stop layer
// and stitch are current, the two editing modes, a placement entry per design, whether the designs
// fit the chosen hoop, the special kinds of stop layers (cut steps, paint, stones), the
// presentation models of the embroidery screens, and the followers it notifies of each change.
// It is itself a presentation model that the design widgets observe.
//
// Where its operations are defined (each file holds exactly the definitions named here):
//   CUICEbyCombinedDesign.cpp: construction, destruction, the life cycle, the followers,
//     getBitmapProvider, the accessors that are not inline, setModelHoop, the queries,
//     the special stop layers, isTransformationAllowed, canClone/canDelete/
//     canResequenceColorLayers, notifyDesignChanged, refreshModels, refreshThreadModels,
//     refreshSelectionModels, ensureDesignEntry, deleteDesignEntries, deleteDesignEntry,
//     readLastLong, getStitchingSpeed.
//   CUICEbyCombinedDesignNavigation.cpp: the operations under "selection, navigation, stitch
//     data", moveCurrentStitch, followStopLayerWithDesign, notifyStopLayerSelected.
//   CUICEbyCombinedDesignEditing.cpp: the operations under "editing" (loadDesign ...
//     writeDesignData).
//   CUICEbyCombinedDesignModels.h / .cpp: the models and actions of the screens.
//   CUICEbyDesignEntry.h / .cpp: CDesignEntry, CModelDesignTransformation (with CActionApply),
//     CActionResetTransformations, CModelSelectedDesignChanged, createModelDesignTransformation,
//     createActionResetTransformations.
//   CUICEbyCombinedDesignDrawer.h / .cpp: CDrawer, CArtisticViewRedrawTimer, CCachedDrawing.
//   CUICEbyCombinedDesignDrawing.cpp: the operations under "pictures".
//   CUICEbyCombinedDesignSnapshot.cpp: the operations under "snapshot".
//
// Coordinates are design units (0.1 mm, integers, y upward) in the hoop's frame.
// Thread: the UI thread only; nothing is locked and followers are called synchronously.
// Counted: create takes a reference on the object, terminate gives it back.
#include "machine/EBYI/CMsgEBYMoveHoopToPositionAndSetStitchIndex.h"
#include "machine/EBYI/CMsgEBYStitchData.h"
#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/CIteratorAccess.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace UEPI {
class ICombinedDesign;
class IDesign;
class IStitchIterator;
class IStopLayer;
class IThreadData;
class IUepProgressCB;
class IUepStopWorkCB;
} // namespace UEPI

class GkThing;
struct GkBitmap;

namespace UIF {
class CUIFColor;
class IUIFBitmapProvider;
} // namespace UIF

namespace UICEby {

class CUICEbyModelHoop;
class CViewTransform;
class IUIEbyDesignCB;

class CUICEbyCombinedDesign
    : public UICI::IUIThing,
      public UIF::CUIFDefaultPresentationModel,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexSender,
      public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender {
public:
    // Placement and transformations (CUICEbyDesignEntry.h).
    class CDesignEntry;
    class CModelDesignTransformation;
    class CActionResetTransformations;
    class CModelSelectedDesignChanged;
    // Models and actions of the screens (CUICEbyCombinedDesignModels.h).
    class CModelDesignWidth;
    class CModelDesignHeight;
    class CModelDesignExtent;
    class CModelStitchingTime;
    class CModelDesignSelector;
    class CModelStopLayerSelector;
    class CModelCurrentStopLayerThreadColor;
    class CModelCurrentStopLayerThreadCode;
    class CModelCurrentStopLayerThreadBrand;
    class CModelStopLayerMode;
    class CModelHoopPosMode;
    class CModelCanDeleteSelectedDesign;
    class CActionDeleteSelectedDesign;
    class CModelCanCloneSelectedDesign;
    class CActionCloneSelectedDesign;
    class CModelHasMultipleStopLayers;
    class CModelHasDesign;
    // Pictures (CUICEbyCombinedDesignDrawer.h).
    class CDrawer;
    class CArtisticViewRedrawTimer;
    class CCachedDrawing;

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // Reasons passed on to the followers with onDesignChanged.
    static constexpr std::int32_t kReasonChanged = 0;
    static constexpr std::int32_t kReasonDesignMoved = 1;
    static constexpr std::int32_t kReasonArtisticViewOn = 2;
    static constexpr std::int32_t kReasonArtisticViewOff = 3;
    static constexpr std::int32_t kReasonThreadsChanged = 4;
    // The name of the basting-stitch design.
    static constexpr const char* kBastingStitchesName = "$basting_stitches";
    // The box that refuses a lettering text with characters the alphabet has no glyph for, "%s"
    // standing for them (in the current language).
    static constexpr const char* kMissingLettersText = "This alphabet has no %s. Please change the text.";
    // The characters of the text (UTF-8 sequences or "&#N;" references) that the character set
    // lacks, each once, in the order they come; the blank is always there (the lettering makes one).
    static std::string missingLetters(const std::string& text, const std::string& characterSet);
    // Special kinds of stop layers (getStopLayerType).
    static constexpr std::int32_t kLayerOrdinary = 0;
    static constexpr std::int32_t kLayerPaint = 5;
    static constexpr std::int32_t kLayerStone = 6;
    static constexpr std::int32_t kLayerStoneSS10 = 7;
    static constexpr std::int32_t kLayerStoneSS12 = 8;
    static constexpr std::int32_t kLayerStoneSS16 = 9;
    // Stitches per minute without a speed limit.
    static constexpr std::int32_t kDefaultStitchingSpeed = 700;
    // Parameter ids read here.
    static constexpr std::uint16_t kSpeedLimitParameter = 308; // EBY_SPEED_LIMIT

    // Process-wide switches, set by the product's embroidery sub-application when it initialises;
    // an end action of the framework puts them back, so that one process runs many tests.
    static inline bool s_designEditing = false;
    static inline bool s_hoopBySize = false;
    static inline std::int32_t s_defaultBitmapWidth = 110;
    static inline std::int32_t s_defaultBitmapHeight = 110;

    CUICEbyCombinedDesign();
    // Empties the entry and follower lists.
    ~CUICEbyCombinedDesign() override;

    // ---- life cycle (UI thing) ----
    // Takes a reference on itself and makes the drawer, the models, the actions and the redraw
    // timer, one reference each.
    bool create() override;
    void deInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Takes the design services' combined design; false (traced) without a design manager.
    bool resolveRelations() override;
    // Lets go of the hoop model, the drawer, the models and actions, then of its own reference.
    void terminate() override;
    // Followers: null is ignored, each is registered once.
    virtual void addDesignCB(IUIEbyDesignCB* callback);
    virtual void removeDesignCB(IUIEbyDesignCB* callback);

    // The drawer.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;

    // ---- accessors ----
    CModelCanCloneSelectedDesign* getModelCanCloneSelectedDesign() const { return m_modelCanClone; }
    CModelCanDeleteSelectedDesign* getModelCanDeleteSelectedDesign() const { return m_modelCanDelete; }
    CModelCurrentStopLayerThreadBrand* getModelCurrentStopLayerThreadBrand() const { return m_modelThreadBrand; }
    CModelCurrentStopLayerThreadCode* getModelCurrentStopLayerThreadCode() const { return m_modelThreadCode; }
    CModelCurrentStopLayerThreadColor* getModelCurrentStopLayerThreadColor() const { return m_modelThreadColor; }
    CModelDesignExtent* getModelDesignExtent() const { return m_modelDesignExtent; }
    CModelDesignHeight* getModelDesignHeight() const { return m_modelDesignHeight; }
    CModelDesignSelector* getModelDesignSelector() const { return m_modelDesignSelector; }
    CModelDesignWidth* getModelDesignWidth() const { return m_modelDesignWidth; }
    CModelHasDesign* getModelHasDesign() const { return m_modelHasDesign; }
    CModelHasMultipleStopLayers* getModelHasMultipleStopLayers() const { return m_modelHasMultipleStopLayers; }
    CModelHoopPosMode* getModelHoopPosMode() const { return m_modelHoopPosMode; }
    CModelSelectedDesignChanged* getModelSelectedDesignChanged() const { return m_modelSelectedDesignChanged; }
    CModelStitchingTime* getModelStitchingTime() const { return m_modelStitchingTime; }
    CModelStopLayerMode* getModelStopLayerMode() const { return m_modelStopLayerMode; }
    CModelStopLayerSelector* getModelStopLayerSelector() const { return m_modelStopLayerSelector; }
    // The design selector's is-lettering model; null before create.
    UIF::CUIFPresentationModel* getModelIsLetteringDesign() const;
    CUICEbyModelHoop* getModelHoop() const { return m_hoop; }
    CActionCloneSelectedDesign* getActionCloneSelectedDesign() const { return m_actionClone; }
    CActionDeleteSelectedDesign* getActionDeleteSelectedDesign() const { return m_actionDelete; }
    UEPI::ICombinedDesign* getUepCombinedDesign() const { return m_combined; }
    std::int32_t getSelectedDesignIndex() const { return m_selectedDesign; }
    std::int32_t getCurrentStitchIndex() const { return m_currentStitch; }
    std::int32_t getCurrentStopLayerIndex() const { return m_currentStopLayer; }
    bool isArtisticView() const { return m_artisticView; }
    bool isHoopPosMode() const { return m_hoopPosMode; }
    bool isStopLayerMode() const { return m_stopLayerMode; }
    // New objects on every call; the caller holds the reference.
    CModelDesignTransformation* createModelDesignTransformation(std::int32_t kind, bool immediate);
    CActionResetTransformations* createActionResetTransformations();

    // Lets go of the old hoop model and takes a reference on the new one, when they differ.
    void setModelHoop(CUICEbyModelHoop* hoop);

    // ---- queries (none changes state but the hoop-fit cache) ----
    std::int32_t getDesignCount();
    // The whole combination for a negative index; null without a combined design.
    UEPI::IDesign* getDesignAt(std::int32_t index);
    bool isEmpty();
    // The selected design, else the whole combination.
    UEPI::IDesign* getSelectedDesign();
    CDesignEntry* findDesignEntry(UEPI::IDesign* design);
    // The bounding rectangle of the design's needle points; null: the whole combination.
    UEPI::CDesignRect getExtent(UEPI::IDesign* design);
    // The union of the extents of all designs but the basting stitches; zero when there is none.
    UEPI::CDesignRect getExtentWithoutBasting();
    // Null: the whole combination; 0 without a combined design.
    std::int32_t getStitchCount(UEPI::IDesign* design);
    // Whole minutes at 70 % of EBY_SPEED_LIMIT stitches per minute, else 700.
    std::int32_t getStitchingTime(UEPI::IDesign* design);
    // The design parameters of the combination: its colour information (EBY_DESIGN_COLOR_INFORMATION).
    PARI::ParameterPtr getParameters();
    std::int32_t getStopLayerCount();
    UEPI::IStopLayer* getStopLayerAt(std::int32_t index);
    UEPI::IStopLayer* getCurrentStopLayer();
    std::int32_t getStopLayerStitchCount(std::int32_t index);
    UEPI::CDesignRect getStopLayerExtent(UEPI::IStopLayer* stopLayer);
    // The thread's colour; black for none.
    void getStopLayerColor(UIF::CUIFColor& color, UEPI::IStopLayer* stopLayer);
    // True when the stitch data must be recalculated before stitching.
    bool isRecalculationNeeded();
    bool isDesignInsideHoop();
    void invalidateHoopFit() { m_hoopFit = -1; }

    // The last announced value of a long parameter (TEMP layer with fall-through); false while
    // it has none.
    static bool readLastLong(std::uint16_t id, std::int32_t& value);
    // Stitches per minute: 70 % of EBY_SPEED_LIMIT, 700 while it has no value; a speed below 1
    // counts as 1.
    static std::int32_t getStitchingSpeed();

    // ---- special stop layers ----
    // 1-4 for "Cut 1".."Cut 4" (or "Cut-1"..) in the thread's brand or name, else 0.
    static std::int32_t getCutStepNumber(UEPI::IStopLayer* stopLayer);
    // 0 ordinary, 1-4 cut step, 5 paint, 6 stone, 7-9 stone SS10, SS12, SS16.
    static std::int32_t getStopLayerType(UEPI::IStopLayer* stopLayer);
    static bool isStoneLayerType(std::int32_t type) { return type >= kLayerStone && type <= kLayerStoneSS16; }
    bool isTransformationAllowed(std::int32_t kind);
    bool canCloneSelectedDesign();
    bool canDeleteSelectedDesign();
    bool canResequenceColorLayers();

    // Every change ends here: hoop fit, artistic view and its timer, the own observers, the size
    // and time models, then every follower.
    void notifyDesignChanged(bool contentChanged, std::int32_t reason);

    // ---- editing ----
    UEPI::IDesign* loadDesign(bool replace, const SDDI::DeviceCatalogReaderPtr& reader,
                              const PCC::CatalogNodePtr& entry, std::int32_t flag);
    void cloneSelectedDesign();
    UEPI::IDesign* addDesignCopy(UEPI::IDesign* design);
    UEPI::IDesign* addDesignFromStitches(UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches, std::int32_t position);
    void removeAllDesigns();
    void removeDesign(UEPI::IDesign* design);
    void removeDesignsByName(const char* name);
    void deleteSelectedDesign();
    void addBastingStitches(bool followHoopOutline);
    void removeBastingStitches();
    void centerDesignInHoop(UEPI::IDesign* design);
    void selectHoopForDesign();
    void transformDesign(std::int32_t kind, float value, float secondValue);
    void resetTransformation(UEPI::IDesign* design);
    bool resequenceColorLayers();
    void setStopLayerThread(UEPI::IStopLayer* stopLayer, UEPI::IThreadData* thread);
    // The handle that stops the recalculation, or null when none was started.
    UEPI::IUepStopWorkCB* recalculateStitchData(UEPI::IUepProgressCB* progress);
    void writeDesignData(const SDDI::DeviceCatalogWriterPtr& writer);

    // ---- snapshot (CUICEbyCombinedDesignSnapshot.cpp) ----
    // The files of the combination under edit, plain names in the working folder: the designs
    // (binary) and the hoop with the position of the first needle point (XMLENV).
    static constexpr const char* kSnapshotDesignsFile = "ebysnapshot.dat";
    static constexpr const char* kSnapshotPositionFile = "ebysnapshot.xml";
    static constexpr std::int32_t kSnapshotVersion = 2;
    // Writes both files. Write failures are the file streamers' business.
    void saveSnapshot();
    // Writes the position file alone.
    void saveSnapshotPosition();
    // Restores the designs and selects the hoop of the files; answers the hoop number read, or -1
    // when the position file was not read (missing, damaged, another version).
    std::int32_t restoreSnapshot();

    // ---- pictures (CUICEbyCombinedDesignDrawing.cpp) ----
    // Draws every stop layer of every design into the widget through the transform: the current
    // stop layer or the selected design highlighted and on top, the rest grey (all grey with
    // allGrey). useCache keeps the picture in a cached drawing and copies it while widget size
    // and transform stay the same (not at a scale of one pixel per unit or more); artistic lets
    // the artistic view soften the cached picture. The widget must be given.
    void draw(GkThing* widget, const CViewTransform& transform, bool useCache, bool allGrey, bool artistic);
    // The design of the index (-1: the whole combination, the hoop first) highlighted, straight to
    // the screen.
    void drawDesign(GkThing* widget, const CViewTransform& transform, std::int32_t index);
    // One stop layer, into the bitmap when one is given (clipped to it), else onto the screen
    // clipped to the widget.
    void drawStopLayer(GkThing* widget, const CViewTransform& transform, UEPI::IStopLayer* stopLayer, bool highlighted,
                       GkBitmap* bitmap);
    // Deletes every cached drawing.
    void clearCachedDrawings();
    std::size_t getCachedDrawingCount() const { return m_cachedDrawings.size(); }
    // A KVD_THUMBNAIL parameter with the picture of the design (null: the whole combination);
    // width or height 0 take the default size. asBmp: a Windows bitmap file, else the GUI kit's
    // streamed bitmap.
    PARI::ParameterPtr renderDesignBitmap(std::int32_t width, std::int32_t height, UEPI::IDesign* design, bool asBmp);
    // The picture of a design file, loaded into a combination of its own; an empty parameter
    // without a design manager or when the combination cannot be made.
    PARI::ParameterPtr renderDesignFileBitmap(const SDDI::DeviceCatalogReaderPtr& reader,
                                              const PCC::CatalogNodePtr& entry, std::int32_t width, std::int32_t height,
                                              bool asBmp);

    // ---- selection, navigation, stitch data ----
    void selectDesign(std::int32_t index);
    void setCurrentStitch(std::int32_t stitch);
    void selectStopLayer(std::int32_t index);
    void setHoopPosMode(bool on);
    void setStopLayerMode(bool on);
    void setArtisticView(bool on);
    void getHoopTargetPosition(std::int32_t& x, std::int32_t& y);
    void selectStitchNearPoint(std::int32_t x, std::int32_t y, std::int32_t tolerance);
    // A needle point inside the hoop from start on (see the source); -1 when there is none.
    std::int32_t findStitchInHoop(std::int32_t start, bool forward);
    std::int32_t countNeedleStitches(std::int32_t from, std::int32_t to);
    void getStitchPosition(std::int32_t stitch, std::int32_t& x, std::int32_t& y);
    std::int32_t getStopLayerIndexOfStitch(std::int32_t stitch);
    std::int32_t getDesignIndexOfStopLayer(std::int32_t stopLayer);
    std::int32_t getFirstStopLayerIndexOfDesign(std::int32_t design);
    std::int32_t getFirstStitchOfStopLayer(std::int32_t stopLayer);
    // Sends the whole stitch list to the embroidery module, then the move to the first stitch
    // inside the hoop from start on (else from 0); true when there was one.
    bool sendStitchData(std::int32_t start);
    void setBorderRefStartPoint(std::int32_t x, std::int32_t y, bool asOffset);
    void setBorderRefEndPoint(std::int32_t x, std::int32_t y, bool asOffset);
    void getBorderRefStartPoint(std::int32_t& x, std::int32_t& y);
    void getBorderRefEndPoint(std::int32_t& x, std::int32_t& y);
    void computeBorderRefPoints();

private:
    // The refresh sequence of the editing operations: design selector, stop-layer selector (with
    // the flag), thread colour, code and brand, stop-layer mode, can-delete, can-clone,
    // has-multiple-stop-layers and has-design.
    void refreshModels(bool stopLayerFlag);
    // The thread colour, code and brand models.
    void refreshThreadModels();
    // The design selector, can-delete and can-clone models.
    void refreshSelectionModels();
    // setCurrentStitch for a stitch whose stop layer is known.
    void moveCurrentStitch(std::int32_t stitch, std::int32_t stopLayer);
    // Follows the current stop layer with the selected design, without selectDesign.
    void followStopLayerWithDesign(std::int32_t stopLayer);
    // Calls onStopLayerSelected of every follower.
    void notifyStopLayerSelected(std::int32_t previous, std::int32_t current);
    // Gives the design an entry when it has none; answers the entry.
    CDesignEntry* ensureDesignEntry(UEPI::IDesign* design);
    void deleteDesignEntries();
    void deleteDesignEntry(UEPI::IDesign* design);

    std::int32_t m_borderRefStartOffsetX = 0;
    std::int32_t m_borderRefStartOffsetY = 0;
    std::int32_t m_borderRefEndOffsetX = 0;
    std::int32_t m_borderRefEndOffsetY = 0;
    // isDesignInsideHoop's answer: -1 not computed, 0 no, 1 yes.
    std::int32_t m_hoopFit = -1;
    bool m_artisticView = true;
    bool m_hoopPosMode = false;
    bool m_stopLayerMode = false;
    // -1 none (operations apply to the whole combination); -2 only after removeAllDesigns.
    std::int32_t m_selectedDesign = -1;
    std::int32_t m_currentStitch = -1;
    std::int32_t m_currentStopLayer = -1;
    CActionCloneSelectedDesign* m_actionClone = nullptr;
    CActionDeleteSelectedDesign* m_actionDelete = nullptr;
    CArtisticViewRedrawTimer* m_redrawTimer = nullptr;
    // One placement entry per design and one for the whole combination; owned.
    std::list<CDesignEntry*> m_designEntries;
    CDrawer* m_drawer = nullptr;
    CModelDesignWidth* m_modelDesignWidth = nullptr;
    CModelDesignHeight* m_modelDesignHeight = nullptr;
    CModelDesignExtent* m_modelDesignExtent = nullptr;
    CModelStitchingTime* m_modelStitchingTime = nullptr;
    CModelDesignSelector* m_modelDesignSelector = nullptr;
    CModelStopLayerSelector* m_modelStopLayerSelector = nullptr;
    CModelCurrentStopLayerThreadColor* m_modelThreadColor = nullptr;
    CModelCurrentStopLayerThreadCode* m_modelThreadCode = nullptr;
    CModelCurrentStopLayerThreadBrand* m_modelThreadBrand = nullptr;
    CModelStopLayerMode* m_modelStopLayerMode = nullptr;
    CModelHoopPosMode* m_modelHoopPosMode = nullptr;
    CModelCanDeleteSelectedDesign* m_modelCanDelete = nullptr;
    CModelCanCloneSelectedDesign* m_modelCanClone = nullptr;
    CModelHasMultipleStopLayers* m_modelHasMultipleStopLayers = nullptr;
    CModelHasDesign* m_modelHasDesign = nullptr;
    CModelSelectedDesignChanged* m_modelSelectedDesignChanged = nullptr;
    CUICEbyModelHoop* m_hoop = nullptr;
    UEPI::ICombinedDesign* m_combined = nullptr;
    std::vector<IUIEbyDesignCB*> m_designCallbacks;
    // At most three, oldest first; owned.
    std::list<CCachedDrawing*> m_cachedDrawings;
};

} // namespace UICEby
