#pragma once
// A logic device as its clients hold it: one per device name, made by the device registration
// when a provider of that name is first registered and kept until the manager ends. Every catalog
// request becomes an event on the storage-device manager's thread, where the automaton hands it
// to its provider (state active) or answers logicDeviceError (state passive, no provider); it
// keeps the device's observers and tells them of catalog changes. Every request is answered
// exactly once.
// Thread: the requests and queries come from any thread; the statechart runs on the manager's
// thread, which also constructs and deletes it. Owned by the device registration.
//
// Lock order: a catalog folder's factory mutex (held around a change request), then the
// provider lock; the provider lock is held only to copy or swap the provider pointer.
#include "framework/statecharts/FwReactive.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FwThread;

namespace SDD {

class CDeviceRequest;
class CDeviceAutomaton_ROOT;
class CDeviceAutomaton_alive;
class CDeviceAutomaton_passive;
class CDeviceAutomaton_active;

class CDeviceAutomaton : public FwReactive, public SDDI::ILogicDevice {
public:
    // Binds the statechart to the thread, takes a reference to the provider (null is a fatal
    // error) and its name, and starts: the automaton is active when the provider is available
    // now, else passive without the provider.
    CDeviceAutomaton(SDDI::ILogicDeviceProvider* provider, FwThread* thread);
    // On the automaton's thread. Answers logicDeviceError to the requests still queued for it
    // (see NOTE 1), releases an attached provider; observers are not told.
    ~CDeviceAutomaton() override;

    // SDDI::ILogicDevice, on the caller's thread: each queues one event.
    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                            bool discardContent, SDDI::ILogicDeviceClientCB* client) override;
    void changeCatalogFolder(const PCC::CatalogFolderPtr& folder, const SDDI::SharedParamSetPtr& properties,
                             SDDI::ILogicDeviceClientCB* client) override;
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override;
    void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    void makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // A null client is a fatal error.
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    // The event carries a copy of the properties: the caller's set may go when the call returns.
    void openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client) override;
    // An empty entry or a null client is a fatal error.
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void registerObserver(SDDI::ILogicDeviceClientCB* client) override;
    void unregisterObserver(SDDI::ILogicDeviceClientCB* client) override;

    // The provider's figures while one is attached, else -1. Any thread: they hold their own
    // reference to the provider for the call, so a provider detached meanwhile stays whole.
    float getFreeDiskSpace() override;
    float getFreeSpace() override;
    float getTotalDiskSpace() override;
    float getTotalSpace() override;
    // The provider's rule while one is attached, else that of every device. Any thread, as above.
    bool listsEntryName(const std::string& name) override;
    // Also while passive; never changes.
    const std::string& getName() const override { return m_name; }

    // For the registration, any thread: queue the attachment or detachment of the provider (null
    // is a fatal error). An activation reaching an active automaton, or a passivation a passive
    // one or naming a provider other than the attached one, changes nothing.
    void activate(SDDI::ILogicDeviceProvider* provider);
    void passivate(SDDI::ILogicDeviceProvider* provider);
    // Whether the automaton is in state active. The automaton's thread only.
    bool isInActiveState() const;

private:
    friend class CDeviceAutomaton_ROOT;
    friend class CDeviceAutomaton_alive;
    friend class CDeviceAutomaton_passive;
    friend class CDeviceAutomaton_active;

    // Queues the event; a full queue is a fatal error.
    void post(FwEvent* event);
    // The attached provider with a reference of the caller's, or empty.
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> attachedProvider() const;
    // Swaps the attached provider; the old one is released after the lock.
    void attachProvider(SDDI::ILogicDeviceProvider* provider);

    // The state actions, on the automaton's thread.
    void enterAliveDefault();
    std::int32_t onAlive(std::int32_t eventId);
    std::int32_t onPassive(std::int32_t eventId);
    std::int32_t onActive(std::int32_t eventId);
    void forwardRequest(FwEvent& event);
    void forwardChange(FwEvent& event);
    void tellObservers(const PCC::CatalogFolderPtr& folder);
    void answerQueuedRequests();

    std::string m_name;
    mutable std::mutex m_providerMutex;
    MMU::CRcPtr<SDDI::ILogicDeviceProvider> m_provider;
    std::vector<SDDI::ILogicDeviceClientCB*> m_observers;
    std::unique_ptr<CDeviceAutomaton_ROOT> m_root;
    std::unique_ptr<CDeviceAutomaton_alive> m_alive;
    std::unique_ptr<CDeviceAutomaton_passive> m_passive;
    std::unique_ptr<CDeviceAutomaton_active> m_active;
};

} // namespace SDD
