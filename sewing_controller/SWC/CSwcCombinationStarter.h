#pragma once
// The statechart that starts a combination at the right pattern: regular sewing, or one of the
// length-control modes (length measurement, stitch counter, manual, millimetre counter).
// FIXME: its states come with the combination starter's own issue; until then every event is
// discarded and only the rewinds to an element reach the processor.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "messaging/TCSI/CObservableReactive.h"
#include "sewing_controller/SWC/ASwcObject.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class ISewingController;
struct SwcIdleStates;

class CSwcCombinationStarter : public ASwcObject, public TCSI::CObservableReactive {
public:
    // A null controller is a programming error (assertion).
    CSwcCombinationStarter(ISewingController* aController, FwThread* aThread);
    ~CSwcCombinationStarter() override;

    // 0 start of the combination, 1 current pattern, 2 current segment, 3 current action.
    virtual void rewind(std::int32_t aRewindType);
    // Rewinds the processor to the element (through the helper).
    virtual void rewind(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);
    // Rewinds to the pattern and initialises the combination again.
    virtual void restartAtPattern(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);
    virtual void updateLengthControlMode();
    virtual void analyseCombination();
    virtual void rewindToLMSPattern();
    virtual void rewindToStitchCounterPattern();
    virtual void rewindToManualPattern();
    virtual void rewindToMmCounterPattern();

private:
    std::unique_ptr<SwcIdleStates> myStates;
    ISewingController* myController;
};

} // namespace SWC
