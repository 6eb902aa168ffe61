#pragma once
// A generated DST design for the tests and benchmarks that hand the machine a design of a given
// size.
#include <initializer_list>
#include <string>

namespace apptest {

// A DST file of one colour: a header of spaces, then `stitches` stitches of 3 units each, to the
// right in the first row of 1300 (390 mm), back in the next one 3 units above it, and so on, so
// that even a 4 MiB design lies in the largest hoop; then the end record.
inline std::string straightStitchDst(int stitches)
{
    constexpr int kRow = 1300;
    std::string bytes(512, ' ');
    for (int i = 0; i < stitches; ++i) {
        // Bits 1 and 0 of the third byte are always set. x + 3: the second byte's bit 0; x - 3 its
        // bit 1; y + 3 (the first stitch of a row after the first) its bit 7.
        if (i > 0 && i % kRow == 0) {
            bytes += std::string{'\x00', '\x80', '\x03'};
        } else {
            bytes += std::string{'\x00', (i / kRow) % 2 == 0 ? '\x01' : '\x02', '\x03'};
        }
    }
    bytes += std::string{'\x00', '\x00', '\xF3'};
    return bytes;
}

// A DST file of several colours: each colour's stitches of 3 units to the right, in one row, and
// a colour change between two colours; then the end record.
inline std::string colouredStraightStitchDst(std::initializer_list<int> colours)
{
    std::string bytes(512, ' ');
    bool first = true;
    for (const int stitches : colours) {
        if (!first) {
            bytes += std::string{'\x00', '\x00', '\xC3'};
        }
        first = false;
        for (int i = 0; i < stitches; ++i) {
            bytes += std::string{'\x00', '\x01', '\x03'};
        }
    }
    bytes += std::string{'\x00', '\x00', '\xF3'};
    return bytes;
}

} // namespace apptest
