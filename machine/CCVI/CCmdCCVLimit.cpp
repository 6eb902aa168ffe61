/*
 * Brackets a nested command with two limit messages, one that sets the bound and one that
 * withdraws it. Both ways the nested command can report its end lead through sendLimit(false)
 * before this command passes the outcome on.
 */
#include "machine/CCVI/CCmdCCVLimit.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

void CCmdCCVLimit::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdCCVLimit>);
}

CCmdCCVLimit::CCmdCCVLimit() = default;

CCmdCCVLimit::CCmdCCVLimit(std::string name, double value, bool max, std::unique_ptr<CMDI::ICmd> command)
    : m_limitName(std::move(name)), m_value(value), m_max(max), m_commandLimit(std::move(command))
{
    TCSI_ASSERT(m_commandLimit != nullptr);
}

CCmdCCVLimit::~CCmdCCVLimit() = default;

void CCmdCCVLimit::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_limitName);
    SERI::addSimple(context, "Value", m_value);
    SERI::addSimple(context, "Max", m_max);
    addNestedCommand(context, "CommandLimit", m_commandLimit);
}

void CCmdCCVLimit::sendLimit(bool set)
{
    // The one sender is kept for the command's lifetime, because setting and withdrawing must come
    // from the same requester.
    if (m_sender == nullptr) {
        m_sender = std::make_unique<CMsgCCVLimit::CMsgCCVLimitSender>();
    }
    m_sender->send(m_limitName, m_value, set, m_max);
}

void CCmdCCVLimit::doExecute()
{
    if (m_commandLimit == nullptr) {
        notifySuccessful();
        return;
    }
    // Asked for first, so that the request precedes anything the nested command does.
    sendLimit(true);
    m_commandLimit->execute(this);
}

void CCmdCCVLimit::onCmdSuccessful()
{
    // Withdrawn before the notification, so that whatever follows this command starts after the
    // request to release the bound.
    sendLimit(false);
    notifySuccessful();
}

void CCmdCCVLimit::onCmdFailed()
{
    sendLimit(false);
    notifyFailed();
}

} // namespace CCVI
