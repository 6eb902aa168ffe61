/*
 * Turns the three hoop constants into a size and a closed outline of eight lines, which it adds to
 * the hoop it is given.
 */
#include "bench/BenchHoops.h"

#include "machine/HGD/CHoop.h"
#include "machine/HGD/CLine.h"
#include "machine/HGD/CLineCollection.h"
#include "machine/HGD/CPoint.h"

#include <cstdint>

namespace kvdbench {

void shapeLargeHoop(HGD::CHoop& hoop)
{
    const int w = kLargeHoopWidth;
    const int h = kLargeHoopHeight;
    const int c = kLargeHoopCorner;
    hoop.getSize()->setX(static_cast<std::int16_t>(w));
    hoop.getSize()->setY(static_cast<std::int16_t>(h));
    // Walking order matters, since neighbours become edges: (0,200), (0,3800), (200,4000) and so
    // on round to (200,0).
    const int corners[][2] = {{0, c}, {0, h - c}, {c, h}, {w - c, h}, {w, h - c}, {w, c}, {w - c, 0}, {c, 0}};
    for (int i = 0; i < 8; ++i) {
        const int* from = corners[i];
        // The modulo closes the outline: for i = 7 the line runs from (200,0) back to (0,200).
        const int* to = corners[(i + 1) % 8];
        hoop.getOutline()->addLine(
            new HGD::CLine(HGD::CPoint(static_cast<std::int16_t>(from[0]), static_cast<std::int16_t>(from[1])),
                           HGD::CPoint(static_cast<std::int16_t>(to[0]), static_cast<std::int16_t>(to[1]))));
    }
}

} // namespace kvdbench
