#pragma once
// The preview model of the whole combination: takes the combination's stitches from the sewing
// side (bus message 27), keeps one pattern preview per pattern in order of first arrival and
// chains them one behind the other, follows the selected pattern, the current segment and
// repetition and the needle pointer through their parameters, and offers the sewing screens a
// value model for choosing a pattern (with a position for all of them), a model forwarding to
// the selected pattern, the actions that select a pattern by touch, move it or scroll the strip,
// and the removing of patterns.
// Life: made by the sewing UI controller as a child thing; create holds a reference on itself,
// terminate lets it go; the last release ends the statechart, which deletes the object.
// Thread: the UI thread: the bus message arrives through the statechart, parameter changes on
// the thread that made it, widget callbacks on the UI thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICSew/CUICSewStitchSnapshotPattern.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"

#include <cstdint>
#include <vector>

namespace MSBI {
class CSewCombinationStitches;
}

namespace UICSew {

class CUICSewStitchSnapshotCombination : public CUICSewStitchSnapshot,
                                         public UIF::CUIFValueModel,
                                         public UICI::IUIReactiveAndMsgHandler,
                                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                         public UIF::CUIFModelCB {
public:
    // The parameters it follows.
    static constexpr std::uint16_t kElementPatternIndex = 69;       // SEW_ELEMENT_PATTERN_INDEX
    static constexpr std::uint16_t kElementSegmentIndex = 70;       // SEW_ELEMENT_SEGMENT_INDEX
    static constexpr std::uint16_t kModeIsCombination = 81;         // SEW_MODE_IS_COMBINATION
    static constexpr std::uint16_t kMachineRangeX = 196;            // SEW_MACHINE_RANGE_X
    static constexpr std::uint16_t kSegmentCurrentRepetition = 250; // SEW_SEGMENT_CURRENT_REPETITION
    static constexpr std::uint16_t kPresserFootWidthRange = 359;    // KVD_PRESSER_FOOT_WIDTH_RANGE
    static constexpr std::uint16_t kAllowedNeedleBarRange = 373;    // KVD_ALLOWED_NEEDLE_BAR_RANGE
    static constexpr std::uint16_t kMultiPatternMove = 385;         // SEW_MULTI_PATTERN_MOVE
    static constexpr std::uint16_t kElementPointerIndex = 575;      // SEW_ELEMENT_POINTER_INDEX
    // The offsets a pen move asks for.
    static constexpr std::uint16_t kChangePatternOffsetX = 382; // SEW_CHANGE_PATTERN_OFFSET_X
    static constexpr std::uint16_t kChangePatternOffsetY = 383; // SEW_CHANGE_PATTERN_OFFSET_Y
    static constexpr std::int32_t kMsgSewStitchSnapShot = 27;

    // The selected position, -1 for all patterns.
    class CModelPatternPosition : public UIF::CUIFValueModel {
    public:
        explicit CModelPatternPosition(CUICSewStitchSnapshotCombination* combination);
        float getMaximum() override;
        float getMinimum() override;
        float getValue() override;
        void setValue(float value) override;

    private:
        CUICSewStitchSnapshotCombination* m_combination;
    };

    // Forwards to the selected pattern preview.
    class CModelSelectedPattern : public UIF::CUIFValueModel {
    public:
        explicit CModelSelectedPattern(CUICSewStitchSnapshotCombination* combination);
        UIF::IUIFBitmapProvider* getBitmapProvider() override;
        UIF::IUIFTextProvider* getTextProvider() override;
        float getMaximum() override;
        float getMinimum() override;
        UIF::CUIFPresentationModel* entryForValue(float value) override;
        float getValue() override;
        void setValue(float value) override;

    private:
        CUICSewStitchSnapshotPattern* selected() const;
        CUICSewStitchSnapshotCombination* m_combination;
    };

    // The selected position counted over the stitched (not icon) patterns only.
    class CModelRealPatternPosition : public UIF::CUIFValueModel {
    public:
        explicit CModelRealPatternPosition(CUICSewStitchSnapshotCombination* combination);
        float getMaximum() override;
        float getMinimum() override { return 0.0f; }
        float getValue() override;
        void setValue(float value) override;

    private:
        CUICSewStitchSnapshotCombination* m_combination;
    };

    // The choice of all patterns; switched off when the machine leaves combination mode.
    class CModelAllPatternsSelected : public UIF::CUIFValueModel,
                                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        using UIF::CUIFSmallObject::operator new;
        using UIF::CUIFSmallObject::operator delete;
        CModelAllPatternsSelected();
        ~CModelAllPatternsSelected() override;
        float getMaximum() override { return 1.0f; }
        float getMinimum() override { return 0.0f; }
        float getValue() override { return m_on ? 1.0f : 0.0f; }
        void setValue(float value) override;
        void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    private:
        bool m_on = false;
    };

    class CActionKeepRecentBalancedSegments : public UICI::IUIAction {
    public:
        CActionKeepRecentBalancedSegments(CUICSewStitchSnapshotCombination* combination, bool keep);
        void execute(float argument) override;

    private:
        CUICSewStitchSnapshotCombination* m_combination;
        bool m_keep;
    };

    class CActionSelectPattern : public UIF::IUIFActionPosCB {
    public:
        explicit CActionSelectPattern(CUICSewStitchSnapshotCombination* combination);
        using UIF::IUIFActionPosCB::run;
        void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

    private:
        CUICSewStitchSnapshotCombination* m_combination;
    };

    // Moves the selected pattern while the pointer is pressed.
    class CActionMovePattern : public UIF::IUIFActionPosCB {
    public:
        explicit CActionMovePattern(CUICSewStitchSnapshotCombination* combination);
        using UIF::IUIFActionPosCB::run;
        void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

    private:
        CUICSewStitchSnapshotCombination* m_combination;
    };

    // Scrolls the strip by the pen's vertical movement while it is pressed.
    class CActionMoveCombi : public UIF::IUIFActionPosCB {
    public:
        explicit CActionMoveCombi(CUICSewStitchSnapshotCombination* combination);
        void run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position) override;

    private:
        CUICSewStitchSnapshotCombination* m_combination;
    };

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // thread null: the thread that starts it.
    explicit CUICSewStitchSnapshotCombination(FwThread* thread);
    ~CUICSewStitchSnapshotCombination() override;

    const char* getHandlerName() const override { return "CUICSewStitchSnaphsotCombination"; }
    bool create() override;
    void terminate() override;
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void startThings() override {}
    void terminateThings() override {}
    void destroySelf() override;

    void onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void modelChanged() override { UIF::CUIFValueModel::notifyObservers(); }

    // New stitches: complete replaces the list, a delta updates and appends; then the layout.
    void update(const MSBI::CSewCombinationStitches* stitches, bool complete);
    // Each pattern starts where the previous one ends.
    void layoutPatterns();
    void clear();
    // -1: all; an index above the last is ignored. Tells the sewing side in every other case.
    void removePattern(std::int32_t index);
    void selectPatternAt(UIF::CUIFWidget* widget, std::int16_t x, std::int16_t y);
    void movePattern(UIF::CUIFWidget* widget, std::int16_t x, std::int16_t y);
    void moveCombi(std::int32_t y);
    void updateStitchWidthRange();
    // A pixel back to micrometres, integer arithmetic truncating towards 0.
    static void inverseTransform(const CUICSewStitchMapping& mapping, std::int32_t& x, std::int32_t& y);
    void keepRecentBalancedSegments(bool keep);
    void setAllSelected(bool on);

    CUICSewStitchSnapshotPattern* findPattern(std::int32_t index) const;
    // The preview at a list position, or null.
    CUICSewStitchSnapshotPattern* patternAt(std::int32_t position) const;
    std::size_t getPatternCount() const { return m_patterns.size(); }
    std::int32_t getPointerStitch() const { return m_pointerStitch; }
    std::int32_t getCurrentSegment() const { return m_currentSegment; }
    std::int32_t getCurrentRepetition() const { return m_currentRepetition; }
    std::int32_t getScrollY() const { return m_scrollY; }
    bool isAllSelected() const { return m_allSelected; }
    bool isAllPatternsModelOn() const;
    // Where the needle is: the selected pattern, the current segment and the pointer stitch,
    // each replaced by element 0, 1 or 2 of SEW_ELEMENT_POINTER_INDEX that is 0 or more.
    void getNeedlePointer(std::int32_t& pattern, std::int32_t& segment, std::int32_t& stitch) const;

    UIF::IUIFActionPosCB* createActionSelectPattern();
    UIF::IUIFActionPosCB* createActionMovePattern();
    UIF::IUIFActionPosCB* createActionMoveCombi();
    UICI::IUIAction* createActionKeepRecentBalancedSegments(bool keep);
    UIF::CUIFValueModel* getModelPatternPosition() const { return m_positionModel; }
    UIF::CUIFValueModel* getModelSelectedPattern() const { return m_selectedPatternModel; }
    UIF::CUIFValueModel* getModelRealPatternPosition();
    UIF::CUIFValueModel* getModelAllPatternsSelected();

    // The stitch-snapshot operations.
    void computeMapping(UIF::CUIFWidget* widget, CUICSewStitchMapping& mapping) override;
    void drawStitches(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget, bool singleRepetition) override;
    void getExtent(std::int32_t& minX, std::int32_t& maxX, std::int32_t& minY, std::int32_t& maxY,
                   std::int32_t pointMode, bool singleRepetition) override;
    void getPointPosition(std::int32_t patternIndex, std::int32_t segmentIndex, std::int32_t pointNumber,
                          std::int32_t& x, std::int32_t& y) override;
    bool hasSidewayMotion() override;
    void notify() override;
    void drawInView(UIF::CUIFWidget* widget, CUICSewStitchView* view) override;

    // The value model over the patterns.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    float getMaximum() override;
    float getMinimum() override { return 0.0f; }
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    UIF::CUIFPresentationModel* getSelectedEntry() override { return m_selectedPatternModel; }
    float getValue() override { return static_cast<float>(m_selectedPattern); }
    void setValue(float value) override;

private:
    // The mapping of a touch: the registered view's, or a fresh one.
    void touchMapping(UIF::CUIFWidget* widget, CUICSewStitchMapping& mapping);
    // Tells the position, real-position and selected-pattern models.
    void notifyPositionModels(bool selectedPattern);
    void releasePatterns();
    // The end of the combination drawn once: the last point of the last pattern.
    void combinationEnd(std::int32_t& x, std::int32_t& y) const;
    void drawBand(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget, std::uint32_t colour);

    bool m_allSelected = false;
    std::int16_t m_lastPenX = 0;
    std::int16_t m_lastPenY = 0;
    std::int32_t m_pointerStitch = 0;
    std::int32_t m_selectedPattern = -1;
    std::int32_t m_currentSegment = 0;
    std::int32_t m_currentRepetition = 0;
    std::int32_t m_scrollY = 0;
    std::int32_t m_startX = 0;
    std::int32_t m_startY = 0;
    CModelAllPatternsSelected* m_allPatternsModel = nullptr;
    CModelPatternPosition* m_positionModel = nullptr;
    CModelRealPatternPosition* m_realPositionModel = nullptr;
    CModelSelectedPattern* m_selectedPatternModel = nullptr;
    std::vector<CUICSewStitchSnapshotPattern*> m_patterns;
};

} // namespace UICSew
