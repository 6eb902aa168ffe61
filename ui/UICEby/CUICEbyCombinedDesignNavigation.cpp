// The combined design's three cursors (selected design, current stop layer, current stitch), the
// two editing modes, the stitch searches that respect the hoop, the border reference points and
// the stitch data for the embroidery module. Indices run over the whole combination: designs in
// their order, stop layers design after design, stitches over the combination's stitch list. A
// needle point is a stitch the design services mark as pierced; positions are truncated toward
// zero where they are compared or sent.
#include "ui/UICEby/CUICEbyCombinedDesign.h"

#include "machine/EBYI/CEBYLayerInfo.h"
#include "machine/EBYI/CEBYStitch.h"
#include "machine/EBYI/CEBYStitches.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesignIterator.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/IUIEbyDesignCB.h"

#include <cmath>
#include <cstdint>

namespace UICEby {

namespace {

// A needle point found by the touch search.
struct SEbyNearStitch {
    std::int64_t distance = -1; // squared; -1: none found
    std::int32_t stitch = -1;
    std::int32_t design = -1;
    std::int32_t stopLayer = -1;
    std::int32_t needlesUpTo = 0; // needle points from the first up to this one

    bool found() const { return distance >= 0; }
    // A later point at the same distance wins.
    void offer(std::int64_t d, std::int32_t k, std::int32_t i, std::int32_t j, std::int32_t needles)
    {
        // The -1 start value counts as no distance at all, so the first offer is taken whatever
        // its distance.
        if (distance < 0 || d <= distance) {
            distance = d;
            stitch = k;
            design = i;
            stopLayer = j;
            needlesUpTo = needles;
        }
    }
};

// The nearest needle point of one stop layer's walk, and the counts the walk passes: few values
// stay live across the iterator's calls, so the loop keeps them in registers.
struct SEbyLayerScan {
    std::int64_t distance = -1; // squared; -1: no needle point in the layer
    std::int32_t stitch = -1;
    std::int32_t needlesUpTo = 0;
    std::int32_t needlesUpToCurrent = -1; // -1: the current stitch is not in the layer
};

// Walks one layer from stitch index `first` with `needles` needle points before it. A later point
// at the same distance wins. Returns the index after the layer's last stitch and the count of
// needle points up to it.
std::int32_t navigationScanLayer(UEPI::IStitchIterator* walk, std::int64_t x, std::int64_t y, std::int32_t first,
                                 std::int32_t currentStitch, std::int32_t& needles, SEbyLayerScan& scan)
{
    std::int32_t k = first;
    std::int32_t n = needles;
    std::int64_t best = -1;
    std::int32_t bestStitch = -1;
    std::int32_t bestNeedles = 0;
    // The positions come in blocks: one call of the iterator for many stitches.
    UEPI::IStitchIterator::SPoint points[64];
    // The walk ends when a block comes back with a count of 0. A block shorter than 64 does not
    // end it, so k must advance by stitches read, not by blocks.
    while (const int count = walk->nextPoints(points, 64)) {
        for (int i = 0; i < count; ++i, ++k) {
            const UEPI::IStitchIterator::SPoint& point = points[i];
            if (point.stitch) {
                // Raised before the distance is compared, so the count kept with a point includes
                // the point itself.
                ++n;
                // Each coordinate is truncated before the subtraction. A touch at (100, 50) and a
                // point at (97.8, 46.2) give dx = 100 - 97 = 3, dy = 50 - 46 = 4 and d = 25.
                const std::int64_t dx = x - static_cast<std::int32_t>(point.x);
                const std::int64_t dy = y - static_cast<std::int32_t>(point.y);
                const std::int64_t d = dx * dx + dy * dy;
                if (best < 0 || d <= best) {
                    best = d;
                    bestStitch = k;
                    bestNeedles = n;
                }
            }
            // Tested for every stitch and not only for needle points, because the current stitch
            // may be one that does not pierce. The count then covers the needle points before it.
            if (k == currentStitch) {
                scan.needlesUpToCurrent = n;
            }
        }
    }
    scan.distance = best;
    scan.stitch = bestStitch;
    scan.needlesUpTo = bestNeedles;
    // The count goes back to the caller as the start value for the next layer, which keeps it
    // running over the whole combination.
    needles = n;
    return k;
}

void navigationPosition(UEPI::IStitchCoord* stitch, std::int32_t& x, std::int32_t& y)
{
    float fx = 0.0F;
    float fy = 0.0F;
    stitch->getPosition(fx, fy);
    // The cast drops the fraction toward zero on both sides of the origin: 3.9 becomes 3 and -3.9
    // becomes -3.
    x = static_cast<std::int32_t>(fx);
    y = static_cast<std::int32_t>(fy);
}

std::int32_t navigationStitchCount(UEPI::IDesignElement* element)
{
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    element->getStitchIterator(stitches);
    // An element that hands out no iterator counts as having no stitches.
    return stitches.get() != nullptr ? stitches.get()->getCount() : 0;
}

// The stop layers of one design (its iterator walks the design's own layers).
std::int32_t navigationLayerCount(UEPI::IDesign* design)
{
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    design->getStopLayerIterator(layers);
    return layers.get() != nullptr ? layers.get()->getCount() : 0;
}

} // namespace

// Selects a design and moves the layer and stitch cursors to its first stop layer. An index of -1
// clears the selection, which leads to stop layer 0. If that layer is already current,
// selectStopLayer returns at once and the current stitch stays where it is.
void CUICEbyCombinedDesign::selectDesign(std::int32_t index)
{
    if (index == m_selectedDesign) {
        return;
    }
    const std::int32_t count = getDesignCount();
    // With three designs an index of 5 becomes 2. With none, an index of 0 becomes -1, so an empty
    // combination ends without a selection.
    if (index >= count) {
        index = count - 1;
    }
    if (index == -1 && count == 1) {
        // A single design is always selected.
        index = 0;
    }
    // Stored before the stop layer moves, so that followStopLayerWithDesign already compares the
    // new layer's design with the new selection.
    m_selectedDesign = index;
    refreshSelectionModels();
    selectStopLayer(getFirstStopLayerIndexOfDesign(m_selectedDesign));
    notifyDesignChanged(false, kReasonChanged);
}

// Moves the stitch cursor and takes the stop layer from the stitch, by a walk over the layers.
// Observers hear of it from here only when the stop layer changes as well.
void CUICEbyCombinedDesign::setCurrentStitch(std::int32_t stitch)
{
    if (stitch == m_currentStitch) {
        return;
    }
    moveCurrentStitch(stitch, getStopLayerIndexOfStitch(stitch));
}

// Takes the stop layer from the caller, so a caller that already knows it, such as the touch
// search, needs no second walk. A move within the same layer returns without a notification; a
// caller that wants one must send it.
void CUICEbyCombinedDesign::moveCurrentStitch(std::int32_t stitch, std::int32_t stopLayer)
{
    m_currentStitch = stitch;
    if (stopLayer == m_currentStopLayer) {
        return;
    }
    // Kept because the callbacks at the end get both the old and the new layer, after the member
    // has been overwritten.
    const std::int32_t previous = m_currentStopLayer;
    m_currentStopLayer = stopLayer;
    // The kept pictures show the old stop layer on top.
    clearCachedDrawings();
    if (m_modelStopLayerSelector != nullptr) {
        m_modelStopLayerSelector->onStopLayerChanged(false);
    }
    refreshThreadModels();
    // The selection is brought in line before the observers are told, so they see layer, stitch
    // and design that belong together.
    followStopLayerWithDesign(stopLayer);
    notifyObservers();
    notifyStopLayerSelected(previous, stopLayer);
}

// Unlike moveCurrentStitch, this puts the current stitch at the start of the chosen layer. A
// change of layer needs the hoop model, because the search for that stitch asserts it.
void CUICEbyCombinedDesign::selectStopLayer(std::int32_t index)
{
    if (index == m_currentStopLayer) {
        return;
    }
    const std::int32_t previous = m_currentStopLayer;
    const std::int32_t count = getStopLayerCount();
    // An index past the end becomes the last layer: with four layers, 7 becomes 3. Without layers
    // it becomes -1.
    const std::int32_t selected = index >= count ? count - 1 : index;
    m_currentStopLayer = selected;
    if (m_modelStopLayerSelector != nullptr) {
        m_modelStopLayerSelector->onStopLayerChanged(false);
    }
    refreshThreadModels();
    followStopLayerWithDesign(selected);
    // All three cursors are settled before the notifications below go out.
    m_currentStitch = getFirstStitchOfStopLayer(selected);
    notifyDesignChanged(false, kReasonChanged);
    notifyStopLayerSelected(previous, selected);
}

void CUICEbyCombinedDesign::followStopLayerWithDesign(std::int32_t stopLayer)
{
    // Without a selected design, moving through the stop layers must not create a selection.
    if (m_selectedDesign == -1) {
        return;
    }
    const std::int32_t design = getDesignIndexOfStopLayer(stopLayer);
    if (design != m_selectedDesign) {
        m_selectedDesign = design;
        refreshSelectionModels();
    }
}

void CUICEbyCombinedDesign::notifyStopLayerSelected(std::int32_t previous, std::int32_t current)
{
    // The size is read again in each round, so a callback appended during the loop is called too.
    for (std::size_t i = 0; i < m_designCallbacks.size(); ++i) {
        m_designCallbacks[i]->onStopLayerSelected(previous, current);
    }
}

// The two editing modes exclude each other, though both may be off. Each setter switches the other
// mode off only when its own goes on, and returns early when nothing changes, so the mutual calls
// end after one step.
void CUICEbyCombinedDesign::setHoopPosMode(bool on)
{
    if (on == m_hoopPosMode) {
        return;
    }
    m_hoopPosMode = on;
    if (m_modelHoopPosMode != nullptr) {
        m_modelHoopPosMode->notifyObservers();
    }
    if (on) {
        // If stop-layer mode was on, this also clears the design selection and sends its own
        // notification. The hoop-position flag is already set by then, so observers see the new
        // mode.
        setStopLayerMode(false);
    }
    notifyDesignChanged(false, kReasonChanged);
}

void CUICEbyCombinedDesign::setStopLayerMode(bool on)
{
    if (on == m_stopLayerMode) {
        return;
    }
    m_stopLayerMode = on;
    if (m_modelStopLayerMode != nullptr) {
        m_modelStopLayerMode->update();
    }
    if (on) {
        setHoopPosMode(false);
    } else {
        // Leaving stop-layer mode drops the selection and goes back to the first stop layer. With
        // a single design, selectDesign turns the -1 into 0 and the design is selected.
        selectDesign(-1);
    }
    notifyDesignChanged(false, kReasonChanged);
}

void CUICEbyCombinedDesign::setArtisticView(bool on)
{
    if (on == m_artisticView) {
        return;
    }
    m_artisticView = on;
    notifyDesignChanged(false, on ? kReasonArtisticViewOn : kReasonArtisticViewOff);
}

// In hoop-position mode the target is the centre of the selected design's extent; otherwise it is
// the current stitch, or (0, 0) when that stitch cannot be found.
void CUICEbyCombinedDesign::getHoopTargetPosition(std::int32_t& x, std::int32_t& y)
{
    if (m_hoopPosMode && !m_stopLayerMode) {
        const UEPI::CDesignRect extent = getExtent(getSelectedDesign());
        x = extent.getCenterX();
        y = extent.getCenterY();
        return;
    }
    getStitchPosition(m_currentStitch, x, y);
}

// Handles a touch in one walk over designs, layers and stitches, then moves the cursor to the
// chosen needle point. A touch outside the hoop changes nothing; without a hoop model the position
// is not checked.
void CUICEbyCombinedDesign::selectStitchNearPoint(std::int32_t x, std::int32_t y, std::int32_t tolerance)
{
    if (m_combined == nullptr || (m_hoop != nullptr && !m_hoop->isInsideHoop(x, y))) {
        return;
    }
    // The nearest needle point overall, and the nearest in the current stop layer (stop-layer
    // mode) or in the selected design (otherwise), which wins within the tolerance.
    SEbyNearStitch nearest;
    SEbyNearStitch nearestPreferred;
    const bool stopLayerMode = m_stopLayerMode;
    const std::int32_t currentStitch = m_currentStitch;
    const std::int32_t currentStopLayer = m_currentStopLayer;
    const std::int32_t selectedDesign = m_selectedDesign;
    std::int32_t designIndex = 0;
    std::int32_t stopLayerIndex = 0;
    std::int32_t stitchIndex = 0;
    // The needle points counted so far, and up to the current stitch: the count between the
    // current and the chosen stitch comes from the same walk.
    std::int32_t needles = 0;
    std::int32_t needlesUpToCurrent = 0;
    UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
    m_combined->getDesignIterator(designs);
    while (UEPI::IDesign* design = designs.get()->next()) {
        UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
        design->getStopLayerIterator(layers);
        for (UEPI::IStopLayer* layer = layers.get()->next(); layer != nullptr; layer = layers.get()->next()) {
            // Without a selected design the index -1 matches no design, so outside stop-layer mode
            // no layer is preferred and the overall nearest point wins.
            const bool preferred = stopLayerMode ? stopLayerIndex == currentStopLayer : designIndex == selectedDesign;
            UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
            layer->getStitchIterator(stitches);
            SEbyLayerScan scan;
            // The stitch index and the needle count are carried from layer to layer, so both run
            // over the whole combination and do not restart with a design.
            stitchIndex = navigationScanLayer(stitches.get(), x, y, stitchIndex, currentStitch, needles, scan);
            // The current stitch lies in at most one layer. The -1 from the others must not
            // overwrite the count found there.
            if (scan.needlesUpToCurrent >= 0) {
                needlesUpToCurrent = scan.needlesUpToCurrent;
            }
            if (scan.distance >= 0) {
                nearest.offer(scan.distance, scan.stitch, designIndex, stopLayerIndex, scan.needlesUpTo);
                if (preferred) {
                    nearestPreferred.offer(scan.distance, scan.stitch, designIndex, stopLayerIndex, scan.needlesUpTo);
                }
            }
            ++stopLayerIndex;
        }
        ++designIndex;
    }
    if (!nearest.found()) {
        return;
    }
    // A current stitch past the end is never met in the walk, so all needle points lie before it.
    if (currentStitch >= stitchIndex) {
        needlesUpToCurrent = needles;
    }
    SEbyNearStitch chosen = nearest;
    const bool elsewhere = stopLayerMode ? nearest.stopLayer != currentStopLayer : nearest.design != selectedDesign;
    // The tolerance is a plain length, hence the root of the squared distance, and the test is
    // strict. With a tolerance of 10, a preferred point at distance 8 beats one in another layer
    // at distance 3; at distance 10 it does not.
    if (elsewhere && nearestPreferred.found() &&
        static_cast<double>(tolerance) > std::sqrt(static_cast<double>(nearestPreferred.distance))) {
        chosen = nearestPreferred;
    }
    if (chosen.stitch == currentStitch) {
        return;
    }
    // The needle points after the earlier of the two up to the later one, negative backwards.
    const std::int32_t delta = chosen.needlesUpTo - needlesUpToCurrent;
    for (std::size_t i = 0; i < m_designCallbacks.size(); ++i) {
        // Called before the move, while the member still holds the old stitch. If the chosen point
        // is needle point 40 and 25 were passed up to the current stitch, delta is 15; the other
        // way round it is -15.
        m_designCallbacks[i]->onNearestStitchSelected(m_currentStitch, chosen.stitch, delta);
    }
    moveCurrentStitch(chosen.stitch, chosen.stopLayer);
    // Needed because a move within the same stop layer sends no notification of its own.
    notifyDesignChanged(false, kReasonChanged);
}

// Looks for a place to stitch from: a needle point inside the hoop whose next needle point is
// inside as well. Needs the hoop model. Without a combined design the result is -1.
std::int32_t CUICEbyCombinedDesign::findStitchInHoop(std::int32_t start, bool forward)
{
    TCSI_ASSERT_AT(m_hoop != nullptr, 2107);
    if (m_combined == nullptr) {
        return -1;
    }
    // Nothing lies before the first stitch, so a backward search from there runs forward.
    if (start == 0) {
        forward = true;
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    m_combined->getStitchIterator(stitches);
    // The needle point before the current one when it was inside the hoop, else -1.
    std::int32_t previousInside = -1;
    std::int32_t index = 0;
    if (forward) {
        std::int32_t lastInside = -1;
        for (UEPI::IStitchCoord* stitch = stitches.get()->next(); stitch != nullptr;
             stitch = stitches.get()->next(), ++index) {
            // Stitches that are not needle points are skipped without breaking a pair. If needle
            // points 10, 12 and 14 are inside, 11 is outside and 13 does not pierce, a search from
            // 10 returns 12.
            if (index < start || !stitch->isStitch()) {
                continue;
            }
            std::int32_t x = 0;
            std::int32_t y = 0;
            navigationPosition(stitch, x, y);
            if (!m_hoop->isInsideHoop(x, y)) {
                previousInside = -1;
                continue;
            }
            if (previousInside != -1) {
                return previousInside;
            }
            previousInside = index;
            lastInside = index;
        }
        // Without a pair, the last single needle point inside the hoop from start on is returned,
        // or -1 if there is none.
        return lastInside;
    }
    // Backwards: the first needle point of the last inside pair up to start + 1; when the stitch
    // at start is no needle point, up to the next needle point inside the hoop after it.
    std::int32_t pairStart = -1;
    bool extended = false;
    for (UEPI::IStitchCoord* stitch = stitches.get()->next(); stitch != nullptr;
         stitch = stitches.get()->next(), ++index) {
        const bool needle = stitch->isStitch();
        if (index == start) {
            // Set only when the walk reaches start, because only then is it known whether that
            // stitch pierces.
            extended = !needle;
        }
        bool inside = false;
        if (needle) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            navigationPosition(stitch, x, y);
            inside = m_hoop->isInsideHoop(x, y);
            if (!inside) {
                previousInside = -1;
            } else {
                if (previousInside != -1) {
                    pairStart = previousInside;
                }
                previousInside = index;
            }
        }
        // Tested after the pair was updated, so the stitch at start + 1 can still complete one.
        // With needle points 0 to 6 all inside and start 5, the pair 5 and 6 gives 5; with 6
        // outside, the result is 4.
        if (index >= start + 1 && (!extended || (needle && inside))) {
            break;
        }
    }
    // Unlike the forward search this has no fallback to a single point: without a pair the result
    // is -1.
    return pairStart;
}

// Both ends are included, so from 3 to 3 gives 1 when stitch 3 is a needle point. A range that
// runs backwards gives 0.
std::int32_t CUICEbyCombinedDesign::countNeedleStitches(std::int32_t from, std::int32_t to)
{
    if (m_combined == nullptr || to < from) {
        return 0;
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    m_combined->getStitchIterator(stitches);
    std::int32_t count = 0;
    std::int32_t index = 0;
    for (UEPI::IStitchCoord* stitch = stitches.get()->next(); stitch != nullptr && index <= to;
         stitch = stitches.get()->next(), ++index) {
        if (index >= from && stitch->isStitch()) {
            ++count;
        }
    }
    return count;
}

void CUICEbyCombinedDesign::getStitchPosition(std::int32_t stitch, std::int32_t& x, std::int32_t& y)
{
    // Cleared first, so a missing combination, a negative index or one past the end leaves (0, 0).
    x = 0;
    y = 0;
    if (m_combined == nullptr || stitch < 0) {
        return;
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    m_combined->getStitchIterator(stitches);
    std::int32_t index = 0;
    for (UEPI::IStitchCoord* coord = stitches.get()->next(); coord != nullptr; coord = stitches.get()->next()) {
        if (index++ == stitch) {
            navigationPosition(coord, x, y);
            return;
        }
    }
}

std::int32_t CUICEbyCombinedDesign::getStopLayerIndexOfStitch(std::int32_t stitch)
{
    if (m_combined == nullptr) {
        return 0;
    }
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    m_combined->getStopLayerIterator(layers);
    std::int32_t total = 0;
    std::int32_t index = 0;
    for (UEPI::IStopLayer* layer = layers.get()->next(); layer != nullptr; layer = layers.get()->next(), ++index) {
        total += navigationStitchCount(layer);
        // The total counts the stitches up to the end of this layer. With layers of 100, 50 and 80
        // stitches, stitch 99 is in layer 0 (100 > 99) and stitch 100 is in layer 1 (150 > 100).
        if (total > stitch) {
            return index;
        }
    }
    // A stitch past the last one gives the number of layers, one more than the last layer index.
    return index;
}

std::int32_t CUICEbyCombinedDesign::getDesignIndexOfStopLayer(std::int32_t stopLayer)
{
    if (stopLayer <= 0 || m_combined == nullptr) {
        return 0;
    }
    UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
    m_combined->getDesignIterator(designs);
    std::int32_t firstOfDesign = 0;
    std::int32_t designIndex = 0;
    for (UEPI::IDesign* design = designs.get()->next(); design != nullptr; design = designs.get()->next()) {
        const std::int32_t layers = navigationLayerCount(design);
        // With designs of two and three layers, layer 1 belongs to design 0 (1 < 2) and layer 2 to
        // design 1 (2 < 5). A layer past the end falls through to 0.
        if (stopLayer < firstOfDesign + layers) {
            return designIndex;
        }
        firstOfDesign += layers;
        ++designIndex;
    }
    return 0;
}

// Adds up the layers of the designs before this one: after designs of two and three layers, the
// third starts at layer 5. No selection (-1) and an index past the end both give 0.
std::int32_t CUICEbyCombinedDesign::getFirstStopLayerIndexOfDesign(std::int32_t design)
{
    if (design <= 0 || m_combined == nullptr) {
        return 0;
    }
    UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
    m_combined->getDesignIterator(designs);
    std::int32_t firstOfDesign = 0;
    std::int32_t designIndex = 0;
    for (UEPI::IDesign* current = designs.get()->next(); current != nullptr; current = designs.get()->next()) {
        if (designIndex == design) {
            return firstOfDesign;
        }
        firstOfDesign += navigationLayerCount(current);
        ++designIndex;
    }
    return 0;
}

// Counts the stitches of all earlier layers, then moves on to a place inside the hoop. When no
// needle point from there on is inside, the layer's plain first stitch is returned.
std::int32_t CUICEbyCombinedDesign::getFirstStitchOfStopLayer(std::int32_t stopLayer)
{
    std::int32_t before = 0;
    if (m_combined != nullptr) {
        UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
        m_combined->getStopLayerIterator(layers);
        std::int32_t index = 0;
        for (UEPI::IStopLayer* layer = layers.get()->next(); layer != nullptr && index < stopLayer;
             layer = layers.get()->next(), ++index) {
            before += navigationStitchCount(layer);
        }
    }
    const std::int32_t inside = findStitchInHoop(before, true);
    return inside >= 0 ? inside : before;
}

// Sends the whole combination to the embroidery module, then the stitch to start from. A result of
// false does not mean that nothing was sent: the data has already gone out when no needle point
// lies inside the hoop.
bool CUICEbyCombinedDesign::sendStitchData(std::int32_t start)
{
    if (m_modelStopLayerSelector != nullptr) {
        m_modelStopLayerSelector->onStopLayerChanged(true);
    }
    const std::int32_t count = getStitchCount(nullptr);
    if (count <= 0) {
        return false;
    }
    MMU::CRcPtr<EBYI::CEBYStitches> data(new EBYI::CEBYStitches(count));
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    m_combined->getStitchIterator(stitches);
    std::int32_t layer = 0;
    std::int32_t layerStart = 0;
    std::int32_t index = 0;
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    while (stitches.get()->getNextMove(dx, dy, function)) {
        // The moves are relative and signed but travel as bytes, so a dx of -3 is stored as 253.
        // The stitch is added before the layer advances, so a stop still carries the number of the
        // layer it ends.
        data->addStitch(EBYI::CEBYStitch(static_cast<std::uint8_t>(dx), static_cast<std::uint8_t>(dy),
                                         static_cast<std::uint8_t>(function), layer));
        if (function == UEPI::eFunction_Stop || function == UEPI::eFunction_EndOfData) {
            // The closing stitch belongs to its layer. A stop at index 99 records layer 0 as 0 to
            // 99, and the next layer starts at 100.
            data->addLayerInfo(EBYI::CEBYLayerInfo(getStopLayerType(getStopLayerAt(layer)), layerStart, index));
            ++layer;
            layerStart = index + 1;
        }
        ++index;
    }
    // Sent before the hoop message, whose stitch index refers to this data.
    EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender::send(data);
    std::int32_t first = findStitchInHoop(start, true);
    // With nothing suitable from the requested stitch on, the search is repeated from the
    // beginning of the combination.
    if (first < 0) {
        first = findStitchInHoop(0, true);
    }
    if (first < 0) {
        return false;
    }
    TCSI_ASSERT_AT(m_hoop != nullptr, 3983);
    setCurrentStitch(first);
    std::int32_t x = 0;
    std::int32_t y = 0;
    getStitchPosition(first, x, y);
    // The hoop model gets the same position as the message, so display and module start from one
    // point.
    m_hoop->setNeedlePosition(x, y);
    EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexSender::send(
        x, y, static_cast<std::uint32_t>(first));
    return true;
}

// The point is kept as an offset from the left and bottom edges of the extent without basting, so
// it moves along with the design. With the left edge at 200, x = 250 is kept as 50; after the edge
// moves to 300, the getter returns 350.
void CUICEbyCombinedDesign::setBorderRefStartPoint(std::int32_t x, std::int32_t y, bool asOffset)
{
    if (asOffset) {
        m_borderRefStartOffsetX = x;
        m_borderRefStartOffsetY = y;
    } else {
        const UEPI::CDesignRect extent = getExtentWithoutBasting();
        m_borderRefStartOffsetX = x - extent.left;
        m_borderRefStartOffsetY = y - extent.bottom;
    }
    notifyDesignChanged(false, kReasonChanged);
}

void CUICEbyCombinedDesign::setBorderRefEndPoint(std::int32_t x, std::int32_t y, bool asOffset)
{
    if (asOffset) {
        m_borderRefEndOffsetX = x;
        m_borderRefEndOffsetY = y;
    } else {
        // The end point is measured from the top edge, the start point from the bottom edge.
        // Setter and getter must use the same corner, or a stored point would come back shifted.
        const UEPI::CDesignRect extent = getExtentWithoutBasting();
        m_borderRefEndOffsetX = x - extent.left;
        m_borderRefEndOffsetY = y - extent.top;
    }
    notifyDesignChanged(false, kReasonChanged);
}

void CUICEbyCombinedDesign::getBorderRefStartPoint(std::int32_t& x, std::int32_t& y)
{
    const UEPI::CDesignRect extent = getExtentWithoutBasting();
    x = extent.left + m_borderRefStartOffsetX;
    y = extent.bottom + m_borderRefStartOffsetY;
}

void CUICEbyCombinedDesign::getBorderRefEndPoint(std::int32_t& x, std::int32_t& y)
{
    const UEPI::CDesignRect extent = getExtentWithoutBasting();
    x = extent.left + m_borderRefEndOffsetX;
    y = extent.top + m_borderRefEndOffsetY;
}

// Derives the reference points from the needle point whose height is closest to the bottom edge;
// among equals the last one wins. It sends no change notification, unlike the setters.
void CUICEbyCombinedDesign::computeBorderRefPoints()
{
    if (m_combined == nullptr) {
        return;
    }
    const UEPI::CDesignRect extent = getExtentWithoutBasting();
    std::int64_t best = -1;
    std::int32_t bestX = 0;
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    m_combined->getStitchIterator(stitches);
    while (UEPI::IStitchCoord* stitch = stitches.get()->next()) {
        if (!stitch->isStitch()) {
            continue;
        }
        std::int32_t x = 0;
        std::int32_t y = 0;
        navigationPosition(stitch, x, y);
        // Widened before the subtraction, so the difference is formed in 64 bits. Squaring it
        // makes points on either side of the edge count alike.
        const std::int64_t d = static_cast<std::int64_t>(extent.bottom) - y;
        if (best < 0 || d * d <= best) {
            best = d * d;
            bestX = x;
        }
    }
    if (best < 0) {
        // Without a needle point the stored offsets stay as they were.
        return;
    }
    // Both points share this x: with the left edge at 100 and the chosen needle point at 340, the
    // offset is 240. The start offset of 0 below puts the start point on the bottom edge itself.
    m_borderRefStartOffsetX = bestX - extent.left;
    m_borderRefStartOffsetY = 0;
    m_borderRefEndOffsetX = m_borderRefStartOffsetX;
}

} // namespace UICEby
