#pragma once
// Elongates the patterns of the edited combination by a whole factor (SEW_ELONGATION_FACTOR):
// every stitch of a segment becomes several, so that the pattern grows that many times along Y
// while its stitches keep their length and its width stays. Style 2 divides each stitch; style 1,
// for zigzag segments, inserts zigzag pairs whose columns drift to their next positions. An
// earlier elongation is taken back first (the inserted actions carry their flag, each segment
// its elongation count), so elongating again starts from the unelongated stitches.
// Thread: the sewing controller's; built by the stitch manager for one execute.
#include "stitch_processor/USP/editing/CSwcEditor.h"

#include <cstdint>

namespace USP {

class CSwcEditorElongation : public CSwcEditor {
public:
    CSwcEditorElongation(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    ~CSwcEditorElongation() override;

    // Elongates every pattern that is not elongated by its factor already; true when every
    // elongation succeeded (and without patterns). False without element-tree editor.
    bool execute() override;
    // Whether every segment of the pattern holds the pattern's factor as elongation count.
    virtual bool isElongatedByCount(const ElementPtr& combination, std::int32_t pattern);
    // Whether the inserted actions of every segment are those of the pattern's factor.
    virtual bool isElongatedByContent(const ElementPtr& combination, std::int32_t pattern);

    bool elongatePattern(const ElementPtr& combination, std::int32_t pattern);
    // Takes an earlier elongation of the pattern back; the counts become 0.
    bool resetPattern(std::int32_t pattern);
    bool elongatePatternBy(std::int32_t pattern, std::int32_t factor);
    bool elongateSegmentZigzag(const ElementPtr& segment, std::int32_t factor, std::int32_t segmentNumber,
                               std::int32_t pattern);
    bool elongateSegmentSplit(const ElementPtr& segment, std::int32_t factor, std::int32_t segmentNumber,
                              std::int32_t pattern);
    // Removes the inserted actions: their X goes to the following action, their Y is dropped.
    bool resetSegment(const ElementPtr& segment, std::int32_t segmentNumber, std::int32_t pattern);
    bool isSegmentElongatedZigzag(const ElementPtr& segment, std::int32_t factor, std::int32_t segmentNumber,
                                  std::int32_t pattern);
    bool isSegmentElongatedSplit(const ElementPtr& segment, std::int32_t factor, std::int32_t segmentNumber,
                                 std::int32_t pattern);

private:
    // The inserted actions from the first index up to the last action but one, stopping at the
    // first that is not inserted.
    static std::int32_t countInsertedFrom(const ElementPtr& segment, std::int32_t first);
};

} // namespace USP
