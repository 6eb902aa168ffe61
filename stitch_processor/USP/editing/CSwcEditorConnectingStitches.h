#pragma once
// Turns a move of one pattern of a combination (a change of its offset parameters, from a drag
// on the screen or the parameters themselves) into changes of the combination: a connection
// pattern (SEW_PATTERN_TYPE 44) stands before and after the moved pattern, the moved pattern keeps
// its new offsets, the following pattern is compensated so that the rest stays in place, and the
// connection patterns' direction and length follow the offsets.
// While the editor lives the element-tree editor edits the supplier's combination; destruction
// gives it back its previous one. Thread: the sewing controller's; built by the stitch manager
// for one call.
#include "stitch_processor/USP/editing/CSwcEditor.h"

#include <cstdint>

namespace USP {

class CSwcEditorConnectingStitches : public CSwcEditor {
public:
    // The pattern type of a connection pattern, and the one that marks a boundary pattern.
    static constexpr std::int32_t kConnectionPatternType = 44;
    static constexpr std::int32_t kMarkerPatternType = 35;
    // The move (in thousandths) from which a move is traced as a warning, unless the user
    // callback gives another.
    static constexpr std::int32_t kDefaultMoveThreshold = 10000;

    CSwcEditorConnectingStitches(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    ~CSwcEditorConnectingStitches() override;

    // A change of SEW_CHANGE_PATTERN_OFFSET_X/_Y or _BALANCE_X/_Y for the processor's current
    // pattern. The caller sets both indexes to -1; on return they name the connection patterns
    // before and after the moved pattern (-1 for none), changed holds a new
    // SEW_ELEMENT_PATTERN_INDEX with the moved pattern's number as DEFAULT, and structureChanged
    // tells whether connection patterns were inserted. Always false; a parameter without value
    // or a missing processor change nothing.
    bool applyParameterChange(PARI::ParameterConstPtr& changed, bool& structureChanged, std::int32_t& first,
                              std::int32_t& second) override;
    // Sets the connection patterns of the combination from the offsets of the patterns after
    // them. Always true.
    bool updateConnectionPatterns(const ElementPtr& combination);
    // Before the pattern at the number is removed: the following pattern takes over its offsets
    // (or, for a connection pattern, loses them); extra names a connection pattern to remove as
    // well (the stitch manager removes it when it is above 0). Always true.
    bool prepareRemovePattern(std::int32_t pattern, std::int32_t& extra);

    // Direction and length of the connection pattern's stitches from the offsets (thousandths);
    // the number is not used.
    void setConnectionVector(std::int32_t offsetX, std::int32_t offsetY, const ElementPtr& connection,
                             std::int32_t number, std::int32_t balanceX, std::int32_t balanceY);
    // Inserts the connection patterns missing before and (unless several patterns move) after the
    // current pattern, whose number follows an insertion before it; first and second name them.
    void ensureConnectionPatterns(const ElementPtr& combination, std::int32_t& first, std::int32_t& current,
                                  std::int32_t& second, bool several);
    // Walks the number up to the next boundary pattern; false (at the pattern count) when none.
    bool findMarkerPattern(std::int32_t& pattern, const ElementPtr& combination);
    // Steps to the next (previous) pattern, skipping the types 31, 32 and 35 and turning at the
    // ends of the combination and at boundary patterns; true when a boundary pattern was found.
    bool stepToNextPattern(std::int32_t& pattern, const ElementPtr& combination);
    bool stepToPreviousPattern(std::int32_t& pattern, const ElementPtr& combination);
};

} // namespace USP
