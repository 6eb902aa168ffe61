#pragma once
// An iterator over stop layers, across design boundaries when it starts on a design.
#include "machine/UEPI/IRCIterator.h"

#include <vector>

namespace UEPI {

class IStopLayer;

class IStopLayerIterator : public IRCIterator {
public:
    // The positions of the remaining layers grouped by thread where no layer in between overlaps;
    // true when the order differs from the walk. Leaves the iterator at its start.
    virtual bool computeColorOrder(std::vector<int>& order) = 0;
    virtual IStopLayer* current() = 0;
    // The current layer, then moves on; null at the end.
    virtual IStopLayer* next() = 0;
};

} // namespace UEPI
