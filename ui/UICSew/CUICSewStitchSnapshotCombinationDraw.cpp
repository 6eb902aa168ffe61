// The drawing of the combination preview: the mapping of a flat preview that follows the needle
// or scrolls as a strip, the band behind the selected pattern, and the patterns drawn once,
// chained by their kept geometry, or repeated as the combination is sewn several times.
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICSew/UICSewParameterValue.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace UICSew {

namespace {
constexpr std::uint32_t kCombinationBandBlue = 0x783232FF; // (50, 50, 255), alpha 120
// SEW_LENGTH_CONTROL_MODE, SEW_MODE_IS_COMBINATION.
constexpr std::uint16_t kCombinationLengthControlMode = 82;
constexpr std::uint16_t kCombinationModeIsCombination = 81;
// The pattern type whose sideways end keeps the repeated view to one pass.
constexpr std::int32_t kCombinationSidewaysType = 29;

// The strip's anchor: the stitch row and the pixel row it is pinned to; shared by every
// combination preview and kept between drawings.
std::int32_t s_combinationAnchorStitchY = 0;
std::int32_t s_combinationAnchorPixelY = 0;
bool s_combinationAnchorSet = false;

bool combinationIsTall(UIF::CUIFWidget* widget)
{
    return widget->RealRect().Width() < widget->RealRect().Height();
}

// Draws the patterns chained by their kept geometry: each from the point where the one before
// ended (the last of its stitches built for one repetition), its own origin restored after.
void combinationDrawChained(const std::vector<CUICSewStitchSnapshotPattern*>& patterns, std::int32_t startX,
                            std::int32_t startY, bool singleRepetition,
                            const std::function<void(CUICSewStitchSnapshotPattern&)>& draw)
{
    std::int32_t x = startX;
    std::int32_t y = startY;
    std::vector<CUICSewStitchSnapshotPattern::CVisualStitch> points;
    for (CUICSewStitchSnapshotPattern* pattern : patterns) {
        std::int32_t originX = 0;
        std::int32_t originY = 0;
        pattern->getOrigin(originX, originY);
        pattern->setOrigin(x, y);
        draw(*pattern);
        pattern->buildVisualStitches(1, singleRepetition, points);
        if (!points.empty()) {
            x = points.back().x;
            y = points.back().y;
        }
        pattern->setOrigin(originX, originY);
    }
}
} // namespace

void CUICSewStitchSnapshotCombination::getNeedlePointer(std::int32_t& pattern, std::int32_t& segment,
                                                        std::int32_t& stitch) const
{
    pattern = m_selectedPattern;
    segment = m_currentSegment;
    stitch = m_pointerStitch;
    std::vector<std::int32_t> pointer;
    if (!readLastLongVector(kElementPointerIndex, pointer) || pointer.size() <= 2) {
        return;
    }
    std::int32_t* fields[3] = {&pattern, &segment, &stitch};
    for (std::size_t i = 0; i < 3; ++i) {
        if (pointer[i] >= 0) {
            *fields[i] = pointer[i];
        }
    }
}

void CUICSewStitchSnapshotCombination::computeMapping(UIF::CUIFWidget* widget, CUICSewStitchMapping& mapping)
{
    CUICSewStitchSnapshot::computeMapping(widget, mapping);
    const std::uint16_t style = widget->Style();
    if ((style & STYLE_FLAT) == 0) {
        return;
    }
    const GkRectangle& rect = widget->ClientRect();
    const float card = widget->getCardValue();
    const bool tall = combinationIsTall(widget);
    if (card >= 0.0f) {
        // Following the needle: its stitch row sits card pixels from the start edge.
        const auto c = static_cast<std::int32_t>(card);
        std::int32_t pointerPattern = 0;
        std::int32_t pointerSegment = 0;
        std::int32_t pointerStitch = 0;
        getNeedlePointer(pointerPattern, pointerSegment, pointerStitch);
        std::int32_t y = 0;
        if (CUICSewStitchSnapshotPattern* pattern = findPattern(pointerPattern)) {
            const std::int32_t repetition = std::min(m_currentRepetition, pattern->getLastRepetition(pointerSegment));
            std::vector<CUICSewStitchSnapshotPattern::CVisualStitch> points;
            pattern->buildVisualStitches(0, true, points);
            std::int32_t count = 0;
            for (const auto& point : points) {
                if (point.segment != pointerSegment || point.repetition != repetition) {
                    continue;
                }
                if (pointerStitch == -1 || count == pointerStitch) {
                    y = point.y;
                    break;
                }
                ++count;
            }
            if (y < 1 && !points.empty()) {
                y = points.front().y;
            }
        }
        if (tall) {
            mapping.setSrcOrigin(mapping.getSrcOriginX(), y);
            mapping.setDestOrigin(mapping.getDestOriginX(), rect.top + c);
        } else {
            mapping.setSrcOrigin(y, mapping.getSrcOriginY());
            mapping.setDestOrigin(rect.left + c, mapping.getDestOriginY());
        }
        return;
    }
    if (!tall) {
        std::int32_t minX = 0;
        std::int32_t maxX = 0;
        std::int32_t minY = 0;
        std::int32_t maxY = 0;
        getExtent(minX, maxX, minY, maxY, 0, true);
        mapping.setSrcOrigin(minY, mapping.getSrcOriginY());
        mapping.setDestOrigin(rect.left, mapping.getDestOriginY());
        return;
    }
    if ((style & STYLE_STRIP) == 0) {
        mapping.setSrcOrigin(mapping.getSrcOriginX(), 0);
        mapping.setDestOrigin(mapping.getDestOriginX(), rect.top);
        return;
    }
    // The scrolling strip: pinned to its anchor, moved by the scroll offset, and re-anchored
    // so that the selected pattern stays in view with 8 pixels to spare.
    if (!s_combinationAnchorSet) {
        s_combinationAnchorSet = true;
        s_combinationAnchorPixelY = rect.top + 8;
    }
    auto pin = [&mapping, this] {
        mapping.setSrcOrigin(mapping.getSrcOriginX(), s_combinationAnchorStitchY);
        mapping.setDestOrigin(mapping.getDestOriginX(), s_combinationAnchorPixelY + m_scrollY);
    };
    pin();
    CUICSewStitchSnapshotPattern* selected = findPattern(m_selectedPattern);
    if (selected == nullptr) {
        m_scrollY = 0;
        return;
    }
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    mapping.transform(originX, originY);
    if (originY > rect.top + 8) {
        s_combinationAnchorStitchY = 0;
        s_combinationAnchorPixelY = rect.top + 8;
        m_scrollY = 0;
        pin();
    }
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
    selected->getExtent(minX, maxX, minY, maxY, 0, true);
    std::int32_t topX = minX;
    std::int32_t topY = minY;
    std::int32_t bottomX = maxX;
    std::int32_t bottomY = maxY;
    mapping.transform(topX, topY);
    mapping.transform(bottomX, bottomY);
    bool anchored = false;
    if (topY < rect.top) {
        inverseTransform(mapping, topX, topY);
        s_combinationAnchorStitchY = topY;
        s_combinationAnchorPixelY = rect.top + 8;
        anchored = true;
    } else if (bottomY > rect.bottom) {
        inverseTransform(mapping, bottomX, bottomY);
        s_combinationAnchorStitchY = bottomY;
        s_combinationAnchorPixelY = rect.bottom - 8;
        anchored = true;
    }
    if (anchored) {
        m_scrollY = 0;
        pin();
    }
}

void CUICSewStitchSnapshotCombination::drawBand(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget,
                                                std::uint32_t colour)
{
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = -1;
    if (CUICSewStitchSnapshotPattern* selected = findPattern(m_selectedPattern)) {
        selected->getExtent(minX, maxX, minY, maxY, 0, true);
    }
    mapping.transform(minX, minY);
    mapping.transform(maxX, maxY);
    if (minY == maxY) {
        return;
    }
    const GkRectangle band(widget->RealRect().left, static_cast<std::int16_t>(minY), widget->RealRect().right,
                           static_cast<std::int16_t>(maxY));
    widget->DrawRectangle(band, GkDrawColor(colour, colour, GkDrawColor::kFill), 0);
}

void CUICSewStitchSnapshotCombination::combinationEnd(std::int32_t& x, std::int32_t& y) const
{
    x = 0;
    y = 0;
    if (m_patterns.empty()) {
        return;
    }
    std::vector<CUICSewStitchSnapshotPattern::CVisualStitch> points;
    m_patterns.back()->buildVisualStitches(0, true, points);
    if (!points.empty()) {
        x = points.back().x;
        y = points.back().y;
    }
}

void CUICSewStitchSnapshotCombination::drawStitches(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget,
                                                    bool singleRepetition)
{
    const std::uint16_t style = widget->Style();
    const bool repeat = (style & STYLE_ANCHOR_TOP) != 0;
    bool onlySelected = false;
    bool single = singleRepetition;
    if ((style & STYLE_FLAT) != 0) {
        std::int32_t lengthControl = 0;
        bool combinationMode = false;
        if (readLastLong(kCombinationLengthControlMode, lengthControl)) {
            onlySelected = true;
            single = true;
        } else if (readLastBool(kCombinationModeIsCombination, combinationMode)) {
            onlySelected = !combinationMode;
        }
        if ((style & STYLE_STRIP) != 0 && combinationIsTall(widget)) {
            drawBand(mapping, widget, kCombinationBandBlue);
        }
    }
    if (!repeat && (style & STYLE_BALANCED) == 0) {
        if (onlySelected) {
            if (CUICSewStitchSnapshotPattern* pattern = patternAt(m_selectedPattern)) {
                pattern->drawStitches(mapping, widget, single);
            }
            return;
        }
        for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
            pattern->drawStitches(mapping, widget, single);
        }
        return;
    }
    if (!repeat) {
        // Chained by their kept geometry.
        combinationDrawChained(m_patterns, m_startX, m_startY, single, [&](CUICSewStitchSnapshotPattern& pattern) {
            pattern.drawStitches(mapping, widget, single);
        });
        return;
    }
    std::int32_t endX = 0;
    std::int32_t endY = 0;
    combinationEnd(endX, endY);
    std::int32_t passes = 4;
    if (std::abs(endX) > 3000) {
        for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
            if (pattern->getPatternType() == kCombinationSidewaysType) {
                passes = 1;
            }
        }
    }
    CUICSewStitchMapping copy = mapping;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
            pattern->drawStitches(copy, widget, single);
        }
        copy.setSrcOrigin(copy.getSrcOriginX() - endX, copy.getSrcOriginY() - endY);
    }
}

void CUICSewStitchSnapshotCombination::drawInView(UIF::CUIFWidget* widget, CUICSewStitchView* view)
{
    if (view->getHighlightMode() == 2 && combinationIsTall(widget)) {
        drawBand(view->getMapping(), widget, view->getSecondaryColour().getValue());
    }
    if (view->getRepetitions() < 2) {
        if (!view->isBalanced()) {
            for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
                pattern->drawInView(widget, view);
            }
            return;
        }
        combinationDrawChained(m_patterns, m_startX, m_startY, true,
                               [&](CUICSewStitchSnapshotPattern& pattern) { pattern.drawInView(widget, view); });
        return;
    }
    std::int32_t endX = 0;
    std::int32_t endY = 0;
    combinationEnd(endX, endY);
    const CUICSewStitchMapping saved = view->getMapping();
    CUICSewStitchMapping running = saved;
    for (std::int32_t pass = 0; pass < view->getRepetitions(); ++pass) {
        view->getMapping() = running;
        for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
            pattern->drawInView(widget, view);
        }
        running.setSrcOrigin(running.getSrcOriginX() - endX, running.getSrcOriginY() - endY);
    }
    view->getMapping() = saved;
}

} // namespace UICSew
