#pragma once
// The common base of the sewing controller's in-operations and out-operations: it holds the
// controller core and the steps both kinds share (updating the current stitch, refreshing the
// stitch snapshot, fitting a parameter to an axis raster, rounding and clamping, the presser-foot
// recommendation and the trace of a processor report). It carries the senders of the two
// condition-item messages; no operation sends either.
// Thread: the sewing controller's. Owned by the operation registry.
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <string>

namespace SWC {

class ISewingController;

class CSwcInOutOperation : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                           public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender {
public:
    // A null controller is a programming error (assertion).
    explicit CSwcInOutOperation(ISewingController* aController);
    ~CSwcInOutOperation() override;

    CSwcInOutOperation(const CSwcInOutOperation&) = delete;
    CSwcInOutOperation& operator=(const CSwcInOutOperation&) = delete;

    // aResult := a parameter of aReference's id whose DEFAULT value is aResult's value rounded to
    // the nearest multiple of aStep (halves upwards) and clamped into aReference's range (minimum 0
    // when it has none or a negative one, maximum 10000 when it has none); nothing unless both have
    // a value. aStep must be above 0.
    static void roundAndClampValue(const PARI::ParameterConstPtr& aReference, PARI::ParameterConstPtr& aResult,
                                   double aStep);
    // At Info level, only for SEW_LENGTH_CONTROL_MODE with a value: the prefix, the name and the
    // parameter's values and limits.
    static void traceParameter(const PARI::ParameterConstPtr& aParameter, const std::string& aPrefix);

protected:
    ISewingController& controller() const { return *myController; }

    void updateCurrentStitch(std::int32_t aParameterId, bool aImmediately);
    void updateCurrentStitch();
    // A negative element index refreshes the whole snapshot, else from that pattern on.
    void refreshSnapShot(std::int32_t aElementIdx);
    void updateStitch(std::int32_t aElementIdx, std::int32_t aParameterId, bool aImmediately);
    // Fits the parameter's range to the raster of the axis its id moves (see NOTE 1); other ids and
    // a missing processor leave it as it is.
    void fitToResolution(const PARI::ParameterPtr& aParameter);
    // Computes KVD_PRESSER_FOOT_RECOMMENDATION from the sewing tools and publishes it (NOTE 2).
    void updatePresserFootRecommendation();

private:
    // The names from the processor's own presser-foot recommendation or the control link, before
    // the upper feed is taken into account; false when nothing may be published.
    bool presserFootNames(std::string& aNames);

    ISewingController* myController;
};

} // namespace SWC
