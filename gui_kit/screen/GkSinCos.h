#pragma once
// The kit's sine and cosine of whole degrees, scaled by 1024, from a quarter-wave table.
// Thread: any; it only reads its table.
#include <cstdint>

// Any angle in degrees; either output may be null.
void GkSinCos(std::int16_t angle, std::int16_t* sine, std::int16_t* cosine);
