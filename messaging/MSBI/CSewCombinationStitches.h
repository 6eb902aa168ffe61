#pragma once
// The stitches of one combination for the visual stitch snapshot: its patterns in sewing order,
// each with its segments and stitches as steps from a start position. The stitch-pattern
// processor fills it, the sewing controller keeps and stretches it and sends copies of it in
// CMsgSewStitchSnapShot. Counted (MMU::CRcPtr); one thread at a time fills, stretches or reads
// it, only the counts are guarded.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRefCounted.h"
#include "messaging/MSBI/CSewPatternStitches.h"
#include "parameters/PARI/CReadParamSet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace MSBI {

class CSewCombinationStitches : public MMU::CRefCounted {
public:
    using PatternPtr = MMU::CRcPtr<CSewPatternStitches>;
    // A position in the pattern list, for getFirstPattern and getNextPattern.
    using PatternIterator = std::size_t;

    CSewCombinationStitches();

    // Any size but the class's own is a programming error (assertion).
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Appends a new pattern and returns it for filling.
    PatternPtr addPattern(std::uint16_t patternNumber, std::uint16_t repeatCount, const PARI::CReadParamSet& parameters,
                          const std::string& name);
    // Lets every pattern go; the pattern count becomes 0.
    void clear();
    void getFirstPattern(PatternIterator& iterator) const { iterator = 0; }
    // Delivers the pattern at the iterator, which moves on, and answers true; at the end answers
    // false and leaves pattern as it was.
    bool getNextPattern(PatternIterator& iterator, PatternPtr& pattern) const;

    void getStartPosition(std::int32_t& x, std::int32_t& y) const;
    void setStartPosition(std::int32_t x, std::int32_t y);
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    std::int32_t getPatternCount() const { return m_patternCount; }
    void setPatternCount(std::int32_t count) { m_patternCount = count; }
    bool isStretchable() const { return m_stretchable; }
    void setStretchable(bool stretchable) { m_stretchable = stretchable; }
    double getLastStretchFactor() const { return m_lastStretchFactor; }
    void setLastStretchFactor(double factor) { m_lastStretchFactor = factor; }

    // The smallest and largest position the needle reaches, every stitch visited once from the
    // start position (repeat counts are not applied).
    void getBounds(std::int32_t& minX, std::int32_t& minY, std::int32_t& maxX, std::int32_t& maxY) const;
    // The sums of rel X and rel Y over all stitches, each once.
    void getTotalOffset(std::int32_t& x, std::int32_t& y) const;
    // The stitch or repeat count of a segment; 0 when either position is past the end.
    std::int32_t getSegmentStitchCount(std::int32_t patternPosition, std::int32_t segmentPosition) const;
    std::int32_t getSegmentRepeatCount(std::int32_t patternPosition, std::int32_t segmentPosition) const;
    // Stretches the pattern at the position (0 = first) in Y from the last stretch factor to the
    // new one, which becomes the last one (unless the last one is not above 0: then the pattern
    // is left as it is). False when the combination is not stretchable, has no patterns, or has
    // no pattern at the position, or the pattern has no segments.
    bool applyStretchFactor(std::int32_t patternPosition, double newFactor);

    // Clears the other combination and gives it this one's pattern count, last stretch factor,
    // start position and the same pattern objects (shared, not copied). The other's name and
    // stretchable mark stay. Nothing when the other is this one.
    void copyTo(CSewCombinationStitches& other) const;
    // copyTo, then clears this one. Nothing when the other is this one.
    void moveTo(CSewCombinationStitches& other);
    // As copyTo, but the other gets copies of the patterns, their segments and stitches, so
    // that no later change of this one reaches it (the parameters, which never change, stay
    // shared).
    void cloneTo(CSewCombinationStitches& other) const;

protected:
    ~CSewCombinationStitches() override;

private:
    PatternPtr patternAt(std::int32_t position) const;
    CSewPatternStitches::SegmentPtr segmentAt(std::int32_t patternPosition, std::int32_t segmentPosition) const;
    void takeValuesOf(const CSewCombinationStitches& other);

    bool m_stretchable = true;
    double m_lastStretchFactor = 1.0;
    std::int32_t m_patternCount = 0;
    std::vector<PatternPtr> m_patterns;
    std::string m_name = "(undefined)";
    std::int32_t m_startX = 0;
    std::int32_t m_startY = 0;
};

} // namespace MSBI
