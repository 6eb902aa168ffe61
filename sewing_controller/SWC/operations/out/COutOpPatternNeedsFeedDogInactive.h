#pragma once
// Publishes SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE and asks for the feed dog to follow it: lowered
// while the pattern needs it inactive, raised again when the pattern leaves the scope.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpPatternNeedsFeedDogInactive : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onSOChangeScope(std::int32_t aId) override;
    void onSOChangeValue(std::int32_t aId) override;
    void onSOEnterScope(std::int32_t aId) override;
    void onSOExitScope(std::int32_t aId) override;

private:
    void requestFeedDog(std::int32_t aId);
};

} // namespace SWC
