#pragma once
// Weights the thread tension by the pattern's sideways offset and the stitch length: the emphasis
// of the thread-tension axis comes from the stored table "SWC_TTAOffsetXFactor" over
// (offset X + 1) × 5 and the stitch length. Thread: the sewing-controller manager's thread only.
// Owned by the coordinate distributor.
#include "serialisation/SERI/IComplexType.h"
#include "sewing_controller/SWC/CSwcFakedTwoDimensionTable.h"
#include "sewing_controller/SWC/CSwcThreadTensionTable.h"
#include "sewing_controller/SWC/ISwcThreadTensionShifter.h"

#include <cstdint>

namespace SWC {

class CSwcTTShifterStrategyDependingOnOffsetX : public ISwcThreadTensionShifter, public SERI::IComplexType {
public:
    static constexpr const char* kTypeName = "SWC_TTAOffsetXFactor";

    explicit CSwcTTShifterStrategyDependingOnOffsetX(CSwcConfiguration* aConfiguration);

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return myObjectId; }
    void setObjectId(std::uint16_t aObjectId) override { myObjectId = aObjectId; }
    std::int32_t getVersion() const override { return 1; }

    void initializeTables();
    void recalculate() override;
    // The handed-over parameter is not used.
    bool notifyScaleChanged(const PARI::ParameterConstPtr& aParameter) override;
    using ISwcThreadTensionStrategy::getCorrespondingThreadTensionValue;
    bool getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2, double& aValue);
    void getCorrespondingThreadTensionValue(const double& aKey, double& aValue);

private:
    CSwcThreadTensionTable myThreadTensionTable;
    CSwcFakedTwoDimensionTable myFakedTable;
    ISwcThreadTensionTable* myCurrentTable = nullptr;
    std::uint16_t myObjectId = 1;
};

} // namespace SWC
