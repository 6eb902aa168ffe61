#pragma once
// Publishes ZRL_INSERT_SECURING_STITCHES and hands it to the sewing worker: while the stitch
// regulator inserts securing stitches, the worker is silent.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpInsertZRLSecuringStitches : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    void applySecuring(std::int32_t aId);
};

} // namespace SWC
