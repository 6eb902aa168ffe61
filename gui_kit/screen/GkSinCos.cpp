#include "gui_kit/screen/GkSinCos.h"

namespace {

// round(1024 * sin(i degrees)) for i = 0 ... 90, except 46, 47, 49, 55, 67, 86 and 87, which are
// one less, and 89, which is 1024.
constexpr std::int16_t kQuarterWave[91] = {
    0,   18,  36,   54,   71,   89,   107,  125,  143,  160,  178,  195,  213,  230,  248,  265, 282, 299, 316,
    333, 350, 367,  384,  400,  416,  433,  449,  465,  481,  496,  512,  527,  543,  558,  573, 587, 602, 616,
    630, 644, 658,  672,  685,  698,  711,  724,  736,  748,  761,  772,  784,  796,  807,  818, 828, 838, 849,
    859, 868, 878,  887,  896,  904,  912,  920,  928,  935,  942,  949,  956,  962,  968,  974, 979, 984, 989,
    994, 998, 1002, 1005, 1008, 1011, 1014, 1016, 1018, 1020, 1021, 1022, 1023, 1024, 1024,
};

} // namespace

void GkSinCos(std::int16_t angle, std::int16_t* sine, std::int16_t* cosine)
{
    int degrees = angle % 360;
    if (degrees < 0) {
        degrees += 360;
    }
    const int quadrant = degrees / 90;
    const int r = degrees % 90;
    const int rising = kQuarterWave[r];
    const int falling = kQuarterWave[90 - r];
    int s = 0;
    int c = 0;
    switch (quadrant) {
    case 0:
        s = rising;
        c = falling;
        break;
    case 1:
        s = falling;
        c = -rising;
        break;
    case 2:
        s = -rising;
        c = -falling;
        break;
    default:
        s = -falling;
        c = rising;
        break;
    }
    if (sine != nullptr) {
        *sine = static_cast<std::int16_t>(s);
    }
    if (cosine != nullptr) {
        *cosine = static_cast<std::int16_t>(c);
    }
}
