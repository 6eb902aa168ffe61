/*
 * Publishes the limits of a numeric point as session variables: preparation turns the name into a
 * point, and each run asks that point again for its limits.
 */
#include "io/IOPI/commands/CCmdIOPRangesToVariables.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "io/IOPI/points/INumericIOPoint.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace IOPI {

void CCmdIOPRangesToVariables::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPRangesToVariables>);
}

CCmdIOPRangesToVariables::CCmdIOPRangesToVariables() = default;

CCmdIOPRangesToVariables::~CCmdIOPRangesToVariables() = default;

void CCmdIOPRangesToVariables::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "VariableMinRange", m_variableMinRange);
    SERI::addSimple(context, "VariableMaxRange", m_variableMaxRange);
}

void CCmdIOPRangesToVariables::onPrepare()
{
    // A repeated preparation keeps the point already found and searches again only when there is
    // none. The cast gives null for a registered point that is not numeric, so that one fails like
    // an unknown name.
    if (m_point == nullptr) {
        m_point = dynamic_cast<INumericIOPoint*>(findRegisteredPoint(m_name));
    }
}

void CCmdIOPRangesToVariables::doExecute()
{
    if (m_point == nullptr) {
        notifyFailed("Invalid numeric IOPoint " + m_name);
        return;
    }
    // Reached only with a point, so a failed run writes neither variable.
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    variables->setVariable(m_variableMinRange, static_cast<std::int32_t>(m_point->getRangeMin()));
    variables->setVariable(m_variableMaxRange, static_cast<std::int32_t>(m_point->getRangeMax()));
    notifySuccessful();
}

} // namespace IOPI
