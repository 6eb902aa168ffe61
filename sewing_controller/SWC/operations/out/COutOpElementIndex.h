#pragma once
// Publishes the element indices of combination, pattern, segment and action as the processor
// reports them, with the titles of a new combination, pattern or segment and the segment's
// repetitions (an action index 0 counts one, a segment index starts again at 0). A segment index
// counts backwards in a vertically mirrored pattern, and a pattern with sibling segments jumps to
// its sibling. The indices whose titles were published are remembered for the whole process.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpElementIndex : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onSOChangeValue(std::int32_t aId) override;
    // Fetches and publishes the index's control link as a link entering scope does.
    void onSOEnterScope(std::int32_t aId) override;

private:
    void publishTitles(std::int32_t aId);
    // Steps of a reported index: the repetitions and the index's new parameter.
    void followIndex(std::int32_t aId, const PARI::ParameterConstPtr& aReported);
    void jumpToSibling();

    std::int32_t mySegmentRepetitions = 0;
};

} // namespace SWC
