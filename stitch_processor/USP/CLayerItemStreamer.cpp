#include "stitch_processor/USP/CLayerItemStreamer.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

namespace USP {

namespace {

// The parameters whose values are stored (dictionary flags), and the id of a filler element.
constexpr std::uint32_t kLayerStoredFlags = 0x41;
constexpr std::int16_t kLayerFillerId = -1;

void writeLayerElement(SERI::IOutputStreamer& streamer, std::int16_t id, PARI::VariantPtr& value)
{
    SERI::ISerContext& context = streamer.getContext();
    SERI::addSimple(context, "Id", id);
    PARI::CVariant::CStreamer(&value).serialize(context);
    streamer.endObject();
}

} // namespace

CLayerItemStreamer::CLayerItemStreamer(PARI::CRwParamSet& set, std::int32_t layer)
    : SERI::ICollectionAttribute(kItemName, set.countWithLayer(layer)), m_set(set), m_layer(layer)
{
}

SERI::IOutputStreamer& CLayerItemStreamer::writeTo(SERI::IOutputStreamer& streamer)
{
    std::int32_t written = 0;
    PARI::IParameterSet::Iterator at;
    for (m_set.begin(at); m_set.hasNext(at) && written < getCount();) {
        const PARI::ParameterPtr parameter = m_set.getNext(at);
        if (!parameter->hasLayerValue(m_layer) || (parameter->getFlags() & kLayerStoredFlags) == 0) {
            continue;
        }
        PARI::VariantPtr value = parameter->getValue(m_layer, false)->clone();
        writeLayerElement(streamer, static_cast<std::int16_t>(parameter->getId()), value);
        ++written;
    }
    for (; written < getCount(); ++written) {
        PARI::VariantPtr none;
        writeLayerElement(streamer, kLayerFillerId, none);
    }
    return streamer;
}

SERI::IInputStreamer& CLayerItemStreamer::readFrom(SERI::IInputStreamer& streamer)
{
    std::int32_t read = 0;
    while (read < getCount() && streamer.isGood()) {
        std::int16_t id = kLayerFillerId;
        SERI::addSimple(streamer.getContext(), "Id", id);
        PARI::VariantPtr value;
        PARI::CVariant::CStreamer(&value).readFrom(streamer);
        streamer.endObject();
        if (streamer.getStatus() != SERI::kStreamGood) {
            break;
        }
        ++read;
        apply(id, value);
    }
    endRead(read, "CLayerItemStreamer");
    return streamer;
}

void CLayerItemStreamer::apply(std::int16_t id, const PARI::VariantPtr& value)
{
    const auto parameterId = static_cast<std::uint16_t>(id);
    // kNoId is the one id no parameter may have; a stream may hold it all the same.
    if (id == kLayerFillerId || parameterId == PARI::CParameter::kNoId) {
        return;
    }
    if (m_layer == PARI::CParameter::eDefaultLayer) {
        m_set.addParameter(PARI::ParameterPtr(new PARI::CParameter(parameterId, value)));
        return;
    }
    const PARI::ParameterPtr parameter = m_set.getParameter(parameterId);
    if (parameter.isNull()) {
        return;
    }
    if (m_layer == PARI::CParameter::eUserLayer) {
        parameter->setUserValue(value);
    } else {
        parameter->setTempValue(value);
    }
}

} // namespace USP
