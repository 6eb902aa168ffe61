#pragma once
// Operations the whole sewing controller shares: the one reference through which it reaches the
// stitch-pattern processor, and small numeric helpers.
// Thread: the sewing-controller manager's thread; the processor reference is written once, by the
// controller core's constructor, before any of the controller's statecharts runs.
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

    // x to the nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3, -0.4 -> 0).
    static std::int32_t roundToLong(double aValue);
    static double hypotenuse(double aX, double aY);
    // Maps aValue linearly from [aFromMin, aFromMax] onto [aToMin, aToMax], in single precision. An
    // empty source range maps nothing: aValue stays, with a Warning trace.
    static void mapRange(float aFromMin, float aFromMax, float aToMin, float aToMax, float& aValue);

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
};

} // namespace SWC
