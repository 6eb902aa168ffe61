#include "parameters/PARI/CParameterObserverRegistry.h"

#include "framework/MMU/PooledClass.h"
#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/IParamObserver.h"
#include "parameters/PARI/ParamMsgRouting.h"

namespace PARI {

// One registration: an observer of one id, linked to the next observer of that id. The observer
// is null only for a node whose observer left while a notification ran (see NOTE 1).
class CLinkNode {
    MMU_POOLED_CLASS
    // Links the node directly behind the predecessor, or starts a list without one. A null
    // observer is a programming error (assertion).
    CLinkNode(IParamObserver* observer, CLinkNode* predecessor) : m_observer(observer)
    {
        TCSI_ASSERT(observer != nullptr);
        if (predecessor != nullptr) {
            m_next = predecessor->m_next;
            predecessor->m_next = this;
        }
    }

    CLinkNode* m_next = nullptr;
    IParamObserver* m_observer;
};

// Registrations of all registries together.
MMU_DEFINE_POOLED_CLASS(CLinkNode, 500)

namespace {

std::uint16_t idOf(std::size_t index)
{
    return static_cast<std::uint16_t>(index);
}

} // namespace

CParameterObserverRegistry::CParameterObserverRegistry() = default;

CParameterObserverRegistry::~CParameterObserverRegistry()
{
    unregisterAll();
    purgeRemovedNodes();
    m_changeAdapter.reset();
    m_changedAdapter.reset();
}

bool CParameterObserverRegistry::hasObservers(std::int32_t id) const
{
    if (id < 0 || !hasIdEntry(static_cast<std::uint32_t>(id))) {
        return false;
    }
    for (const CLinkNode* node = m_heads[static_cast<std::size_t>(id)]; node != nullptr; node = node->m_next) {
        if (node->m_observer != nullptr) {
            return true;
        }
    }
    return false;
}

std::vector<IParamObserver*> CParameterObserverRegistry::getObservers(std::int32_t id) const
{
    std::vector<IParamObserver*> observers;
    if (id < 0 || !hasIdEntry(static_cast<std::uint32_t>(id))) {
        return observers;
    }
    for (const CLinkNode* node = m_heads[static_cast<std::size_t>(id)]; node != nullptr; node = node->m_next) {
        if (node->m_observer != nullptr) {
            observers.push_back(node->m_observer);
        }
    }
    return observers;
}

bool CParameterObserverRegistry::registerObserver(std::int32_t id, IParamObserver* observer)
{
    if (id == kNoId) {
        return false;
    }
    TCSI_ASSERT(id >= 0 && hasIdEntry(static_cast<std::uint32_t>(id)));
    TCSI_ASSERT(observer != nullptr);
    const bool wasObserved = hasObservers(id);
    CLinkNode*& head = m_heads[static_cast<std::size_t>(id)];
    CLinkNode* last = nullptr;
    for (CLinkNode* node = head; node != nullptr; node = node->m_next) {
        if (node->m_observer == observer) {
            return false;
        }
        last = node;
    }
    CLinkNode* node = new CLinkNode(observer, last);
    if (last == nullptr) {
        head = node;
    }
    if (!wasObserved) {
        subscribeAdapters(idOf(static_cast<std::size_t>(id)), true);
    }
    return true;
}

bool CParameterObserverRegistry::unregisterObserver(std::int32_t id, IParamObserver* observer)
{
    if (id == kNoId || id < 0 || !hasIdEntry(static_cast<std::uint32_t>(id))) {
        return false;
    }
    CLinkNode*& head = m_heads[static_cast<std::size_t>(id)];
    CLinkNode* previous = nullptr;
    CLinkNode* node = head;
    while (node != nullptr && node->m_observer != observer) {
        previous = node;
        node = node->m_next;
    }
    if (node == nullptr || observer == nullptr) {
        return false;
    }
    if (m_notifying > 0) {
        node->m_observer = nullptr;
        m_purgePending = true;
    } else {
        (previous != nullptr ? previous->m_next : head) = node->m_next;
        delete node;
    }
    if (!hasObservers(id)) {
        subscribeAdapters(idOf(static_cast<std::size_t>(id)), false);
    }
    return true;
}

void CParameterObserverRegistry::unregisterAll()
{
    for (std::size_t id = 0; id < m_heads.size(); ++id) {
        if (m_heads[id] == nullptr) {
            continue;
        }
        const bool wasObserved = hasObservers(static_cast<std::int32_t>(id));
        if (m_notifying > 0) {
            for (CLinkNode* node = m_heads[id]; node != nullptr; node = node->m_next) {
                node->m_observer = nullptr;
            }
            m_purgePending = true;
        } else {
            freeList(id);
        }
        if (wasObserved) {
            subscribeAdapters(idOf(id), false);
        }
    }
}

void CParameterObserverRegistry::freeList(std::size_t id)
{
    CLinkNode* node = m_heads[id];
    m_heads[id] = nullptr;
    while (node != nullptr) {
        CLinkNode* next = node->m_next;
        delete node;
        node = next;
    }
}

void CParameterObserverRegistry::observeChangeRequests(bool on)
{
    if (!on) {
        m_changeAdapter.reset();
        return;
    }
    if (m_changeAdapter != nullptr) {
        return;
    }
    m_changeAdapter = std::make_unique<CMsgPARChangeAdapter>(this);
    for (std::size_t id = 0; id < m_heads.size(); ++id) {
        if (hasObservers(static_cast<std::int32_t>(id))) {
            m_changeAdapter->registerParameter(idOf(id), true);
        }
    }
}

void CParameterObserverRegistry::observeParameterChanges(bool on)
{
    if (!on) {
        m_changedAdapter.reset();
        return;
    }
    if (m_changedAdapter == nullptr) {
        m_changedAdapter = std::make_unique<CMsgPARChangedAdapter>(this);
    }
    for (std::size_t id = 0; id < m_heads.size(); ++id) {
        if (!hasObservers(static_cast<std::int32_t>(id))) {
            continue;
        }
        m_changedAdapter->registerParameter(idOf(id), true);
        const ParameterConstPtr known = CMsgPARParameterChanged::getParameter(idOf(id));
        if (!known.isNull()) {
            notifyValue(known);
        }
    }
}

void CParameterObserverRegistry::notifyValue(const ParameterConstPtr& parameter)
{
    notify(parameter, ENotification::eValue);
}

void CParameterObserverRegistry::notifyIncrement(const ParameterConstPtr& parameter)
{
    notify(parameter, ENotification::eIncrement);
}

void CParameterObserverRegistry::notify(const ParameterConstPtr& parameter, ENotification notification)
{
    TCSI_ASSERT(!parameter.isNull());
    const std::uint16_t id = parameter->getId();
    TCSI_ASSERT(hasIdEntry(id));
    ++m_notifying;
    // The next link is read after the observer has returned: it may have registered another
    // observer behind itself, which is then called too.
    for (CLinkNode* node = m_heads[id]; node != nullptr; node = node->m_next) {
        IParamObserver* observer = node->m_observer;
        if (observer == nullptr) {
            continue;
        }
        if (notification == ENotification::eValue) {
            observer->onParameterValue(parameter);
        } else {
            observer->onParameterIncrement(parameter);
        }
    }
    if (--m_notifying == 0 && m_purgePending) {
        purgeRemovedNodes();
    }
}

void CParameterObserverRegistry::purgeRemovedNodes()
{
    m_purgePending = false;
    for (CLinkNode*& head : m_heads) {
        CLinkNode** link = &head;
        while (*link != nullptr) {
            CLinkNode* node = *link;
            if (node->m_observer == nullptr) {
                *link = node->m_next;
                delete node;
            } else {
                link = &node->m_next;
            }
        }
    }
}

void CParameterObserverRegistry::subscribeAdapters(std::uint16_t id, bool subscribe)
{
    if (m_changeAdapter != nullptr) {
        m_changeAdapter->registerParameter(id, subscribe);
    }
    if (m_changedAdapter != nullptr) {
        m_changedAdapter->registerParameter(id, subscribe);
    }
}

// ---- Adapters --------------------------------------------------------------------------------

namespace {

CParameterObserverRegistry& checked(CParameterObserverRegistry* registry)
{
    TCSI_ASSERT(registry != nullptr);
    return *registry;
}

} // namespace

CParameterObserverRegistry::CMsgPARChangeAdapter::CMsgPARChangeAdapter(CParameterObserverRegistry* registry)
    : m_registry(checked(registry))
{
}

void CParameterObserverRegistry::CMsgPARChangeAdapter::onMsgPARChangeParameter(CMsgPARChangeParameter* message)
{
    m_registry.notifyValue(message->getParameter());
}

CParameterObserverRegistry::CMsgPARChangedAdapter::CMsgPARChangedAdapter(CParameterObserverRegistry* registry)
    : m_registry(checked(registry))
{
}

void CParameterObserverRegistry::CMsgPARChangedAdapter::onMsgPARParameterChanged(CMsgPARParameterChanged* message)
{
    m_registry.notifyValue(message->getParameter());
}

} // namespace PARI

// NOTE 1: an observer may unregister itself, or another observer, from inside its notification:
// while a notification runs, a node that loses its observer is only marked (its observer nulled)
// and skipped, and the outermost notification unlinks and frees the marked nodes when it ends. So
// no node is freed while a notification may still read its next link. The adapters are
// unsubscribed at once when the last observer of an id leaves.
//
// NOTE 2: the heads are node pointers rather than 16-bit handles of the node pool: when the pool
// of 500 registrations runs empty, the node comes from the heap (with the pool's report) and has
// no handle, yet it must be able to start a list like any other.
