#pragma once
// Hands the pattern's SEW_THREAD_TENSION to the thread-tension axis and republishes it. When the
// configuration asks for a default tension, each scope, value and enter report (and leaving the
// scope) first writes it into the link's DEFAULT layer at the processor.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpThreadTension : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    void writeDefaultTension(std::int32_t aId);
    void notifyThreadTension(std::int32_t aId);
    void writeNotifyRepublish(std::int32_t aId);
};

} // namespace SWC
