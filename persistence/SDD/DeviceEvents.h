#pragma once
// The events of the logic devices (CDeviceAutomaton) and of the device registration
// (CDeviceRegistration), queued on the storage-device manager's thread. Each class has its id
// and a pool of its own. Names are copies; folders, entries, property sets and providers are
// counted references held by the event until it is freed, so that what a queued event names stays
// alive (a provider unregistered meanwhile included). Client and notification callbacks are plain
// pointers: the caller keeps them alive until its answer has arrived.
// Package-internal: the counted fields need their classes whole wherever an event is made.
// The events 217 to 224 and 227 give the answers' shapes; nothing sends or handles them.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <cstdint>
#include <string>
#include <utility>

namespace SDD {

using ProviderPtr = MMU::CRcPtr<SDDI::ILogicDeviceProvider>;

// A catalog request of a client to a logic device: answered exactly once through the client.
class CDeviceRequest : public FwEvent {
public:
    SDDI::ILogicDeviceClientCB* client;

protected:
    CDeviceRequest(std::int32_t id, SDDI::ILogicDeviceClientCB* client) : FwEvent(id), client(client) {}
};

// A request of a component to the registration, answered through its notification callback.
class CNotificationRequest : public FwEvent {
public:
    SDDI::IDeviceNotificationCB* callback;

protected:
    CNotificationRequest(std::int32_t id, SDDI::IDeviceNotificationCB* callback) : FwEvent(id), callback(callback) {}
};

// Attaches or detaches a provider.
class CProviderEvent : public FwEvent {
public:
    ProviderPtr provider;

protected:
    CProviderEvent(std::int32_t id, SDDI::ILogicDeviceProvider* provider) : FwEvent(id), provider(provider) {}
};

class evSDDgetKnownDevices : public CNotificationRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 201;
    explicit evSDDgetKnownDevices(SDDI::IDeviceNotificationCB* callback) : CNotificationRequest(kId, callback) {}
};

class evSDDregisterNotificationCB : public CNotificationRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 202;
    explicit evSDDregisterNotificationCB(SDDI::IDeviceNotificationCB* callback) : CNotificationRequest(kId, callback) {}
};

class evSDDunregisterNotificationCB : public CNotificationRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 203;
    explicit evSDDunregisterNotificationCB(SDDI::IDeviceNotificationCB* callback) : CNotificationRequest(kId, callback)
    {
    }
};

class evSDDActivate : public CProviderEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 204;
    explicit evSDDActivate(SDDI::ILogicDeviceProvider* provider) : CProviderEvent(kId, provider) {}
};

class evSDDCreateFolder : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 205;
    evSDDCreateFolder(std::string name, PCC::CatalogFolderPtr folder, SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), name(std::move(name)), folder(std::move(folder))
    {
    }
    std::string name;
    PCC::CatalogFolderPtr folder;
};

class evSDDOpenCatalog : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 206;
    explicit evSDDOpenCatalog(SDDI::ILogicDeviceClientCB* client) : CDeviceRequest(kId, client) {}
};

// Carries its own copy of the caller's property set (see CDeviceAutomaton::openCatalogPF).
class evSDDOpenCatalogPF : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 207;
    evSDDOpenCatalogPF(SDDI::SharedParamSetPtr properties, SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), properties(std::move(properties))
    {
    }
    SDDI::SharedParamSetPtr properties;
};

class evSDDOpenReader : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 208;
    evSDDOpenReader(PCC::CatalogEntryPtr entry, SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), entry(std::move(entry))
    {
    }
    PCC::CatalogEntryPtr entry;
};

class evSDDOpenWriter : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 209;
    evSDDOpenWriter(PCC::CatalogEntryPtr entry, SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), entry(std::move(entry))
    {
    }
    PCC::CatalogEntryPtr entry;
};

class evSDDPassivate : public CProviderEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 210;
    explicit evSDDPassivate(SDDI::ILogicDeviceProvider* provider) : CProviderEvent(kId, provider) {}
};

// Adds (add) or removes an observer; answered with logicDeviceSuccess either way, so it is no
// catalog request.
class evSDDregisterObserver : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 211;
    evSDDregisterObserver(SDDI::ILogicDeviceClientCB* client, bool add) : FwEvent(kId), client(client), add(add) {}
    SDDI::ILogicDeviceClientCB* client;
    bool add;
};

class evSDDgetDeviceByName : public CNotificationRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 212;
    evSDDgetDeviceByName(std::string name, SDDI::IDeviceNotificationCB* callback)
        : CNotificationRequest(kId, callback), name(std::move(name))
    {
    }
    std::string name;
};

class evSDDRegisterDevice : public CProviderEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 213;
    evSDDRegisterDevice(SDDI::ILogicDeviceProvider* provider, bool doRegister)
        : CProviderEvent(kId, provider), doRegister(doRegister)
    {
    }
    bool doRegister;
};

class evSDDCreateEntry : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 214;
    evSDDCreateEntry(std::string name, SDDI::SharedParamSetPtr properties, PCC::CatalogFolderPtr folder,
                     SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), name(std::move(name)), properties(std::move(properties)),
          folder(std::move(folder))
    {
    }
    std::string name;
    SDDI::SharedParamSetPtr properties;
    PCC::CatalogFolderPtr folder;
};

class evSDDdeleteFolder : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 215;
    evSDDdeleteFolder(std::string name, PCC::CatalogFolderPtr folder, SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), name(std::move(name)), folder(std::move(folder))
    {
    }
    std::string name;
    PCC::CatalogFolderPtr folder;
};

class evSDDdeleteEntry : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 216;
    evSDDdeleteEntry(std::string name, PCC::CatalogFolderPtr folder, SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), name(std::move(name)), folder(std::move(folder))
    {
    }
    std::string name;
    PCC::CatalogFolderPtr folder;
};

class evSDDreceiveDevice : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 217;
    explicit evSDDreceiveDevice(SDDI::ILogicDevice* device) : FwEvent(kId), device(device) {}
    SDDI::ILogicDevice* device;
};

class evSDDReceiveFolder : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 218;
    explicit evSDDReceiveFolder(PCC::CatalogFolderPtr folder) : FwEvent(kId), folder(std::move(folder)) {}
    PCC::CatalogFolderPtr folder;
};

class evSDDreceiveEntry : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 219;
    explicit evSDDreceiveEntry(PCC::CatalogEntryPtr entry) : FwEvent(kId), entry(std::move(entry)) {}
    PCC::CatalogEntryPtr entry;
};

class evSDDError : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 220;
    evSDDError() : FwEvent(kId) {}
};

class evSDDreceiveReader : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 221;
    explicit evSDDreceiveReader(SDDI::DeviceCatalogReaderPtr reader) : FwEvent(kId), reader(std::move(reader)) {}
    SDDI::DeviceCatalogReaderPtr reader;
};

class evSDDreceiveWriter : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 222;
    explicit evSDDreceiveWriter(SDDI::DeviceCatalogWriterPtr writer) : FwEvent(kId), writer(std::move(writer)) {}
    SDDI::DeviceCatalogWriterPtr writer;
};

class evSDDSuccess : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 223;
    evSDDSuccess() : FwEvent(kId) {}
};

class evSDDDisconnect : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 224;
    evSDDDisconnect() : FwEvent(kId) {}
};

class evSDDChangeCatalogEntry : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 225;
    evSDDChangeCatalogEntry(PCC::CatalogEntryPtr entry, SDDI::SharedParamSetPtr properties, bool discardContent,
                            SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), entry(std::move(entry)), properties(std::move(properties)),
          discardContent(discardContent)
    {
    }
    PCC::CatalogEntryPtr entry;
    SDDI::SharedParamSetPtr properties;
    bool discardContent;
};

class evSDDMakeUniqueName : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 226;
    evSDDMakeUniqueName(PCC::CatalogFolderPtr folder, SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), folder(std::move(folder))
    {
    }
    PCC::CatalogFolderPtr folder;
};

class evSDDReceiveEntryName : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 227;
    explicit evSDDReceiveEntryName(std::string name) : FwEvent(kId), name(std::move(name)) {}
    std::string name;
};

class evSDDChangeCatalogFolder : public CDeviceRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 228;
    evSDDChangeCatalogFolder(PCC::CatalogFolderPtr folder, SDDI::SharedParamSetPtr properties,
                             SDDI::ILogicDeviceClientCB* client)
        : CDeviceRequest(kId, client), folder(std::move(folder)), properties(std::move(properties))
    {
    }
    PCC::CatalogFolderPtr folder;
    SDDI::SharedParamSetPtr properties;
};

} // namespace SDD
