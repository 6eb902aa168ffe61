#pragma once
// Package-internal: the stepping that the screen's patterned line and the 32-bit screen's line
// share. Not included outside gui_kit/screen.
#include <cstdlib>
#include <utility>

namespace gkscreen {

// Steps the line from (x1, y1) to (x2, y2) from both ends towards the middle along its longer
// axis, the shorter axis following an error term that starts at half the longer distance.
// visit(x, y, mostlyHorizontal) is called for the near end and then the far end at each step,
// so the middle point of a line may be visited twice. Returns nothing; visit decides what to draw.
template <typename Visit>
void StepFromBothEnds(int x1, int y1, int x2, int y2, Visit&& visit)
{
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const bool horizontal = dx >= dy;
    if ((horizontal && x2 < x1) || (!horizontal && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (horizontal) {
        const int step = y2 >= y1 ? 1 : -1;
        int error = dx / 2;
        for (int x = x1, y = y1, xf = x2, yf = y2; x <= xf; ++x, --xf) {
            if (dy != 0 && error >= dx) {
                error -= dx;
                y += step;
                yf -= step;
            }
            visit(x, y, true);
            visit(xf, yf, true);
            error += dy;
        }
        return;
    }
    const int step = x2 >= x1 ? 1 : -1;
    int error = dy / 2;
    for (int y = y1, x = x1, yf = y2, xf = x2; y <= yf; ++y, --yf) {
        if (error >= dy) {
            error -= dy;
            x += step;
            xf -= step;
        }
        visit(x, y, false);
        visit(xf, yf, false);
        error += dx;
    }
}

} // namespace gkscreen
