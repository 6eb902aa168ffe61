#pragma once
// A design read from a DST file: a 512-byte header, which nothing here interprets, then records of
// three bytes, each a move in powers of three with its kind (stitch, jump, colour change, end).
// Only the reading differs from an EXP design; a DST file holds one design, and the system never
// writes DST. Thread: the embroidery UI's.
#include "machine/UEPExp/CDesign.h"

namespace UEPExp {

class CDSTDesign : public CDesign {
public:
    using CDesign::CDesign;

    // Reads the one design of the file from the running position on, which stays as it is.
    // Answers null: nothing is chained after a DST design.
    CDesign* readStream(IExpByteSource& source, std::int32_t& x, std::int32_t& y) override;

    // The bytes ahead of the first record.
    static constexpr int kHeaderSize = 512;
};

} // namespace UEPExp
