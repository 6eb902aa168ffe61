#include "commands/CMDI/flow/CCmdLock.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdLock::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdLock>);
}

CCmdLock::CCmdLock() = default;

CCmdLock::~CCmdLock()
{
    release();
}

void CCmdLock::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Id", m_id);
    addNestedCommand(context, "NestedCommands", m_nestedCommands);
}

void CCmdLock::doExecute()
{
    // A request of an earlier run that is still there (the run ended without its outcome) goes
    // first: one command never stands in the line twice.
    release();
    m_lock = &CCmdLockManager::getInstance().getLock(m_id);
    m_item = std::make_unique<CCmdLockManager::CCmdLockItem>(*this);
    m_lock->lock(*m_item);
}

void CCmdLock::onLockGranted()
{
    if (!isRunning()) {
        return;
    }
    if (m_nestedCommands == nullptr) {
        // The item is in its own event here: it is released in a later one, as after a nested
        // command's outcome.
        postSuccessful();
        return;
    }
    m_nestedCommands->execute(this);
}

void CCmdLock::onCmdSuccessful()
{
    release();
    notifySuccessful();
}

void CCmdLock::onCmdFailed()
{
    release();
    notifyFailed();
}

void CCmdLock::onTerminate()
{
    ICmdParent::onTerminate();
    release();
}

void CCmdLock::release()
{
    if (m_item == nullptr) {
        return;
    }
    m_lock->unlock(*m_item);
    m_item.reset();
}

} // namespace CMDI
