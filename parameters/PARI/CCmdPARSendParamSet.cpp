/*
 * Loads a named parameter set and sends its values one by one as changed notifications. Nothing is
 * sent unless the whole load succeeded, so a failed load leaves the last known values as they
 * were.
 */
#include "parameters/PARI/CCmdPARSendParamSet.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARSendParamSet::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARSendParamSet>);
}

CCmdPARSendParamSet::CCmdPARSendParamSet() = default;

CCmdPARSendParamSet::~CCmdPARSendParamSet() = default;

void CCmdPARSendParamSet::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_setName);
}

void CCmdPARSendParamSet::doExecute()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    // The packer carries the set's name into the load and holds the loaded set afterwards.
    CParamSetPacker packer(m_setName);
    if (persistence == nullptr || !persistence->loadObject(packer)) {
        notifyFailed();
        return;
    }
    const CRwParamSet& set = packer.getParameterSet();
    IParameterSet::Iterator iterator;
    set.begin(iterator);
    while (set.hasNext(iterator)) {
        const ParameterPtr parameter = set.getNext(iterator);
        // Parameters without a value in any layer reached from TEMP are passed over; a set with
        // none to send still succeeds.
        if (CParameter::hasValue(parameter, CParameter::eTemporaryLayer, true)) {
            send(ParameterConstPtr(parameter));
        }
    }
    notifySuccessful();
}

} // namespace PARI
