#pragma once
// Weights the thread tension by the sewing direction and the stitch's width and length: the eight
// angle sectors' stored tables (one per 45 degrees) are looked up by width and length, and the two
// sectors around the pattern's orientation angle are blended into the axis's emphasis.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ASwcStoredType.h"
#include "sewing_controller/SWC/tension/ISwcTTShifterStrategyDirectionalSewing.h"

#include <array>
#include <cstdint>
#include <memory>

namespace SWC {

class ISwcTTAAngleSector;

class CSwcTTShifterStrategyDependingOnDirectionAndScalings : public ASwcStoredType,
                                                             public ISwcTTShifterStrategyDirectionalSewing {
public:
    // Names no table of its own.
    static constexpr const char* kTypeName = "Tut gar Nix   SWC_TTADirectionFactor";

    explicit CSwcTTShifterStrategyDependingOnDirectionAndScalings(CSwcConfiguration* aConfiguration);
    ~CSwcTTShifterStrategyDependingOnDirectionAndScalings() override;

    // The eight sectors made and loaded anew; both selected sectors are sector 0.
    void initialize() override;
    // Not supported: a programming error (assertion).
    void getCorrespondingThreadTensionValue(const double& aKey, double& aValue) override;
    // Selects the sectors of the angle (TEMP value, falling through), then recomputes.
    void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter) override;
    // The handed-over parameter is not used.
    bool notifyScaleChanged(const PARI::ParameterConstPtr& aParameter) override;
    void selectAngleSectors(double aAngle);

    const ISwcTTAAngleSector* getFirstAngleSector() const { return myFirstAngleSector; }
    const ISwcTTAAngleSector* getSecondAngleSector() const { return mySecondAngleSector; }
    double getAngleSectorBlendFactor() const { return myAngleSectorBlendFactor; }
    // The sector n (0 to 7); null before initialize.
    const ISwcTTAAngleSector* getAngleSector(int aSector) const;

private:
    std::array<std::unique_ptr<ISwcTTAAngleSector>, 8> mySectors;
    ISwcTTAAngleSector* myFirstAngleSector = nullptr;
    ISwcTTAAngleSector* mySecondAngleSector = nullptr;
    double myAngleSectorBlendFactor = 0.5;
};

} // namespace SWC
