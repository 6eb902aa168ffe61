#pragma once
// Weights the thread tension by the sewing direction alone: the emphasis of the thread-tension
// axis is the stored table "SWC_TTADirectionFactor" at the pattern's orientation angle. A table
// that is not stored gives 0. Thread: the sewing-controller manager's thread only. Owned by the
// coordinate distributor.
#include "sewing_controller/SWC/tension/ASwcStoredType.h"
#include "sewing_controller/SWC/tension/ISwcTTShifterStrategyDirectionalSewing.h"

#include <cstdint>
#include <memory>

namespace PDU {
class CValueCorrection;
}

namespace SWC {

class CSwcTTShifterStrategyDependingOnDirectionOnly : public ASwcStoredType,
                                                      public ISwcTTShifterStrategyDirectionalSewing {
public:
    static constexpr const char* kTypeName = "SWC_TTADirectionFactor";

    explicit CSwcTTShifterStrategyDependingOnDirectionOnly(CSwcConfiguration* aConfiguration);
    ~CSwcTTShifterStrategyDependingOnDirectionOnly() override;

    void initialize() override;
    void getCorrespondingThreadTensionValue(const double& aKey, double& aValue) override;
    void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter) override;

private:
    std::unique_ptr<PDU::CValueCorrection> myValueCorrection;
};

} // namespace SWC
