#pragma once
// Operations the whole sewing controller shares: the one reference through which it reaches the
// stitch-pattern processor, the current element's indices, the processor's control links (reading
// them, publishing the axes' ranges and step lengths, fitting values to a resolution), a few
// presser-foot and scaling questions, and small numeric and comma-list helpers.
// Thread: the sewing-controller manager's thread; the processor reference is written once, by the
// controller core's constructor, before any of the controller's statecharts runs.
#include "parameters/PARI/CParameter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class CSWCHelper {
public:
    CSWCHelper() = delete;

    // Not owned; null until the controller core sets it.
    static void setUniversalSewingProcessor(USPI::IUniversalSewingProcessor* aProcessor);
    static USPI::IUniversalSewingProcessor* getUniversalSewingProcessor();

    // The current element: -1 where the processor gives no index (or there is no processor).
    static void getElementIndices(std::int32_t& aPatternIdx, std::int32_t& aSegmentIdx, std::int32_t& aActionIdx);
    static void getPatternAndSegmentIndex(std::int32_t& aPatternIdx, std::int32_t& aSegmentIdx);
    static std::int32_t getPatternIndex();
    static std::int32_t getSegmentIndex();
    static std::int32_t getActionIndex();
    // The patterns of the combination, the segments of the current pattern, the actions of the
    // current segment; -1 where the processor has none.
    static void getElementCounts(std::int32_t& aPatterns, std::int32_t& aSegments, std::int32_t& aActions);
    // The processor's description of the element at the current indices, written into aText;
    // aText stays as it is without a processor.
    static void getCurrentElementText(std::string& aText);
    // A processor with a combination, and a current action.
    static bool hasCurrentAction();
    // The processor sews single patterns rather than the combination; false without a processor.
    static bool isProcessorInSingleMode();
    static void rewind(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);

    // The combination-wide control link's limits; false, and the outputs untouched, when there
    // is no processor or the link has no value.
    static bool getControlLinkRange(double& aMin, double& aMax, std::uint16_t aParameterId);
    static bool getMachineRangeX(double& aMin, double& aMax);
    // The control link of the id at that element (-1: not given); empty when there is none.
    static void getElementParameter(PARI::ParameterConstPtr& aParameter, std::int32_t aPatternIdx,
                                    std::int32_t aSegmentIdx, std::int32_t aActionIdx, std::uint16_t aParameterId);
    // Publish the axes' geometry as the control links' ranges (millimetres; the X step limits
    // count both directions and are published doubled). A refusal is traced as a Warning.
    static void setMachineRangeFFX(float aMin, float aMax);
    static void setMachineRangeX(float aMin, float aMax);
    static void setMachineRangeY(float aMin, float aMax);
    static void setMaxStepX(float aMin, float aMax);
    static void setMaxStepY(float aMin, float aMax);
    static void setMinStepX(float aMin, float aMax);
    static void setMinStepY(float aMin, float aMax);
    // Publishes the length of one axis step, |(max mm - min mm) / (max steps - min steps)|, as the
    // value of the id's control link. Equal step limits are taken as -1 and 1, with a Warning.
    static void setControlLinkValue(float aMinMm, float aMaxMm, std::int32_t aMinSteps, std::int32_t aMaxSteps,
                                    std::uint16_t aParameterId);
    // Rounds the run-time range (when the parameter has both limits) and each layer that holds a
    // numeric value to whole multiples of the resolution. A resolution of 0 or less is a
    // programming error (assertion).
    static void fitParameterToResolution(const PARI::ParameterPtr& aParameter, double aResolution);
    // Fits to a resolution of 1 / aSteps; aSteps of 0 or less is a programming error (assertion).
    static void fitParameterToSteps(const PARI::ParameterPtr& aParameter, std::int32_t aSteps);
    // The run-time range from the lowest minimum (at most 0) to the highest maximum (at least 0)
    // of the id's control link over all patterns, and the highest value (at least 0) as TEMP.
    static void adjustParameterRangeToAllPatterns(const PARI::ParameterPtr& aParameter);
    // A copy of aAbsolute whose TEMP value is aRelative's value plus aAbsolute's (with
    // aOnlyOwnTemp: only aAbsolute's own TEMP value, else 0), held to aAbsolute's limits. Different
    // ids are a programming error (Error trace, then assertion).
    static PARI::ParameterPtr relative2Abslolut(const PARI::ParameterConstPtr& aAbsolute,
                                                const PARI::ParameterConstPtr& aRelative, bool aOnlyOwnTemp);

    // The effective presser-foot pressure: the dedicated pressure when its USER layer is set, else
    // the pattern's pressure, else 0.5; aParameter becomes the parameter used (unchanged for 0.5).
    static float getPresserFootPressure(PARI::ParameterConstPtr& aParameter);
    // The last published SEW_IGNORE_SCALING_RESTRICTION; false when none was published.
    static bool isScalingRestrictionIgnored();
    // SEW_SCALE_X has a value and its own TEMP layer is set.
    static bool isScaleXTemporary();
    // The length-measuring presser foot (the last published SEW_PRESSER_FOOT_LMS_NAME, "3A" when
    // none was published) is among the combination's recommended or alternative feet.
    static bool isLmsPresserFootRecommended();
    // The last published presser-foot name does not contain "FAMILY"; false when none was published.
    static bool isNotFamilyPresserFoot();

    // x to the nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3, -0.4 -> 0).
    static std::int32_t roundToLong(double aValue);
    static double hypotenuse(double aX, double aY);
    // Maps aValue linearly from [aFromMin, aFromMax] onto [aToMin, aToMax], in single precision. An
    // empty source range maps nothing: aValue stays, with a Warning trace.
    static void mapRange(float aFromMin, float aFromMax, float aToMin, float aToMax, float& aValue);
    // mapRange between the ranges the variants give; nothing unless all four are there. A pair
    // whose first variant is not a long or a float gives the range 0 to 1.
    static void mapVariantRange(const PARI::VariantConstPtr& aFromMin, const PARI::VariantConstPtr& aFromMax,
                                const PARI::VariantConstPtr& aToMin, const PARI::VariantConstPtr& aToMax,
                                float& aValue);
    // mapVariantRange from aFrom's limits to aTo's; nothing unless both parameters are there.
    static void mapParameterRange(const PARI::ParameterConstPtr& aFrom, const PARI::ParameterConstPtr& aTo,
                                  float& aValue);

    // Comma lists: tokens are the runs between separators; an empty text has none.
    // Appends the characters from aPosition up to the next separator (or the end) to aToken and
    // answers the separator's position (or the length).
    static std::size_t readToken(std::size_t aPosition, char aSeparator, const std::string& aSource,
                                 std::string& aToken);
    static bool contains(const std::string& aNeedle, const std::string& aText);
    // aResult := the tokens of aList that contain aNeedle, joined by ",".
    static void selectTokensContaining(const std::string& aNeedle, const std::string& aList, std::string& aResult);
    // aResult := the tokens of aList that do not contain aNeedle, and true. When none is left:
    // the last token of aList and false (an empty list gives "" and false).
    static bool removeTokensContaining(const std::string& aNeedle, const std::string& aList, std::string& aResult);
    // aResult := the tokens of aList that aText contains, joined by ",".
    static void selectTokensContainedIn(const std::string& aList, const std::string& aText, std::string& aResult);
    // selectTokensContainedIn over the parameter's text value; aResult unchanged without a parameter.
    static void selectParameterTokens(std::string& aResult, const PARI::ParameterConstPtr& aParameter,
                                      const std::string& aText);
    // selectParameterTokens; then aReplacement when aUseReplacement, else aFallback when empty.
    static void selectParameterTokensWithFallback(std::string& aResult, const PARI::ParameterConstPtr& aParameter,
                                                  const std::string& aText, const std::string& aFallback,
                                                  const std::string& aReplacement, bool aUseReplacement);
};

} // namespace SWC
