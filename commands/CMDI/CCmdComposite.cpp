/*
 * Chains commands by being both a command and the callback of its children. doExecute starts the
 * first child with the composite as callback, and each success reported back starts the next,
 * until the last one ends the composite through notifySuccessful. init, prepare and terminate are
 * passed on to all children, whether or not they have run.
 */
#include "commands/CMDI/CCmdComposite.h"

#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/ICmdFactory.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>

namespace CMDI {

void CCmdComposite::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdComposite>);
}

CCmdComposite::CCmdComposite() = default;

CCmdComposite::~CCmdComposite()
{
    for (ICmd* command : m_commands) {
        delete command;
    }
}

void CCmdComposite::addCommand(ICmd* command)
{
    TCSI_ASSERT(command != nullptr);
    // onCmdSuccessful finds its place by pointer, so a command held twice would never get past its
    // first position: A, B, A would repeat A and B for ever.
    TCSI_ASSERT(std::find(m_commands.begin(), m_commands.end(), command) == m_commands.end());
    m_commands.push_back(command);
}

void CCmdComposite::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<std::vector<ICmd*>> commands("Commands", &m_commands, ICmdFactory::getInstance());
    context.addCollection(commands);
}

SERI::IInputStreamer& CCmdComposite::readFrom(SERI::IInputStreamer& streamer)
{
    return SERI::IComplexType::readFrom(streamer);
}

FwThread* CCmdComposite::getNotifyThread()
{
    return getSession() != nullptr ? getSession()->getThread() : nullptr;
}

void CCmdComposite::doExecute()
{
    if (m_commands.empty()) {
        notifySuccessful();
        return;
    }
    m_current = m_commands.front();
    m_current->execute(this);
}

void CCmdComposite::onCmdSuccessful()
{
    auto found = std::find(m_commands.begin(), m_commands.end(), m_current);
    TCSI_ASSERT(found != m_commands.end());
    ++found;
    if (found == m_commands.end()) {
        m_current = nullptr;
        notifySuccessful();
        return;
    }
    m_current = *found;
    m_current->execute(this);
}

void CCmdComposite::onCmdFailed()
{
    m_current = nullptr;
    notifyFailed();
}

void CCmdComposite::onInit()
{
    for (ICmd* command : m_commands) {
        // Gives each child its runner, without which the child's execute asserts; a command added
        // after this loop is not reached by it.
        command->init(getSession());
    }
}

void CCmdComposite::onPrepare()
{
    for (ICmd* command : m_commands) {
        command->prepare();
    }
}

void CCmdComposite::onTerminate()
{
    for (ICmd* command : m_commands) {
        command->terminate();
    }
}

} // namespace CMDI
