#pragma once
// What the internal drive's logic devices share beyond a base class (the XML-file device has none
// with the others): the number an entry's name holds, from which unique names are made, and the
// last known values of the flash-space parameters that bound the space they offer.
// Package-internal. Stateless; any thread.
#include "parameters/PARI/CVariant.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace PLA {

constexpr std::uint16_t kParameterInitialFreeSpace = 430; // KVD_FLASH_INITIAL_FREE_SPACE
constexpr std::uint16_t kParameterUserSpace = 615;        // KVD_FLASH_USER_SPACE

// The last known value of the parameter (its temporary layer, the lower ones falling through), or
// empty when it has none or the value is no number.
PARI::VariantConstPtr knownNumber(std::uint16_t id);

// The decimal number at the position as the C library's atoi reads it (blanks, a sign, digits; 0
// without digits), but held to the 32-bit range where atoi would overflow.
std::int64_t leadingNumber(const std::string& text, std::size_t position = 0);

} // namespace PLA
