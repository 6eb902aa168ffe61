#pragma once
// Package-internal: one item of the streamed user settings, the values of one parameter layer of
// one set as a collection named "dummy", in the parameters' own layer form, so that both read each
// other's items: per parameter an element of "Id" (16 bits, -1 for a filler) and the variant's own
// attributes. Element settings never live in the EEPROM, so the EEPROM is left out.
// Lives for one item on the streaming thread; the set is borrowed.
#include "parameters/PARI/CParameterSetValueStreamer.h"

#include <cstdint>

namespace USP {

class CLayerItemStreamer : public PARI::CParameterSetValueStreamer {
public:
    static constexpr const char* kItemName = "dummy";

    // The count is the number of the set's parameters with a value in the layer.
    CLayerItemStreamer(PARI::CRwParamSet& set, std::int32_t layer);
};

} // namespace USP
