/*
 * Paints a stitch pattern into a widget, and into off-screen images that are packed as BMP bytes
 * in a parameter. draw gets its mapping from computeMapping and paints ranges, grid, stitches and
 * frame in that order, while drawViewed takes mapping, colours and effect from a view. The image
 * makers run the same drawing steps on a temporary panel; m_offscreen is set for that time and
 * tells drawFrame and glow to work on the image instead of the screen. The stitch width range, the
 * image sizes and the pattern type icons are static and so shared by the snapshots.
 */
#include "ui/UICSew/CUICSewStitchSnapshot.h"

#include "framework/BTI/CByteArray.h"
#include "framework/statecharts/FWK.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICSew/CUICSewModelStitchLength.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"
#include "ui/UICSew/CUICSewStitchMapping.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICSew/UICSewParameterValue.h"
#include "ui/UICSew/UICSewTrace.h"
#include "ui/UIF/looks/CUIFBitmapDrawer.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace UICSew {

// drawFrame takes the key for the outline or bevel from this colour, without its top byte.
UIF::CUIFColor CUICSewStitchSnapshot::s_stitchColour(50, 50, 50, 0);
UIF::CUIFColor CUICSewStitchSnapshot::s_rangeColour(180, 180, 180, 0);
// Read through getStitchWidthRange, which raises smaller values to the standard range.
std::int32_t CUICSewStitchSnapshot::s_stitchWidthRange = kStandardStitchWidthRange;
// Both sizes stay at 50 until initImageSizes has found a window manager to derive them from.
std::int32_t CUICSewStitchSnapshot::s_combinationImageWidth = 50;
std::int32_t CUICSewStitchSnapshot::s_combinationImageHeight = 50;
bool CUICSewStitchSnapshot::s_imageSizesInitialised = false;
bool CUICSewStitchSnapshot::s_enhancedPreview = false;
std::int32_t CUICSewStitchSnapshot::s_thumbnailWidth = 0;
std::int32_t CUICSewStitchSnapshot::s_thumbnailHeight = 0;
CUICSewStitchSnapshot::CPatternTypeIcons CUICSewStitchSnapshot::s_patternTypeIcons;

namespace {

constexpr std::uint32_t kSnapshotRgbMask = 0x00FFFFFF;
constexpr std::uint32_t kSnapshotBlue = 0x000000FF;
constexpr std::uint32_t kSnapshotGreen = 0x0000DD00;
constexpr std::uint32_t kSnapshotWhite = 0x00FFFFFF;
// The image makers fill with this grey and turn it to white after the stitches and the frame are
// drawn, so anything painted in exactly this grey ends up white as well.
constexpr std::uint32_t kSnapshotGrey = 0x00969696; // (150, 150, 150): the off-screen background
constexpr std::uint32_t kSnapshotGridGrey = 0x00B4B4B4;
constexpr std::uint32_t kSnapshotLight = 0x00F0F0F0;
constexpr std::uint32_t kSnapshotDark = 0x00A0A0A0;
constexpr std::uint32_t kSnapshotTextColour = 0x00FAFAFA;

// Puts alpha into the top byte in place of whatever was there. It has to lie in 0 to 255, as
// higher bits are shifted out: 0x323232 with 180 gives 0xB4323232.
std::uint32_t snapshotWithAlpha(std::uint32_t rgb, std::uint32_t alpha)
{
    return (rgb & kSnapshotRgbMask) | (alpha << 24);
}

// Moves the four edges inwards. A rectangle smaller than twice the amount comes out with crossed
// edges, which is why drawFrame asks IsEmpty afterwards and computeMapping relies on the mapping
// raising extents below 1 to 1.
GkRectangle snapshotShrunk(const GkRectangle& rect, std::int16_t by)
{
    return GkRectangle(static_cast<std::int16_t>(rect.left + by), static_cast<std::int16_t>(rect.top + by),
                       static_cast<std::int16_t>(rect.right - by), static_cast<std::int16_t>(rect.bottom - by));
}

// Fills a box whose edges are given in 32 bits. Crossed edges draw nothing, so callers may pass a
// gap that has shrunk away; the others must fit 16 bits.
void snapshotFill(GkThing* thing, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  std::uint32_t colour)
{
    if (left > right || top > bottom) {
        return;
    }
    const GkRectangle rect(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                           static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom));
    thing->DrawRectangle(rect, GkDrawColor(colour, colour, GkDrawColor::kFill), 0);
}

// Works on copies of the coordinates, so the caller's point stays as it is. In an unrotated
// mapping the result does not depend on y, and the callers pass 0 for it.
std::int32_t snapshotMappedX(const CUICSewStitchMapping& mapping, std::int32_t x, std::int32_t y)
{
    mapping.transform(x, y);
    return x;
}

std::int32_t snapshotMappedY(const CUICSewStitchMapping& mapping, std::int32_t x, std::int32_t y)
{
    mapping.transform(x, y);
    return y;
}

// Holds one reference from the first successful load until the end action runs.
UIF::CUIFLoadableBitmapProvider* s_snapshotRangeMarker = nullptr;

// At the framework's end the process-wide pictures go back to the widget framework's pool, which
// must be empty when it ends.
void snapshotReleaseProcessPictures()
{
    if (s_snapshotRangeMarker != nullptr) {
        s_snapshotRangeMarker->release();
        // Cleared so that a later request would load the marker and register the end action again
        // instead of using a released provider.
        s_snapshotRangeMarker = nullptr;
    }
}

// The "forbiddenfootrange" marker, loaded once for the process on first need.
UIF::CUIFLoadableBitmapProvider* snapshotRangeMarker()
{
    if (s_snapshotRangeMarker == nullptr) {
        s_snapshotRangeMarker = UIF::CUIFLoadableBitmapProvider::getProvider("forbiddenfootrange");
        // A failed load is not remembered: the pointer stays null and the next call tries again.
        // The end action is registered on success only, so it is added once per load.
        if (s_snapshotRangeMarker != nullptr) {
            s_snapshotRangeMarker->addRef();
            s_snapshotRangeMarker->setTransparentColor(255, 255, 255);
            FWK::addEndAction(&snapshotReleaseProcessPictures);
        }
    }
    return s_snapshotRangeMarker;
}

// Null stands for no text here, whether the provider is missing or returns null itself;
// thumbnailTexts then leaves its string empty.
const char* snapshotModelText(UIF::IUIFTextProvider* provider)
{
    if (provider == nullptr) {
        return nullptr;
    }
    return provider->getText();
}

// The screen to draw an off-screen image of the size on; null, with a Warning, when there is no
// screen or the size is out of bounds. what names the image ("thumbnail").
GkScreen* snapshotImageScreen(std::int32_t width, std::int32_t height, const char* what)
{
    GkScreen* screen = GkThing::GetScreen();
    if (screen == nullptr || width < 1 || height < 1 || width > UIF::CUIFBitmapDrawer::kMaxSide ||
        height > UIF::CUIFBitmapDrawer::kMaxSide) {
        g_trace.line(TCSI::kTraceWarning, std::string("CUICSewStitchSnapshot: no ") + what + " of " +
                                              std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    return screen;
}

// A 32-bit off-screen image of the size, given back to the screen by the caller; null, with a
// Warning, when the screen makes none of 32 bits.
GkBitmap* snapshotCreateImage(GkScreen& screen, std::int32_t width, std::int32_t height, const char* what)
{
    GkBitmap* image = screen.CreateBitmap(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), false);
    if (image == nullptr || image->bitsPerPixel != 32) {
        // An image of another depth has to go back here, because the caller sees just null and
        // could not release it.
        if (image != nullptr) {
            screen.DestroyBitmap(image);
        }
        g_trace.line(TCSI::kTraceWarning, std::string("CUICSewStitchSnapshot: no 32-bit image for a ") + what);
        return nullptr;
    }
    return image;
}
} // namespace

// The drawer gets a pointer back to this snapshot, and the snapshot keeps one reference on it
// until the destructor.
CUICSewStitchSnapshot::CUICSewStitchSnapshot() : m_drawer(new CDrawer(this))
{
    m_drawer->addRef();
}

CUICSewStitchSnapshot::~CUICSewStitchSnapshot()
{
    // Widgets may hold the drawer and the text provider longer than this snapshot lives.
    m_drawer->detach();
    // Detaching comes before the release, since after the release the drawer may be gone, or may
    // live on with another holder and must no longer reach this snapshot.
    m_drawer->release();
    // Null unless getExtentTextProvider was called at least once.
    if (m_extentTextProvider != nullptr) {
        m_extentTextProvider->detach();
        m_extentTextProvider->release();
    }
}

// Chooses between three mappings by the widget's style and the pattern's extent: turned by 90
// degrees, the whole box fitted and slightly widened, or a fixed scale in which the target width
// stands for the stitch width range. The fixed scale lets patterns be compared by eye, as a wide
// one looks wider than a narrow one.
void CUICSewStitchSnapshot::computeMapping(UIF::CUIFWidget* widget, CUICSewStitchMapping& mapping)
{
    const std::uint16_t style = widget->Style();
    const std::int32_t range = getStitchWidthRange();
    const bool singleRepetition = (style & STYLE_SINGLE_REPETITION) != 0;
    const bool rotate = (style & (STYLE_ROTATE | STYLE_ROTATE_STRETCH)) != 0;
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
    getExtent(minX, maxX, minY, maxY, (style & STYLE_BALANCED) != 0 ? 1 : 0, singleRepetition);

    const std::int16_t margin = rotate ? 2 : ((style & STYLE_WIDE_MARGIN) != 0 ? 8 : 5);
    const GkRectangle target = snapshotShrunk(widget->ClientRect(), margin);
    // The 600 micrometres give a tolerance of 300 on each side. With a range of 9000 the limit is
    // 4800, so a pattern reaching 4700 still gets the fixed scale and one reaching 4900 is fitted
    // as a whole.
    const std::int32_t halfRange = (range + 600) / 2;

    // When mayRotate refuses, a rotating style falls through to the unrotated mappings below,
    // though with the narrow margin of 2.
    if (mayRotate() && rotate) {
        // STYLE_ROTATE keeps the proportions and wins if both rotating styles are set;
        // STYLE_ROTATE_STRETCH alone fills the height and starts at the left edge.
        mapping.fitRotated(minX, minY, maxX, maxY, target.left, target.top, target.right, target.bottom,
                           (style & STYLE_ROTATE) != 0);
    } else if (singleRepetition || ((minX < -halfRange || maxX > halfRange) && (style & STYLE_FLAT) == 0)) {
        mapping.fit(minX, minY, maxX, maxY, target.left, target.top, target.right, target.bottom, true);
        // Widen the view by a fifth and cut the extent to whole steps of millimetres.
        std::int32_t extent = mapping.getSrcExtentX();
        extent += extent / 5;
        // For an extent of 9000 the widened value is 10800, a fifth of it is 2160, the step
        // becomes 2000 and the extent is cut to 10000.
        std::int32_t step = (extent / 5) / 1000 * 1000;
        // A widened extent below 5000 gives step 0, which would divide by zero below. Step 1
        // leaves the extent uncut: 3000 becomes 3600 and stays so.
        if (step < 1) {
            step = 1;
        }
        extent = extent / step * step;
        if (extent > 0) {
            mapping.setSrcExtent(extent, extent);
        }
    } else {
        const std::int32_t width = target.right - target.left + 1;
        // The width is used for both axes to keep the proportions: 300 pixels for a range of 9000
        // make 30 micrometres per pixel along and across. The height plays no part, so a long
        // pattern may run out of the target.
        mapping.setDestExtent(width, width);
        mapping.setSrcExtent(range, range);
        bool reverse = false;
        readLastBool(kPermanentReverseY, reverse);
        const std::int32_t centreX = (target.left + target.right) / 2;
        // The needle's centre sits in the middle of the target. The pattern hangs from the top
        // edge by its smallest y or, reversed, stands on the bottom edge with its largest y, so
        // the part that runs out of view lies at the opposite end.
        if (reverse) {
            mapping.setDestOrigin(centreX, target.bottom);
            mapping.setSrcOrigin(0, maxY);
        } else {
            mapping.setDestOrigin(centreX, target.top);
            mapping.setSrcOrigin(0, minY);
        }
        if ((style & STYLE_AUTO_FIT) != 0) {
            // Tells whether the end away from the anchored edge lies beyond the target: above the
            // top when reversed, below the bottom otherwise.
            auto outside = [&](std::int32_t y) {
                const std::int32_t mapped = snapshotMappedY(mapping, 0, y);
                return reverse ? mapped < target.top : mapped > target.bottom;
            };
            if (outside(reverse ? minY : maxY)) {
                // Before the fixed scale is given up, the test is repeated with the extent of a
                // single repetition. If one repetition fits, the scale stays and further
                // repetitions may be cut off; if not, the whole box is fitted. The extents are
                // overwritten here, which the anchoring below then sees.
                getExtent(minX, maxX, minY, maxY, 0, true);
                if (outside(reverse ? minY : maxY)) {
                    mapping.fit(minX, minY, maxX, maxY, target.left, target.top, target.right, target.bottom, true);
                }
            }
        }
    }
    // Runs last because it replaces the vertical origins that any of the mappings above has set,
    // while the scale and the horizontal origins stay.
    if ((style & STYLE_ANCHOR_TOP) != 0) {
        mapping.setDestOrigin(mapping.getDestOriginX(), target.top);
        mapping.setSrcOrigin(mapping.getSrcOriginX(), minY);
    }
}

// Paints nothing and leaves the mapping as it is; draw and the image makers call it between the
// background and the frame.
void CUICSewStitchSnapshot::drawStitches(CUICSewStitchMapping& /*mapping*/, UIF::CUIFWidget* /*widget*/,
                                         bool /*singleRepetition*/)
{
}

// Paints from back to front, so that stitches cover the ranges and the grid, and the frame step
// comes when the stitches are in place. A ranges-only widget stops after the ranges.
void CUICSewStitchSnapshot::draw(UIF::CUIFWidget* widget)
{
    const std::uint16_t style = widget->Style();
    if ((style & STYLE_RANGES_ONLY) != 0 && (style & STYLE_SHOW_RANGES) == 0) {
        return;
    }
    const bool rotate = (style & (STYLE_ROTATE | STYLE_ROTATE_STRETCH)) != 0;
    bool showRanges = false;
    // drawRanges maps x positions with y fixed at 0, which would give the same pixel for each of
    // them in a turned mapping, so rotating styles show no ranges. Flat widgets decide by
    // STYLE_SHOW_RANGES; the others show ranges unless the pattern has sideway motion.
    if (!rotate && (style & STYLE_SINGLE_REPETITION) == 0) {
        showRanges = (style & STYLE_FLAT) != 0 ? (style & STYLE_SHOW_RANGES) != 0 : !hasSidewayMotion();
    }
    CUICSewStitchMapping mapping;
    computeMapping(widget, mapping);
    if (showRanges) {
        drawRanges(widget, mapping);
    }
    if ((style & STYLE_RANGES_ONLY) != 0) {
        return;
    }
    // The grid follows the unrotated axes only: see NOTE 1.
    if ((style & STYLE_GRID) != 0 && !rotate) {
        drawGrid(widget, mapping, UIF::CUIFColor(kSnapshotGridGrey));
    }
    drawStitches(mapping, widget, (style & STYLE_SINGLE_REPETITION) != 0);
    drawFrame(widget, false);
}

// Asked by computeMapping before it turns the pattern; a false answer keeps the pattern upright
// whatever the style says.
bool CUICSewStitchSnapshot::mayRotate()
{
    return true;
}

// Called by drawViewed after the view's mapping and segment are set; this body paints nothing.
void CUICSewStitchSnapshot::drawInView(UIF::CUIFWidget* /*widget*/, CUICSewStitchView* /*view*/) {}

UIF::IUIFBitmapProvider* CUICSewStitchSnapshot::getDrawer()
{
    return m_drawer;
}

// The provider is made on first request and the same one is returned afterwards. The snapshot
// keeps its own reference and adds none for the caller.
UIF::IUIFTextProvider* CUICSewStitchSnapshot::getExtentTextProvider()
{
    if (m_extentTextProvider == nullptr) {
        m_extentTextProvider = new CTextProviderExtent(this);
        m_extentTextProvider->addRef();
    }
    return m_extentTextProvider;
}

// Shades the parts of the stitch width where the needle may not go. The allowed ranges come as a
// flat list of start and end pairs in millimetres, and the gaps before, between and after them are
// filled. The pairs must be in ascending order, since only the end of the previous one is
// remembered. An empty list shades the whole band.
void CUICSewStitchSnapshot::drawRanges(UIF::CUIFWidget* widget, const CUICSewStitchMapping& mapping)
{
    std::vector<double> allowed;
    if (!readLastDoubleVector(kAllowedPenetrationRange, allowed)) {
        return;
    }
    const GkRectangle& client = widget->ClientRect();
    const std::int32_t bandLeft = client.left + 5;
    const std::int32_t bandRight = client.right - 5;
    const std::int32_t top = client.top;
    const std::int32_t bottom = client.bottom;

    bool shown = true;
    bool hasMarker = false;
    std::int32_t markerX = 0;
    std::int32_t markerY = 0;
    // With one pair, its span in micrometres is compared with the stitch width range: -4.5 to 4.5
    // gives 9000. At or above the range nothing is shown, unless the needle bar range was read and
    // is empty; then the marker goes to the left end of the band.
    if (allowed.size() == 2 && static_cast<std::int32_t>((allowed[1] - allowed[0]) * 1000.0) >= getStitchWidthRange()) {
        // The whole needle range is allowed: only a needle bar that may not move at all is shown.
        std::vector<double> barRange;
        shown = readLastDoubleVector(kAllowedNeedleBarRange, barRange) && barRange.empty();
        if (shown) {
            hasMarker = true;
            markerX = bandLeft;
            markerY = top;
        }
    }
    if (!shown) {
        return;
    }
    const std::uint32_t fill = s_rangeColour.getValue();
    auto fillFrom = [&](std::int32_t left, std::int32_t right) {
        if (left > right) {
            return;
        }
        snapshotFill(widget, left, top, right, bottom, fill);
        // The marker belongs to the first band that is really filled; later bands and a position
        // set beforehand leave it where it is.
        if (!hasMarker) {
            hasMarker = true;
            markerX = left;
            markerY = top;
        }
    };
    // At first this is the left edge, a pixel not yet painted, so the first gap starts on it.
    // Later it is the last allowed pixel, so a gap starts one further on, which is what the first
    // flag decides.
    std::int32_t previousEnd = bandLeft;
    bool first = true;
    // Takes two values at a time and ignores an odd one at the end. On a client 310 pixels wide
    // with margin 5 and range 9000, the pair -2.0 and 2.0 maps to 88 and 220, so 5 to 87 and later
    // 221 to 304 are filled.
    for (std::size_t i = 0; i + 1 < allowed.size(); i += 2) {
        const std::int32_t start = snapshotMappedX(mapping, static_cast<std::int32_t>(allowed[i] * 1000.0), 0);
        const std::int32_t end = snapshotMappedX(mapping, static_cast<std::int32_t>(allowed[i + 1] * 1000.0), 0);
        if (start > previousEnd) {
            fillFrom(first ? previousEnd : previousEnd + 1, start - 1);
        }
        previousEnd = end;
        first = false;
    }
    if (previousEnd < bandRight) {
        fillFrom(first ? previousEnd : previousEnd + 1, bandRight);
    }
    if (hasMarker && (widget->Style() & STYLE_RANGES_ONLY) == 0) {
        if (UIF::CUIFLoadableBitmapProvider* marker = snapshotRangeMarker()) {
            if (const GkBitmap* bitmap = marker->getBitmap()) {
                widget->DrawBitmap(
                    GkPosition(static_cast<std::int16_t>(markerX + 2), static_cast<std::int16_t>(markerY + 2)), bitmap,
                    false);
            }
        }
    }
}

void CUICSewStitchSnapshot::drawGrid(UIF::CUIFWidget* widget, const CUICSewStitchMapping& mapping,
                                     const UIF::CUIFColor& colour)
{
    if (mapping.isRotated()) {
        return;
    }
    const GkRectangle& client = widget->ClientRect();
    const GkDrawColor lineColour(colour.getValue(), colour.getValue(), 0);
    constexpr std::int32_t kGridStep = 10000;
    // Each loop stops when a line no longer moves on: a scale that maps 10 mm onto no pixel would
    // otherwise never reach an edge.
    auto vertical = [&](std::int32_t x) {
        widget->DrawLine(static_cast<std::int16_t>(x), client.top, static_cast<std::int16_t>(x), client.bottom,
                         lineColour, 1);
    };
    auto horizontal = [&](std::int32_t y) {
        widget->DrawLine(client.left, static_cast<std::int16_t>(y), client.right, static_cast<std::int16_t>(y),
                         lineColour, 1);
    };
    // Starting last at the lowest value lets the line at 0 pass the test for progress; the sweeps
    // towards smaller coordinates start at the highest value for the same reason.
    for (std::int32_t source = 0, last = std::numeric_limits<std::int32_t>::min();; source += kGridStep) {
        const std::int32_t x = snapshotMappedX(mapping, source, 0);
        if (x >= client.right || x <= last) {
            break;
        }
        vertical(x);
        last = x;
    }
    // Starts one step away, as the line at 0 belongs to the sweep before. The downward sweep does
    // the same after the upward one.
    for (std::int32_t source = -kGridStep, last = std::numeric_limits<std::int32_t>::max();; source -= kGridStep) {
        const std::int32_t x = snapshotMappedX(mapping, source, 0);
        if (x <= client.left || x >= last) {
            break;
        }
        vertical(x);
        last = x;
    }
    for (std::int32_t source = 0, last = std::numeric_limits<std::int32_t>::max();; source -= kGridStep) {
        const std::int32_t y = snapshotMappedY(mapping, 0, source);
        if (y <= client.top || y >= last) {
            break;
        }
        horizontal(y);
        last = y;
    }
    for (std::int32_t source = kGridStep, last = std::numeric_limits<std::int32_t>::min();; source += kGridStep) {
        const std::int32_t y = snapshotMappedY(mapping, 0, source);
        if (y >= client.bottom || y <= last) {
            break;
        }
        horizontal(y);
        last = y;
    }
}

// Finishes the stitches after they are painted: flat widgets get an outline with shadow, the
// others a bevel. strong only deepens the shadow of the flat variant, from 160 to 230, and is
// passed by the image makers.
void CUICSewStitchSnapshot::drawFrame(UIF::CUIFWidget* widget, bool strong)
{
    const std::uint32_t stitch = s_stitchColour.getValue() & kSnapshotRgbMask;
    const std::uint16_t style = widget->Style();
    if ((style & STYLE_FLAT) != 0) {
        glow(widget, stitch, snapshotWithAlpha(stitch, 180), snapshotWithAlpha(0, strong ? 230 : 160));
        return;
    }
    std::unique_ptr<UIF::CUIFBitmapDrawer> drawer;
    if (m_offscreen != nullptr) {
        drawer = std::make_unique<UIF::CUIFBitmapDrawer>(m_offscreen);
    } else {
        GkScreen* screen = GkThing::GetScreen();
        if (screen == nullptr) {
            return;
        }
        // Limits the work to the visible part of the widget, so that neighbouring pixels on the
        // screen are not touched.
        GkRectangle area = widget->ClientRect() & widget->ClipRect();
        const UIF::CUIFVisualAspect* aspect = widget->getCurrentVisualAspect();
        // Keeps the bevel 3 pixels away from the edges of the area unless the frame style is 1.
        // Without a visual aspect the area stays whole.
        if (aspect != nullptr && aspect->frameStyle() != 1) {
            area = snapshotShrunk(area, 3);
        }
        if (area.IsEmpty()) {
            return;
        }
        drawer = std::make_unique<UIF::CUIFBitmapDrawer>(screen, area);
    }
    drawer->bevel(stitch, kSnapshotBlue, kSnapshotWhite, kSnapshotGreen, kSnapshotLight, kSnapshotDark);
}

// Outlines what is painted in the key colour, on the off-screen image if one is being made,
// otherwise on the visible part of the widget. Without a screen or a visible part it does nothing.
void CUICSewStitchSnapshot::glow(UIF::CUIFWidget* widget, std::uint32_t key, std::uint32_t ring, std::uint32_t shadow)
{
    if (m_offscreen != nullptr) {
        UIF::CUIFBitmapDrawer drawer(m_offscreen);
        drawer.drawOutline(key, ring, shadow);
        return;
    }
    GkScreen* screen = GkThing::GetScreen();
    const GkRectangle area = widget->ClientRect() & widget->ClipRect();
    if (screen == nullptr || area.IsEmpty()) {
        return;
    }
    UIF::CUIFBitmapDrawer drawer(screen, area);
    drawer.drawOutline(key, ring, shadow);
}

// Draws with the settings of a view instead of the widget's style. The view's mapping is brought
// up to date first, because both the grid and drawInView come after it.
void CUICSewStitchSnapshot::drawViewed(UIF::CUIFWidget* widget, CUICSewStitchView* view)
{
    if ((widget->Style() & STYLE_RANGES_ONLY) != 0) {
        return;
    }
    view->updateMapping(widget, this);
    if (view->getGridColour().isSet()) {
        drawGrid(widget, view->getMapping(), view->getGridColour());
    }
    bool segmentSet = false;
    // -1 means that the view names no segment of its own. While manual or tapering is active, the
    // current element segment is lent to it for this one drawing.
    if (view->getSegmentIndex() == -1) {
        std::int32_t manual = 0;
        std::int32_t tapering = 0;
        readLastLong(kManualIsActive, manual);
        readLastLong(kTaperingIsActive, tapering);
        std::int32_t segment = -1;
        if ((manual != 0 || tapering != 0) && readLastLong(kElementSegmentIndex, segment)) {
            view->setSegmentIndex(segment);
            segmentSet = true;
        }
    }
    drawInView(widget, view);
    // Put back to -1 so that the next drawing reads the current segment again instead of keeping
    // this one.
    if (segmentSet) {
        view->setSegmentIndex(-1);
    }
    // The glow is left out while a transition runs and comes with the first drawing after it.
    if (view->isTransitionRunning()) {
        return;
    }
    if (view->getEffect() == CUICSewStitchView::kEffectPrimaryGlow) {
        const std::uint32_t primary = view->getPrimaryColour().getValue() & kSnapshotRgbMask;
        glow(widget, primary, snapshotWithAlpha(primary, 180), snapshotWithAlpha(0, 180));
    } else if (view->getEffect() == CUICSewStitchView::kEffectSecondaryGlow && view->getSecondaryColour().isSet()) {
        const std::uint32_t secondary = view->getSecondaryColour().getValue() & kSnapshotRgbMask;
        glow(widget, secondary, snapshotWithAlpha(secondary, 180), snapshotWithAlpha(0, 180));
    }
}

// Makes the preview picture: stitches on the left, texts to the right of them. Returns a null
// parameter if there is no usable screen or image, or if the encoding fails. On success the image
// and the panel are both gone on return; only the encoded bytes remain.
PARI::ParameterPtr CUICSewStitchSnapshot::createThumbnail(std::int32_t width, std::int32_t height)
{
    GkScreen* screen = snapshotImageScreen(width, height, "thumbnail");
    if (screen == nullptr) {
        return PARI::ParameterPtr();
    }
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
    getExtent(minX, maxX, minY, maxY, 0, true);
    CUICSewStitchMapping mapping;
    // The stitches take the left third.
    mapping.fit(minX, minY, maxX, maxY, 5, 2, width / 3 + 6, height - 4, true);

    GkBitmap* image = snapshotCreateImage(*screen, width, height, "thumbnail");
    if (image == nullptr) {
        return PARI::ParameterPtr();
    }
    auto* panel = new UIF::CUIFPanel(0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                                     STYLE_FLAT | STYLE_SINGLE_REPETITION);
    panel->setCardValue(-1);
    // Set before any drawing so that drawFrame works on this image, and reset to null before the
    // image is destroyed, or later drawing to the screen would go to a dead image.
    m_offscreen = image;
    screen->BeginDraw(panel, image);
    snapshotFill(panel, 0, 0, width - 1, height - 1, kSnapshotGrey);
    drawStitches(mapping, panel, true);
    drawFrame(panel, true);
    // Done before the texts are drawn, so that their pixels are left out of the replacement.
    UIF::CUIFBitmapDrawer(image).replaceColor(kSnapshotGrey, kSnapshotWhite);

    // Texts: stitch width above, length below, and the length-control label between them.
    const ThumbnailTexts texts = thumbnailTexts();
    const char* label = texts.label;
    const GkFont* font = UIF::IUIFFontProvider::getFont(1);
    if (font != nullptr) {
        const GkDrawColor textColour(kSnapshotTextColour, kSnapshotTextColour, 0);
        // For a width of 120 the stitches are fitted into 5 to 46 and the texts start at 60.
        const auto x = static_cast<std::int16_t>(width * 5 / 12 + 10);
        const std::int32_t h1 = panel->TextHeight("0", font);
        // Centres one text in each half, moved one pixel towards the middle: with height 80 and
        // text height 20 they start at 11 and 49. A label needs the middle, so the two then move
        // to 2 and to the bottom, here 60.
        std::int32_t widthY = (height / 2 - h1) / 2 + 1;
        std::int32_t lengthY = height / 2 + (height / 2 - h1) / 2 - 1;
        if (label != nullptr) {
            if (const GkFont* fontOfLabel = UIF::IUIFFontProvider::getFont(texts.labelFont)) {
                const std::int32_t hl = panel->TextHeight("0", fontOfLabel);
                panel->drawText(GkPosition(x, static_cast<std::int16_t>((height - hl) / 2)), label, textColour,
                                fontOfLabel);
            }
            widthY = 2;
            lengthY = height - h1;
        }
        if (!texts.width.empty()) {
            panel->drawText(GkPosition(x, static_cast<std::int16_t>(widthY)), texts.width.c_str(), textColour, font);
        }
        if (!texts.length.empty()) {
            panel->drawText(GkPosition(x, static_cast<std::int16_t>(lengthY)), texts.length.c_str(), textColour, font);
        }
    }
    screen->EndDraw(image);
    m_offscreen = nullptr;
    delete panel;
    // The image is encoded while it still exists; the parameter holds its own bytes, so the image
    // can be destroyed right after.
    PARI::ParameterPtr parameter = imageParameter(image, "thumbnail");
    screen->DestroyBitmap(image);
    return parameter;
}

// Collects the texts from general to specific, each later source replacing the earlier one: the
// length starts as the model's text, may become the overall length and finally the cutting space.
// The labels are string literals, so their pointers stay valid after the return.
CUICSewStitchSnapshot::ThumbnailTexts CUICSewStitchSnapshot::thumbnailTexts()
{
    ThumbnailTexts texts;
    if (CUICSewModelStitchWidth::s_instance != nullptr) {
        if (const char* text = snapshotModelText(CUICSewModelStitchWidth::s_instance->getTextProvider())) {
            texts.width = text;
        }
    }
    if (CUICSewModelStitchLength::s_instance != nullptr) {
        if (const char* text = snapshotModelText(CUICSewModelStitchLength::s_instance->getTextProvider())) {
            texts.length = text;
        }
    }
    // Length types 0 (also when not reported) and 2 show the pattern's overall length.
    std::int32_t showLengthType = 0;
    readLastLong(kShowLengthType, showLengthType);
    float overallLength = 0.0F;
    if ((showLengthType == 0 || showLengthType == 2) && readLastFloat(kPatternOverallLength, overallLength)) {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%.1f", static_cast<double>(overallLength));
        texts.length = buffer;
    }
    bool manual = false;
    std::int32_t lengthControl = 0;
    // Manual takes precedence: the length control mode is then not even read, and the length text
    // stays as set above.
    if (readLastBool(kManualIsActive, manual) && manual) {
        texts.label = "man";
    } else if (readLastLong(kLengthControlMode, lengthControl)) {
        if (lengthControl == 1 || lengthControl == 5) {
            texts.label = "auto";
            // The cutting space, to the nearest half millimetre.
            float cutting = 0.0F;
            if (readLastFloat(kCuttingSpaceLength, cutting)) {
                std::int32_t hundredths = static_cast<std::int32_t>(static_cast<double>(cutting) * 100.0);
                // Adding half a step before the integer division rounds to the nearest 50
                // hundredths: 3.4 gives 340, then 365 / 50 * 50 = 350 and the text 3.5, while 3.2
                // gives 300 and the text 3.0.
                hundredths = (hundredths + 25) / 50 * 50;
                char buffer[32];
                std::snprintf(buffer, sizeof(buffer), "%.1f", hundredths / 100.0);
                texts.length = buffer;
            }
        } else if (lengthControl == 2 || lengthControl == 3) {
            texts.label = "auto123";
            // The longer label is drawn in font 0, which createThumbnail looks up separately from
            // the font of the other texts.
            texts.labelFont = 0;
        }
    }
    return texts;
}

// Draws one repetition into an image with a border of one pixel. keepAspect matters only when
// rotated, as the upright fit keeps the proportions in any case.
PARI::ParameterPtr CUICSewStitchSnapshot::createCombinationImage(std::int32_t width, std::int32_t height, bool rotated,
                                                                 bool keepAspect)
{
    GkScreen* screen = snapshotImageScreen(width, height, "combination image");
    if (screen == nullptr) {
        return PARI::ParameterPtr();
    }
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
    getExtent(minX, maxX, minY, maxY, 0, true);
    CUICSewStitchMapping mapping;
    if (rotated) {
        mapping.fitRotated(minX, minY, maxX, maxY, 1, 1, width - 2, height - 2, keepAspect);
    } else {
        mapping.fit(minX, minY, maxX, maxY, 1, 1, width - 2, height - 2, true);
    }
    GkBitmap* image = snapshotCreateImage(*screen, width, height, "combination image");
    if (image == nullptr) {
        return PARI::ParameterPtr();
    }
    auto* panel = new UIF::CUIFPanel(0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                                     s_enhancedPreview ? STYLE_FLAT : 0);
    panel->setCardValue(-1);
    m_offscreen = image;
    screen->BeginDraw(panel, image);
    snapshotFill(panel, 0, 0, width - 1, height - 1, kSnapshotGrey);
    // If this view exists, its own mapping and effect are used and the mapping computed above
    // plays no part; otherwise the stitches and the strong frame are drawn with that mapping.
    if (CUICSewStitchView* view = CUICSewStitchView::find("SaveCombiView")) {
        drawViewed(panel, view);
    } else {
        drawStitches(mapping, panel, true);
        drawFrame(panel, true);
    }
    UIF::CUIFBitmapDrawer(image).replaceColor(kSnapshotGrey, kSnapshotWhite);
    screen->EndDraw(image);
    m_offscreen = nullptr;
    delete panel;
    PARI::ParameterPtr parameter = imageParameter(image, "combination image");
    screen->DestroyBitmap(image);
    return parameter;
}

// Encodes the image and wraps the bytes in a parameter; the image itself stays with the caller. A
// failed encoding and a result above the size limit both give a null parameter and a Warning.
PARI::ParameterPtr CUICSewStitchSnapshot::imageParameter(const GkBitmap* image, const char* what)
{
    std::uint32_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes = UIF::CUIFStreamedBitmapProvider::encodeBmp(image, size);
    if (!bytes || size == 0) {
        g_trace.line(TCSI::kTraceWarning, std::string("CUICSewStitchSnapshot: the ") + what + " could not be encoded");
        return PARI::ParameterPtr();
    }
    // The parameter's byte array travels with a 16-bit length.
    if (size > kMaxImageBytes) {
        g_trace.line(TCSI::kTraceWarning, std::string("CUICSewStitchSnapshot: the ") + what + " of " +
                                              std::to_string(size) + " bytes exceeds " +
                                              std::to_string(kMaxImageBytes) + ", not made");
        return PARI::ParameterPtr();
    }
    auto array = std::make_unique<BTI::CByteArray>();
    // release hands the buffer over to the array, which then moves into the variant, so the bytes
    // are not freed when this function returns.
    array->attach(bytes.release(), size);
    PARI::VariantPtr value(new PARI::CVariant(std::move(array)));
    return PARI::ParameterPtr(new PARI::CParameter(kThumbnailParameter, value));
}

// The lower bound keeps the fixed scale from enlarging patterns beyond the standard one: a smaller
// range is stored as given but takes no effect here.
std::int32_t CUICSewStitchSnapshot::getStitchWidthRange()
{
    return s_stitchWidthRange < kStandardStitchWidthRange ? kStandardStitchWidthRange : s_stitchWidthRange;
}

void CUICSewStitchSnapshot::setStitchWidthRange(std::int32_t range)
{
    TCSI_ASSERT(range >= 1);
    s_stitchWidthRange = range;
}

void CUICSewStitchSnapshot::initImageSizes()
{
    // The sizes are taken once. As long as there is no window manager the flag stays false, so a
    // later call can still succeed.
    if (s_imageSizesInitialised) {
        return;
    }
    UUII::IUUIMGR* manager = UUII::IUUIMGR::getInstance();
    UUII::IUUIWindowManager* windows = manager == nullptr ? nullptr : manager->getWindowManager();
    if (windows == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    windows->getSize(width, height);
    // Integer arithmetic: a window of 800 x 480 gives an image of 600 x 53.
    s_combinationImageWidth = width * 3 / 4;
    s_combinationImageHeight = height / 9;
    s_imageSizesInitialised = true;
}

CUICSewStitchSnapshot::CActionSetPatternTypeIcon*
CUICSewStitchSnapshot::createSetPatternTypeIconAction(std::int32_t patternType, UIF::IUIFBitmapProvider* provider)
{
    // The action points at the static icon table, so what it does there applies to the class and
    // not to a single snapshot.
    return new CActionSetPatternTypeIcon(&s_patternTypeIcons, patternType, provider);
}

} // namespace UICSew

// NOTE 1: the grid steps along one source axis and compares the mapped coordinate with the edges
// of the same screen axis; a rotated mapping turns the axes, so under the rotating styles (and
// through a rotated view) the grid is left out rather than drawn along the wrong axis.
