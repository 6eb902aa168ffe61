#pragma once
// An iterator over stitch coordinates. Views it returns stay valid until its next call.
#include "machine/UEPI/IRCIterator.h"

namespace UEPI {

class IStitchCoord;

class IStitchIterator : public IRCIterator {
public:
    // The current coordinate, null at the end; does not move.
    virtual IStitchCoord* current() = 0;
    // The current coordinate, then moves on; null at the end.
    virtual IStitchCoord* next() = 0;
    // Moves on and reports the step to the new coordinate with its function (stop at a layer
    // boundary); (0, 0, end of data) after the last one, false once past it.
    virtual bool getNextMove(signed char& dx, signed char& dy, int& function) = 0;
    virtual void reset() = 0;
};

} // namespace UEPI
