#pragma once
// Stretches the patterns of the edited combination along Y by a real size factor
// (SEW_ELONGATION_SIZE_FACTOR) and rebuilds zigzag segments with a chosen stitch density
// (SEW_STITCH_DENSITY, the Y distance between two stitches). It always starts from the stitches a
// segment had when it was read (its design actions), so it can run again with other values, and
// only touches patterns whose size factor or density changed since the pattern's last run.
// Thread: the sewing controller's; built by the stitch manager for one execute.
#include "stitch_processor/USP/editing/CSwcEditor.h"

#include <cstdint>

namespace USP {

class CSwcEditorElongationAndDensity : public CSwcEditor {
public:
    CSwcEditorElongationAndDensity(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    ~CSwcEditorElongationAndDensity() override;

    // Every pattern whose size factor or density changed; true when all went without a failure.
    // False without element-tree editor or processor.
    bool execute() override;
    bool processPattern(const ElementPtr& pattern, std::int32_t patternNumber);
    // Stretches each stitch by the size and divides it into trunc(size) stitches, one more when a
    // stitch would leave the machine's Y range.
    bool rebuildSegmentSplit(const ElementPtr& segment, float size, std::int32_t segmentNumber,
                             std::int32_t patternNumber, double& nextX, const ElementPtr& again);
    // Rebuilds the zigzag's stitches on the two columns of its stretched outline, one stitch per
    // density step; a density too coarse for the length is reduced and written back.
    bool rebuildSegmentZigzag(const ElementPtr& segment, float size, std::int32_t segmentNumber,
                              std::int32_t patternNumber, float density, double nextX, const ElementPtr& again);
    // Turns the copy's design actions into absolute, stretched positions; false without design
    // action 0.
    bool buildAbsoluteOutline(const ElementPtr& copy, double& absX, double& absY, double& lastY, double nextX,
                              float size, bool& flat, double& minX, double& maxX);
    // The X of the column of the stitch to place at Y = yAcc + step.
    double columnXAt(double yAcc, double step, bool parity, const ElementPtr& copy, std::int32_t& index);
    // The two outline points around the Y reached on the column of the stitch to place; points
    // not read stay (0, 0).
    void pickColumnPoints(double& x1, double& y1, double& x2, double& y2, bool a, bool b, std::int32_t index,
                          const ElementPtr& copy);
    // Not implemented: traced, 1.
    float getStitchLengthSetting(const ElementPtr& element);

    double getMinY() const { return m_minY; }
    double getMaxY() const { return m_maxY; }

private:
    double m_minX = -100.0;
    double m_minY = -100.0;
    double m_maxX = 100.0;
    double m_maxY = 100.0;
};

} // namespace USP
