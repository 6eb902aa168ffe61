#pragma once
// Follows the recommended, alternative and accessory sewing tools (presser foot, needle, stitch
// plate). The presser-foot recommendation is recomputed and the length-sensor observer told when
// the attached length-sensor foot fits; the alternatives and accessories are published reduced to
// the available presser feet. These control links themselves are not published.
// Thread: the sewing controller's. Owned by the operation registry; the sensor observer is borrowed.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class CSwcLMSSensorCB;

class COutOpSewingToolNotification : public COutOperation {
public:
    // A null sensor observer is a programming error (assertion).
    COutOpSewingToolNotification(ISewingController* aController, CSwcLMSSensorCB* aLMSSensorObserver);
    ~COutOpSewingToolNotification() override;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onSOChangeRange(std::int32_t aId) override;
    void onSOChangeScope(std::int32_t aId) override;
    void onSOChangeValue(std::int32_t aId) override;
    void onSOEnterScope(std::int32_t aId) override;

private:
    void handleControlLink(std::int32_t aId);
    void handleStateOutput(std::int32_t aId);
    // The attached length-sensor foot (SEW_PRESSER_FOOT_LMS_NAME, "3A" when none was published) is
    // among the recommended or the alternative feet.
    bool attachedLmsFootFits();

    CSwcLMSSensorCB* myLMSSensorObserver;
};

} // namespace SWC
