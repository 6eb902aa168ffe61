#pragma once
// Package-internal: one item of the streamed user settings, the values of one parameter layer of
// one set as a collection named "dummy": per parameter an element of "Id" (16 bits, -1 for a
// filler) and the variant's own attributes, as the parameters' layer streamer lays them down, so
// that both read each other's items. Parameters whose dictionary flags do not allow storing leave
// fillers (the count comes first). Reading into USER or TEMP sets that layer of the parameters
// the set holds and drops other ids; DEFAULT adds a parameter per id. Element settings never live
// in the EEPROM, so the EEPROM handling of the parameters' streamer has no place here.
// Lives for one item on the streaming thread; the set is borrowed.
#include "parameters/PARI/CParameter.h"
#include "serialisation/SERI/ICollectionAttribute.h"

#include <cstdint>

namespace PARI {
class CRwParamSet;
}

namespace USP {

class CLayerItemStreamer : public SERI::ICollectionAttribute {
public:
    static constexpr const char* kItemName = "dummy";

    // The count is the number of the set's parameters with a value in the layer.
    CLayerItemStreamer(PARI::CRwParamSet& set, std::int32_t layer);

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

private:
    void apply(std::int16_t id, const PARI::VariantPtr& value);

    PARI::CRwParamSet& m_set;
    std::int32_t m_layer;
};

} // namespace USP
