/*
 * Steps through the stop layers of a chain of designs, or of a single layer's chain, and works out
 * an order that brings layers of one thread together. reset and advance follow the same rule: when
 * a design has no further layer, the walk goes on to the next design that has one.
 * computeColorOrder uses up the walk from the cursor, compares cheap layer extents first and finer
 * stitch boxes where those meet, and ends with a reset. The layers themselves are not changed; the
 * result is a list of positions.
 */
#include "machine/UEPExp/CStopLayerIterator.h"

#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace UEPExp {

namespace {

// A box is closed once it spans both axes and grew beyond this on one of them.
constexpr std::int32_t kStitchBoxSize = 30;

// The stitch boxes of a layer: its active design stitches in list order, cut into runs that each
// cover a small rectangle, so that two layers overlap only where their stitches come close.
std::vector<UEPI::CDesignRect> collectStitchBoxes(const CStopLayer& layer)
{
    std::vector<UEPI::CDesignRect> boxes;
    UEPI::CDesignRect box;
    bool open = false;
    // Jumps, trims and inactive coordinates are skipped without closing the box, so a run
    // continues across them.
    for (const CStitchCoord* c = layer.first; c != nullptr; c = c->next) {
        if (!c->isActive() || c->getFunction() != UEPI::eFunction_Design) {
            continue;
        }
        const auto x = static_cast<std::int32_t>(c->x);
        const auto y = static_cast<std::int32_t>(c->y);
        if (!open) {
            box = UEPI::CDesignRect(x, y, x, y);
            open = true;
            continue;
        }
        bool grew = true;
        if (x < box.left) {
            box.left = x;
        } else if (x > box.right) {
            box.right = x;
        } else {
            grew = false;
        }
        if (y > box.top) {
            box.top = y;
            grew = true;
        } else if (y < box.bottom) {
            box.bottom = y;
            grew = true;
        }
        // Size alone does not close a box: a straight run along one axis has no area and keeps
        // growing. With stitches (0,0), (40,0), (40,5) the box is 40 by 0 after the second and
        // stays open; the third makes it 40 by 5, so it is stored.
        if (grew && box.left != box.right && box.bottom != box.top &&
            (box.getWidth() > kStitchBoxSize || box.getHeight() > kStitchBoxSize)) {
            boxes.push_back(box);
            // The next run starts at the stitch that ended this one, so the step between them is
            // covered too.
            box = UEPI::CDesignRect(x, y, x, y);
        }
    }
    // The last run is stored even if it is small or flat; a box that is still a single point is
    // left out.
    if (open && (box.left != box.right || box.bottom != box.top)) {
        boxes.push_back(box);
    }
    return boxes;
}

// Colour, brand and number decide; the description may differ.
bool sameThread(CStopLayer& a, CStopLayer& b)
{
    return a.getRed() == b.getRed() && a.getGreen() == b.getGreen() && a.getBlue() == b.getBlue() &&
           std::strcmp(a.getBrand(), b.getBrand()) == 0 && std::strcmp(a.getNumber(), b.getNumber()) == 0;
}

bool boxesIntersect(const std::vector<UEPI::CDesignRect>& first, const std::vector<UEPI::CDesignRect>& second)
{
    for (const UEPI::CDesignRect& a : first) {
        for (const UEPI::CDesignRect& b : second) {
            if (a.intersects(b)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

CStopLayerIterator::CStopLayerIterator(CDesign* design) : m_startDesign(design)
{
    reset();
}

CStopLayerIterator::CStopLayerIterator(CStopLayer* layer) : m_startLayer(layer)
{
    reset();
}

// Started on a layer, m_design is null, so the walk ends with that layer's chain instead of moving
// on to another design.
void CStopLayerIterator::reset()
{
    m_design = m_startDesign;
    m_cursor = m_startDesign != nullptr ? m_startDesign->firstLayer : m_startLayer;
    // Designs without layers are passed over.
    while (m_cursor == nullptr && m_design != nullptr) {
        m_design = m_design->next;
        m_cursor = m_design != nullptr ? m_design->firstLayer : nullptr;
    }
}

void CStopLayerIterator::advance()
{
    if (m_cursor == nullptr) {
        return;
    }
    m_cursor = m_cursor->next;
    while (m_cursor == nullptr && m_design != nullptr) {
        m_design = m_design->next;
        m_cursor = m_design != nullptr ? m_design->firstLayer : nullptr;
    }
}

// Counts the whole walk from its start, wherever the cursor stands, and then puts the cursor back,
// so it can be called in the middle of a walk.
int CStopLayerIterator::getCount()
{
    CDesign* design = m_design;
    CStopLayer* cursor = m_cursor;
    reset();
    int count = 0;
    while (m_cursor != nullptr) {
        ++count;
        advance();
    }
    m_design = design;
    m_cursor = cursor;
    return count;
}

UEPI::IStopLayer* CStopLayerIterator::current()
{
    return m_cursor;
}

// Answers the layer under the cursor and then moves on, so the first call after a reset gives the
// first layer; at the end it answers null.
UEPI::IStopLayer* CStopLayerIterator::next()
{
    CStopLayer* layer = m_cursor;
    advance();
    return layer;
}

// Greedy grouping: each layer not yet placed opens a group and pulls in later layers of its
// thread. For red, blue, red the order is 0, 2, 1 if the second red does not touch the blue, and
// 0, 1, 2 with the answer false if it does.
bool CStopLayerIterator::computeColorOrder(std::vector<int>& order)
{
    order.clear();
    std::vector<CStopLayer*> layers;
    while (m_cursor != nullptr) {
        layers.push_back(m_cursor);
        advance();
    }
    const std::size_t count = layers.size();
    // Each layer's stitch extent, and its stitch boxes once an extent overlap asks for them.
    std::vector<UEPI::CDesignRect> extents;
    extents.reserve(count);
    for (CStopLayer* layer : layers) {
        extents.push_back(layer->getExtent(true));
    }
    std::vector<std::vector<UEPI::CDesignRect>> boxes(count);
    std::vector<bool> boxesKnown(count, false);
    // The outer vector has its full size from the start, so the references returned here stay
    // valid while other entries are filled in. The index must belong to a layer not yet placed,
    // because placed ones are null in layers.
    auto boxesOf = [&](std::size_t index) -> const std::vector<UEPI::CDesignRect>& {
        if (!boxesKnown[index]) {
            boxes[index] = collectStitchBoxes(*layers[index]);
            boxesKnown[index] = true;
        }
        return boxes[index];
    };
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (layers[i] == nullptr) {
            continue;
        }
        order.push_back(static_cast<int>(i));
        for (std::size_t j = i + 1; j < count; ++j) {
            if (layers[j] == nullptr || !sameThread(*layers[i], *layers[j])) {
                continue;
            }
            bool blocked = false;
            // Layer j would move ahead of the layers between i and j, so an overlap with one of
            // them blocks it. Null entries are already placed ahead of j in the new order and
            // cannot be overtaken.
            for (std::size_t k = i + 1; k < j && !blocked; ++k) {
                if (layers[k] == nullptr) {
                    continue;
                }
                blocked = extents[j].intersects(extents[k]) && boxesIntersect(boxesOf(j), boxesOf(k));
            }
            if (!blocked) {
                order.push_back(static_cast<int>(j));
                layers[j] = nullptr;
                // Joining a group counts as a change, also for a layer that directly follows i.
                changed = true;
            }
        }
    }
    // Sorted, the positions must read 0, 1, 2 and so on up to count - 1; a layer lost or listed
    // twice would break that.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    bool complete = sorted.size() == count;
    for (std::size_t i = 0; complete && i < count; ++i) {
        complete = sorted[i] == static_cast<int>(i);
    }
    TCSI_ASSERT_AT(complete, 147);
    reset();
    return changed;
}

} // namespace UEPExp
