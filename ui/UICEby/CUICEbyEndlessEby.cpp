/*
 * Fills a hoop with copies of a combined design stacked from top to bottom, and sets arrow markers
 * and border reference points on the design's edges. create() makes the integer models for gap,
 * repeat count, scaling, markers and link points, which the calculations read, so it has to run
 * before the fill, marker and preview work. A change of design, hoop or observed model ends in
 * notifyFillHoop, and the preview works out its layout anew from the models when it is drawn.
 * applyFillHoop changes the real designs, while the preview gets the same layout through view
 * transforms alone, so the layout formulas of the two must stay in step. Design y grows upward,
 * and repeat 0 is the topmost one.
 */
#include "ui/UICEby/CUICEbyEndlessEby.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"
#include "machine/UEPI/CSimpleStitchIterator.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesign.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/IThreadData.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cmath>
#include <cstdio>

namespace UICEby {

namespace {

// The margin above and below the fill: 250, or a tenth of a low hoop.
constexpr std::int32_t kEndlessMargin = 250;
constexpr std::int32_t kEndlessLowHoop = 500;
// The step of both searches in computeFillArea; an edge found there can lie up to this much short
// of the hoop's real limit.
constexpr std::int32_t kEndlessSearchStep = 10;
// The arrow of a marker: its length and the length of its barbs.
constexpr std::int32_t kEndlessArrow = 70;
constexpr std::int32_t kEndlessBarb = 50;
// The inset of positions 1, 3, 5 and 7 from the rectangle's corners.
constexpr std::int32_t kEndlessCornerInset = 50;
// The border of the hoop that the preview leaves out.
constexpr std::int32_t kEndlessViewBorder = 5;
// Hoop outline styles of the preview: designs placed outside the hoop, inside.
constexpr std::int32_t kEndlessHoopOutside = 4;
constexpr std::int32_t kEndlessHoopInside = 3;

// A float as a whole number toward zero, within the int32 range (not a number: 0).
std::int32_t endlessTruncate(double value)
{
    // NaN is the one value unequal to itself. It has to be caught first: both range tests below
    // are false for it, and casting it to an integer is undefined.
    if (!(value == value)) {
        return 0;
    }
    // The limits are tested before the cast because converting a double outside the int32 range is
    // undefined. Inside the range the cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (value >= 2147483647.0) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(value);
}

// Both edges belong to the rectangle, hence the 1: left 0 and right 99 give a width of 100.
std::int32_t endlessWidth(const UEPI::CDesignRect& r)
{
    return r.right - r.left + 1;
}

// Top is the larger y, so bottom 0 and top 99 give 100.
std::int32_t endlessHeight(const UEPI::CDesignRect& r)
{
    return r.top - r.bottom + 1;
}

} // namespace

// ---- the object ----

CUICEbyEndlessEby::CUICEbyEndlessEby(CUICEbyCombinedDesign* combinedDesign, CUICEbyModelHoop* hoopModel)
    : m_combinedDesign(combinedDesign), m_hoopModel(hoopModel)
{
    // Either pointer may be null; the later code tests for it. The reference keeps the model alive
    // for as long as this object is registered with it.
    if (m_combinedDesign != nullptr) {
        m_combinedDesign->addRef();
        m_combinedDesign->addDesignCB(this);
    }
    if (m_hoopModel != nullptr) {
        m_hoopModel->addRef();
        m_hoopModel->addHoopCB(this);
    }
}

// Undoes the constructor and create(). Callbacks are removed before the references go, since a
// model held elsewhere lives on and would otherwise call into a destroyed object.
CUICEbyEndlessEby::~CUICEbyEndlessEby()
{
    if (m_combinedDesign != nullptr) {
        m_combinedDesign->removeDesignCB(this);
        m_combinedDesign->release();
    }
    if (m_hoopModel != nullptr) {
        m_hoopModel->removeHoopCB(this);
        m_hoopModel->release();
    }
    // Takes the pointer by reference so that it can be cleared, and passes over a model that is
    // null.
    auto letGo = [this](CValue*& model) {
        if (model != nullptr) {
            model->removeObserver(this);
            model->release();
            model = nullptr;
        }
    };
    for (std::int32_t i = 0; i < kPositions; ++i) {
        letGo(m_linkPoint[i]);
        letGo(m_marker[i]);
    }
    letGo(m_gap);
    letGo(m_repeatCount);
    letGo(m_scaleToFit);
    if (m_fillHoopModel != nullptr) {
        m_fillHoopModel->release();
    }
}

// Makes the value models, holding one reference on each, and then starts to observe them.
bool CUICEbyEndlessEby::create()
{
    auto make = [](std::int32_t value, std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum) {
        auto* model = new CValue(value, defaultValue, minimum, maximum);
        model->addRef();
        return model;
    };
    for (std::int32_t i = 0; i < kPositions; ++i) {
        m_linkPoint[i] = make(0, 0, 0, 1);
        m_marker[i] = make(0, 0, 0, 1);
    }
    // The arrows at the two bottom corners start switched on, although their default value is 0.
    m_marker[5]->setIntValue(1);
    m_marker[7]->setIntValue(1);
    m_gap = make(0, 0, -3000, 3000);
    m_repeatCount = make(1, 1, 1, 80);
    m_scaleToFit = make(0, 0, 0, 1);
    // Observing starts after the starting values are set, so the two setIntValue calls above do
    // not come back through modelChanged.
    for (std::int32_t i = 0; i < kPositions; ++i) {
        m_linkPoint[i]->addObserver(this);
        m_marker[i]->addObserver(this);
    }
    m_gap->addObserver(this);
    m_repeatCount->addObserver(this);
    m_scaleToFit->addObserver(this);
    return UICI::IUIThing::create();
}

// Makes a new action at each call and takes no reference on it here.
CUICEbyEndlessEby::CActionInitFillHoop* CUICEbyEndlessEby::createActionInitFillHoop()
{
    return new CActionInitFillHoop(this);
}

CUICEbyEndlessEby::CActionApplyFillHoop* CUICEbyEndlessEby::createActionApplyFillHoop()
{
    return new CActionApplyFillHoop(this);
}

CUICEbyEndlessEby::CActionSelectReferenceLinkPoint*
CUICEbyEndlessEby::createActionSelectReferenceLinkPoint(std::int32_t position)
{
    return new CActionSelectReferenceLinkPoint(this, position);
}

// Made on the first request and then kept with one reference, so later calls return the same
// model. Until that first request notifyFillHoop has nobody to tell.
CUICEbyEndlessEby::CModelFillHoop* CUICEbyEndlessEby::getModelFillHoop()
{
    if (m_fillHoopModel == nullptr) {
        m_fillHoopModel = new CModelFillHoop(this);
        m_fillHoopModel->addRef();
    }
    return m_fillHoopModel;
}

// Returns the pointer without adding a reference for the caller; the index must lie in
// 0..kPositions - 1.
CUICEbyEndlessEby::CValue* CUICEbyEndlessEby::getModelLinkPoint(std::int32_t index) const
{
    TCSI_ASSERT_AT(index >= 0 && index < kPositions, 616);
    return m_linkPoint[index];
}

CUICEbyEndlessEby::CValue* CUICEbyEndlessEby::getModelMarker(std::int32_t index) const
{
    TCSI_ASSERT_AT(index >= 0 && index < kPositions, 623);
    return m_marker[index];
}

void CUICEbyEndlessEby::notifyFillHoop()
{
    if (m_fillHoopModel != nullptr) {
        m_fillHoopModel->notifyObservers();
    }
}

// Refreshes the preview but leaves the repeat count as it is; a new count is proposed on a hoop
// change and by initFillHoop.
void CUICEbyEndlessEby::onDesignChanged(bool /*contentChanged*/, std::int32_t /*reason*/)
{
    notifyFillHoop();
}

// Reached from the observed value models: link points, markers, gap, repeat count and the scaling
// switch.
void CUICEbyEndlessEby::modelChanged()
{
    notifyFillHoop();
}

// A new hoop replaces the chosen repeat count by a fresh proposal. Passing true makes an empty
// design count as one repeat without dividing by its extent.
void CUICEbyEndlessEby::onHoopChanged()
{
    proposeRepeatCount(true);
    notifyFillHoop();
}

// The outputs are zeroed first, so without a hoop model the size is 0 by 0.
void CUICEbyEndlessEby::hoopSize(std::int32_t& width, std::int32_t& height)
{
    width = 0;
    height = 0;
    if (m_hoopModel != nullptr) {
        m_hoopModel->getHoopSize(width, height);
    }
}

// ---- the fill ----

UEPI::CDesignRect CUICEbyEndlessEby::computeFillArea()
{
    // Starts from the full hoop rectangle and narrows it: first the margin above and below, then
    // the left and right edges along the resulting top line.
    std::int32_t w = 0;
    std::int32_t h = 0;
    hoopSize(w, h);
    UEPI::CDesignRect fill(0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w), 0);
    const UEPI::CDesignRect extent =
        m_combinedDesign != nullptr ? m_combinedDesign->getExtent(nullptr) : UEPI::CDesignRect();
    // A hoop 400 high starts with a margin of 40, one 1000 high with 250.
    std::int32_t margin = h <= kEndlessLowHoop ? h / 10 : kEndlessMargin;
    const std::int32_t firstMargin = margin;
    // The left edge of the design when centred in the hoop. With the top line it gives the corner
    // that the search tests, because a rounded hoop can cut that corner off while the middle still
    // fits.
    const std::int32_t x = endlessWidth(fill) / 2 - endlessWidth(extent) / 2;
    // Lowers the top line in steps of 10 until the design's top left corner is inside. If the
    // margin outgrows the hoop height no line fits, and the first margin is used after all.
    while (m_hoopModel != nullptr && !m_hoopModel->isInsideHoop(x, h - margin)) {
        margin += kEndlessSearchStep;
        if (margin > h) {
            margin = firstMargin;
            break;
        }
    }
    // The same margin is taken from the bottom without a test of its own, which keeps the area
    // centred vertically.
    fill.top -= margin;
    fill.bottom += margin;
    // Walks left from the hoop's middle along the top line and stops at the last step that is
    // still inside.
    std::int32_t left = w / 2;
    while (m_hoopModel != nullptr && m_hoopModel->isInsideHoop(left - kEndlessSearchStep, fill.top)) {
        left -= kEndlessSearchStep;
    }
    fill.left = left;
    // The right edge mirrors the left one: with w 1000 and left 120 it is 880.
    fill.right = w - left;
    return fill;
}

// Gives the factor by which the designs grow or shrink so that the repeats and their gaps fill the
// area. The gaps keep their size, so they are taken off the height before dividing.
float CUICEbyEndlessEby::computeFitScale()
{
    const UEPI::CDesignRect fill = computeFillArea();
    const UEPI::CDesignRect extent =
        m_combinedDesign != nullptr ? m_combinedDesign->getExtent(nullptr) : UEPI::CDesignRect();
    const double height = fill.top - fill.bottom;
    const double ew = endlessWidth(extent);
    const double eh = endlessHeight(extent);
    const double n = m_repeatCount != nullptr ? m_repeatCount->getIntValue() : 1;
    const double g = m_gap != nullptr ? m_gap->getIntValue() : 0;
    // With height 1000, 3 repeats, gap 50 and design height 200: (1000 - 100) / 600 = 1.5. Check:
    // 3 * 300 + 100 = 1000.
    double s = (height - g * (n - 1.0)) / (n * eh);
    // Width can be the tighter limit. A design 200 wide at 1.5 needs 300; in an area 240 wide the
    // factor drops to 240 / 200 = 1.2, and the height is then not filled.
    if (endlessWidth(fill) < ew * s) {
        s = endlessWidth(fill) / ew;
    }
    // A gap larger than the fill leaves no room: the design keeps its size (see NOTE 1).
    if (!(s > 0.0)) {
        s = 1.0;
    }
    return static_cast<float>(s);
}

// Proposes how many unscaled designs fit above one another, leaving the gap out of the sum: a fill
// height of 1000 and a design height of 300 give 3. A design taller than the area still counts as
// 1.
void CUICEbyEndlessEby::proposeRepeatCount(bool emptyCountsOne)
{
    if (m_combinedDesign == nullptr || m_repeatCount == nullptr) {
        return;
    }
    std::int32_t count = 1;
    if (!emptyCountsOne || !m_combinedDesign->isEmpty()) {
        count = endlessHeight(computeFillArea()) / endlessHeight(m_combinedDesign->getExtent(nullptr));
    }
    if (count < 1) {
        count = 1;
    }
    // The proposal becomes the default as well, so the model's default follows the hoop and
    // design. Both calls notify the observers.
    m_repeatCount->setIntValue(count);
    m_repeatCount->setDefaultValue(static_cast<float>(count));
    m_combinedDesign->selectDesign(-1);
}

// Puts the fill settings back to their start. The order matters: old markers would enlarge the
// extent from which the repeat count is proposed.
void CUICEbyEndlessEby::initFillHoop()
{
    if (m_combinedDesign == nullptr) {
        return;
    }
    m_combinedDesign->removeDesignsByName(kMarkerDesignName);
    m_combinedDesign->removeDesignsByName(kMarkerBrand);
    m_gap->setIntValue(0);
    m_scaleToFit->setIntValue(0);
    proposeRepeatCount(false);
}

// Turns the settings into real designs: scales the whole, centres the block of repeats with the
// originals as its top repeat, then adds the copies below.
void CUICEbyEndlessEby::applyFillHoop()
{
    if (m_combinedDesign == nullptr) {
        return;
    }
    CUICEbyCombinedDesign& design = *m_combinedDesign;
    // With no single design chosen, the scaling and the move below act on the combined design as a
    // whole.
    design.selectDesign(-1);
    // The factor is worked out before the designs are touched, since it depends on their present
    // extent.
    const float s = m_scaleToFit->getIntValue() == 1 ? computeFitScale() : 1.0f;
    CUICEbyCombinedDesign::CDesignEntry* whole = design.findDesignEntry(design.getUepCombinedDesign());
    if (s != 1.0f && whole != nullptr) {
        // The new value is the entry's present value times s, so a design already scaled goes on
        // from its present size.
        design.transformDesign(8, whole->getValueOfKind(8) * s, 0.0f);
    }
    // Read after the scaling, because the placing and the distance between repeats need the final
    // size.
    const UEPI::CDesignRect extent = design.getExtent(nullptr);
    const std::int32_t ew = endlessWidth(extent);
    const std::int32_t eh = endlessHeight(extent);
    std::int32_t w = 0;
    std::int32_t h = 0;
    hoopSize(w, h);
    // Taken before copies are added. The inner loop below thus clones the originals and not the
    // clones.
    const std::int32_t k = design.getDesignCount();
    const std::int32_t n = m_repeatCount->getIntValue();
    const std::int32_t g = m_gap->getIntValue();
    const std::int32_t x = (w - ew) / 2;
    // The top edge of the centred block. With h 1000, 2 repeats of height 300 and gap 100 the
    // block is 700 high, so y is 1000 - 300 / 2 = 850 and the bottom lies at 150.
    const std::int32_t y = h - (h - n * eh - (n - 1) * g) / 2;
    design.transformDesign(4, static_cast<float>(x - extent.left), static_cast<float>(y - extent.top));
    if ((whole = design.findDesignEntry(design.getUepCombinedDesign())) != nullptr) {
        whole->resetScalePercentages();
    }
    // Starts at 1 because the originals, just moved, are repeat 0.
    for (std::int32_t i = 1; i < n; ++i) {
        for (std::int32_t j = 0; j < k; ++j) {
            // The original has to be selected before its extent is read through getSelectedDesign.
            design.selectDesign(j);
            const UEPI::CDesignRect before = design.getExtent(design.getSelectedDesign());
            UEPI::IDesign* copy = design.addDesignCopy(design.getDesignAt(j));
            // A copy that could not be made is left out and the remaining ones still go on.
            if (copy == nullptr) {
                continue;
            }
            copy->setName(kClonedDesignName);
            // Read through the selection again, so this relies on addDesignCopy leaving the new
            // copy selected.
            const UEPI::CDesignRect after = design.getExtent(design.getSelectedDesign());
            CUICEbyCombinedDesign::CDesignEntry* entry = design.findDesignEntry(copy);
            if (entry == nullptr) {
                continue;
            }
            // The difference of the extents cancels an offset that the copy got when it was added;
            // the last term moves it down to its repeat. With eh 300 and gap 100, repeat 2 lies
            // 800 below the original.
            entry->applyTransformation(4, static_cast<float>(before.left - after.left),
                                       static_cast<float>(before.top - after.top - i * (eh + g)));
            entry->resetScalePercentages();
        }
    }
}

// ---- markers and reference points ----

CUICEbyEndlessEby::SPoint CUICEbyEndlessEby::getEdgePoint(std::int32_t position, const UEPI::CDesignRect& r)
{
    // Coordinates are narrowed to 16 bits, as in getMarkerPoint.
    auto point = [](std::int32_t x, std::int32_t y) {
        return SPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
    // Positions 1 to 3 lie on the bottom edge, 4 on the left, 5 to 7 on the top and 8 on the
    // right. getMarkerPoint puts each of them on the opposite edge, so the two together give the
    // ends of a line across the design.
    switch (position) {
    case 1:
        return point(r.left + kEndlessCornerInset, r.bottom);
    case 2:
        return point((r.left + r.right) / 2, r.bottom);
    case 3:
        return point(r.right - kEndlessCornerInset, r.bottom);
    case 4:
        return point(r.left, (r.top + r.bottom) / 2);
    case 5:
        return point(r.right - kEndlessCornerInset, r.top);
    case 6:
        return point((r.left + r.right) / 2, r.top);
    case 7:
        return point(r.left + kEndlessCornerInset, r.top);
    case 8:
        return point(r.right, (r.top + r.bottom) / 2);
    default:
        return SPoint{};
    }
}

CUICEbyEndlessEby::SPoint CUICEbyEndlessEby::getMarkerPoint(std::int32_t position, const UEPI::CDesignRect& r,
                                                            bool useGap)
{
    // The distance from the edge outward, for the top and bottom positions; 4 and 8 ignore it. A
    // negative gap moves the point into the rectangle.
    std::int32_t d = 0;
    if (useGap) {
        d = m_gap->getIntValue();
        const bool above =
            m_marker[1]->getIntValue() == 1 || m_marker[2]->getIntValue() == 1 || m_marker[3]->getIntValue() == 1;
        const bool below =
            m_marker[5]->getIntValue() == 1 || m_marker[6]->getIntValue() == 1 || m_marker[7]->getIntValue() == 1;
        // With arrows on both the top and the bottom edge, a positive gap is shared between them:
        // 100 gives 50 at each. A negative gap is used in full at both.
        if (d > 0 && above && below) {
            d /= 2;
        }
    }
    auto point = [](std::int32_t x, std::int32_t y) {
        return SPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    };
    switch (position) {
    case 1:
        return point(r.left + kEndlessCornerInset, r.top + d);
    case 2:
        return point((r.left + r.right) / 2, r.top + d);
    case 3:
        return point(r.right - kEndlessCornerInset, r.top + d);
    case 4:
        return point(r.right, (r.top + r.bottom) / 2);
    case 5:
        return point(r.right - kEndlessCornerInset, r.bottom - d);
    case 6:
        return point((r.left + r.right) / 2, r.bottom - d);
    case 7:
        return point(r.left + kEndlessCornerInset, r.bottom - d);
    case 8:
        return point(r.left, (r.top + r.bottom) / 2);
    default:
        return SPoint{};
    }
}

std::vector<CUICEbyEndlessEby::SPoint> CUICEbyEndlessEby::createMarkerStitches(std::int32_t position,
                                                                               const UEPI::CDesignRect& rect)
{
    // Position 0 gives an empty list, which both callers must allow for.
    if (position < 1 || position > 8) {
        return {};
    }
    // The tip p points outward and the shaft runs back toward the rectangle's middle. For position
    // 2, top 500 and gap 0, the tip is at y 500, the barbs end at 450 and the tail at 430.
    const SPoint p = getMarkerPoint(position, rect, true);
    // The tail of the arrow (away from the design) and the two barbs' ends.
    SPoint tail;
    SPoint barb1;
    SPoint barb2;
    const std::int32_t a = kEndlessArrow;
    const std::int32_t b = kEndlessBarb;
    if (position <= 3) {
        tail = {p.x, p.y - a};
        barb1 = {p.x - b, p.y - b};
        barb2 = {p.x + b, p.y - b};
    } else if (position == 4) {
        tail = {p.x - a, p.y};
        barb1 = {p.x - b, p.y + b};
        barb2 = {p.x - b, p.y - b};
    } else if (position <= 7) {
        tail = {p.x, p.y + a};
        barb1 = {p.x - b, p.y + b};
        barb2 = {p.x + b, p.y + b};
    } else {
        tail = {p.x + a, p.y};
        barb1 = {p.x + b, p.y + b};
        barb2 = {p.x + b, p.y - b};
    }
    // One unbroken path: up the shaft, out to each barb and back through the tip, then home to the
    // tail. The order is what draws the arrow, since consecutive points are joined.
    return {tail, tail, tail, p, barb1, p, barb2, p, tail, tail};
}

void CUICEbyEndlessEby::addEndlessMarkers()
{
    if (m_combinedDesign == nullptr) {
        return;
    }
    // Read once before the first arrow is added, so that one arrow does not shift the place of the
    // next.
    const UEPI::CDesignRect extent = m_combinedDesign->getExtent(nullptr);
    std::int32_t highest = 0;
    for (std::int32_t i = 0; i < kPositions; ++i) {
        if (m_marker[i]->getIntValue() != 1) {
            continue;
        }
        // Noted before the arrow is made, so the position counts even if its design is not. With
        // the starting markers 5 and 7 the result is 7; with none set it is 0.
        highest = i;
        const std::vector<SPoint> points = createMarkerStitches(i, extent);
        // Position 0 has no arrow: no design is made of no stitches.
        if (points.empty()) {
            continue;
        }
        auto* stitches = new UEPI::CSimpleStitchIterator;
        for (const SPoint& point : points) {
            stitches->append(static_cast<float>(point.x), static_cast<float>(point.y), 0);
        }
        UEPI::CIteratorAccess<UEPI::IStitchIterator*> access;
        access.setIterator(stitches);
        UEPI::IDesign* marker = m_combinedDesign->addDesignFromStitches(access, 0);
        if (marker == nullptr) {
            continue;
        }
        marker->setName(kMarkerDesignName);
        UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
        marker->getStopLayerIterator(layers);
        // The iterator, the layer and its thread data may each be null; the arrow then stays as
        // added, without the red thread.
        UEPI::IStopLayer* first = layers.get() != nullptr ? layers.get()->next() : nullptr;
        if (UEPI::IThreadData* thread = first != nullptr ? first->getThreadData() : nullptr) {
            thread->setRed(255);
            thread->setGreen(0);
            thread->setBlue(0);
            thread->setBrand(kMarkerBrand);
            thread->setNumber("1");
        }
    }
    m_combinedDesign->selectDesign(0);
    m_combinedDesign->selectDesign(-1);
    // The highest marked position becomes the reference, so markers and reference points agree.
    selectReferenceLinkPoint(highest);
}

// Sets where the border reference line starts and ends, then makes the link models show the
// choice.
void CUICEbyEndlessEby::selectReferenceLinkPoint(std::int32_t position)
{
    if (m_combinedDesign == nullptr) {
        return;
    }
    const UEPI::CDesignRect extent = m_combinedDesign->getExtentWithoutBasting();
    if (position > 0) {
        // The gap counts here only when it is negative, that is when the pieces overlap. For
        // position 6, bottom 0, top 500 and gap -20, the start is at y 20 and the end at y 500; a
        // gap of 20 would leave the start at 0.
        const SPoint start = getMarkerPoint(position, extent, m_gap->getIntValue() < 0);
        const SPoint end = getEdgePoint(position, extent);
        m_combinedDesign->setBorderRefStartPoint(start.x, start.y, false);
        m_combinedDesign->setBorderRefEndPoint(end.x, end.y, false);
    } else if (position == 0) {
        // Position 0 uses the computed points but lifts the end point to the top of the extent,
        // keeping its x.
        m_combinedDesign->computeBorderRefPoints();
        std::int32_t x = 0;
        std::int32_t y = 0;
        m_combinedDesign->getBorderRefEndPoint(x, y);
        m_combinedDesign->setBorderRefEndPoint(x, extent.top, false);
    }
    // Clearing the models before setting one leaves at most one of them at 1. Observers are told
    // at each step, so they briefly see none chosen.
    for (CValue* model : m_linkPoint) {
        model->setIntValue(0);
    }
    // A position outside 0..8 chooses no link model (see NOTE 2).
    if (position >= 0 && position < kPositions) {
        m_linkPoint[position]->setIntValue(1);
    }
}

// ---- the preview ----

void CUICEbyEndlessEby::fitHoopView(GkThing* widget, CViewTransform& transform)
{
    std::int32_t w = 0;
    std::int32_t h = 0;
    hoopSize(w, h);
    const GkRectangle& client = widget->ClientRect();
    // The design side is given as left, top, right, bottom with the top as the larger y; the
    // client rectangle follows in the same order.
    transform.fit(kEndlessViewBorder, h - kEndlessViewBorder, w - kEndlessViewBorder, kEndlessViewBorder, client.left,
                  client.top, client.right, client.bottom, true);
}

// Draws the hoop, the repeats and the arrows without moving or scaling a design; position and size
// come from the view transform of each repeat.
void CUICEbyEndlessEby::drawFillHoopPreview(GkThing* widget)
{
    if (widget == nullptr || m_combinedDesign == nullptr || m_hoopModel == nullptr) {
        return;
    }
    CViewTransform transform;
    fitHoopView(widget, transform);
    const UEPI::CDesignRect extent = m_combinedDesign->getExtent(nullptr);
    const std::int32_t ew = endlessWidth(extent);
    const std::int32_t eh = endlessHeight(extent);
    std::int32_t w = 0;
    std::int32_t h = 0;
    hoopSize(w, h);
    const bool scaled = m_scaleToFit->getIntValue() == 1;
    const double s = scaled ? computeFitScale() : 1.0;
    const std::int32_t n = m_repeatCount->getIntValue();
    const double g = m_gap->getIntValue();
    // Works in unscaled design units, so the gap is divided by s and regains its size when the
    // view enlarges it. With h 1000, 2 repeats of 200, gap 100 and s 2: 1000 - (600 - 50) / 2 =
    // 725. With s 1 this is the y of applyFillHoop.
    const double yTop = h - ((static_cast<double>(h) - static_cast<double>(n) * eh) - (n - 1) * g / s) / 2.0;
    const std::int32_t x = (w - ew) / 2;
    bool outside = false;
    // A scaled fill is drawn with the inside style without a test; otherwise the top left corner
    // of the first repeat decides.
    if (!scaled) {
        outside = !m_hoopModel->isInsideHoop(x, endlessTruncate(yTop));
    }
    m_hoopModel->drawHoop(widget, transform, outside ? kEndlessHoopOutside : kEndlessHoopInside);

    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t y = endlessTruncate(yTop - i * (eh + g / s));
        // A fresh copy for each repeat, so that the shifts below do not add up.
        CViewTransform repeat = transform;
        if (s != 1.0) {
            // Design units per screen unit, divided by s: fewer design units on a pixel make a
            // larger picture. The x ratio serves both axes.
            const double k = static_cast<double>(transform.designUnitsX) / transform.screenUnitsX / s;
            // The ratio is held as whole numbers over 10000, which keeps four decimals: 5 to 1 at
            // s 2 is 2.5, stored as 25000 to 10000.
            const std::int32_t units = endlessTruncate(10000.0 * k);
            // A scale that no ratio holds draws nothing rather than dividing by it.
            if (units < 1) {
                continue;
            }
            repeat.designUnitsX = units;
            repeat.designUnitsY = units;
            repeat.screenUnitsX = 10000;
            repeat.screenUnitsY = 10000;
        }
        // The view's centre moves instead of the design, hence the reversed sign: a design with
        // left 0 that belongs at x 100 moves the centre by -100.
        repeat.designCenterX += extent.left - x;
        repeat.designCenterY += extent.top - y;
        m_combinedDesign->draw(widget, repeat, true, false, false);
        // The next repeat has a transform of its own, so drawings kept from this one are dropped.
        m_combinedDesign->clearCachedDrawings();
    }

    // The block in real hoop units, for the arrows: here the designs are scaled and the gap is
    // not. The figures used for yTop give 2 * 200 * 2 + 100 = 900, so with h 1000 the block runs
    // from 50 to 950.
    const double blockHeight = n * eh * s + (n - 1) * g;
    const double blockWidth = ew * s;
    UEPI::CDesignRect block;
    block.left = (w - endlessTruncate(blockWidth)) / 2;
    block.right = w - block.left;
    block.bottom = (h - endlessTruncate(blockHeight)) / 2;
    block.top = h - block.bottom;
    const GkDrawColor colour(kMarkerPreviewColor, kMarkerPreviewColor, 0);
    for (std::int32_t i = 0; i < kPositions; ++i) {
        if (m_marker[i]->getIntValue() != 1) {
            continue;
        }
        // The arrows stand around the whole block rather than around a single repeat, and use the
        // plain hoop transform, so their size does not depend on s.
        const std::vector<SPoint> points = createMarkerStitches(i, block);
        // Joins each point to the one before it; an empty list, as for position 0, draws nothing.
        for (std::size_t j = 1; j < points.size(); ++j) {
            std::int32_t x1 = 0;
            std::int32_t y1 = 0;
            std::int32_t x2 = 0;
            std::int32_t y2 = 0;
            transform.designToScreen(points[j - 1].x, points[j - 1].y, x1, y1);
            transform.designToScreen(points[j].x, points[j].y, x2, y2);
            widget->DrawLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                             static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), colour, 1);
        }
    }
}

// ---- the value model ----

CUICEbyEndlessEby::CValue::CValue(std::int32_t value, std::int32_t defaultValue, std::int32_t minimum,
                                  std::int32_t maximum)
    : m_value(value), m_default(defaultValue), m_maximum(maximum), m_minimum(minimum)
{
}

CUICEbyEndlessEby::CValue::~CValue()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

UIF::IUIFTextProvider* CUICEbyEndlessEby::CValue::getTextProvider()
{
    // The buffer is rewritten at each call, so a changed value reaches the text when the provider
    // is next asked for.
    std::snprintf(m_text, sizeof m_text, "%d", static_cast<int>(m_value));
    if (m_textProvider == nullptr) {
        // Over the buffer, not a copy: the text follows the value.
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_text, false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

// Observers hear of a change in the whole number only: 2.9 after 2 changes nothing and notifies
// nobody.
void CUICEbyEndlessEby::CValue::setValue(float value)
{
    const std::int32_t truncated = endlessTruncate(value);
    if (truncated != m_value) {
        m_value = truncated;
        notifyObservers();
    }
}

void CUICEbyEndlessEby::CValue::setDefaultValue(float value)
{
    m_default = endlessTruncate(value);
    notifyObservers();
}

void CUICEbyEndlessEby::CValue::setMaximum(float value)
{
    m_maximum = endlessTruncate(value);
    notifyObservers();
}

void CUICEbyEndlessEby::CValue::setMinimum(float value)
{
    m_minimum = endlessTruncate(value);
    notifyObservers();
}

// Unlike setValue this notifies even when the value stays the same, so setting a model again also
// refreshes the preview.
void CUICEbyEndlessEby::CValue::setIntValue(std::int32_t value)
{
    m_value = value;
    notifyObservers();
}

// ---- the preview model and its drawer ----

CUICEbyEndlessEby::CModelFillHoop::CModelFillHoop(CUICEbyEndlessEby* owner) : m_owner(owner)
{
    TCSI_ASSERT_AT(owner != nullptr, 1085);
}

CUICEbyEndlessEby::CModelFillHoop::~CModelFillHoop()
{
    if (m_drawer != nullptr) {
        m_drawer->release();
    }
}

// The drawer is made on the first request and kept with one reference; later calls return the same
// one.
UIF::IUIFBitmapProvider* CUICEbyEndlessEby::CModelFillHoop::getBitmapProvider()
{
    if (m_drawer == nullptr) {
        m_drawer = new CDrawer(m_owner);
        m_drawer->addRef();
    }
    return m_drawer;
}

CUICEbyEndlessEby::CModelFillHoop::CDrawer::CDrawer(CUICEbyEndlessEby* owner) : m_owner(owner)
{
    TCSI_ASSERT_AT(owner != nullptr, 1126);
}

// Draws straight into the widget from the owner's present settings, so a repaint after a
// notification shows the new state.
void CUICEbyEndlessEby::CModelFillHoop::CDrawer::drawWithoutBitmap(GkThing* widget)
{
    m_owner->drawFillHoopPreview(widget);
}

// ---- the actions ----

CUICEbyEndlessEby::CActionInitFillHoop::CActionInitFillHoop(CUICEbyEndlessEby* owner) : m_owner(owner)
{
    TCSI_ASSERT_AT(owner != nullptr, 1161);
}

// The argument is not used; the action stands for a plain button press, as do the two below.
void CUICEbyEndlessEby::CActionInitFillHoop::execute(float /*argument*/)
{
    m_owner->initFillHoop();
}

CUICEbyEndlessEby::CActionApplyFillHoop::CActionApplyFillHoop(CUICEbyEndlessEby* owner) : m_owner(owner)
{
    TCSI_ASSERT_AT(owner != nullptr, 1186);
}

void CUICEbyEndlessEby::CActionApplyFillHoop::execute(float /*argument*/)
{
    m_owner->applyFillHoop();
}

CUICEbyEndlessEby::CActionSelectReferenceLinkPoint::CActionSelectReferenceLinkPoint(CUICEbyEndlessEby* owner,
                                                                                    std::int32_t position)
    : m_owner(owner), m_position(position)
{
    TCSI_ASSERT_AT(owner != nullptr, 1211);
}

// The position was fixed when the action was made, so one action serves one position.
void CUICEbyEndlessEby::CActionSelectReferenceLinkPoint::execute(float /*argument*/)
{
    m_owner->selectReferenceLinkPoint(m_position);
}

} // namespace UICEby

// NOTE 1: s is the factor by which the whole fill is scaled. A gap larger than the fill area
// makes it 0 or negative: the preview would divide the gap by it and applyFillHoop would shrink
// the designs to nothing. Such a scale counts as 1, so the preview shows the designs at their size
// (the repeats then run out of the hoop, which the preview's outline style shows) and applyFillHoop
// scales nothing.
//
// NOTE 2: the screens' actions pass the positions 0..8. A larger position sets both reference
// points to (0, 0), as the positions table gives for any other position; a negative one sets no
// point. Neither has a link model to set to 1: every link model is cleared.
