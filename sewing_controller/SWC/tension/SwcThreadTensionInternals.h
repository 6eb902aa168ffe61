#pragma once
// Package-internal: what the thread-tension tables and strategies share: the stored tables'
// version, the parameter ids they read, the two-key and point-table lookups and the choice of the
// angle sectors. Nothing outside sewing_controller/SWC includes it.
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PDU {
class CValueCorrection;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace SWC {
class CSwcConfiguration;
class CSwcLogicalAxis;
}

namespace SWC::swctension {

// The object id under which the thread-tension tables are stored.
constexpr std::uint16_t kTableVersion = 1;

constexpr std::uint16_t kSewThreadTension = 14;              // SEW_THREAD_TENSION
constexpr std::uint16_t kSewOffsetX = 214;                   // SEW_OFFSET_X
constexpr std::uint16_t kSewScaleX = 215;                    // SEW_SCALE_X
constexpr std::uint16_t kSewScaleY = 216;                    // SEW_SCALE_Y
constexpr std::uint16_t kSewShowThreadTensionStrategy = 418; // SEW_SHOW_THREAD_TENSION_STRATEGY

// The stored table of that name, read now from the table store (object id kTableVersion).
std::unique_ptr<PDU::CValueCorrection> loadValueCorrection(const std::string& aName);
// For tests: the store the tables are read from; null: the persistence manager.
void setTableStore(PLAI::IPersistenceMGR* aStore);

// The table's value at row × 10 + column for both rows around aKey1, blended by aKey1's fraction.
double twoKeyLookup(const PDU::CValueCorrection& aTable, double aKey1, double aKey2);
// "<head> aKey1 = <k1> aKey2 = <k2> aValue = <v> )" at Info, category Master.
void traceTwoKeyLookup(const char* aHead, double aKey1, double aKey2, double aValue);
// A line at Info, category Master.
void traceMaster(const std::string& aText);

// The combination-wide control link of the id at the processor; empty without one.
PARI::ParameterConstPtr controlLink(std::uint16_t aId);
// The parameter holds a value in TEMP, falling through.
bool hasTempValue(const PARI::ParameterConstPtr& aParameter);
// That value as a double (0 for no number).
double tempValue(const PARI::ParameterConstPtr& aParameter);
// The parameter's own value of the layer, without fall-through (0 for no number).
double layerValue(const PARI::ParameterConstPtr& aParameter, std::int32_t aLayer, bool aFallThrough);

CSwcLogicalAxis* tensionAxis();
// The stitch's width (X scale × the needle's span) and length (Y scale × the feed's Y maximum) in
// millimetres, each 0 while its scale has no TEMP value.
void scaledStitchSize(double& aWidth, double& aLength);
// The needle-position X axis's span (upper less lower max-value bound); 5.5 without the axis.
double needlePositionXRange();
// The Y axis's upper max-value bound; 5.0 without the axis.
double feedYMax();

// The straight line through (x0, y0) and (x1, y1) at key when aInterpolate, else y1.
double interpolateOffset(double aX0, double aKey, double aX1, double aY0, double aY1, bool aInterpolate);
// The point table's value at aKey: the last value from the last support point on, else the line
// over the interval that holds aKey (the first one below the second point).
double pointTableLookup(const std::vector<double>& aKeys, const std::vector<double>& aValues, double aKey,
                        bool aInterpolate);

// The configured point tables of the stitch categories, each with its trace head: the offset at a
// stitch length (step stitch) or width (practical and decorative stitch), in millimetres.
double stepStitchLookup(const CSwcConfiguration& aConfiguration, double aKey);
double practicalStitchLookup(const CSwcConfiguration& aConfiguration, double aKey);
double decorativeStitchLookup(const CSwcConfiguration& aConfiguration, double aKey);

// A stitch category's answer to a scale change: unless the pattern's tension holds a TEMP value of
// its own, the handed-over parameter of the id (with a TEMP value) times aKeyFactor is looked up,
// traced under aHead and written as the pattern tension's DEFAULT value. True when written.
bool writeStitchCategoryTension(const PARI::ParameterConstPtr& aParameter, std::uint16_t aId, double aKeyFactor,
                                double (*aLookup)(const CSwcConfiguration&, double),
                                const CSwcConfiguration& aConfiguration, const char* aHead);

// The pair of sectors (0 to 7) and their blend for an orientation angle in degrees.
struct SAngleSectors {
    int first = 0;
    int second = 0;
    double blend = 0.5;
};
SAngleSectors selectAngleSectors(double aAngle);

} // namespace SWC::swctension
