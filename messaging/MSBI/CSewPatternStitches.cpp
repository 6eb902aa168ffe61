#include "messaging/MSBI/CSewPatternStitches.h"

#include "framework/MMU/CPagedPool.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace MSBI {

namespace {

constexpr std::size_t kReservedSegments = 8;

MMU::CPagedPool& patternStitchesPool()
{
    static MMU::CPagedPool instance(sizeof(CSewPatternStitches));
    return instance;
}

// Constructed during static initialisation and destroyed at exit.
[[maybe_unused]] const MMU::CPagedPool& g_patternStitchesPoolAtStart = patternStitchesPool();

// The running position and the area it has covered; see getExtent.
class CExtentWalk {
public:
    void visit(const CSewStitch& stitch)
    {
        if (!m_started) {
            m_started = true;
            m_x = stitch.getRelX();
            m_y = stitch.getRelY();
            m_minX = m_maxX = m_x;
            m_minY = m_maxY = m_y;
            return;
        }
        m_x += stitch.getRelX();
        m_y += stitch.getRelY();
        m_minX = std::min(m_minX, m_x);
        m_maxX = std::max(m_maxX, m_x);
        m_minY = std::min(m_minY, m_y);
        m_maxY = std::max(m_maxY, m_y);
    }
    bool hasStarted() const { return m_started; }
    std::int32_t getWidth() const { return m_maxX - m_minX; }
    std::int32_t getHeight() const { return m_maxY - m_minY; }

private:
    bool m_started = false;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::int32_t m_minX = 0;
    std::int32_t m_maxX = 0;
    std::int32_t m_minY = 0;
    std::int32_t m_maxY = 0;
};

} // namespace

CSewPatternStitches::CSewPatternStitches(std::uint16_t patternNumber, std::uint16_t repeatCount,
                                         const PARI::CReadParamSet& parameters, const std::string& name)
    : m_parameters(parameters), m_patternNumber(patternNumber), m_repeatCount(repeatCount), m_name(name)
{
}

CSewPatternStitches::~CSewPatternStitches() = default;

void* CSewPatternStitches::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CSewPatternStitches), 33);
    return patternStitchesPool().allocate();
}

void CSewPatternStitches::operator delete(void* block)
{
    patternStitchesPool().deallocate(block);
}

CSewPatternStitches::SegmentPtr CSewPatternStitches::addSegment(std::uint16_t segmentIndex, std::uint16_t repeatCount,
                                                                const std::string& name)
{
    if (m_segments.empty()) {
        m_segments.reserve(kReservedSegments);
    }
    SegmentPtr segment(new CSewSegmentStitches(segmentIndex, repeatCount, name));
    m_segments.push_back(segment);
    ++m_segmentCount;
    return segment;
}

bool CSewPatternStitches::getNextSegment(SegmentIterator& iterator, SegmentPtr& segment) const
{
    if (iterator >= m_segments.size()) {
        iterator = m_segments.size();
        return false;
    }
    segment = m_segments[iterator++];
    return true;
}

std::int32_t CSewPatternStitches::getPatternType() const
{
    PARI::ParameterConstPtr parameter = m_parameters.getParameter(kPatternTypeParameter);
    if (parameter.isNull()) {
        return kDefaultPatternType;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    return !value.isNull() && value->isNumeric() ? value->getLong() : kDefaultPatternType;
}

std::int32_t CSewPatternStitches::getStitchCount(std::int32_t segmentPosition) const
{
    if (segmentPosition == -1) {
        return static_cast<std::int32_t>(m_segments.size());
    }
    if (segmentPosition < 0 || static_cast<std::size_t>(segmentPosition) >= m_segments.size()) {
        return 0;
    }
    return m_segments[static_cast<std::size_t>(segmentPosition)]->getStitchCount();
}

void CSewPatternStitches::getExtent(std::int32_t& width, std::int32_t& height) const
{
    CExtentWalk walk;
    for (std::size_t position = 0; position < m_segments.size(); ++position) {
        const CSewSegmentStitches& segment = *m_segments[position];
        const bool lastSegment = position + 1 == m_segments.size();
        // The stored stitches hold every repetition already (see NOTE 2): walked once.
        CSewSegmentStitches::StitchIterator iterator = 0;
        segment.getFirstStitch(iterator);
        std::uint16_t index = 0;
        while (const CSewStitch* stitch = segment.getNextStitch(iterator)) {
            const bool lastStitch = lastSegment && ++index == segment.getStitchCount();
            if (lastStitch && walk.hasStarted()) {
                break; // see NOTE 1
            }
            walk.visit(*stitch);
        }
    }
    width = walk.getWidth();
    height = walk.getHeight();
}

void CSewPatternStitches::getTotalOffset(std::int32_t& x, std::int32_t& y) const
{
    x = 0;
    y = 0;
    for (const SegmentPtr& segment : m_segments) {
        std::int32_t segmentX = 0;
        std::int32_t segmentY = 0;
        segment->getTotalOffset(segmentX, segmentY);
        x += segmentX;
        y += segmentY;
    }
}

bool CSewPatternStitches::scaleY(std::int32_t lastSegmentPosition, double factor)
{
    if (m_segments.empty()) {
        return false;
    }
    std::size_t end = m_segments.size();
    if (lastSegmentPosition >= 0) {
        end = std::min(end, static_cast<std::size_t>(lastSegmentPosition) + 1);
    }
    for (std::size_t position = 0; position < end; ++position) {
        m_segments[position]->scaleY(factor);
    }
    return true;
}

MMU::CRcPtr<CSewPatternStitches> CSewPatternStitches::clone() const
{
    MMU::CRcPtr<CSewPatternStitches> copy(
        new CSewPatternStitches(m_patternNumber, m_repeatCount, m_parameters, m_name));
    for (const SegmentPtr& segment : m_segments) {
        copy->m_segments.push_back(segment->clone());
    }
    copy->m_segmentCount = m_segmentCount;
    return copy;
}

} // namespace MSBI

// NOTE 1: the last stitch of a pattern is the step to where the next pattern begins, not part of
// this pattern's figure, so the extent leaves it out. Only the very first stitch visited always
// counts: it places the walk.
//
// NOTE 2: the processor's snapshot writes a segment's stitches once for each of its repetitions
// (the last repetition differs: it closes the segment) and gives the segment that repeat count
// too. A walk that repeated the stored list as often again counted each stitch n x n times: the
// sewing screen showed the straight stitch's 2.5 mm as 250.0 (ten preview repetitions, ten times).
// The repeat count says how many repetitions the list holds, not how often to walk it.
