#include "machine/UEPI/IStitchIterator.h"

#include "machine/UEPI/IStitchCoord.h"

namespace UEPI {

int IStitchIterator::nextPoints(SPoint* points, int count)
{
    int filled = 0;
    while (filled < count) {
        IStitchCoord* coordinate = current();
        if (coordinate == nullptr) {
            // As next, which answers null and moves on; a block ends before it.
            if (filled == 0) {
                next();
            }
            break;
        }
        SPoint& point = points[filled++];
        coordinate->getPosition(point.x, point.y);
        point.stitch = coordinate->isStitch();
        next();
    }
    return filled;
}

} // namespace UEPI
