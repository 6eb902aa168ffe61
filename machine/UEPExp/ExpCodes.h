#pragma once
// Package-internal: the escape codes of an EXP stream that only the design reader and writer use,
// beside the shared record table (MSBI::Exp). Each follows the escape byte.
#include <cstdint>

namespace UEPExp::ExpCodes {

constexpr std::uint8_t kSpecial = 0x80;            // a special record follows
constexpr std::uint8_t kLongJump = 0x82;           // two records of 16-bit steps follow (high, low)
constexpr std::uint8_t kOtherEnd = 0x10;           // end of stream, as MSBI::Exp::kEndCode
constexpr std::uint8_t kJumpBetweenDesigns = 0x04; // a jump code that the writer uses between designs
// The first byte of a special record.
constexpr std::uint8_t kTrimSpecial = 0x07;  // trim point, or design separator after a colour change
constexpr std::uint8_t kPointSpecial = 0x20; // special point

} // namespace UEPExp::ExpCodes
