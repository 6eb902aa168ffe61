#pragma once
// The logical axis of the presser-foot pressure: turns the pattern's pressure into a change request
// of the machine parameter KVD_PRESSER_FOOT_PRESSURE, mapped onto the machine's range when the
// mapping is on. It sends only a pressure that differs from the last one sent by any instance.
// Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

namespace swcaxis {
void resetClassWideState();
}

class CSwcAxisPresserFootPressure : public CSwcLogicalAxis {
public:
    explicit CSwcAxisPresserFootPressure(const char* name = "CSwcAxisPresserFootPressure");
    using CSwcLogicalAxis::doMove;
    using CSwcLogicalAxis::getActualValue;

    // Available while the owner of KVD_PRESSER_FOOT_PRESSURE takes change requests of it.
    bool isAvailable() override;
    // aValue is the pattern's pressure; sent, rounded to a whole number, only while the pattern
    // has SEW_PRESSER_FOOT_PRESSURE and the value is more than 0.01 from the last one sent.
    void doMove(float aValue) override;
    // The last published KVD_PRESSER_FOOT_PRESSURE, else the fallback 0.
    void getActualValue(float& aValue) override;

private:
    friend void swcaxis::resetClassWideState();

    // Maps aValue from the pattern's range onto the machine's and gives the pattern's control link
    // the machine's range in the pattern's unit (a hundredth).
    void mapToMachineRange(USPI::IUniversalSewingProcessor& processor, const PARI::ParameterConstPtr& sewing,
                           float& aValue);

    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender myChangeSender;
    float myActualFallback = 0.0f;

    // Class-wide: the last pressure sent (not rounded) and whether the machine's range was
    // unknown at the last mapped move.
    static float ourLastSentPressure;
    static bool ourPressureRangeInvalid;
};

} // namespace SWC
