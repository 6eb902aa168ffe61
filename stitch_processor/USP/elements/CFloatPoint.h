#pragma once
// A point of the stitch-pattern model in single precision: x grows to the right, y upwards.
// A small value type.

namespace USP {

struct CFloatPoint {
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace USP
