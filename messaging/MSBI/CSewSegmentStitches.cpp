/*
 * Collects a segment's stitches in order and lets a caller walk them with an index of its own, so
 * several walks can run over one segment. Adding a stitch keeps a separate count in step with the
 * list. Summing and scaling visit the stored list once and ignore the repeat count. Segments get
 * their memory from a pool of equal blocks.
 */
#include "messaging/MSBI/CSewSegmentStitches.h"

#include "framework/MMU/CPagedPool.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSBI {

namespace {

constexpr std::size_t kReservedStitches = 30;

MMU::CPagedPool& segmentStitchesPool()
{
    static MMU::CPagedPool instance(sizeof(CSewSegmentStitches));
    return instance;
}

// Constructed during static initialisation and destroyed at exit.
[[maybe_unused]] const MMU::CPagedPool& g_segmentStitchesPoolAtStart = segmentStitchesPool();

} // namespace

CSewSegmentStitches::CSewSegmentStitches(std::uint16_t segmentIndex, std::uint16_t repeatCount, const std::string& name)
    : m_segmentIndex(segmentIndex), m_repeatCount(repeatCount), m_name(name)
{
    m_stitches.reserve(kReservedStitches);
}

CSewSegmentStitches::~CSewSegmentStitches() = default;

void* CSewSegmentStitches::operator new(std::size_t size)
{
    TCSI_ASSERT_AT(size == sizeof(CSewSegmentStitches), 32);
    return segmentStitchesPool().allocate();
}

void CSewSegmentStitches::operator delete(void* block)
{
    segmentStitchesPool().deallocate(block);
}

void CSewSegmentStitches::addStitch(std::int32_t relX, std::int32_t relY, std::int16_t balanceX, std::int16_t balanceY,
                                    bool skip, bool inRangeX)
{
    m_stitches.push_back(std::make_unique<CSewStitch>(relX, relY, balanceX, balanceY, skip, inRangeX));
    ++m_stitchCount;
}

const CSewStitch* CSewSegmentStitches::getNextStitch(StitchIterator& iterator) const
{
    // An iterator past the end is pulled back to the end, so further calls keep returning null.
    if (iterator >= m_stitches.size()) {
        iterator = m_stitches.size();
        return nullptr;
    }
    return m_stitches[iterator++].get();
}

void CSewSegmentStitches::getTotalOffset(std::int32_t& x, std::int32_t& y) const
{
    x = 0;
    y = 0;
    for (const auto& stitch : m_stitches) {
        x += stitch->getRelX();
        y += stitch->getRelY();
    }
}

void CSewSegmentStitches::scaleY(double factor)
{
    for (const auto& stitch : m_stitches) {
        // Each step is truncated by itself, so the total can fall short: three steps of 5 at
        // factor 1.5 become 7 each, 21 in all, not 22.
        stitch->scaleY(factor);
    }
}

MMU::CRcPtr<CSewSegmentStitches> CSewSegmentStitches::clone() const
{
    MMU::CRcPtr<CSewSegmentStitches> copy(new CSewSegmentStitches(m_segmentIndex, m_repeatCount, m_name));
    copy->m_tag = m_tag;
    for (const auto& stitch : m_stitches) {
        copy->m_stitches.push_back(std::make_unique<CSewStitch>(*stitch));
    }
    // The loop above bypasses addStitch, so the count has to be carried over here.
    copy->m_stitchCount = m_stitchCount;
    return copy;
}

} // namespace MSBI
