/*
 * Saves and restores parameters through a list held in the session's context, so one command can
 * push and a later one pop. A restore is a change request sent to the parameter's owner, not a
 * direct write.
 */
#include "parameters/PARI/CCmdPARPushPopParameter.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace PARI {

void CCmdPARPushPopParameter::CContext::push(std::uint16_t id)
{
    m_parameters.push_back(lastKnownParameter(id));
}

bool CCmdPARPushPopParameter::CContext::pop(std::uint16_t id)
{
    // Searching from the front restores in push order: after pushing 5 and then 7 for one
    // parameter, the first pop sends 5, the second 7, and a third fails. Empty entries have no id
    // and are skipped.
    for (auto entry = m_parameters.begin(); entry != m_parameters.end(); ++entry) {
        if (!entry->isNull() && (*entry)->getId() == id) {
            // The pointer is copied first because erase() destroys the list's entry and
            // invalidates the iterator.
            const ParameterConstPtr parameter = *entry;
            m_parameters.erase(entry);
            send(parameter);
            return true;
        }
    }
    return false;
}

void CCmdPARPushPopParameter::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARPushPopParameter>);
}

CCmdPARPushPopParameter::CCmdPARPushPopParameter() = default;

CCmdPARPushPopParameter::~CCmdPARPushPopParameter() = default;

void CCmdPARPushPopParameter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Push", m_push);
}

void CCmdPARPushPopParameter::doExecute()
{
    if (!resolveToRun()) {
        return;
    }
    auto& context = getSession()->getContext<CContext>();
    if (m_push) {
        context.push(getParamId());
        notifySuccessful();
        return;
    }
    if (context.pop(getParamId())) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace PARI
