#include "persistence/SDD/CDeviceAutomaton.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/CFolderWalk.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDD/DeviceEvents.h"
#include "persistence/SDD/SDDTrace.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "platform/PlatformThread.h"

#include <algorithm>
#include <utility>

namespace SDD {

namespace {

void traceError(const std::string& deviceName, const char* text)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, deviceName.c_str(), ": ", text);
    }
}

// The one answer of a request that cannot be carried out.
void refuse(const std::string& deviceName, SDDI::ILogicDeviceClientCB* client, const char* text)
{
    traceError(deviceName, text);
    if (client != nullptr) {
        client->logicDeviceError();
    }
}

template <class Event>
Event& as(FwEvent& event)
{
    return static_cast<Event&>(event);
}

} // namespace

// ---- the states --------------------------------------------------------------------------------

class CDeviceAutomaton_ROOT : public FWK::CRootState {
public:
    void enterDefault() override
    {
        g_trace.line(TCSI::kTraceInfo, "DEVICE STARTED");
        FWK::CRootState::enterDefault();
    }
};

// Holds the observers' requests in either sub-state and comes back to that sub-state through its
// shallow history.
class CDeviceAutomaton_alive : public FWK::COrState<CDeviceAutomaton> {
public:
    CDeviceAutomaton_alive(CDeviceAutomaton& owner, FwState* parent)
        : COrState(&owner, parent, {&CDeviceAutomaton::onAlive}), m_owner(owner)
    {
    }

    void enterDefault() override
    {
        enterState();
        m_owner.enterAliveDefault();
    }
    void exitState() override
    {
        m_last = getSubState();
        COrState::exitState();
    }
    void enterHistory() override { enterLastState(); }
    FwState* getLastState() const override { return m_last; }
    void setLastState(FwState* state) override { m_last = state; }

private:
    CDeviceAutomaton& m_owner;
    FwState* m_last = nullptr;
};

class CDeviceAutomaton_passive : public FWK::CLeaf<CDeviceAutomaton> {
public:
    CDeviceAutomaton_passive(CDeviceAutomaton& owner, FwState* parent, FwComponentState* root)
        : CLeaf(&owner, parent, root, {&CDeviceAutomaton::onPassive})
    {
    }
};

class CDeviceAutomaton_active : public FWK::CLeaf<CDeviceAutomaton> {
public:
    CDeviceAutomaton_active(CDeviceAutomaton& owner, FwState* parent, FwComponentState* root)
        : CLeaf(&owner, parent, root, {&CDeviceAutomaton::onActive})
    {
    }
};

// ---- construction ------------------------------------------------------------------------------

CDeviceAutomaton::CDeviceAutomaton(SDDI::ILogicDeviceProvider* provider, FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CDeviceAutomaton_ROOT>()),
      m_alive(std::make_unique<CDeviceAutomaton_alive>(*this, m_root.get())),
      m_passive(std::make_unique<CDeviceAutomaton_passive>(*this, m_alive.get(), m_root.get())),
      m_active(std::make_unique<CDeviceAutomaton_active>(*this, m_alive.get(), m_root.get()))
{
    TCSI_ASSERT(provider != nullptr);
    m_provider = provider;
    m_name = provider->getName();
    m_root->setDefault(m_alive.get());
    setRootState(m_root.get());
    // The automaton belongs to the registration: it never ends by itself.
    setDeleteOnTerminate(false);
    startBehavior();
}

CDeviceAutomaton::~CDeviceAutomaton()
{
    answerQueuedRequests();
    setRootState(nullptr);
}

// NOTE 1: a client whose request is still queued has not had its answer, and the request
// contract keeps such a client alive until it has; so the destructor may answer it. It does so
// only on the automaton's own thread, where no dispatch can free the queued events meanwhile and
// where every answer is due. Requests queued while the automaton is being deleted are the
// caller's error (the device outlives no manager) and are cancelled unanswered.
void CDeviceAutomaton::answerQueuedRequests()
{
    FwThread* thread = getThread();
    if (thread == nullptr || FwThread::isFrameworkEnding() || thread->getOsThreadId() != platform::currentThreadId()) {
        return;
    }
    FwEventList queued;
    thread->getEventQueue()->getMessageList(queued);
    std::vector<SDDI::ILogicDeviceClientCB*> waiting;
    for (FwEvent* event : queued) {
        if (event->getDestination() != this || event->getId() == FwEvent::kCancelledEventId) {
            continue;
        }
        if (auto* request = dynamic_cast<CDeviceRequest*>(event); request != nullptr && request->client != nullptr) {
            waiting.push_back(request->client);
        }
    }
    thread->cancelEvents(this);
    for (SDDI::ILogicDeviceClientCB* client : waiting) {
        client->logicDeviceError();
    }
}

// ---- the requests, on the caller's thread ------------------------------------------------------

void CDeviceAutomaton::post(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

void CDeviceAutomaton::changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                                          bool discardContent, SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDChangeCatalogEntry(entry, properties, discardContent, client));
}

void CDeviceAutomaton::changeCatalogFolder(const PCC::CatalogFolderPtr& folder,
                                           const SDDI::SharedParamSetPtr& properties,
                                           SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDChangeCatalogFolder(folder, properties, client));
}

void CDeviceAutomaton::createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                                          const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDCreateEntry(name, properties, folder, client));
}

void CDeviceAutomaton::createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                           SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDCreateFolder(name, parent, client));
}

void CDeviceAutomaton::deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                                          SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDdeleteEntry(name, folder, client));
}

void CDeviceAutomaton::deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                           SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDdeleteFolder(name, parent, client));
}

void CDeviceAutomaton::makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDMakeUniqueName(folder, client));
}

void CDeviceAutomaton::openCatalog(SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    post(new evSDDOpenCatalog(client));
}

void CDeviceAutomaton::openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    post(new evSDDOpenCatalogPF(SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet(properties)), client));
}

void CDeviceAutomaton::openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(!entry.isNull() && client != nullptr);
    post(new evSDDOpenReader(entry, client));
}

void CDeviceAutomaton::openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(!entry.isNull() && client != nullptr);
    post(new evSDDOpenWriter(entry, client));
}

void CDeviceAutomaton::registerObserver(SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDregisterObserver(client, true));
}

void CDeviceAutomaton::unregisterObserver(SDDI::ILogicDeviceClientCB* client)
{
    post(new evSDDregisterObserver(client, false));
}

void CDeviceAutomaton::activate(SDDI::ILogicDeviceProvider* provider)
{
    TCSI_ASSERT(provider != nullptr);
    post(new evSDDActivate(provider));
}

void CDeviceAutomaton::passivate(SDDI::ILogicDeviceProvider* provider)
{
    TCSI_ASSERT(provider != nullptr);
    post(new evSDDPassivate(provider));
}

// ---- the queries, on any thread ----------------------------------------------------------------

MMU::CRcPtr<SDDI::ILogicDeviceProvider> CDeviceAutomaton::attachedProvider() const
{
    std::lock_guard lock(m_providerMutex);
    return m_provider;
}

void CDeviceAutomaton::attachProvider(SDDI::ILogicDeviceProvider* provider)
{
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> old(provider);
    {
        std::lock_guard lock(m_providerMutex);
        std::swap(old, m_provider);
    }
}

float CDeviceAutomaton::getFreeDiskSpace()
{
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> provider = attachedProvider();
    return provider.isNull() ? -1.0F : provider->getFreeDiskSpace();
}

float CDeviceAutomaton::getFreeSpace()
{
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> provider = attachedProvider();
    return provider.isNull() ? -1.0F : provider->getFreeSpace();
}

float CDeviceAutomaton::getTotalDiskSpace()
{
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> provider = attachedProvider();
    return provider.isNull() ? -1.0F : provider->getTotalDiskSpace();
}

float CDeviceAutomaton::getTotalSpace()
{
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> provider = attachedProvider();
    return provider.isNull() ? -1.0F : provider->getTotalSpace();
}

bool CDeviceAutomaton::listsEntryName(const std::string& name)
{
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> provider = attachedProvider();
    return provider.isNull() ? ILogicDevice::listsEntryName(name) : provider->listsEntryName(name);
}

bool CDeviceAutomaton::isInActiveState() const
{
    return m_active->isActive();
}

// ---- the statechart, on the automaton's thread -------------------------------------------------

void CDeviceAutomaton::enterAliveDefault()
{
    // Only this thread changes the field: it is read here without the lock.
    if (m_provider->isAvailable()) {
        m_active->enterState();
        return;
    }
    attachProvider(nullptr);
    m_passive->enterState();
}

std::int32_t CDeviceAutomaton::onAlive(std::int32_t eventId)
{
    if (eventId != evSDDregisterObserver::kId) {
        return kNotConsumed;
    }
    auto& event = as<evSDDregisterObserver>(*getCurrentEvent());
    m_alive->exitState();
    // A null client is never called: it is neither kept nor answered.
    if (event.client != nullptr) {
        auto found = std::find(m_observers.begin(), m_observers.end(), event.client);
        if (event.add && found == m_observers.end()) {
            m_observers.push_back(event.client);
        } else if (!event.add && found != m_observers.end()) {
            m_observers.erase(found);
        }
        event.client->logicDeviceSuccess();
    }
    m_alive->enterState();
    m_alive->enterHistory();
    return kConsumed;
}

std::int32_t CDeviceAutomaton::onPassive(std::int32_t eventId)
{
    FwEvent& event = *getCurrentEvent();
    if (eventId == evSDDActivate::kId) {
        SDDI::ILogicDeviceProvider* provider = as<evSDDActivate>(event).provider.get();
        m_passive->exitState();
        TCSI_ASSERT(m_provider.isNull() && provider != nullptr);
        TCSI_ASSERT(provider->getName() == m_name);
        attachProvider(provider);
        m_active->enterState();
        return kConsumed;
    }
    if (auto* request = dynamic_cast<CDeviceRequest*>(&event)) {
        TCSI_ASSERT(request->client != nullptr);
        request->client->logicDeviceError();
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CDeviceAutomaton::onActive(std::int32_t eventId)
{
    FwEvent& event = *getCurrentEvent();
    if (eventId == evSDDPassivate::kId) {
        // Another provider of the name, registered while this one was attached, goes without
        // taking the attached one along: its passivation is dropped (see NOTE 3).
        if (as<evSDDPassivate>(event).provider.get() != m_provider.get()) {
            return kConsumed;
        }
        m_active->exitState();
        attachProvider(nullptr);
        m_passive->enterState();
        return kConsumed;
    }
    if (dynamic_cast<CDeviceRequest*>(&event) == nullptr) {
        return kNotConsumed;
    }
    TCSI_ASSERT(!m_provider.isNull());
    // A request and what its client does within the answer (a walk down a path) are one walk
    // through the device's folders: a folder on the way is checked for links once.
    const FSAI::CFolderWalk walk;
    if (eventId == evSDDChangeCatalogEntry::kId || eventId == evSDDChangeCatalogFolder::kId) {
        forwardChange(event);
    } else {
        forwardRequest(event);
    }
    return kConsumed;
}

void CDeviceAutomaton::forwardRequest(FwEvent& event)
{
    SDDI::ILogicDeviceProvider& provider = *m_provider;
    switch (event.getId()) {
    case evSDDCreateFolder::kId: {
        auto& request = as<evSDDCreateFolder>(event);
        provider.createCatalogFolder(request.name, request.folder, request.client);
        tellObservers(request.folder);
        break;
    }
    case evSDDOpenCatalog::kId:
        provider.openCatalog(as<evSDDOpenCatalog>(event).client);
        break;
    case evSDDOpenCatalogPF::kId: {
        auto& request = as<evSDDOpenCatalogPF>(event);
        provider.openCatalogPF(*request.properties, request.client);
        break;
    }
    case evSDDOpenReader::kId: {
        auto& request = as<evSDDOpenReader>(event);
        provider.openCatalogEntryReader(request.entry, request.client);
        break;
    }
    case evSDDOpenWriter::kId: {
        auto& request = as<evSDDOpenWriter>(event);
        provider.openCatalogEntryWriter(request.entry, request.client);
        break;
    }
    case evSDDCreateEntry::kId: {
        auto& request = as<evSDDCreateEntry>(event);
        provider.createCatalogEntry(request.name, request.properties, request.folder, request.client);
        tellObservers(request.folder);
        break;
    }
    case evSDDdeleteFolder::kId: {
        auto& request = as<evSDDdeleteFolder>(event);
        provider.deleteCatalogFolder(request.name, request.folder, request.client);
        tellObservers(request.folder);
        break;
    }
    case evSDDdeleteEntry::kId: {
        auto& request = as<evSDDdeleteEntry>(event);
        provider.deleteCatalogEntry(request.name, request.folder, request.client);
        tellObservers(request.folder);
        break;
    }
    case evSDDMakeUniqueName::kId: {
        auto& request = as<evSDDMakeUniqueName>(event);
        provider.makeUniqueEntryName(request.folder, request.client);
        break;
    }
    default:
        // Every request class is handled above.
        TCSI_ASSERT(false);
    }
}

// A change is carried out under the lock of the folder that holds the changed node, so that no
// other thread walks that folder's children meanwhile; the observers hear of it under the same
// lock. A change without a node, or of a node without a folder (a root), is refused: every
// request gets its one answer (see NOTE 2).
void CDeviceAutomaton::forwardChange(FwEvent& event)
{
    auto& request = static_cast<CDeviceRequest&>(event);
    const bool isEntry = event.getId() == evSDDChangeCatalogEntry::kId;
    PCC::CatalogNodePtr node;
    if (isEntry) {
        node = as<evSDDChangeCatalogEntry>(event).entry.get();
    } else {
        node = as<evSDDChangeCatalogFolder>(event).folder.get();
    }
    if (node.isNull()) {
        refuse(m_name, request.client,
               isEntry ? "changeCatalogEntry without an entry" : "changeCatalogFolder without a folder");
        return;
    }
    PCC::CatalogFolderPtr parent = node->getParent();
    if (parent.isNull() || parent->getFactory() == nullptr) {
        refuse(m_name, request.client,
               isEntry ? "changeCatalogEntry of an entry without a folder" : "changeCatalogFolder of the root folder");
        return;
    }
    BTI::CMutexGuard guard(parent->getFactory()->getMutex());
    if (isEntry) {
        auto& change = as<evSDDChangeCatalogEntry>(event);
        m_provider->changeCatalogEntry(change.entry, change.properties, change.discardContent, change.client);
    } else {
        auto& change = as<evSDDChangeCatalogFolder>(event);
        m_provider->changeCatalogFolder(change.folder, change.properties, change.client);
    }
    tellObservers(parent);
}

void CDeviceAutomaton::tellObservers(const PCC::CatalogFolderPtr& folder)
{
    // An observer that unregisters in its callback only queues the request: the list holds still.
    for (SDDI::ILogicDeviceClientCB* observer : m_observers) {
        observer->logicDeviceCatalogChanged(folder);
    }
}

// NOTE 2: the device's users build their change requests from nodes they were handed, and the
// root folder is one of them; refusing with logicDeviceError keeps the one-answer rule and the
// machine running where a broken request would otherwise end the process or leave its client
// waiting for ever.
//
// NOTE 3: a provider registered under a name whose device is active is announced but not attached
// (the device keeps the provider it has), and its unregistration, too, is announced and sent
// here. Passivating then would release the attached provider, which is still registered, and
// leave the device without one until that provider registered again. Like a passivation reaching
// a passive device, one naming a provider that is not attached is dropped.

} // namespace SDD
