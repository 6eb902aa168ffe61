#include "stitch_processor/USP/supply/CLayerItemStreamer.h"

namespace USP {

CLayerItemStreamer::CLayerItemStreamer(PARI::CRwParamSet& set, std::int32_t layer)
    : CParameterSetValueStreamer(kItemName, &set, layer, Eeprom::ignored, "CLayerItemStreamer")
{
}

} // namespace USP
