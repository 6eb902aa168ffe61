#pragma once
// The sewing controller's callback of the length-measurement sensor: it switches the sensor on
// and off and turns the counted travel into the LMS value.
// FIXME: its states and the sensor messages come with its own issue; until then it keeps the
// operation set and the last length it was told.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "messaging/TCSI/CObservableReactive.h"
#include "sewing_controller/SWC/ASwcObject.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class CSwcOperations;
class ISewingController;
struct SwcIdleStates;

class CSwcLMSSensorCB : public ASwcObject, public TCSI::CObservableReactive {
public:
    // A null controller is a programming error (assertion).
    CSwcLMSSensorCB(ISewingController* aController, FwThread* aThread);
    ~CSwcLMSSensorCB() override;

    void setOperations(CSwcOperations* aOperations) { myOperations = aOperations; }
    CSwcOperations* getOperations() const { return myOperations; }
    // A length in millimetres taken as the new relative LMS value.
    void recalculateLMSValue(float aLength, bool aRelative);
    float getLMSValue() const { return myLMSValue; }
    // Counts of the sensor in millimetres: counts x SEW_LMS_TOOL_RESOLUTION / 1000 (the last
    // published resolution; 0 before one was published).
    static float toMillimetres(float aCounts);

private:
    std::unique_ptr<SwcIdleStates> myStates;
    CSwcOperations* myOperations = nullptr;
    float myLMSValue = 0.0f;
    ISewingController* myController;
};

} // namespace SWC
