/*
 * Defines the knob event's pool and the constructors and destructors that the header only
 * declares. The counted references to entries and property sets are dropped by the destructors
 * defaulted here, where the headers of those payload types are included; the message box event
 * releases its plain pointer by hand.
 */
#include "ui/UICUtil/UICUtilEvents.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

namespace UICUtil {

// The block count comes from the class constant, so the pool is resized in the header.
MMU_DEFINE_POOLED_CLASS(evUICUtilMIEValueChanged, evUICUtilMIEValueChanged::kPoolSize)

evUICUtilSDCreateCatalogEntry::evUICUtilSDCreateCatalogEntry() : FwEvent(kId) {}

evUICUtilSDCreateCatalogEntry::evUICUtilSDCreateCatalogEntry(std::string name,
                                                             const SDDI::SharedParamSetPtr& properties)
    : FwEvent(kId), m_name(std::move(name)), m_properties(properties)
{
}

evUICUtilSDCreateCatalogEntry::~evUICUtilSDCreateCatalogEntry() = default;

// Leaves the entry and the properties default-constructed and the flag false.
evUICUtilSDChangeCatalogEntry::evUICUtilSDChangeCatalogEntry() : FwEvent(kId) {}

evUICUtilSDChangeCatalogEntry::evUICUtilSDChangeCatalogEntry(const PCC::CatalogEntryPtr& entry,
                                                             const SDDI::SharedParamSetPtr& properties, bool flag)
    : FwEvent(kId), m_entry(entry), m_properties(properties), m_flag(flag)
{
}

evUICUtilSDChangeCatalogEntry::~evUICUtilSDChangeCatalogEntry() = default;

evUICUtilSDOverwriteCatalogEntry::evUICUtilSDOverwriteCatalogEntry() : FwEvent(kId) {}

evUICUtilSDOverwriteCatalogEntry::evUICUtilSDOverwriteCatalogEntry(const PCC::CatalogEntryPtr& entry,
                                                                   const SDDI::SharedParamSetPtr& properties)
    : FwEvent(kId), m_entry(entry), m_properties(properties)
{
}

evUICUtilSDOverwriteCatalogEntry::~evUICUtilSDOverwriteCatalogEntry() = default;

// Adds no reference: the one the sender added now belongs to the event.
evUICUtilMessageBoxShow::evUICUtilMessageBoxShow(UICI::CMsgUICMessageBoxShow* message)
    : FwEvent(kId), m_message(message)
{
}

evUICUtilMessageBoxShow::~evUICUtilMessageBoxShow()
{
    // The pointer is null when the event was made with its default argument.
    if (m_message != nullptr) {
        m_message->release();
    }
}

} // namespace UICUtil
