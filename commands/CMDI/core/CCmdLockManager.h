#pragma once
// The process-wide table of numbered command locks, through which scripts that run at the same
// time (several executers, parallel branches of one script) serialise critical sequences: a lock
// command runs its nested commands only while it holds the lock of its id, and waits in line,
// first come first served, while another one holds it. Each request is an item whose grant
// arrives as an event on the requesting command's own session thread, never on the thread that
// released the lock.
// Thread: any; each lock guards its queue with a mutex of its own. The table lives for the
// process, and a lock, made on its id's first request, as long as the table.
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace CMDI {

class CCmdSession;
class ICmd;

class CCmdLockItem_Idle;

// The item's root: entering it enters Idle, its only state.
class CCmdLockItem_ROOT : public FWK::CRootState {};

class CCmdLockManager {
public:
    class CCmdLockItem;
    class CLock;

    // What a lock command offers the table: the command itself, and the handler of the grant.
    class ILockClient {
    public:
        virtual ~ILockClient() = default;
        // The lock command: its session's thread receives the grant, and the commands nested in
        // it may ask for the same lock again (see CLock::lock).
        virtual const ICmd& getLockCommand() const = 0;
        // The lock has come to the request; on the command's session thread. The item is in the
        // middle of its own event here: the client must not unlock or delete it in this call (the
        // nested commands it starts end later, in events of their own).
        virtual void onLockGranted() = 0;
    };

    static CCmdLockManager& getInstance();

    // The lock of the id, made on its first request.
    CLock& getLock(std::int32_t id);

    CCmdLockManager(const CCmdLockManager&) = delete;
    CCmdLockManager& operator=(const CCmdLockManager&) = delete;

private:
    CCmdLockManager();
    ~CCmdLockManager();

    std::mutex m_mutex;
    std::map<std::int32_t, std::unique_ptr<CLock>> m_locks;
};

// One numbered lock: the items of its requests in arrival order; the front one holds the lock.
class CCmdLockManager::CLock {
public:
    CLock() = default;
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    // Queues the request; at the front it is granted. A request by a command that the holder's
    // command encloses (a lock command nested in one of the same id, in the same session) is
    // granted at once and not queued: queued, it would wait for its own enclosing command, which
    // waits for it (see NOTE 1 in the .cpp).
    void lock(CCmdLockItem& item);
    // The holder gives the lock up, and the next request in line gets it; a waiting request
    // leaves the line and nobody is granted. An item not in the line changes nothing.
    void unlock(CCmdLockItem& item);

    // Requests in line, the holder included.
    std::size_t getQueueLength();

private:
    std::mutex m_mutex;
    // Borrowed: every item leaves the line (unlock) before its command deletes it.
    std::deque<CCmdLockItem*> m_queue;
};

// The request of one lock command: bound to the session thread of the command and started at
// once; a grant is an event that the item hands to the client there. Deleting the item drops a
// grant still queued for it. Owned by the lock command, from its start to its end.
class CCmdLockManager::CCmdLockItem : public FwReactive {
public:
    // The client's command must be bound to a session (assertion).
    explicit CCmdLockItem(ILockClient& client);
    ~CCmdLockItem() override;

    CCmdLockItem(const CCmdLockItem&) = delete;
    CCmdLockItem& operator=(const CCmdLockItem&) = delete;

    // Queues the grant for the item's thread; a refused event stops the program.
    void grant();

    const ICmd& getCommand() const { return m_client.getLockCommand(); }
    CCmdSession* getSession() const { return m_session; }

    // The handler of Idle.
    std::int32_t onIdle(std::int32_t eventId);

private:
    ILockClient& m_client;
    CCmdSession* m_session;
    CCmdLockItem_ROOT m_root;
    std::unique_ptr<CCmdLockItem_Idle> m_idle;
};

} // namespace CMDI
