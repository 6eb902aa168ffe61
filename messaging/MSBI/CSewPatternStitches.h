#pragma once
// One pattern of a combination in a stitch snapshot: its segments in sewing order, its number,
// how many times it is sewn and the parameters it is sewn with. Counted (MMU::CRcPtr). Filled by
// one thread, then only read or stretched by the thread that holds it.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRefCounted.h"
#include "messaging/MSBI/CSewSegmentStitches.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/Csew_pattern_type.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace MSBI {

class CSewPatternStitches : public MMU::CRefCounted {
public:
    using SegmentPtr = MMU::CRcPtr<CSewSegmentStitches>;
    // A position in the segment list, for getFirstSegment and getNextSegment.
    using SegmentIterator = std::size_t;

    // The parameter that holds the pattern type, and the type of a pattern without it.
    static constexpr std::int16_t kPatternTypeParameter = 59; // SEW_PATTERN_TYPE
    static constexpr std::int32_t kDefaultPatternType = PARI::Csew_pattern_type::UNTYPED;

    // Copies the parameter set (the parameters themselves are shared).
    CSewPatternStitches(std::uint16_t patternNumber, std::uint16_t repeatCount, const PARI::CReadParamSet& parameters,
                        const std::string& name);

    // Any size but the class's own is a programming error (assertion).
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Appends a new segment and returns it for filling.
    SegmentPtr addSegment(std::uint16_t segmentIndex, std::uint16_t repeatCount, const std::string& name);
    void getFirstSegment(SegmentIterator& iterator) const { iterator = 0; }
    // Delivers the segment at the iterator, which moves on, and answers true; at the end answers
    // false and leaves segment as it was.
    bool getNextSegment(SegmentIterator& iterator, SegmentPtr& segment) const;

    std::uint16_t getPatternIndex() const { return m_patternNumber; }
    std::uint16_t getRepeatCount() const { return m_repeatCount; }
    const PARI::CReadParamSet& getParameterSet() const { return m_parameters; }
    // The parameter SEW_PATTERN_TYPE from the temporary layer down, when it holds a number;
    // kDefaultPatternType otherwise.
    std::int32_t getPatternType() const;
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    std::int32_t getSegmentCount() const { return m_segmentCount; }
    void setSegmentCount(std::int32_t count) { m_segmentCount = count; }

    // The stitch count of the segment at the position; -1 gives the number of segments; 0 for a
    // position past the end.
    std::int32_t getStitchCount(std::int32_t segmentPosition) const;
    // The width and height of the area the pattern's stored stitches cover, each stitch once (a
    // segment's list holds its repetitions already, see NOTE 2 in the .cpp); the last stitch of
    // the last segment leads on to the next pattern and is left out (NOTE 1). 0 and 0 without
    // stitches.
    void getExtent(std::int32_t& width, std::int32_t& height) const;
    // The sums of rel X and rel Y over all stitches, each once.
    void getTotalOffset(std::int32_t& x, std::int32_t& y) const;
    // Scales rel Y of the stitches of the segments from the first up to and including the
    // position (-1: all); false for a pattern without segments.
    bool scaleY(std::int32_t lastSegmentPosition, double factor);

    // A new pattern with copies of this one's values and segments (the parameters shared).
    MMU::CRcPtr<CSewPatternStitches> clone() const;

protected:
    ~CSewPatternStitches() override;

private:
    PARI::CReadParamSet m_parameters;
    std::uint16_t m_patternNumber;
    std::uint16_t m_repeatCount;
    std::int32_t m_segmentCount = 0;
    std::vector<SegmentPtr> m_segments;
    std::string m_name;
};

} // namespace MSBI
