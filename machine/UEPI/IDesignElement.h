#pragma once
// The common part of stop layers and designs.
#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/CIteratorAccess.h"

namespace UEPI {

class IStitchIterator;

class IDesignElement {
public:
    virtual ~IDesignElement() = default;
    // Removes the content: coordinates, stop layers or designs.
    virtual void clear() = 0;
    // The bounding rectangle (positions truncated toward zero); with stitchesOnly only active
    // design stitches count. Empty without counted coordinates.
    virtual CDesignRect getExtent(bool stitchesOnly) = 0;
    // A new iterator over every coordinate, in order.
    virtual void getStitchIterator(CIteratorAccess<IStitchIterator*>& out) = 0;
};

} // namespace UEPI
