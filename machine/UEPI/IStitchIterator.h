#pragma once
// An iterator over stitch coordinates. Views it returns stay valid until its next call.
#include "machine/UEPI/IRCIterator.h"

namespace UEPI {

class IStitchCoord;

class IStitchIterator : public IRCIterator {
public:
    // A coordinate as nextPoints hands it out.
    struct SPoint {
        float x;
        float y;
        bool stitch; // IStitchCoord::isStitch
    };

    // The current coordinate, null at the end; does not move.
    virtual IStitchCoord* current() = 0;
    // The current coordinate, then moves on; null at the end.
    virtual IStitchCoord* next() = 0;
    // The calls of next up to its next null answer, at most count, for a walk that reads only
    // positions: fills points with the coordinates passed and answers how many; 0 where next
    // answers null (and moves on as next does). By default through current and next.
    virtual int nextPoints(SPoint* points, int count);
    // Moves on and reports the step to the new coordinate with its function (stop at a layer
    // boundary); (0, 0, end of data) after the last one, false once past it.
    virtual bool getNextMove(signed char& dx, signed char& dy, int& function) = 0;
    virtual void reset() = 0;
};

} // namespace UEPI
