#include "parameters/PARI/CParameterSetValueStreamer.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CParameterEEPromArchive.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

namespace PARI {

namespace {

std::int32_t countOf(const CRwParamSet* set, std::int32_t layer)
{
    TCSI_ASSERT(set != nullptr);
    TCSI_ASSERT(layer >= CParameter::eDefaultLayer && layer <= CParameter::eTemporaryLayer);
    return set->countWithLayer(layer);
}

// One element: the id, then the value without a frame of its own (see NOTE 1).
void writeElement(SERI::IOutputStreamer& streamer, std::int16_t id, VariantPtr value)
{
    SERI::ISerContext& context = streamer.getContext();
    SERI::addSimple(context, "Id", id);
    CVariant::CStreamer(&value).serialize(context);
    streamer.endObject();
}

} // namespace

CParameterSetValueStreamer::CParameterSetValueStreamer(const char* name, CRwParamSet* set, std::int32_t layer,
                                                       Eeprom eeprom)
    : CParameterSetValueStreamer(name, set, layer, eeprom, "CParameterSetValueStreamer")
{
}

CParameterSetValueStreamer::CParameterSetValueStreamer(const char* name, CRwParamSet* set, std::int32_t layer,
                                                       Eeprom eeprom, const char* kind)
    : SERI::ICollectionAttribute(name, countOf(set, layer)), m_set(set), m_layer(layer), m_eeprom(eeprom), m_kind(kind)
{
}

SERI::IOutputStreamer& CParameterSetValueStreamer::writeTo(SERI::IOutputStreamer& streamer)
{
    const std::int32_t count = getCount();
    std::int32_t visited = 0;
    std::int32_t written = 0;
    bool synchronize = false;
    CRwParamSet::Iterator at;
    m_set->begin(at);
    while (visited < count && m_set->hasNext(at)) {
        const ParameterPtr parameter = m_set->getNext(at);
        if (!parameter->hasLayerValue(m_layer)) {
            continue;
        }
        ++visited;
        const std::uint32_t flags = parameter->getFlags();
        if ((flags & kStoredFlags) == 0) {
            continue;
        }
        const VariantConstPtr held = parameter->getValue(m_layer, false);
        writeElement(streamer, static_cast<std::int16_t>(parameter->getId()), held->clone());
        ++written;
        if (keepsEeprom() && (flags & kEepromFlag) != 0) {
            CParameterEEPromArchive::getInstance().setValue(parameter->getId(),
                                                            parameter->getValue(CParameter::eTemporaryLayer, true));
            synchronize = true;
        }
    }
    // The count was announced before the elements: parameters that are not stored leave fillers.
    for (; written < count; ++written) {
        writeElement(streamer, kFillerId, VariantPtr());
    }
    if (synchronize) {
        CParameterEEPromArchive::getInstance().synchronizeEEProm();
    }
    return streamer;
}

SERI::IInputStreamer& CParameterSetValueStreamer::readFrom(SERI::IInputStreamer& streamer)
{
    std::int32_t read = 0;
    while (read < getCount() && streamer.isGood()) {
        std::int16_t id = kFillerId;
        SERI::addSimple(streamer.getContext(), "Id", id);
        VariantPtr value;
        CVariant::CStreamer(&value).readFrom(streamer);
        streamer.endObject();
        if (streamer.getStatus() != SERI::kStreamGood) {
            break;
        }
        ++read;
        if (id == kFillerId) {
            continue;
        }
        const auto parameterId = static_cast<std::uint16_t>(id);
        // A stored value is outside input (a restored backup, a damaged file): one that the gate
        // refuses is not taken, and the set keeps what it holds. Ids the dictionary lacks are
        // handled below as before.
        if (CParamInfo::getType(id) != CVariant::eEmpty && !CParamValueGate::admit(id, value.get(), m_kind)) {
            continue;
        }
        if (m_layer == CParameter::eDefaultLayer) {
            // A stream may hold any id: one that the dictionary lacks is of no use (see NOTE 2).
            if (parameterId != CParameter::kNoId) {
                m_set->addParameter(ParameterPtr(new CParameter(parameterId, value)));
            }
            continue;
        }
        const ParameterPtr parameter = m_set->getParameter(parameterId);
        if (parameter.isNull()) {
            continue;
        }
        if (m_layer == CParameter::eUserLayer) {
            parameter->setUserValue(value);
        } else {
            parameter->setTempValue(value);
        }
    }
    endRead(read, m_kind);
    if (keepsEeprom()) {
        applyEepromValues(*m_set);
    }
    return streamer;
}

bool CParameterSetValueStreamer::keepsEeprom() const
{
    return m_eeprom == Eeprom::kept && m_layer == CParameter::eUserLayer;
}

void CParameterSetValueStreamer::applyEepromValues(CRwParamSet& set)
{
    CRwParamSet::Iterator at;
    set.begin(at);
    while (set.hasNext(at)) {
        const ParameterPtr parameter = set.getNext(at);
        if ((parameter->getFlags() & kEepromFlag) == 0) {
            continue;
        }
        const VariantConstPtr archived = CParameterEEPromArchive::getInstance().getValue(parameter->getId());
        if (!archived.isNull() && !archived->isNull() &&
            CParamValueGate::admit(parameter->getId(), archived.get(), "CParameterEEPromArchive value")) {
            parameter->setUserValue(archived->clone());
        }
    }
}

} // namespace PARI

// NOTE 1: the value is declared straight into the element, as the EEPROM archive's values are,
// so that an element in the binary form is exactly its 2-byte id, its 2-byte type code and the
// value bytes of that type; a complex attribute would put its type name in front of the value.
//
// NOTE 2: kNoId is the one id a parameter must not have (the constructor asserts it); a stream
// from a file is outside input and must not reach that assertion.
