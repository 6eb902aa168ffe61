/*
 * Resolves the text attribute to a number when the command runs, not when it is loaded, and sends
 * it as a feed set-point. Both ways of failing end the command before anything is sent.
 */
#include "drives/FFYI/CCmdFFYMoveToVariableMm.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/core/ScriptNumbers.h"
#include "serialisation/SERI/AddSimple.h"

namespace FFYI {

void CCmdFFYMoveToVariableMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFFYMoveToVariableMm>);
}

CCmdFFYMoveToVariableMm::CCmdFFYMoveToVariableMm() = default;

CCmdFFYMoveToVariableMm::~CCmdFFYMoveToVariableMm() = default;

void CCmdFFYMoveToVariableMm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionMm", m_positionMm);
}

void CCmdFFYMoveToVariableMm::doExecute()
{
    double positionMm = 0;
    switch (CMDI::readScriptNumber(*this, m_positionMm, positionMm)) {
    case CMDI::ScriptNumber::eFound:
        break;
    case CMDI::ScriptNumber::eUndefined:
        notifyFailed("Position-Variable: " + m_positionMm + " not defined!");
        return;
    case CMDI::ScriptNumber::eOutOfRange:
        notifyFailed("Position-Variable: " + m_positionMm + " out of range!");
        return;
    }
    // The number is read as a double but the message carries a float, so the set-point keeps only
    // about seven significant digits.
    m_sender.send(static_cast<float>(positionMm));
    notifySuccessful();
}

} // namespace FFYI
