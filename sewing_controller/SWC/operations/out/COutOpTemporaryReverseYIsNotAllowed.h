#pragma once
// Publishes SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED and switches the reverse-sewing key with it: off
// while the pattern forbids temporary reverse sewing; on leaving the scope the key follows the
// permanent reverse sewing.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpTemporaryReverseYIsNotAllowed : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onSOChangeValue(std::int32_t aId) override;
    void onSOEnterScope(std::int32_t aId) override;
    void onSOExitScope(std::int32_t aId) override;

private:
    void switchReverseKey(std::int32_t aId);
};

} // namespace SWC
