#pragma once
// Where the walk through the element tree stands, as the command creator asks it while it makes
// a command: the current pattern, segment and action numbers (-1 for a level not addressed),
// first and last tests of each level, and the break value after the current action. The
// processor's command iterator answers it. Thread: the sewing controller's.
#include <cstdint>

namespace USP {

class IElementPosition {
public:
    virtual ~IElementPosition() = default;

    // SEW_BREAK_AT_END after the current action; 0 for none.
    virtual std::int32_t getBreakAtEnd() = 0;
    virtual void getPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) = 0;
    // -1 when not at an action.
    virtual std::int32_t getActionNumber() = 0;
    // With finalizeAware, a pattern whose SEW_FINALIZE_PATTERN is false counts its second-to-last
    // action as the last.
    virtual bool isAtLastAction(bool finalizeAware) = 0;
    // Not to be overridden: the first stitch is the first action of the first segment.
    bool isAtFirstStitch() { return isAtFirstSegment() && isAtFirstAction(); }
    virtual bool isAtFirstPattern() = 0;
    virtual bool isAtLastPattern() = 0;
    // The first segment to be sewn: the last one of a pattern sewn mirrored.
    virtual bool isAtFirstSegment() = 0;
    // The last segment to be sewn; with the flag false, a pattern with a sibling index counts
    // every segment as last.
    virtual bool isAtLastSegment(bool flag) = 0;
    // Action number 1: action 0 is the segment's start skip.
    virtual bool isAtFirstAction() = 0;
};

} // namespace USP
