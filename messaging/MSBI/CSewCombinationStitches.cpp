#include "messaging/MSBI/CSewCombinationStitches.h"

#include "framework/MMU/CPagedPool.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSBI {

namespace {

constexpr std::size_t kReservedPatterns = 8;

MMU::CPagedPool& combinationStitchesPool()
{
    static MMU::CPagedPool instance(sizeof(CSewCombinationStitches));
    return instance;
}

// Constructed during static initialisation and destroyed at exit.
[[maybe_unused]] const MMU::CPagedPool& g_combinationStitchesPoolAtStart = combinationStitchesPool();

void widen(std::int32_t value, std::int32_t& min, std::int32_t& max)
{
    if (value < min) {
        min = value;
    } else if (value > max) {
        max = value;
    }
}

} // namespace

CSewCombinationStitches::CSewCombinationStitches() = default;

CSewCombinationStitches::~CSewCombinationStitches() = default;

void* CSewCombinationStitches::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CSewCombinationStitches), 33);
    return combinationStitchesPool().allocate();
}

void CSewCombinationStitches::operator delete(void* block)
{
    combinationStitchesPool().deallocate(block);
}

CSewCombinationStitches::PatternPtr CSewCombinationStitches::addPattern(std::uint16_t patternNumber,
                                                                        std::uint16_t repeatCount,
                                                                        const PARI::CReadParamSet& parameters,
                                                                        const std::string& name)
{
    if (m_patterns.empty()) {
        m_patterns.reserve(kReservedPatterns);
    }
    PatternPtr pattern(new CSewPatternStitches(patternNumber, repeatCount, parameters, name));
    m_patterns.push_back(pattern);
    ++m_patternCount;
    return pattern;
}

void CSewCombinationStitches::clear()
{
    m_patterns.clear();
    m_patternCount = 0;
}

bool CSewCombinationStitches::getNextPattern(PatternIterator& iterator, PatternPtr& pattern) const
{
    if (iterator >= m_patterns.size()) {
        iterator = m_patterns.size();
        return false;
    }
    pattern = m_patterns[iterator++];
    return true;
}

void CSewCombinationStitches::getStartPosition(std::int32_t& x, std::int32_t& y) const
{
    x = m_startX;
    y = m_startY;
}

void CSewCombinationStitches::setStartPosition(std::int32_t x, std::int32_t y)
{
    m_startX = x;
    m_startY = y;
}

void CSewCombinationStitches::getBounds(std::int32_t& minX, std::int32_t& minY, std::int32_t& maxX,
                                        std::int32_t& maxY) const
{
    minX = maxX = m_startX;
    minY = maxY = m_startY;
    std::int32_t x = m_startX;
    std::int32_t y = m_startY;
    for (const PatternPtr& pattern : m_patterns) {
        CSewPatternStitches::SegmentIterator segments = 0;
        CSewPatternStitches::SegmentPtr segment;
        pattern->getFirstSegment(segments);
        while (pattern->getNextSegment(segments, segment)) {
            CSewSegmentStitches::StitchIterator stitches = 0;
            segment->getFirstStitch(stitches);
            while (const CSewStitch* stitch = segment->getNextStitch(stitches)) {
                x += stitch->getRelX();
                y += stitch->getRelY();
                widen(x, minX, maxX);
                widen(y, minY, maxY);
            }
        }
    }
}

void CSewCombinationStitches::getTotalOffset(std::int32_t& x, std::int32_t& y) const
{
    x = 0;
    y = 0;
    for (const PatternPtr& pattern : m_patterns) {
        std::int32_t patternX = 0;
        std::int32_t patternY = 0;
        pattern->getTotalOffset(patternX, patternY);
        x += patternX;
        y += patternY;
    }
}

CSewCombinationStitches::PatternPtr CSewCombinationStitches::patternAt(std::int32_t position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_patterns.size()) {
        return PatternPtr();
    }
    return m_patterns[static_cast<std::size_t>(position)];
}

CSewPatternStitches::SegmentPtr CSewCombinationStitches::segmentAt(std::int32_t patternPosition,
                                                                   std::int32_t segmentPosition) const
{
    PatternPtr pattern = patternAt(patternPosition);
    if (pattern.isNull() || segmentPosition < 0) {
        return {};
    }
    CSewPatternStitches::SegmentIterator iterator = 0;
    CSewPatternStitches::SegmentPtr segment;
    pattern->getFirstSegment(iterator);
    for (std::int32_t position = 0; pattern->getNextSegment(iterator, segment); ++position) {
        if (position == segmentPosition) {
            return segment;
        }
    }
    return {};
}

std::int32_t CSewCombinationStitches::getSegmentStitchCount(std::int32_t patternPosition,
                                                            std::int32_t segmentPosition) const
{
    CSewPatternStitches::SegmentPtr segment = segmentAt(patternPosition, segmentPosition);
    return segment.isNull() ? 0 : segment->getStitchCount();
}

std::int32_t CSewCombinationStitches::getSegmentRepeatCount(std::int32_t patternPosition,
                                                            std::int32_t segmentPosition) const
{
    CSewPatternStitches::SegmentPtr segment = segmentAt(patternPosition, segmentPosition);
    return segment.isNull() ? 0 : segment->getRepeatCount();
}

bool CSewCombinationStitches::applyStretchFactor(std::int32_t patternPosition, double newFactor)
{
    PatternPtr pattern = patternAt(patternPosition);
    if (!m_stretchable || pattern.isNull()) {
        return false;
    }
    // The stored factor changes only together with the stitches it describes (see NOTE 1).
    double factor = 1.0;
    if (m_lastStretchFactor > 0.0) {
        factor = newFactor / m_lastStretchFactor;
        m_lastStretchFactor = newFactor;
    }
    return pattern->scaleY(-1, factor);
}

void CSewCombinationStitches::takeValuesOf(const CSewCombinationStitches& other)
{
    clear();
    m_patternCount = other.m_patternCount;
    m_lastStretchFactor = other.m_lastStretchFactor;
    m_startX = other.m_startX;
    m_startY = other.m_startY;
}

void CSewCombinationStitches::copyTo(CSewCombinationStitches& other) const
{
    // Clearing the other first would lose this one's patterns when they are the same.
    if (&other == this) {
        return;
    }
    other.takeValuesOf(*this);
    other.m_patterns = m_patterns;
}

void CSewCombinationStitches::moveTo(CSewCombinationStitches& other)
{
    if (&other == this) {
        return;
    }
    copyTo(other);
    clear();
}

void CSewCombinationStitches::cloneTo(CSewCombinationStitches& other) const
{
    if (&other == this) {
        return;
    }
    other.takeValuesOf(*this);
    other.m_patterns.reserve(m_patterns.size());
    for (const PatternPtr& pattern : m_patterns) {
        other.m_patterns.push_back(pattern->clone());
    }
}

} // namespace MSBI

// NOTE 1: the last stretch factor says how far the stitches are stretched already. Were it
// updated for a pattern position past the end, the next stretch would be computed from a factor
// that no stitch carries, and the stitches would end up stretched wrongly for good.
