#pragma once
// The records of an ".exp" stitch file, shared by every writer and reader of the format. A file
// is a plain sequence of records without header or filler; it ends with the end record. A stitch
// record is two signed step bytes (dx, dy, X first) in file units; a step byte always lies in
// -127..127, so the byte 0x80 in the place of dx opens a control record whose next byte is its
// code. Steps are relative to the previous position; the first record to the design's origin.
// Header only: the stitch-pattern processor writes the format, the embroidery designs read it.
#include <cstdint>

namespace MSBI::Exp {

// The first byte of every control record.
constexpr std::uint8_t kEscape = 0x80;
// Control codes, the byte after kEscape.
constexpr std::uint8_t kColourChangeCode = 0x01; // followed by a move (0, 0) and a stitch (0, 0)
constexpr std::uint8_t kJumpCode = 0x02;         // followed by the move (dx, dy) without a stitch
constexpr std::uint8_t kEndCode = 0x81;          // no move follows

// The largest magnitude of a step byte.
constexpr std::int32_t kMaxStep = 127;
// Raw units of the stitch data per file unit; the file's Y points the other way.
constexpr std::int32_t kRawUnitsPerStep = 100;
// The largest raw step that one record can carry.
constexpr std::int32_t kMaxRawStep = kMaxStep * kRawUnitsPerStep;

// Whole records, byte for byte.
constexpr std::uint8_t kColourChangeRecord[] = {kEscape, kColourChangeCode, 0x00, 0x00, 0x00, 0x00};
constexpr std::uint8_t kEndRecord[] = {kEscape, kEndCode};

// The file extension, dot included.
constexpr const char* kExtension = ".exp";

} // namespace MSBI::Exp
