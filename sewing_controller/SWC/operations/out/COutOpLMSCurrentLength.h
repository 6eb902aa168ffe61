#pragma once
// Publishes SEW_LMS_CURRENT_LENGTH and marks the recordable segments for the length updater: a
// segment's recording begins (correction and length set back to 0) when the link comes into scope
// or changes scope, and ends when it leaves the scope.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpLMSCurrentLength : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeScope(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    void enterRecordableSegment();
    // The current pattern's recorded lengths, segment by segment, at Info level.
    static void traceLMSCurrentLength();
};

} // namespace SWC
