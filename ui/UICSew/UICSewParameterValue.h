#pragma once
// Reading the last delivered value of a parameter (its temporary layer with fall-through to the
// lower layers) as the sewing UI uses it. A parameter without a value, or with a value of another
// type, counts as absent: the readers answer false and leave the out value alone.
#include <cstdint>
#include <vector>

namespace UICSew {

bool readLastBool(std::uint16_t id, bool& value);
// Bool, long or float (truncated).
bool readLastLong(std::uint16_t id, std::int32_t& value);
bool readLastFloat(std::uint16_t id, float& value);
bool readLastLongVector(std::uint16_t id, std::vector<std::int32_t>& value);
bool readLastDoubleVector(std::uint16_t id, std::vector<double>& value);

} // namespace UICSew
