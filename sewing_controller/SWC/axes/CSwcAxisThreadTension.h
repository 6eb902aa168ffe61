#pragma once
// The logical axis of the thread tension: computes the tension from the pattern's tension, the
// strategies' shift offset and emphasis and the user's offsets, and requests it, held to 0.0 to
// 1.0, as the machine parameter KVD_THREAD_TENSION. A request within 0.01 of the last one is not
// sent. Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

namespace SWC {

class CSwcAxisThreadTension : public CSwcLogicalAxis {
public:
    explicit CSwcAxisThreadTension(const char* name = "CSwcAxisThreadTension");
    using CSwcLogicalAxis::doMove;
    using CSwcLogicalAxis::getActualValue;
    using CSwcLogicalAxis::getValue;

    // Available while the owner of KVD_THREAD_TENSION takes change requests of it.
    bool isAvailable() override;
    // Requests aValue as it is: no availability, moves switch or range check.
    void doMove(float aValue) override;
    // Computes the tension and requests it, while the pattern has SEW_THREAD_TENSION.
    void doMove() override;
    // The last published KVD_THREAD_TENSION, else the fallback 0.
    void getActualValue(float& aValue) override;
    void getEmphasis(float& aEmphasis) override { aEmphasis = myThreadTensionOrientationInfluenceFactor; }
    // The value last requested (-1.0 before the first).
    void getValue(float& aValue) override { aValue = myLastSentThreadTension; }
    // The tension after shift and emphasis, before the offsets (-1.0 before the first computation).
    float getMyComputedThreadTension() override { return myComputedThreadTension; }
    float getMyParamPtrThreadTension() override { return myStoredThreadTension; }
    // Emphasis 1.0 and shift 0.0, each followed by a move.
    void reset() override;
    // Each stores the factor or the offset and moves.
    void setEmphasis(float aEmphasis) override;
    void setOffset(float aOffset) override;
    void setMyThreadTension(float aTension) override { myStoredThreadTension = aTension; }
    // The pattern's tension; the caller moves the axis afterwards.
    void setMyThreadTensionValue(float aTension) override { myThreadTensionValue = aTension; }

    // The tension to request, mapped onto KVD_THREAD_TENSION's range when the mapping is on;
    // false without a processor or without SEW_THREAD_TENSION at its position.
    bool getKvdThreadTension(float& aValue);
    // Requests the value unless it is within 0.01 of the last request; true when sent.
    bool sendThreadTension(float aValue);

private:
    void mapToMachineRange(const PARI::ParameterConstPtr& tension, const PARI::ParameterConstPtr& offset,
                           float& aValue);

    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender myChangeSender;
    float myComputedThreadTension = -1.0f;
    float myActualFallback = 0.0f;
    float myLastSentThreadTension = -1.0f;
    float myStoredThreadTension = -1.0f;
    float myThreadTensionOrientationInfluenceFactor = 1.0f;
    float myThreadTensionShiftOffset = 0.0f;
    float myThreadTensionValue = 0.0f;
};

} // namespace SWC
