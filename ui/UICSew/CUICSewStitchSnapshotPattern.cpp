/*
 * Keeps the segments of one pattern and turns their relative stitch steps into absolute points.
 * The extent, the end point for chaining and the position of a single stitch all come from the
 * same layout walk, which is run afresh on each call, so no stored points can go stale. New data
 * is merged by segment index and then announced to the observers. Selection, current segment and
 * current repetition are read from the combination, which must therefore outlive its use here. The
 * start point has to be set before the positions mean anything within the combination.
 */
#include "ui/UICSew/CUICSewStitchSnapshotPattern.h"

#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cmath>

namespace UICSew {

namespace {
bool sewPatternFlag(const PARI::CReadParamSet& set, std::uint16_t id)
{
    // A parameter that cannot be read counts as off.
    bool on = false;
    return UICUtil::readParameterBool(set.getParameter(id), on) && on;
}
} // namespace

CUICSewStitchSnapshotPattern::CSegmentPresentationModel::CDrawer::CDrawer(CSegmentPresentationModel* entry)
    : m_entry(entry)
{
    TCSI_ASSERT(entry != nullptr);
}

void CUICSewStitchSnapshotPattern::CSegmentPresentationModel::CDrawer::drawWithoutBitmap(GkThing* widget)
{
    // The cast gives null for a null thing and for one that is not a framework widget, so both are
    // passed over.
    auto* uifWidget = dynamic_cast<UIF::CUIFWidget*>(widget);
    if (uifWidget != nullptr && (widget->Style() & CUICSewStitchSnapshot::STYLE_RANGES_ONLY) == 0) {
        m_entry->paint(uifWidget);
    }
}

CUICSewStitchSnapshotPattern::CSegmentPresentationModel::CSegmentPresentationModel(
    CUICSewStitchSnapshotPattern* pattern, std::int32_t segment)
    : m_segment(segment), m_pattern(pattern), m_drawer(nullptr)
{
    TCSI_ASSERT(pattern != nullptr);
    // The entry holds one reference on its drawer and gives it back in the destructor. The drawer
    // points back without counting, so it must not be asked to draw once the entry is gone.
    m_drawer = new CDrawer(this);
    m_drawer->addRef();
}

CUICSewStitchSnapshotPattern::CSegmentPresentationModel::~CSegmentPresentationModel()
{
    m_drawer->release();
}

CUICSewStitchSnapshotPattern::CUICSewStitchSnapshotPattern(CUICSewStitchSnapshotCombination* combination,
                                                           const PatternPtr& data)
    : m_combination(combination)
{
    TCSI_ASSERT(combination != nullptr);
    update(data);
}

// Makes a pattern that has only its index. Until update() brings data it has no segments, lays out
// no points and keeps the default type 4.
CUICSewStitchSnapshotPattern::CUICSewStitchSnapshotPattern(CUICSewStitchSnapshotCombination* combination,
                                                           std::uint16_t patternIndex)
    : m_patternIndex(patternIndex), m_combination(combination)
{
    TCSI_ASSERT(combination != nullptr);
}

CUICSewStitchSnapshotPattern::~CUICSewStitchSnapshotPattern()
{
    m_segments.clear();
    m_keptSegments.clear();
}

bool CUICSewStitchSnapshotPattern::isIconType(std::int32_t patternType)
{
    return patternType == 31 || patternType == 32 || patternType == 35 || patternType == 44;
}

void CUICSewStitchSnapshotPattern::update(const PatternPtr& data)
{
    TCSI_ASSERT(!data.isNull());
    m_patternIndex = data->getPatternIndex();
    m_repetitionCount = data->getRepeatCount();
    // Both flags go back to their defaults first, so a pattern that loses its sideway motion may
    // rotate again and takes the repeat count of the data.
    m_hasSidewayMotion = false;
    m_mayRotate = true;
    const PARI::CReadParamSet& parameters = data->getParameterSet();
    if (sewPatternFlag(parameters, kHasSidewayMotion)) {
        m_hasSidewayMotion = true;
        m_repetitionCount = 1;
        m_mayRotate = false;
    }
    m_showPenetrationPoints = sewPatternFlag(parameters, kShowPenetrationPoint);
    std::int32_t type = 4;
    // A failed read gives 4, whatever the reader left in the variable.
    m_patternType = UICUtil::readParameterLong(parameters.getParameter(kPatternType), type) ? type : 4;

    MSBI::CSewPatternStitches::SegmentIterator iterator;
    data->getFirstSegment(iterator);
    SegmentPtr segment;
    while (data->getNextSegment(iterator, segment)) {
        // Segments missing from the new data stay. With 0, 1 and 2 held, data that carries only 1
        // replaces the middle one and keeps the order. That order matters: the layout numbers
        // segments by their position here, and getPointPosition() compares that number with a
        // segment index.
        auto same = std::find_if(m_segments.begin(), m_segments.end(), [&segment](const SegmentPtr& held) {
            return held->getSegmentIndex() == segment->getSegmentIndex();
        });
        if (same != m_segments.end()) {
            *same = segment;
        } else {
            m_segments.push_back(segment);
        }
    }
    // A balance reference that is in use is renewed from the merged list; without one, none is
    // started.
    if (!m_keptSegments.empty()) {
        keepRecentSegments(true);
    }
    // Comes last, so that observers reading back find the merged segments and the new flags.
    notify();
}

std::int32_t CUICSewStitchSnapshotPattern::getRepetitions() const
{
    if (m_repetitionCount != 0) {
        return m_repetitionCount;
    }
    return CUICSewStitchSnapshot::s_enhancedPreview ? kEnhancedRepetitions : kDefaultRepetitions;
}

std::int32_t CUICSewStitchSnapshotPattern::getLastRepetition(std::int32_t segmentIndex) const
{
    for (const SegmentPtr& segment : m_segments) {
        if (segment->getSegmentIndex() == segmentIndex) {
            return static_cast<std::int32_t>(segment->getRepeatCount()) - 1;
        }
    }
    return 0;
}

std::int32_t CUICSewStitchSnapshotPattern::currentRepetition(std::int32_t segmentIndex) const
{
    // With the combination at repetition 4 and a segment sewn 3 times, the result is 2, the last
    // one the layout holds.
    return std::min(m_combination->getCurrentRepetition(), getLastRepetition(segmentIndex));
}

void CUICSewStitchSnapshotPattern::setOrigin(std::int32_t x, std::int32_t y)
{
    m_originX = x;
    m_originY = y;
}

void CUICSewStitchSnapshotPattern::getOrigin(std::int32_t& x, std::int32_t& y) const
{
    x = m_originX;
    y = m_originY;
}

void CUICSewStitchSnapshotPattern::buildVisualStitches(std::int32_t pointMode, bool singleRepetition,
                                                       std::vector<CVisualStitch>& points) const
{
    buildVisualStitches(pointMode, singleRepetition, m_originX, m_originY, points);
}

void CUICSewStitchSnapshotPattern::buildVisualStitches(std::int32_t pointMode, bool singleRepetition,
                                                       std::int32_t startX, std::int32_t startY,
                                                       std::vector<CVisualStitch>& points) const
{
    points.clear();
    points.reserve(300);
    // A single repetition means one pass over the pattern; the repeats of each segment within that
    // pass are still laid out.
    const std::int32_t repetitions = singleRepetition ? 1 : getRepetitions();
    const bool balanced = pointMode == 1 && !m_keptSegments.empty();
    std::int32_t x = startX;
    std::int32_t y = startY;
    std::int32_t ordinal = 0;
    for (std::int32_t pass = 0; pass < repetitions; ++pass) {
        // Kept segments are paired with the current ones by position, so the shorter list sets the
        // limit and the index into the kept list stays valid.
        const std::size_t segmentCount =
            balanced ? std::min(m_segments.size(), m_keptSegments.size()) : m_segments.size();
        for (std::size_t s = 0; s < segmentCount; ++s) {
            const MSBI::CSewSegmentStitches& segment = *m_segments[s];
            for (std::int32_t r = 0; r < segment.getRepeatCount(); ++r) {
                MSBI::CSewSegmentStitches::StitchIterator current;
                MSBI::CSewSegmentStitches::StitchIterator kept;
                segment.getFirstStitch(current);
                if (balanced) {
                    m_keptSegments[s]->getFirstStitch(kept);
                }
                std::int32_t n = 0;
                while (const MSBI::CSewStitch* stitch = segment.getNextStitch(current)) {
                    CVisualStitch point;
                    point.segment = ordinal;
                    point.repetition = r;
                    // The first stitch of each segment repetition is never a skip, so every
                    // repetition has a point that lines can reach.
                    point.isSkip = stitch->isSkip() && n > 0;
                    if (balanced) {
                        const MSBI::CSewStitch* before = m_keptSegments[s]->getNextStitch(kept);
                        // When the kept segment has fewer stitches, this repetition ends early and
                        // the next one goes on from the last position reached.
                        if (before == nullptr) {
                            break;
                        }
                        // Replaces the current balance by the kept one: a step of 500 with balance
                        // 120 now and 20 kept becomes 500 - (120 - 20) = 400.
                        x += stitch->getRelX() - (stitch->getBalanceX() - before->getBalanceX());
                        // A stitch without feed stays on its row; a balance difference does not
                        // move it.
                        if (stitch->getRelY() != 0) {
                            y += stitch->getRelY() - (stitch->getBalanceY() - before->getBalanceY());
                        }
                        point.isInRange = true;
                    } else {
                        x += stitch->getRelX();
                        if (stitch->getRelY() != 0) {
                            y += stitch->getRelY();
                        }
                        point.isInRange = stitch->isInRangeX();
                    }
                    // The point is the position after the step, so the start point itself is not
                    // stored.
                    point.x = x;
                    point.y = y;
                    points.push_back(point);
                    ++n;
                }
            }
            // The number runs on through the passes. With two segments the second pass gets 2 and
            // 3, so only points of the first pass match a segment index.
            ++ordinal;
        }
    }
    // Icon patterns get the room of their icon in the combination: as wide and as long.
    if (!balanced && CUICSewStitchSnapshot::s_enhancedPreview && s_iconPatternSize > 0 && isIconPattern()) {
        {
            // From (0, 0) with 9 mm the points are (4500, 0), (-4500, 0) and (0, 9000): an extent
            // of 9000 by 9000. The last one is where advance() lets the next pattern begin. As
            // skips they widen the extent without drawing lines.
            const std::int32_t d = s_iconPatternSize * 1000;
            CVisualStitch point;
            point.isSkip = true;
            point.x = x + d / 2;
            point.y = y;
            points.push_back(point);
            point.x = x - d / 2;
            points.push_back(point);
            y += d;
            point.x = x;
            point.y = y;
            points.push_back(point);
        }
    }
}

void CUICSewStitchSnapshotPattern::advance(std::int32_t& x, std::int32_t& y) const
{
    std::vector<CVisualStitch> points;
    buildVisualStitches(0, false, x, y, points);
    // Without points the position stays as it was, so the next pattern starts where this one does.
    if (!points.empty()) {
        x = points.back().x;
        y = points.back().y;
    }
}

void CUICSewStitchSnapshotPattern::keepRecentSegments(bool keep)
{
    m_keptSegments.clear();
    if (keep) {
        // Copies the counted pointers, not the stitches. Replacing an entry in the current list
        // leaves the segment held here alive.
        m_keptSegments = m_segments;
    }
}

void CUICSewStitchSnapshotPattern::getExtent(std::int32_t& minX, std::int32_t& maxX, std::int32_t& minY,
                                             std::int32_t& maxY, std::int32_t pointMode, bool singleRepetition)
{
    std::vector<CVisualStitch> points;
    buildVisualStitches(pointMode, singleRepetition, points);
    // The results are left unwritten when there are no points, so callers must set them
    // beforehand.
    if (points.empty()) {
        return;
    }
    // Starts from the first point rather than 0, or a pattern far from the origin would have its
    // extent stretched back to it.
    minX = maxX = points.front().x;
    minY = maxY = points.front().y;
    for (const CVisualStitch& point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
}

void CUICSewStitchSnapshotPattern::getPointPosition(std::int32_t, std::int32_t segmentIndex, std::int32_t pointNumber,
                                                    std::int32_t& x, std::int32_t& y)
{
    x = 0;
    y = 0;
    const std::int32_t repetition = currentRepetition(segmentIndex);
    std::vector<CVisualStitch> points;
    buildVisualStitches(0, true, points);
    std::int32_t count = 0;
    for (const CVisualStitch& point : points) {
        if (point.segment != segmentIndex || point.repetition != repetition) {
            continue;
        }
        // A number of -1 takes the first point of the repetition. Skips are counted too, and a
        // number beyond the last point leaves 0, 0.
        if (pointNumber == -1 || count == pointNumber) {
            x = point.x;
            y = point.y;
            return;
        }
        ++count;
    }
}

UIF::IUIFBitmapProvider* CUICSewStitchSnapshotPattern::getBitmapProvider()
{
    return getDrawer();
}

bool CUICSewStitchSnapshotPattern::isSelected()
{
    // The step through a signed integer keeps a negative value defined: -1 becomes 65535, whereas
    // converting a negative float straight to an unsigned type is undefined.
    const auto selected = static_cast<std::uint16_t>(static_cast<std::int32_t>(m_combination->getValue()));
    return selected == m_patternIndex || m_combination->isAllPatternsModelOn();
}

float CUICSewStitchSnapshotPattern::getMaximum()
{
    // The size is made signed before the subtraction, so a pattern without segments gives -1
    // instead of a huge number.
    return static_cast<float>(static_cast<std::int32_t>(m_segments.size()) - 1);
}

UIF::CUIFPresentationModel* CUICSewStitchSnapshotPattern::entryForValue(float value)
{
    return new CSegmentPresentationModel(this, static_cast<std::int32_t>(value));
}

float CUICSewStitchSnapshotPattern::getValue()
{
    return static_cast<float>(m_combination->getCurrentSegment());
}

void CUICSewStitchSnapshotPattern::setValue(float value)
{
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kElementSegmentIndex,
                                                                     static_cast<std::int32_t>(value));
}

} // namespace UICSew
