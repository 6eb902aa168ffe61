/*
 * Lets scripts click the pointing device through a command created by its class name. The factory
 * knows the name once registerClass has run, serialize exchanges the three attributes with the
 * context, and doExecute turns them into two messages.
 */
#include "io/PDCI/CCmdPDCClick.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace PDCI {

void CCmdPDCClick::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPDCClick>);
}

// A script that leaves out an attribute clicks the primary button, at (1, 0).
CCmdPDCClick::CCmdPDCClick() = default;

CCmdPDCClick::CCmdPDCClick(std::int32_t button, std::int32_t x, std::int32_t y) : m_button(button), m_x(x), m_y(y) {}

CCmdPDCClick::~CCmdPDCClick() = default;

void CCmdPDCClick::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Button", m_button);
    SERI::addSimple(context, "PositionX", m_x);
    SERI::addSimple(context, "PositionY", m_y);
}

void CCmdPDCClick::doExecute()
{
    // The sender stays in the member, so a repeated run uses it again.
    if (m_sender == nullptr) {
        m_sender = std::make_unique<CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender>();
    }
    // Press goes first, with the same button and position as the release.
    m_sender->send(CMsgPDCPointingStateChanged::kPressed, m_button, m_x, m_y);
    m_sender->send(CMsgPDCPointingStateChanged::kReleased, m_button, m_x, m_y);
    notifySuccessful();
}

} // namespace PDCI
