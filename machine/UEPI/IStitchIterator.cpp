#include "machine/UEPI/IStitchIterator.h"

#include "machine/UEPI/IStitchCoord.h"

namespace UEPI {

int IStitchIterator::nextPoints(SPoint* points, int count)
{
    int filled = 0;
    while (filled < count) {
        IStitchCoord* coordinate = next();
        if (coordinate == nullptr) {
            break;
        }
        SPoint& point = points[filled++];
        coordinate->getPosition(point.x, point.y);
        point.stitch = coordinate->isStitch();
    }
    return filled;
}

} // namespace UEPI
