/*
 * Keeps the process-wide pointer to the stitch processor and implements the rounding,
 * range-mapping and comma-list helpers. The list functions share one path: tokensOf splits with
 * readToken, joinedTokens filters and joins again, and each public function supplies only its
 * filter. Matching is by substring, not by whole token.
 */
#include "sewing_controller/SWC/CSWCHelper.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/SwcHelperInternals.h"
#include "sewing_controller/SWC/SwcTrace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace SWC {

namespace {

USPI::IUniversalSewingProcessor* g_processor = nullptr;

constexpr char kSeparator = ',';

// An empty token between separators is kept, but one after a trailing separator is not: "a,,b"
// gives "a", "" and "b", while "a," gives only "a".
std::vector<std::string> tokensOf(const std::string& list)
{
    std::vector<std::string> tokens;
    std::size_t position = 0;
    while (position < list.size()) {
        std::string token;
        // The + 1 steps over the separator. For "ab,c" the positions are 0, 3 and 5, and 5 ends
        // the loop. The token must be new in each round because readToken appends.
        position = CSWCHelper::readToken(position, kSeparator, list, token) + 1;
        tokens.push_back(token);
    }
    return tokens;
}

// The tokens of the list for which keep answers true, joined by the separator; kept counts them.
std::string joinedTokens(const std::string& list, const std::function<bool(const std::string&)>& keep,
                         std::size_t* kept = nullptr)
{
    std::string result;
    std::size_t count = 0;
    for (const std::string& token : tokensOf(list)) {
        if (!keep(token)) {
            continue;
        }
        // Counts tokens instead of testing result for emptiness, so an empty first token still
        // gets its separator: ",a" with both tokens kept stays ",a".
        if (count++ > 0) {
            result += kSeparator;
        }
        result += token;
    }
    if (kept != nullptr) {
        *kept = count;
    }
    return result;
}

} // namespace

namespace swchelper {

// Forgets the processor without deleting it; the getter answers null until a new one is set.
void resetClassWideState()
{
    g_processor = nullptr;
}

} // namespace swchelper

void CSWCHelper::setUniversalSewingProcessor(USPI::IUniversalSewingProcessor* aProcessor)
{
    g_processor = aProcessor;
}

USPI::IUniversalSewingProcessor* CSWCHelper::getUniversalSewingProcessor()
{
    return g_processor;
}

std::int32_t CSWCHelper::roundToLong(double aValue)
{
    // The cast cuts towards zero, so the half is added away from zero first: 2.4 becomes 2.9 and
    // then 2. The shifted value must fit into 32 bits.
    return static_cast<std::int32_t>(aValue >= 0.0 ? aValue + 0.5 : aValue - 0.5);
}

double CSWCHelper::hypotenuse(double aX, double aY)
{
    return std::sqrt(aX * aX + aY * aY);
}

void CSWCHelper::mapRange(float aFromMin, float aFromMax, float aToMin, float aToMax, float& aValue)
{
    if (aFromMax == aFromMin) {
        traceLine(TCSI::kTraceWarning, TCSI::kCategoryDefault,
                  "CSWCHelper::mapRange() empty source range " + traceNumber(aFromMin) + " --> value " +
                      traceNumber(aValue) + " not mapped");
        return;
    }
    // Does not clamp: from [0, 10] to [20, 40], 5 gives 30 and 15 gives 50.
    aValue = aToMin + (aValue - aFromMin) * (aToMax - aToMin) / (aFromMax - aFromMin);
}

std::size_t CSWCHelper::readToken(std::size_t aPosition, char aSeparator, const std::string& aSource,
                                  std::string& aToken)
{
    // find answers npos when no separator follows; min turns that into the length.
    const std::size_t end = std::min(aSource.find(aSeparator, aPosition), aSource.size());
    if (aPosition < end) {
        aToken.append(aSource, aPosition, end - aPosition);
    }
    return end;
}

bool CSWCHelper::contains(const std::string& aNeedle, const std::string& aText)
{
    // An empty needle is found in every text, even an empty one.
    return aText.find(aNeedle) != std::string::npos;
}

void CSWCHelper::selectTokensContaining(const std::string& aNeedle, const std::string& aList, std::string& aResult)
{
    aResult = joinedTokens(aList, [&](const std::string& token) { return contains(aNeedle, token); });
}

bool CSWCHelper::removeTokensContaining(const std::string& aNeedle, const std::string& aList, std::string& aResult)
{
    std::size_t kept = 0;
    aResult = joinedTokens(aList, [&](const std::string& token) { return !contains(aNeedle, token); }, &kept);
    if (kept > 0) {
        return true;
    }
    // Nothing was kept, so the last token is the fallback: removing "A" from "A1,A2" gives "A2"
    // and false. aList is read again after aResult was written, so the two must not be the same
    // string.
    const std::vector<std::string> tokens = tokensOf(aList);
    aResult = tokens.empty() ? std::string() : tokens.back();
    return false;
}

void CSWCHelper::selectTokensContainedIn(const std::string& aList, const std::string& aText, std::string& aResult)
{
    aResult = joinedTokens(aList, [&](const std::string& token) { return contains(token, aText); });
}

} // namespace SWC
