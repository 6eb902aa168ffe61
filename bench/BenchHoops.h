#pragma once
// The large hoop of the embroidery benchmarks as the factory data describe it: 2600 x 4000 with
// its four corners cut by 200, eight edges.
namespace HGD {
class CHoop;
}

namespace kvdbench {

constexpr int kLargeHoopWidth = 2600;
constexpr int kLargeHoopHeight = 4000;
constexpr int kLargeHoopCorner = 200;

// Sets the hoop's size and adds its cut outline; the caller sets what else it needs (centre,
// edges).
void shapeLargeHoop(HGD::CHoop& hoop);

} // namespace kvdbench
