#pragma once
// The events of the UI utilities' statecharts, ids 13001 to 13031: most drive the storage-device
// catalog (CUIStorageDeviceCatalog), four serve the knob encoder, the audio output and the bus
// message box. Each event copies its payload (counted references are shared, texts copied) and
// lets it go when it is deleted. Events come from the framework's memory manager, except the
// knob's value changes, which have a pool of their own (see evUICUtilMIEValueChanged).
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"

#include <cstdint>
#include <string>

namespace UICI {
class CMsgUICMessageBoxShow;
class IUIThing;
} // namespace UICI

namespace UICUtil {

// An event without payload.
template <std::int32_t Id>
class CUICUtilPlainEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICUtilPlainEvent() : FwEvent(kId) {}
};

// An event that carries a UI thing (not owned).
template <std::int32_t Id>
class CUICUtilThingEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    explicit CUICUtilThingEvent(UICI::IUIThing* thing = nullptr) : FwEvent(kId), m_thing(thing) {}
    UICI::IUIThing* getThing() const { return m_thing; }

private:
    UICI::IUIThing* m_thing;
};

// An event that carries one counted reference (folder, entry, reader or writer).
template <std::int32_t Id, class Pointer>
class CUICUtilReferenceEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICUtilReferenceEvent() : FwEvent(kId) {}
    explicit CUICUtilReferenceEvent(const Pointer& pointer) : FwEvent(kId), m_pointer(pointer) {}
    const Pointer& get() const { return m_pointer; }

private:
    Pointer m_pointer;
};

// An event that carries a text of its own.
template <std::int32_t Id>
class CUICUtilNameEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICUtilNameEvent() : FwEvent(kId) {}
    explicit CUICUtilNameEvent(std::string name) : FwEvent(kId), m_name(std::move(name)) {}
    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
};

using evUICUtilInitialize = CUICUtilThingEvent<13001>;
using evUICUtilDeinitialize = CUICUtilThingEvent<13002>;
using evUICUtilTerminate = CUICUtilPlainEvent<13003>;

// Asks the catalog for a device by name (the caller's text, not copied), with the parameter
// that selects a node once the catalog is read and whether the client hears of that selection.
class evUICUtilSDAcquire : public FwEvent {
public:
    static constexpr std::int32_t kId = 13004;
    evUICUtilSDAcquire() : FwEvent(kId) {}
    evUICUtilSDAcquire(const char* name, const PARI::ParameterConstPtr& selection, bool notify)
        : FwEvent(kId), m_name(name), m_selection(selection), m_notify(notify)
    {
    }
    const char* getName() const { return m_name; }
    const PARI::ParameterConstPtr& getSelection() const { return m_selection; }
    bool getNotify() const { return m_notify; }

private:
    const char* m_name = nullptr;
    PARI::ParameterConstPtr m_selection;
    bool m_notify = false;
};

// The device that the storage-device manager handed over (not owned: the manager keeps it).
class evUICUtilSDReceiveDevice : public FwEvent {
public:
    static constexpr std::int32_t kId = 13005;
    explicit evUICUtilSDReceiveDevice(SDDI::ILogicDevice* device = nullptr) : FwEvent(kId), m_device(device) {}
    SDDI::ILogicDevice* getDevice() const { return m_device; }

private:
    SDDI::ILogicDevice* m_device;
};

using evUICUtilDevicePassivated = CUICUtilPlainEvent<13006>;
using evUICUtilDeviceActivated = CUICUtilPlainEvent<13007>;
using evUICUtilPCCReceiveFolder = CUICUtilReferenceEvent<13008, PCC::CatalogFolderPtr>;
using evUICUtilSDOpenCatalogEntryReader = CUICUtilReferenceEvent<13009, PCC::CatalogEntryPtr>;
using evUICUtilSDReceiveReader = CUICUtilReferenceEvent<13010, SDDI::DeviceCatalogReaderPtr>;
using evUICUtilPCCOpenFolder = CUICUtilReferenceEvent<13011, PCC::CatalogFolderPtr>;

// A value change of the knob. Its blocks come from the pool "evUICUtilMIEValueChanged" of 30,
// made at the program's start (an empty pool serves from the heap); the encoder counts the
// events alive through getPool().getUsedCount().
class evUICUtilMIEValueChanged : public FwEvent {
    MMU_POOLED_CLASS
public:
    static constexpr std::int32_t kId = 13012;
    static constexpr std::uint32_t kPoolSize = 30;
    explicit evUICUtilMIEValueChanged(std::int32_t value = 0) : FwEvent(kId), m_value(value) {}
    std::int32_t getValue() const { return m_value; }

private:
    std::int32_t m_value;
};

using evUICUtilPCCCatalogChanged = CUICUtilReferenceEvent<13013, PCC::CatalogFolderPtr>;

// A new entry's name and the properties it is created with.
class evUICUtilSDCreateCatalogEntry : public FwEvent {
public:
    static constexpr std::int32_t kId = 13014;
    evUICUtilSDCreateCatalogEntry();
    evUICUtilSDCreateCatalogEntry(std::string name, const SDDI::SharedParamSetPtr& properties);
    ~evUICUtilSDCreateCatalogEntry() override;
    const std::string& getName() const { return m_name; }
    const SDDI::SharedParamSetPtr& getProperties() const { return m_properties; }

private:
    std::string m_name;
    SDDI::SharedParamSetPtr m_properties;
};

using evUICUtilSDError = CUICUtilPlainEvent<13015>;
using evUICUtilPCCReceiveEntry = CUICUtilReferenceEvent<13016, PCC::CatalogEntryPtr>;
using evUICUtilSDOpenCatalogEntryWriter = CUICUtilReferenceEvent<13017, PCC::CatalogEntryPtr>;
using evUICUtilSDReceiveWriter = CUICUtilReferenceEvent<13018, SDDI::DeviceCatalogWriterPtr>;
using evUICUtilSDDeleteCatalogEntry = CUICUtilNameEvent<13019>;
using evUICUtilSDSuccess = CUICUtilPlainEvent<13020>;

// An entry, the properties to give it and whether its stored content goes.
class evUICUtilSDChangeCatalogEntry : public FwEvent {
public:
    static constexpr std::int32_t kId = 13021;
    evUICUtilSDChangeCatalogEntry();
    evUICUtilSDChangeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                                  bool flag);
    ~evUICUtilSDChangeCatalogEntry() override;
    const PCC::CatalogEntryPtr& getEntry() const { return m_entry; }
    const SDDI::SharedParamSetPtr& getProperties() const { return m_properties; }
    bool getFlag() const { return m_flag; }

private:
    PCC::CatalogEntryPtr m_entry;
    SDDI::SharedParamSetPtr m_properties;
    bool m_flag = false;
};

using evUICUtilSDReceiveEntryName = CUICUtilNameEvent<13022>;
using evUICUtilSDMakeUniqueEntryName = CUICUtilPlainEvent<13023>;

// An entry to overwrite and its new properties.
class evUICUtilSDOverwriteCatalogEntry : public FwEvent {
public:
    static constexpr std::int32_t kId = 13024;
    evUICUtilSDOverwriteCatalogEntry();
    evUICUtilSDOverwriteCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties);
    ~evUICUtilSDOverwriteCatalogEntry() override;
    const PCC::CatalogEntryPtr& getEntry() const { return m_entry; }
    const SDDI::SharedParamSetPtr& getProperties() const { return m_properties; }

private:
    PCC::CatalogEntryPtr m_entry;
    SDDI::SharedParamSetPtr m_properties;
};

using evUICUtilSDDeleteAllCatalogEntries = CUICUtilPlainEvent<13025>;
using evUICUtilFinished = CUICUtilPlainEvent<13026>;
using evUICUtilSDEmptyAllCatalogEntries = CUICUtilPlainEvent<13027>;

// Starts the audio output's repeating test sound.
using evUICUtilTestSoundOn = CUICUtilPlainEvent<13028>;
// Stops the audio output's repeating test sound.
using evUICUtilTestSoundOff = CUICUtilPlainEvent<13029>;

// A message box to show: the message, whose one reference the sender added for the event; the
// event releases it.
class evUICUtilMessageBoxShow : public FwEvent {
public:
    static constexpr std::int32_t kId = 13030;
    explicit evUICUtilMessageBoxShow(UICI::CMsgUICMessageBoxShow* message = nullptr);
    ~evUICUtilMessageBoxShow() override;
    UICI::CMsgUICMessageBoxShow* getMessage() const { return m_message; }

private:
    UICI::CMsgUICMessageBoxShow* m_message;
};

using evUICUtilSDDeleteAllCatalogEntriesRecursively = CUICUtilPlainEvent<13031>;

} // namespace UICUtil
