#include "parameters/PARI/CParamSetPacker.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameterEEPromArchive.h"
#include "parameters/PARI/CParameterSetValueStreamer.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/PLA/CClassClassStreamers.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/XmlenvContext.h"

#include <utility>

namespace PARI {

namespace {

std::unique_ptr<CRwParamSet> newSet(std::unique_ptr<CRwParamSet> set)
{
    TCSI_ASSERT(set != nullptr);
    return set;
}

} // namespace

// ---- CParamSetPacker::CParameterRef ----------------------------------------------------------

CParamSetPacker::CParameterRef::CParameterRef(CParamSetPacker* packer)
    : SERI::IReference("ParameterRef", "ParameterSet"), m_packer(packer)
{
    TCSI_ASSERT(packer != nullptr);
    setEnabled(false);
}

SERI::IComplexType* CParamSetPacker::CParameterRef::getTarget() const
{
    return &m_packer->getParameterSet();
}

SERI::IComplexType* CParamSetPacker::CParameterRef::createTarget()
{
    return &m_packer->getParameterSet();
}

void CParamSetPacker::CParameterRef::setTarget(SERI::IComplexType* target)
{
    TCSI_ASSERT(target == &m_packer->getParameterSet());
    SERI::IReference::setTarget(target);
}

// ---- CParamSetPacker -------------------------------------------------------------------------

CParamSetPacker::CParamSetPacker(std::string name)
    : m_name(std::move(name)), m_set(newSet(std::make_unique<CRwParamSet>())),
      m_reference(std::make_unique<CParameterRef>(this))
{
    m_set->addObserver(this);
}

CParamSetPacker::CParamSetPacker(const IParameterSet& set)
    : m_set(newSet(std::make_unique<CRwParamSet>(set))), m_reference(std::make_unique<CParameterRef>(this))
{
    m_set->addObserver(this);
}

CParamSetPacker::~CParamSetPacker()
{
    m_reference.reset();
    m_set->removeObserver(this);
    m_set.reset();
}

SERI::IInputStreamer& CParamSetPacker::readFrom(SERI::IInputStreamer& streamer)
{
    SERI::ISerContext& context = streamer.getContext();
    if (SERI::isXmlenv(context)) {
        SERI::CComplexAttribute nested("ParameterSet", m_set.get());
        context.addComplex(nested);
    } else {
        streamValues(streamer, context, false);
    }
    streamer.endObject();
    m_modified = false;
    return streamer;
}

SERI::IOutputStreamer& CParamSetPacker::writeTo(SERI::IOutputStreamer& streamer)
{
    SERI::ISerContext& context = streamer.getContext();
    if (SERI::isXmlenv(context)) {
        SERI::CComplexAttribute nested("ParameterSet", m_set.get());
        context.addComplex(nested);
    } else {
        // The reference names the set as it is stored now.
        m_reference->setTarget(m_set.get());
        // An object archive keeps the set apart, in the archive of its own class: it is stored
        // first, so that a set stored for the first time has its new id before the reference
        // names it (see NOTE 3).
        const bool setFirst = dynamic_cast<PLA::CClassClassOutputStreamer*>(&streamer) != nullptr;
        streamValues(streamer, context, setFirst);
    }
    streamer.endObject();
    m_modified = false;
    return streamer;
}

void CParamSetPacker::streamValues(SERI::IStreamer& streamer, SERI::ISerContext& context, bool setFirst)
{
    // The referenced set comes between the reference and the values, so only this packer's
    // reference may be finished here (see NOTE 2).
    SERI::IStreamer::ReferenceList* references = streamer.getReferences();
    SERI::IStreamer::ReferenceList outer;
    const std::size_t outerFinished = streamer.getFinishedReferenceCount();
    if (references != nullptr) {
        outer.swap(*references);
    }
    streamer.setFinishedReferenceCount(0);
    if (setFirst) {
        streamer.addReference(*m_reference);
        streamer.finishReferences();
        serialize(context);
    } else {
        serialize(context);
        streamer.finishReferences();
    }
    if (references != nullptr) {
        references->swap(outer);
    }
    streamer.setFinishedReferenceCount(outerFinished);
    CParameterSetValueStreamer temp("Temp", m_set.get(), CParameter::eTemporaryLayer);
    context.addCollection(temp);
    CParameterSetValueStreamer user("User", m_set.get(), CParameter::eUserLayer);
    context.addCollection(user);
}

void CParamSetPacker::serialize(SERI::ISerContext& context)
{
    SERI::CComplexAttribute reference("ParameterSetRef", m_reference.get());
    context.addComplex(reference);
}

void CParamSetPacker::onParameterChanged(CParameter*)
{
    m_modified = true;
}

CRwParamSet& CParamSetPacker::getParameterSet() const
{
    TCSI_ASSERT(m_set != nullptr);
    return *m_set;
}

ParameterPtr CParamSetPacker::getParameter(std::uint16_t id)
{
    return getParameterSet().getParameter(id);
}

ParameterConstPtr CParamSetPacker::getParameter(std::uint16_t id) const
{
    return ParameterConstPtr(getParameterSet().getParameter(id).get());
}

void CParamSetPacker::makeTempPermanent(CReadParamSet& changedOut)
{
    getParameterSet().makeTempPermanent(changedOut);
}

void CParamSetPacker::clearLayer(std::int32_t layer, CReadParamSet& changedOut)
{
    getParameterSet().clearLayer(layer, changedOut);
}

ParameterConstPtr CParamSetPacker::applyTempValue(const ParameterConstPtr& source)
{
    return getParameterSet().applyTempValue(source);
}

void CParamSetPacker::applyTempValues(const IParameterSet& readSet, CReadParamSet& changedOut)
{
    getParameterSet().applyTempValues(readSet, changedOut);
}

ParameterConstPtr CParamSetPacker::incrementTempValue(const ParameterConstPtr& source)
{
    return getParameterSet().incrementTempValue(source);
}

void CParamSetPacker::incrementTempValues(const IParameterSet& readSet, CReadParamSet& changedOut)
{
    const CReadParamSet sources(readSet);
    CReadParamSet::Iterator at;
    sources.begin(at);
    while (sources.hasNext(at)) {
        const ParameterConstPtr changed = incrementTempValue(sources.getNext(at));
        if (!changed.isNull()) {
            changedOut.addParameter(changed);
        }
    }
}

ParameterConstPtr CParamSetPacker::clearLayerOf(std::uint16_t id, std::int32_t layer)
{
    const ParameterPtr parameter = getParameter(id);
    if (parameter.isNull()) {
        return ParameterConstPtr();
    }
    parameter->clearLayer(layer);
    return ParameterConstPtr(parameter.get());
}

void CParamSetPacker::resetToFactory(CReadParamSet& changedOut, std::uint32_t scopeMask)
{
    CRwParamSet& set = getParameterSet();
    set.clearLayer(CParameter::eTemporaryLayer, changedOut, scopeMask);
    set.clearLayer(CParameter::eUserLayer, changedOut, scopeMask);

    CParameterEEPromArchive* archive = nullptr;
    CRwParamSet::Iterator at;
    set.begin(at);
    while (set.hasNext(at)) {
        const ParameterPtr parameter = set.getNext(at);
        const std::uint32_t flags = parameter->getFlags();
        if ((flags & scopeMask) == 0 || (flags & CParameterSetValueStreamer::kEepromFlag) == 0 ||
            parameter->hasLayerValue(CParameter::eUserLayer)) {
            continue;
        }
        if (archive == nullptr) {
            archive = &CParameterEEPromArchive::getInstance();
        }
        const VariantConstPtr archived = archive->getValue(parameter->getId());
        if (archived.isNull() || archived->isNull()) {
            continue;
        }
        // The display words cannot be emptied: they take the value the parameter has now.
        const bool fixedWord = parameter->getId() == CParameterEEPromArchive::kContrastId ||
                               parameter->getId() == CParameterEEPromArchive::kBrightnessId;
        archive->setValue(parameter->getId(),
                          fixedWord ? parameter->getValue(CParameter::eTemporaryLayer, true) : VariantConstPtr());
    }
    if (archive != nullptr) {
        archive->synchronizeEEProm();
    }
}

void CParamSetPacker::addObserver(CParameter::CParameterCB* observer)
{
    getParameterSet().addObserver(observer);
}

void CParamSetPacker::removeObserver(CParameter::CParameterCB* observer)
{
    getParameterSet().removeObserver(observer);
}

} // namespace PARI

// NOTE 1: a reset leaves an EEPROM-held parameter without a USER value, but the EEPROM archive
// still holds the value it had, and loading lays the archive's values over USER: the old value
// would come back at the next start. The archived value goes with the reset (the display words,
// which always hold a value, take the parameter's value after the reset).
//
// NOTE 2: a streamer finishes every reference it has met. References of an enclosing object met
// before the packer are set aside (with the count of those finished) while the packer finishes
// its own, and come back afterwards, so that they are finished once, by their owner's streamer,
// and the packer's reference is not finished a second time (which would read the set again over
// the values read since).
//
// NOTE 3: storing the set through its class gives a set without an id (one never stored) a new
// id, and the reference takes it. Written before that, as the streams that carry the set inline
// need, the stored reference would keep the 0 the set had, and the packer would load without its
// definitions. The object archives carry no set in the packer's record, so there the set goes
// first and its reference after it; the record's bytes stay in the same order.
