#pragma once
// Publishes SEW_THREAD_TENSION_STRATEGY after handing the pattern's strategy (or none) to the
// controller, which chooses the thread-tension shifter with it.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpThreadTensionStrategy : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onSOChangeScope(std::int32_t aId) override;
    void onSOChangeValue(std::int32_t aId) override;
    void onSOEnterScope(std::int32_t aId) override;
    void onSOExitScope(std::int32_t aId) override;

private:
    void selectStrategy(std::int32_t aId);
};

} // namespace SWC
