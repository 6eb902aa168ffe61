#include "commands/CMDI/core/CCmdLockManager.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/CmdiEvents.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdParent.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace CMDI {

// The item's only state: takes the grant.
class CCmdLockItem_Idle : public FWK::CLeaf<CCmdLockManager::CCmdLockItem> {
public:
    CCmdLockItem_Idle(CCmdLockManager::CCmdLockItem* owner, CCmdLockItem_ROOT* root)
        : CLeaf(owner, root, root, {&CCmdLockManager::CCmdLockItem::onIdle, nullptr, nullptr})
    {
    }
};

namespace {

// Whether the holder's command encloses the requester's: both of one session, the requester
// among the holder's nested commands at any depth.
bool encloses(const CCmdLockManager::CCmdLockItem& holder, const CCmdLockManager::CCmdLockItem& requester)
{
    if (holder.getSession() != requester.getSession()) {
        return false;
    }
    const auto* parent = dynamic_cast<const ICmdParent*>(&holder.getCommand());
    return parent != nullptr && parent->encloses(requester.getCommand());
}

// The session thread of the client's command, which must have a session.
FwThread* sessionThreadOf(const CCmdLockManager::ILockClient& client)
{
    CCmdSession* session = client.getLockCommand().getSession();
    TCSI_ASSERT(session != nullptr);
    return session->getThread();
}

} // namespace

CCmdLockManager& CCmdLockManager::getInstance()
{
    // Made on first use (thread-safe), emptied at the end of the process.
    static CCmdLockManager instance;
    return instance;
}

CCmdLockManager::CCmdLockManager() = default;

CCmdLockManager::~CCmdLockManager() = default;

CCmdLockManager::CLock& CCmdLockManager::getLock(std::int32_t id)
{
    std::lock_guard guard(m_mutex);
    std::unique_ptr<CLock>& lock = m_locks[id];
    if (lock == nullptr) {
        lock = std::make_unique<CLock>();
    }
    return *lock;
}

void CCmdLockManager::CLock::lock(CCmdLockItem& item)
{
    std::lock_guard guard(m_mutex);
    if (!m_queue.empty() && encloses(*m_queue.front(), item)) {
        item.grant();
        return;
    }
    m_queue.push_back(&item);
    if (m_queue.front() == &item) {
        item.grant();
    }
}

void CCmdLockManager::CLock::unlock(CCmdLockItem& item)
{
    // The grant is posted under the mutex: the next item cannot leave the line and be deleted
    // meanwhile, since leaving takes the mutex too.
    std::lock_guard guard(m_mutex);
    if (!m_queue.empty() && m_queue.front() == &item) {
        m_queue.pop_front();
        std::erase(m_queue, &item);
        if (!m_queue.empty()) {
            m_queue.front()->grant();
        }
        return;
    }
    std::erase(m_queue, &item);
}

std::size_t CCmdLockManager::CLock::getQueueLength()
{
    std::lock_guard guard(m_mutex);
    return m_queue.size();
}

CCmdLockManager::CCmdLockItem::CCmdLockItem(ILockClient& client)
    : FwReactive(sessionThreadOf(client), false), m_client(client), m_session(client.getLockCommand().getSession()),
      m_idle(std::make_unique<CCmdLockItem_Idle>(this, &m_root))
{
    m_root.setDefault(m_idle.get());
    setRootState(&m_root);
    TCSI_ASSERT(startBehavior());
}

CCmdLockManager::CCmdLockItem::~CCmdLockItem()
{
    setRootState(nullptr);
}

void CCmdLockManager::CCmdLockItem::grant()
{
    TCSI_ASSERT(send(new evCMDILock));
}

std::int32_t CCmdLockManager::CCmdLockItem::onIdle(std::int32_t eventId)
{
    if (static_cast<std::int16_t>(eventId) != evCMDILock::kId) {
        return kNotConsumed;
    }
    m_idle->exitState();
    m_client.onLockGranted();
    m_idle->enterState();
    return kConsumed;
}

} // namespace CMDI

// NOTE 1: a lock command inside another lock command of the same id would otherwise never run:
// the inner request waits behind the outer one, and the outer one ends only when its nested
// commands, the inner one among them, have ended. The inner request is granted at once, as a
// re-entrant mutex lets its owner lock again; it does not join the line, so the outer command's
// release alone passes the lock on. Lock commands of the same session that are not nested (the
// two branches of a parallel command) still queue and run one after the other.
