#pragma once
// The preview model of one pattern of the combination: its segments as the sewing side sent
// them, laid out as points in micrometres from the pattern's start point in the combination, and
// a value model over the segments (each entry draws the pattern with its segment emphasised;
// choosing one asks the sewing side to make that segment current). It always belongs to one
// combination preview, which makes it, hands it later data for the same pattern index, chains
// its start point and lets it go when the pattern is removed; it reads back the selected
// pattern, the current segment and repetition and the all-patterns choice from there.
// Thread: the UI thread only; the segment objects are shared with the bus message and only read.
// Counted through its value model; the combination holds one reference while it is listed.
#include "messaging/MSBI/CSewPatternStitches.h"
#include "messaging/MSBI/CSewSegmentStitches.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include <cstdint>
#include <vector>

namespace UIF {
class CUIFWidget;
}

namespace UICSew {

class CUICSewStitchSnapshotCombination;

class CUICSewStitchSnapshotPattern : public CUICSewStitchSnapshot,
                                     public UIF::CUIFValueModel,
                                     public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    using SegmentPtr = MSBI::CSewPatternStitches::SegmentPtr;
    using PatternPtr = MMU::CRcPtr<MSBI::CSewPatternStitches>;

    // SEW_PATTERN_SHOW_PENETRATION_POINT, SEW_PATTERN_HAS_SIDEWAY_MOTION, SEW_PATTERN_TYPE and
    // SEW_ELEMENT_SEGMENT_INDEX.
    static constexpr std::uint16_t kShowPenetrationPoint = 114;
    static constexpr std::uint16_t kHasSidewayMotion = 120;
    static constexpr std::uint16_t kPatternType = 59;
    static constexpr std::uint16_t kElementSegmentIndex = 70;
    // Repetitions laid out for a repetition count of 0, without and with the enhanced preview.
    static constexpr std::int32_t kDefaultRepetitions = 10;
    static constexpr std::int32_t kEnhancedRepetitions = 50;
    // The room an icon pattern takes in the combination, millimetres.
    static constexpr std::int32_t s_iconPatternSize = 9;

    // One laid-out point.
    struct CVisualStitch {
        std::int32_t segment = 0;    // ordinal of the segment in the layout walk
        std::int32_t repetition = 0; // repetition of the segment, from 0
        bool isSkip = false;         // a step of a jump: lines pass over it
        bool isInRange = true;       // inside the allowed needle range
        std::int32_t x = 0;          // absolute position, micrometres
        std::int32_t y = 0;
    };

    // The entry model of one segment: draws the pattern with that segment emphasised.
    class CSegmentPresentationModel : public UIF::CUIFDefaultPresentationModel {
    public:
        class CDrawer : public UIF::IUIFBitmapProvider {
        public:
            explicit CDrawer(CSegmentPresentationModel* entry);
            // Paints the entry unless the widget's style asks for the ranges only.
            void drawWithoutBitmap(GkThing* widget) override;
            const GkBitmap* getBitmap() override { return nullptr; }

        private:
            CSegmentPresentationModel* m_entry;
        };

        // A null pattern preview stops the program.
        CSegmentPresentationModel(CUICSewStitchSnapshotPattern* pattern, std::int32_t segment);
        ~CSegmentPresentationModel() override;
        UIF::IUIFBitmapProvider* getBitmapProvider() override { return m_drawer; }
        void paint(UIF::CUIFWidget* widget);
        std::int32_t getSegment() const { return m_segment; }

    private:
        std::int32_t m_segment;
        CUICSewStitchSnapshotPattern* m_pattern;
        CDrawer* m_drawer;
    };

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // A null combination, or empty data, stops the program.
    CUICSewStitchSnapshotPattern(CUICSewStitchSnapshotCombination* combination, const PatternPtr& data);
    CUICSewStitchSnapshotPattern(CUICSewStitchSnapshotCombination* combination, std::uint16_t patternIndex);
    ~CUICSewStitchSnapshotPattern() override;

    // New data for the same pattern: the flags and type from its parameters, its segments
    // replacing those of the same index in place, new indices appended; then notifies.
    void update(const PatternPtr& data);

    // The points of the layout. Point mode 0: the current geometry; 1: the current segments
    // with the balance values of the kept ones (mode 0 while nothing is kept).
    void buildVisualStitches(std::int32_t pointMode, bool singleRepetition, std::int32_t startX, std::int32_t startY,
                             std::vector<CVisualStitch>& points) const;
    void buildVisualStitches(std::int32_t pointMode, bool singleRepetition, std::vector<CVisualStitch>& points) const;
    std::int32_t getRepetitions() const;
    // Repeat count - 1 of the segment with the index; 0 when there is none.
    std::int32_t getLastRepetition(std::int32_t segmentIndex) const;
    void setOrigin(std::int32_t x, std::int32_t y);
    void getOrigin(std::int32_t& x, std::int32_t& y) const;
    // Moves the point from this pattern's start to its end, all repetitions included.
    void advance(std::int32_t& x, std::int32_t& y) const;
    // true: the current segments become the balance reference; false: the reference is dropped.
    void keepRecentSegments(bool keep);
    std::uint16_t getPatternIndex() const { return m_patternIndex; }
    std::int32_t getPatternType() const { return m_patternType; }
    bool showsPenetrationPoints() const { return m_showPenetrationPoints; }
    std::size_t getSegmentCount() const { return m_segments.size(); }
    CUICSewStitchSnapshotCombination* getCombination() const { return m_combination; }
    // Types 31, 32, 35 and 44 are shown by an icon instead of their stitches.
    static bool isIconType(std::int32_t patternType);
    bool isIconPattern() const { return isIconType(m_patternType); }
    // The combination's current repetition, lowered to the last one of the segment.
    std::int32_t currentRepetition(std::int32_t segmentIndex) const;

    // The pixel offsets of the needles (KVD_NEEDLE_WIDTH_RANGE, pairs in millimetres); one 0
    // for a single needle.
    static std::vector<std::int32_t> needleOffsets(const CUICSewStitchMapping& mapping);

    // The stitch-snapshot operations.
    void drawStitches(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget, bool singleRepetition) override;
    void getExtent(std::int32_t& minX, std::int32_t& maxX, std::int32_t& minY, std::int32_t& maxY,
                   std::int32_t pointMode, bool singleRepetition) override;
    void getPointPosition(std::int32_t patternIndex, std::int32_t segmentIndex, std::int32_t pointNumber,
                          std::int32_t& x, std::int32_t& y) override;
    bool hasSidewayMotion() override { return m_hasSidewayMotion; }
    bool mayRotate() override { return m_mayRotate; }
    void notify() override { notifyObservers(); }
    void drawInView(UIF::CUIFWidget* widget, CUICSewStitchView* view) override;
    void drawSegment(std::int32_t segment, CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget);

    // The value model over the segments.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    bool isSelected() override;
    float getMaximum() override;
    float getMinimum() override { return 0.0f; }
    // A new entry model (reference count 0) for the segment.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    float getDisplayValue() override { return static_cast<float>(m_patternIndex) + 1.0f; }
    float getValue() override;
    // Asks the sewing side for the segment; nothing changes here until it answers.
    void setValue(float value) override;

private:
    // The lines, penetration marks and needle mark of both drawing forms.
    struct CDrawStyle;
    void drawPattern(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget, const CDrawStyle& style);
    void drawViewSelection(UIF::CUIFWidget* widget, CUICSewStitchView* view);

    bool m_hasSidewayMotion = false;
    bool m_mayRotate = true;
    bool m_showPenetrationPoints = false;
    std::uint16_t m_patternIndex = 0;
    std::uint16_t m_repetitionCount = 1;
    std::int32_t m_patternType = 4;
    std::vector<SegmentPtr> m_segments;
    std::vector<SegmentPtr> m_keptSegments;
    std::int32_t m_originX = 0;
    std::int32_t m_originY = 0;
    CUICSewStitchSnapshotCombination* m_combination;
};

} // namespace UICSew
