#pragma once
// For regular practical stitches: the pattern's thread tension from the stored table
// "SWC_TTARegPractical" over stitch width and length (ten times the tension). While the strategy is
// shown it writes the table's tension as the pattern's DEFAULT and carries the user's deviation
// over, scaled by the ratio of the new to the old table value; while it is not shown it only shifts
// the thread-tension axis, so the parameter keeps the user's value.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "serialisation/SERI/IComplexType.h"
#include "sewing_controller/SWC/CSwcFakedTwoDimensionTable.h"
#include "sewing_controller/SWC/CSwcThreadTensionTable.h"
#include "sewing_controller/SWC/ISwcThreadTensionShifter.h"

#include <cstdint>

namespace SWC {

class CSwcTTShifterStrategyRegularPracticalStitchPattern : public ISwcThreadTensionShifter, public SERI::IComplexType {
public:
    static constexpr const char* kTypeName = "SWC_TTARegPractical";

    explicit CSwcTTShifterStrategyRegularPracticalStitchPattern(CSwcConfiguration* aConfiguration);

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return myObjectId; }
    void setObjectId(std::uint16_t aObjectId) override { myObjectId = aObjectId; }
    std::int32_t getVersion() const override { return 1; }

    // The stored table, read again.
    void initializeTables();
    // Takes the current width and length as the last ones; the next calculation counts as the first.
    void prepareSelection();
    void recalculate() override;
    // The handed-over parameter is not used: the strategy reads the scales itself.
    bool notifyScaleChanged(const PARI::ParameterConstPtr& aParameter) override;
    // The two-key lookup in the current table (ten times the tension); false without a table.
    using ISwcThreadTensionStrategy::getCorrespondingThreadTensionValue;
    bool getCorrespondingThreadTensionValue(const double& aKey1, const double& aKey2, double& aValue);
    // The practical stitch's configured point table.
    void getCorrespondingThreadTensionValue(const double& aKey, double& aValue);

private:
    CSwcThreadTensionTable myThreadTensionTable;
    CSwcFakedTwoDimensionTable myFakedTable;
    ISwcThreadTensionTable* myCurrentTable = nullptr;
    double mylastScaleX = 0.0;
    double mylastScaleY = 0.0;
    bool myFirstCalculationPending = true;
    std::uint16_t myObjectId = 1;
};

} // namespace SWC
