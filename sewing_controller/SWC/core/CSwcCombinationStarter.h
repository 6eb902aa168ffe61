#pragma once
// Decides where in the loaded combination sewing starts or restarts: finds the combination's
// special length-control patterns (length measurement, manual, millimetre counter, stitch counter),
// rewinds the processor to one of them or to any element, and publishes the flags that show the
// length-control widgets of a mode. Rewinds asked for through requestRewind are posted to its own
// statechart, so that they run after the operation that asked has finished, in order.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CParameter.h"
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace USPI {
struct SElementAddress;
}

namespace SWC {

class ISewingController;
class CSwcCombinationStarter_ROOT;
class CSwcCombinationStarter_working;
class CSwcCombinationStarter_regularSewing;

class CSwcCombinationStarter : public ASwcObject, public TCSI::CObservableReactive {
public:
    // A null controller is a programming error (assertion).
    CSwcCombinationStarter(ISewingController* aController, FwThread* aThread);
    ~CSwcCombinationStarter() override;

    // Hands everything to the processor when it and the parameter are there; a refusal is traced
    // at Info.
    virtual void setControlLinkValue(const PARI::ParameterConstPtr& aParameter, const USPI::SElementAddress* aAddress,
                                     bool aNotify, bool aUpdate, bool aForce, std::int32_t aLayer);

    // Enters working/regularSewing; a refusal is traced as a Warning.
    bool startBehavior() override;

    // Finds the special patterns anew and publishes their marker parameters (see the .cpp).
    void analyseCombination();
    bool hasLMSPattern() const { return myLMSPatternIdx >= 0; }
    bool hasManualPattern() const { return myManualPatternIdx >= 0; }
    bool hasMmCounterPattern() const { return myMmCounterPatternIdx >= 0; }
    bool hasStitchCounterPattern() const { return myStitchCounterPatternIdx >= 0; }
    // -1 when the combination has no such pattern.
    std::int32_t getLMSPatternIndex() const { return myLMSPatternIdx; }
    std::int32_t getManualPatternIndex() const { return myManualPatternIdx; }
    std::int32_t getMmCounterPatternIndex() const { return myMmCounterPatternIdx; }
    std::int32_t getStitchCounterPatternIndex() const { return myStitchCounterPatternIdx; }

    // Each requests a rewind to its special pattern, or to the first pattern (with a Warning)
    // when the combination has none.
    void rewindToLMSPattern();
    void rewindToManualPattern();
    void rewindToMmCounterPattern();
    void rewindToStitchCounterPattern();
    // restartAt(0, -1, -1) at once.
    void rewindToFirstPattern();
    // Posts the rewind to the statechart; it runs restartAt when the statechart takes it.
    void requestRewind(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);
    // At the current element: 0 the combination, 1 the current pattern, 2 the current segment,
    // 3 the current action; any other level does nothing.
    void restartAtCurrentElement(std::int32_t aLevel);
    // Rewinds the processor to the element and initialises the combination from the pattern
    // (aActionIdx < 0) or has the current action processed again.
    void restartAt(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);

    // Keeps SEW_LENGTH_CONTROL_MODE of the combination (when it has a value) and writes it back.
    void saveLengthControlMode();
    void restoreLengthControlMode();
    std::int32_t getSavedLengthControlMode() const { return mySavedLengthControlMode; }
    // Shows or hides the widgets of the length-control mode the parameter holds (modes 1 to 7).
    // A missing parameter is a programming error (assertion); another mode is traced as an Error
    // and changes nothing (see NOTE 1 in the .cpp).
    void setLengthControlModeWidgets(const PARI::ParameterConstPtr& aMode);

    // "working/regularSewing" while started, else "".
    const char* getActiveStateName() const;

private:
    friend class CSwcCombinationStarter_working;

    void rewindToSpecialPattern(std::int32_t aPatternIdx, const char* aFailure);
    void publishWidgetFlag(bool aHasPattern, const PARI::ParameterConstPtr& aFlag);
    std::int32_t onWorking(std::int32_t eventId);

    ISewingController* myController;
    std::int32_t mySavedLengthControlMode = -1;
    std::int32_t myLMSPatternIdx = -1;
    std::int32_t myManualPatternIdx = -1;
    std::int32_t myMmCounterPatternIdx = -1;
    std::int32_t myStitchCounterPatternIdx = -1;
    std::unique_ptr<CSwcCombinationStarter_ROOT> myRoot;
    std::unique_ptr<CSwcCombinationStarter_working> myWorking;
    std::unique_ptr<CSwcCombinationStarter_regularSewing> myRegularSewing;
};

} // namespace SWC
