// The drawing of a pattern preview: its lines in the colours and widths that show selection,
// the current segment, stitches out of range and patterns moving together; penetration marks,
// the icon of an icon pattern, the selection bar and the needle mark; and the segment entries.
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/CUICSewStitchSnapshotPattern.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICSew/UICSewParameterValue.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/looks/UIFIsWideScreen.h"

#include "framework/statecharts/FWK.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"

#include <cstring>

namespace UICSew {

namespace {
constexpr std::uint32_t kPatternBlue = 0x0000FF;
constexpr std::uint32_t kPatternGreen = 0x00DD00;
constexpr std::uint32_t kPatternDarkRed = 0xBF0000;
constexpr std::uint32_t kPatternSegmentBlue = 0x0000BB;
constexpr std::uint32_t kPatternLightGreen = 0x00FF00;
constexpr std::uint32_t kPatternWhite = 0xFFFFFF;
constexpr std::uint32_t kPatternBlack = 0x000000;
constexpr std::uint32_t kPatternPenetrationBlack = 0xB4000000; // black, alpha 180

// SEW_MODE_IS_COMBINATION, SEW_MULTI_PATTERN_MOVE, KVD_NEEDLE_WIDTH_RANGE.
constexpr std::uint16_t kPatternModeIsCombination = 81;
constexpr std::uint16_t kPatternMultiPatternMove = 385;
constexpr std::uint16_t kPatternNeedleWidthRange = 330;

bool patternParameterTrue(std::uint16_t id)
{
    // A parameter that cannot be read counts as false.
    bool on = false;
    return readLastBool(id, on) && on;
}

// Holds one reference while it is set.
UIF::CUIFLoadableBitmapProvider* s_patternMarker = nullptr;

// At the framework's end the picture goes back to the widget framework's pool, which must be
// empty when it ends.
void patternReleaseMarker()
{
    if (s_patternMarker != nullptr) {
        s_patternMarker->release();
        // Back to null, so that a later request loads the picture again instead of using the
        // released one.
        s_patternMarker = nullptr;
    }
}

// The picture of the needle mark in flat previews, loaded once on first need; white shows what
// lies beneath.
UIF::IUIFBitmapProvider* patternMarkerImage()
{
    if (s_patternMarker == nullptr) {
        s_patternMarker = UIF::CUIFLoadableBitmapProvider::getProvider("sew_penetration_marker");
        // Nothing is remembered after a failed load, so the next drawing tries again. The end
        // action is registered only after a load that worked.
        if (s_patternMarker == nullptr) {
            return nullptr;
        }
        s_patternMarker->addRef();
        FWK::addEndAction(&patternReleaseMarker);
    }
    s_patternMarker->setTransparentColor(255, 255, 255);
    return s_patternMarker;
}

void patternDrawBitmapCentred(UIF::CUIFWidget* widget, UIF::IUIFBitmapProvider* provider, std::int32_t x,
                              std::int32_t y)
{
    // Without a provider or a loaded picture nothing is drawn. Halves are cut down: a picture 15
    // wide centred on 100 starts at 93.
    const GkBitmap* bitmap = provider != nullptr ? provider->getBitmap() : nullptr;
    if (bitmap != nullptr) {
        widget->DrawBitmap(GkPosition(static_cast<std::int16_t>(x - bitmap->width / 2),
                                      static_cast<std::int16_t>(y - bitmap->height / 2)),
                           bitmap, false);
    }
}

void patternLine(UIF::CUIFWidget* widget, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::uint32_t colour, std::int32_t width)
{
    // The widget takes 16-bit coordinates, so callers must pass mapped pixels; a layout position
    // of 40000 micrometres would not fit.
    widget->DrawLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                     static_cast<std::int16_t>(y2), GkDrawColor(colour, colour, 0), static_cast<std::int16_t>(width));
}

void patternSquare(UIF::CUIFWidget* widget, std::int32_t x, std::int32_t y, std::int32_t half, std::uint32_t outline,
                   std::uint32_t fill, std::int32_t frame)
{
    const GkRectangle square(static_cast<std::int16_t>(x - half), static_cast<std::int16_t>(y - half),
                             static_cast<std::int16_t>(x + half), static_cast<std::int16_t>(y + half));
    widget->DrawFramedRectangle(square, GkDrawColor(outline, fill, GkDrawColor::kFill),
                                static_cast<std::int16_t>(frame));
}

bool patternInside(const GkRectangle& rect, std::int32_t x, std::int32_t y)
{
    // All four edges count as inside.
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// The dashes of the selection bar: from left + 3 while x < right - 2 - gap.
void patternSelectionBar(UIF::CUIFWidget* widget, const GkRectangle& rect, std::int32_t y, std::int32_t dash,
                         std::int32_t gap, std::uint32_t colour)
{
    // The dash length serves as the line width too. With left 0, right 20, dash 3 and gap 1 the
    // dashes start at 3, 7, 11 and 15, each running from x to x + 1.
    for (std::int32_t x = rect.left + 3; x < rect.right - 2 - gap; x += dash + gap) {
        patternLine(widget, x, y, x + dash - 2, y, colour, dash);
    }
}
} // namespace

std::vector<std::int32_t> CUICSewStitchSnapshotPattern::needleOffsets(const CUICSewStitchMapping& mapping)
{
    std::vector<std::int32_t> offsets;
    std::vector<double> ranges;
    if (readLastDoubleVector(kPatternNeedleWidthRange, ranges)) {
        std::int32_t zeroX = 0;
        std::int32_t zeroY = 0;
        mapping.transform(zeroX, zeroY);
        // Each pair gives the middle of one needle's range: -4.5 and -1.5 make -3000 micrometres.
        // The mapping also shifts, so the mapped zero is subtracted to leave a pure pixel
        // distance. A last value without a partner is ignored.
        for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
            std::int32_t x = static_cast<std::int32_t>((ranges[i] + ranges[i + 1]) * 1000.0 / 2.0);
            std::int32_t y = 0;
            mapping.transform(x, y);
            offsets.push_back(x - zeroX);
        }
    }
    // At least one offset must come back, because the drawing loops run once per needle and would
    // otherwise draw nothing.
    if (offsets.empty()) {
        offsets.push_back(0);
    }
    return offsets;
}

// Brings the two ways of asking for a drawing, widget style bits or a stitch view, into one form
// for drawPattern(). A null view means that the style bits decide. The struct lives only for one
// drawing and owns nothing. With a view, selected stays false, because emphasis then follows the
// highlight mode of the view.
struct CUICSewStitchSnapshotPattern::CDrawStyle {
    CUICSewStitchView* view = nullptr; // drawn through a stitch view
    std::int32_t pointMode = 0;
    bool single = false;
    bool selected = false;
    bool multiMove = false;
    bool showNeedle = false;
};

void CUICSewStitchSnapshotPattern::drawStitches(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget,
                                                bool singleRepetition)
{
    const std::uint16_t style = widget->Style();
    CDrawStyle draw;
    draw.pointMode = (style & STYLE_BALANCED) != 0 ? 1 : 0;
    draw.single = singleRepetition;
    bool combinationMode = true;
    // Selection is hidden only when the parameter was read and says that no combination is being
    // edited; if it cannot be read, the selection still shows. Flat previews never show it in the
    // line colours.
    draw.selected = isSelected() && !(readLastBool(kPatternModeIsCombination, combinationMode) && !combinationMode) &&
                    (style & STYLE_FLAT) == 0;
    draw.multiMove = (style & STYLE_EDIT_MARKS) != 0 && patternParameterTrue(kPatternMultiPatternMove);
    draw.showNeedle = (style & STYLE_WIDE_MARGIN) != 0;
    drawPattern(mapping, widget, draw);
}

void CUICSewStitchSnapshotPattern::drawInView(UIF::CUIFWidget* widget, CUICSewStitchView* view)
{
    CDrawStyle draw;
    draw.view = view;
    draw.pointMode = view->isBalanced() ? 1 : 0;
    draw.single = view->getRepetitionMode() == 1;
    // Both the view and the parameter must agree before the patterns behind the selected one are
    // shown as moving along.
    draw.multiMove = view->getShowMultiMove() && patternParameterTrue(kPatternMultiPatternMove);
    draw.showNeedle = view->getShowNeedle();
    drawPattern(view->getMapping(), widget, draw);
}

void CUICSewStitchSnapshotPattern::drawPattern(CUICSewStitchMapping& mapping, UIF::CUIFWidget* widget,
                                               const CDrawStyle& draw)
{
    const std::uint16_t style = widget->Style();
    const GkRectangle& rect = widget->ClientRect();
    const bool flat = (style & STYLE_FLAT) != 0;
    // Kept signed, so that the neighbour tests further down work at the start: with pattern 0
    // selected, m - 1 is -1 and matches no pattern.
    const auto m = static_cast<std::int32_t>(m_combination->getValue());
    const std::int32_t index = m_patternIndex;
    CUICSewStitchView* view = draw.view;

    std::vector<CVisualStitch> points;
    buildVisualStitches(draw.pointMode, draw.single, points);

    // The icon in place of the stitches.
    bool iconDrawn = false;
    if (isIconPattern()) {
        bool wanted = false;
        if (view != nullptr) {
            // Icon mode 1 shows the icon for every icon pattern, mode 2 only for the selected one.
            wanted = view->getIconMode() == 1 || (view->getIconMode() == 2 && index == m);
        } else if ((style & STYLE_BALANCED) == 0) {
            const char* base = widget->getBitmapBaseName();
            // A widget without a base name passes like one with a name other than "self"; the null
            // test must come first, since strcmp() may not be given null.
            wanted =
                flat || ((widget->GetSignals() & 0x100) != 0 && (base == nullptr || std::strcmp(base, "self") != 0));
        }
        UIF::IUIFBitmapProvider* icon = wanted ? s_patternTypeIcons.find(m_patternType) : nullptr;
        const GkBitmap* bitmap = icon != nullptr ? icon->getBitmap() : nullptr;
        // If no icon is registered for the type, or its picture is absent, iconDrawn stays false.
        // The stitches are still not drawn, but the marks further down remain possible.
        if (bitmap != nullptr) {
            iconDrawn = true;
            std::int32_t x = 0;
            std::int32_t y = 0;
            if (view != nullptr || (style & (STYLE_STRIP | STYLE_FLAT)) != 0) {
                std::int32_t x1 = 0;
                std::int32_t x2 = 0;
                std::int32_t y1 = 0;
                std::int32_t y2 = 0;
                // Places the icon at the pattern's own spot in the layout. The middle of the two
                // mapped corners is the same even if the mapping swaps their order: corners at 40
                // and 100 with a picture 20 wide give 70 - 10 = 60. The other branch ignores the
                // layout and uses the middle of the widget.
                getExtent(x1, x2, y1, y2, 0, true);
                mapping.transform(x1, y1);
                mapping.transform(x2, y2);
                x = (x1 + x2) / 2 - bitmap->width / 2;
                y = (y1 + y2) / 2 - bitmap->height / 2;
            } else {
                x = rect.left + (rect.Width() - bitmap->width) / 2;
                y = rect.top + (rect.Height() - bitmap->height) / 2;
            }
            widget->DrawBitmap(GkPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), bitmap, false);
        }
    }

    const std::vector<std::int32_t> offsets = needleOffsets(mapping);
    const std::int32_t currentSegment = m_combination->getCurrentSegment();
    const bool balancedStyle = view != nullptr ? view->isBalanced() : (style & STYLE_BALANCED) != 0;

    // The lines; an icon pattern never draws its stitches.
    if (!iconDrawn && !isIconPattern()) {
        const CVisualStitch* prev = nullptr;
        std::int32_t prevX = 0;
        std::int32_t prevY = 0;
        for (const CVisualStitch& point : points) {
            // A skipped point does not become the previous one, so the next line runs straight
            // from the last real stitch across the jump.
            if (point.isSkip) {
                continue;
            }
            std::int32_t x = point.x;
            std::int32_t y = point.y;
            mapping.transform(x, y);
            // One end inside the widget is enough for a line; one with both ends outside is left
            // out. The first real point has no predecessor and only sets the start.
            if (prev != nullptr && (patternInside(rect, prevX, prevY) || patternInside(rect, x, y))) {
                std::uint32_t colour = 0;
                std::int32_t width = 1;
                if (view == nullptr) {
                    colour = s_stitchColour.getValue();
                    const bool editMarks = (style & STYLE_EDIT_MARKS) != 0;
                    // The current segment is compared with the number from the layout walk, which
                    // runs on through the passes, so with several repetitions only the first pass
                    // is emphasised.
                    if (draw.selected || (draw.showNeedle && index == m && point.segment == currentSegment && !flat)) {
                        colour = kPatternBlue;
                        width = editMarks ? 2 : 1;
                    } else if ((style & STYLE_MARK_SEGMENT) != 0 && point.segment == currentSegment) {
                        colour = kPatternBlue;
                        width = 2;
                    }
                    // Overrides the choice above for the patterns after the selected one: with
                    // pattern 1 selected, 2 and 3 turn blue.
                    if (draw.multiMove && m < index) {
                        colour = kPatternBlue;
                        width = 2;
                    }
                } else {
                    colour = view->getPrimaryColour().getValue();
                    width = view->getLineWidth();
                    bool emphasised = false;
                    // Mode 1 emphasises whole patterns, mode 3 the one segment that the view
                    // carries, which the paint() of a segment entry sets. Any other mode keeps the
                    // primary colour.
                    if (view->getHighlightMode() == 1) {
                        emphasised =
                            m_combination->isAllPatternsModelOn() || index == m || (draw.multiMove && m < index);
                    } else if (view->getHighlightMode() == 3) {
                        emphasised = point.segment == view->getSegmentIndex();
                    }
                    if (emphasised) {
                        colour = view->getSecondaryColour().getValue();
                        width = view->getHighlightWidth();
                    }
                }
                // Comes after all other colour choices, so that a stitch out of range stays
                // visible in a selected or highlighted pattern. The balanced test is needed
                // although the balanced layout marks its points as in range: with nothing kept,
                // the layout falls back to mode 0 and carries the real range flags.
                if ((!point.isInRange || !prev->isInRange) && !balancedStyle) {
                    colour = kPatternDarkRed;
                    width = 2;
                }
                // Stitches that fall on the same pixel would give lines without length and are
                // left out.
                if (x != prevX || y != prevY) {
                    // In views and flat previews the penetration marks are small crosses at the
                    // end of each line; other previews get squares in a later pass.
                    const bool crosses = m_showPenetrationPoints && (view != nullptr || flat);
                    for (std::int32_t o : offsets) {
                        patternLine(widget, prevX - o, prevY, x - o, y, colour, width);
                        if (crosses) {
                            patternLine(widget, x - o - 1, y, x - o + 1, y, kPatternPenetrationBlack, width);
                            patternLine(widget, x - o, y - 1, x - o, y + 1, kPatternPenetrationBlack, width);
                        }
                    }
                }
            }
            // Updated even when the line was not drawn, or the next one would start at a stale
            // point.
            prev = &point;
            prevX = x;
            prevY = y;
        }
    }

    // The connector of a type-44 pattern next to the selected one.
    const bool connector = view != nullptr ? view->getShowMultiMove() : (style & STYLE_EDIT_MARKS) != 0;
    // With pattern 2 selected this holds for 1 and 3, and always for the last pattern of the
    // combination. Two points are needed, as the line joins the first and the last.
    if (m_patternType == 44 && connector && points.size() >= 2 &&
        (index == m - 1 || index == m + 1 || index == static_cast<std::int32_t>(m_combination->getMaximum()))) {
        std::int32_t x1 = points.front().x;
        std::int32_t y1 = points.front().y;
        std::int32_t x2 = points.back().x;
        std::int32_t y2 = points.back().y;
        mapping.transform(x1, y1);
        mapping.transform(x2, y2);
        const std::uint32_t colour = view != nullptr ? view->getPrimaryColour().getValue() : kPatternBlue;
        if (GkScreen* screen = GkThing::GetScreen()) {
            screen->PatternLine(widget, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), colour, 1, 0x11111111u);
        }
    }

    // Penetration squares where the needle enters.
    if (view == nullptr && !iconDrawn && m_showPenetrationPoints && draw.showNeedle && !flat) {
        for (const CVisualStitch& point : points) {
            std::int32_t x = point.x;
            std::int32_t y = point.y;
            mapping.transform(x, y);
            if (!point.isSkip && patternInside(rect, x, y)) {
                for (std::int32_t o : offsets) {
                    patternSquare(widget, x + o, y, 3, kPatternBlack, kPatternWhite, 1);
                }
            }
        }
    }

    // The selection bar, or the needle mark.
    if (view != nullptr && view->getSelectionColour().isSet()) {
        if (index == m) {
            drawViewSelection(widget, view);
        }
        return;
    }
    // The same rule for previews without a view: this style bit rules out the needle mark for
    // every pattern, selected or not.
    if (view == nullptr && (style & STYLE_SELECTION_BAR) != 0) {
        if (index == m) {
            if (flat) {
                // At the last point, the first while all patterns are chosen, stitch row 0 without
                // points.
                std::int32_t x = 0;
                std::int32_t y = 0;
                if (!points.empty()) {
                    const CVisualStitch& end = m_combination->isAllSelected() ? points.front() : points.back();
                    x = end.x;
                    y = end.y;
                }
                mapping.transform(x, y);
                patternSelectionBar(widget, rect, y, 4, 2, kPatternWhite);
            } else {
                // The bar lies near the top edge while all patterns are chosen and near the bottom
                // edge for a single one.
                const std::int32_t y = m_combination->isAllSelected() ? rect.top + 2 : rect.bottom - 4;
                patternSelectionBar(widget, rect, y, 3, 1, kPatternDarkRed);
            }
        }
        return;
    }
    if (iconDrawn || !draw.showNeedle) {
        return;
    }
    std::int32_t pointerPattern = 0;
    std::int32_t pointerSegment = 0;
    std::int32_t pointerStitch = 0;
    m_combination->getNeedlePointer(pointerPattern, pointerSegment, pointerStitch);
    // The needle mark follows the pattern of the needle pointer, which is asked for separately
    // from the selected pattern.
    if (index != pointerPattern) {
        return;
    }
    std::int32_t half = 4;
    std::int32_t frame = 1;
    // Stitch 1 of segment 0 gets a larger mark with a thicker frame, larger again on a wide
    // screen: half size 6 instead of 5, against 4 elsewhere.
    if (pointerStitch == 1 && pointerSegment == 0) {
        const bool wide = UIF::isWideScreen();
        half = wide ? 6 : 5;
        frame = wide ? 3 : 2;
    }
    const std::int32_t repetition = currentRepetition(currentSegment);
    std::int32_t count = 0;
    for (const CVisualStitch& point : points) {
        if (point.segment != pointerSegment || point.repetition != repetition) {
            continue;
        }
        // Passes over as many points as the stitch number says: 0 marks the first point of the
        // repetition, 2 the third. Skips are counted, and a negative number takes the first point.
        if (count++ < pointerStitch) {
            continue;
        }
        std::int32_t x = point.x;
        std::int32_t y = point.y;
        mapping.transform(x, y);
        if (patternInside(rect, x, y)) {
            for (std::int32_t o : offsets) {
                // Only the previews that are neither flat nor drawn through a view get the
                // coloured square; the others use the loaded picture.
                if (view == nullptr && !flat) {
                    patternSquare(widget, x + o, y, half, kPatternBlue, kPatternGreen, frame);
                } else {
                    patternDrawBitmapCentred(widget, patternMarkerImage(), x + o, y);
                }
            }
        }
        // One stitch is marked at most; if it lies outside the widget, no other takes its place.
        break;
    }
    // Reached only in the pattern that holds the needle pointer. The red cross marks the first
    // real stitch, with arms of 10 pixels.
    if (m_hasSidewayMotion) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        for (const CVisualStitch& point : points) {
            if (!point.isSkip) {
                x = point.x;
                y = point.y;
                break;
            }
        }
        mapping.transform(x, y);
        if (patternInside(rect, x, y)) {
            patternLine(widget, x - 10, y, x + 10, y, kPatternDarkRed, 2);
            patternLine(widget, x, y - 10, x, y + 10, kPatternDarkRed, 2);
        }
    }
}

void CUICSewStitchSnapshotPattern::drawViewSelection(UIF::CUIFWidget* widget, CUICSewStitchView* view)
{
    const GkRectangle& rect = widget->ClientRect();
    const std::uint32_t colour = view->getSelectionColour().getValue();
    const std::int32_t dash = 2;
    const std::int32_t gap = 2;
    const std::int32_t offset = view->getSelectionOffset();
    const bool all = m_combination->isAllSelected();
    // Mapping mode 2 puts the bar upright at the left or right edge, any other mode puts it level
    // at the top or bottom. The first edge of each pair stands for all patterns chosen.
    if (view->getMappingMode() == 2) {
        // The 2 is the dash thickness, which the other branch takes from the constant; the two
        // must change together.
        const std::int32_t x = all ? rect.left + offset : rect.right - offset - 2;
        for (std::int32_t y = rect.top + gap + 3; y < rect.bottom - gap - 3; y += dash + gap) {
            patternLine(widget, x, y, x, y + dash - 1, colour, dash);
        }
    } else {
        const std::int32_t y = all ? rect.top + offset : rect.bottom - offset - dash;
        // With left 0 and right 100 the dashes start at 5, 9 and so on up to 93, each covering x
        // to x + 1.
        for (std::int32_t x = rect.left + gap + 3; x < rect.right - gap - 3; x += dash + gap) {
            patternLine(widget, x, y, x + dash - 1, y, colour, dash);
        }
    }
}

void CUICSewStitchSnapshotPattern::drawSegment(std::int32_t segment, CUICSewStitchMapping& mapping,
                                               UIF::CUIFWidget* widget)
{
    const std::uint16_t style = widget->Style();
    const GkRectangle& rect = widget->ClientRect();
    std::vector<CVisualStitch> points;
    // One pass only, so the layout number of a point equals the position of its segment and can be
    // compared with the entry's segment below.
    buildVisualStitches((style & STYLE_BALANCED) != 0 ? 1 : 0, true, points);
    bool first = true;
    std::int32_t prevX = 0;
    std::int32_t prevY = 0;
    for (const CVisualStitch& point : points) {
        if (point.isSkip) {
            continue;
        }
        std::int32_t x = point.x;
        std::int32_t y = point.y;
        mapping.transform(x, y);
        // As in drawPattern(), one end must be inside and the line must have a length. No needle
        // offsets are applied here, so each stitch gives a single line.
        if (!first && (patternInside(rect, prevX, prevY) || patternInside(rect, x, y)) && (x != prevX || y != prevY)) {
            patternLine(widget, prevX, prevY, x, y, point.segment == segment ? kPatternSegmentBlue : kPatternWhite, 1);
        }
        first = false;
        prevX = x;
        prevY = y;
    }
    // Drawn after all lines, so that the squares lie on top of them.
    if (m_showPenetrationPoints && (style & STYLE_WIDE_MARGIN) != 0) {
        for (const CVisualStitch& point : points) {
            std::int32_t x = point.x;
            std::int32_t y = point.y;
            mapping.transform(x, y);
            if (!point.isSkip && patternInside(rect, x, y)) {
                patternSquare(widget, x, y, 3, kPatternBlack, kPatternWhite, 1);
            }
        }
    }
    const auto m = static_cast<std::int32_t>(m_combination->getValue());
    // The selection bar takes the place of the needle mark, also for a pattern that is not
    // selected.
    if ((style & STYLE_SELECTION_BAR) != 0) {
        if (m_patternIndex == m) {
            const std::int32_t y = m_combination->isAllSelected() ? rect.top + 2 : rect.bottom - 4;
            patternSelectionBar(widget, rect, y, 3, 1, kPatternDarkRed);
        }
        return;
    }
    const std::int32_t current = m_combination->getCurrentSegment();
    // Where several entries of the same pattern are on screen, only the one for the current
    // segment shows the needle.
    if (m_patternIndex != m || (style & STYLE_WIDE_MARGIN) == 0 || segment != current) {
        return;
    }
    const std::int32_t pointerStitch = m_combination->getPointerStitch();
    // The condition as a whole chooses the frame: 2 for stitch 1 of segment 0, otherwise 1.
    const std::int32_t frame = pointerStitch == 1 && current == 0 ? 2 : 1;
    const std::int32_t repetition = currentRepetition(current);
    std::int32_t count = 0;
    for (const CVisualStitch& point : points) {
        if (point.segment != current || point.repetition != repetition) {
            continue;
        }
        // Needs an exact match, so a negative stitch number marks nothing here, unlike in
        // drawPattern().
        if (count++ != pointerStitch) {
            continue;
        }
        std::int32_t x = point.x;
        std::int32_t y = point.y;
        mapping.transform(x, y);
        // A skip or a point outside the widget gets no square, and the search still ends there.
        if (!point.isSkip && patternInside(rect, x, y)) {
            patternSquare(widget, x, y, 4, kPatternSegmentBlue, kPatternLightGreen, frame);
        }
        break;
    }
}

void CUICSewStitchSnapshotPattern::CSegmentPresentationModel::paint(UIF::CUIFWidget* widget)
{
    const std::uint16_t style = widget->Style();
    // The drawer tests the same bit, but paint() is public and may be called without it.
    if ((style & STYLE_RANGES_ONLY) != 0) {
        return;
    }
    if (CUICSewStitchView* view = CUICSewStitchView::find(widget->getBitmapBaseName())) {
        // Must be set before drawing, because highlight mode 3 reads it back in drawPattern(). The
        // view keeps the number afterwards, so each entry sets its own every time.
        view->setSegmentIndex(m_segment);
        m_pattern->drawViewed(widget, view);
        return;
    }
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
    // Uses the same point mode and the same single pass as drawSegment(), so the mapping is fitted
    // to exactly the points that are drawn.
    m_pattern->getExtent(minX, maxX, minY, maxY, (style & STYLE_BALANCED) != 0 ? 1 : 0, true);
    const GkRectangle& rect = widget->ClientRect();
    // The wide margin equals the 3 pixels by which a penetration square reaches beyond its point;
    // those squares are drawn only with this style.
    const std::int32_t margin = (style & STYLE_WIDE_MARGIN) != 0 ? 3 : 2;
    CUICSewStitchMapping mapping;
    mapping.fit(minX, minY, maxX, maxY, rect.left + margin, rect.top + margin, rect.right - margin,
                rect.bottom - margin, true);
    m_pattern->drawSegment(m_segment, mapping, widget);
}

} // namespace UICSew
