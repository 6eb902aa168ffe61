/*
 * Frees, measures and copies one colour block's list of coordinates. The destructor and clear give
 * the list back as a chain, while getExtent and clone walk it from first through next. The copy
 * takes the thread data and coordinates but not the link to the next layer.
 */
#include "machine/UEPExp/CStopLayer.h"

#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPI/StitchFunction.h"

#include <cstdint>

namespace UEPExp {

CStopLayer::~CStopLayer()
{
    clear();
}

void CStopLayer::clear()
{
    CStitchCoord::deleteChain(first);
    first = nullptr;
}

// The first counted coordinate sets all four sides, so left never exceeds right and one else-if
// per axis is enough. When nothing counts, the default rectangle is returned.
UEPI::CDesignRect CStopLayer::getExtent(bool stitchesOnly)
{
    UEPI::CDesignRect extent;
    bool pending = true;
    for (const CStitchCoord* c = first; c != nullptr; c = c->next) {
        if (stitchesOnly && (!c->isActive() || c->getFunction() != UEPI::eFunction_Design)) {
            continue;
        }
        // Conversion truncates toward zero.
        const auto x = static_cast<std::int32_t>(c->x);
        const auto y = static_cast<std::int32_t>(c->y);
        if (pending) {
            extent.left = extent.right = x;
            extent.bottom = extent.top = y;
            pending = false;
            continue;
        }
        if (x < extent.left) {
            extent.left = x;
        } else if (x > extent.right) {
            extent.right = x;
        }
        if (y > extent.top) {
            extent.top = y;
        } else if (y < extent.bottom) {
            extent.bottom = y;
        }
    }
    return extent;
}

void CStopLayer::getStitchIterator(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& out)
{
    // This layer's list only, not the layers chained after it.
    out.setIterator(new CStitchIterator(first));
}

CStopLayer* CStopLayer::clone()
{
    auto* copy = new CStopLayer;
    copy->setRed(getRed());
    copy->setGreen(getGreen());
    copy->setBlue(getBlue());
    copy->setBrand(getBrand());
    copy->setNumber(getNumber());
    copy->setDescription(getDescription());
    // Keeping the tail makes each append a constant step. When a copy is refused the loop ends,
    // and the new layer holds the coordinates copied so far, properly terminated.
    CStitchCoord* last = nullptr;
    for (const CStitchCoord* c = first; c != nullptr; c = c->next) {
        CStitchCoord* duplicate = c->copy();
        if (duplicate == nullptr) {
            break;
        }
        last = copy->append(last, duplicate);
    }
    return copy;
}

} // namespace UEPExp
