/*
 * Defines the pool of the design-changed event and the construction and destruction of the events
 * that hold counted objects.
 */
#include "ui/UICEby/UICEbyEvents.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/MSBI/IMsg.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

namespace UICEby {

MMU_DEFINE_POOLED_CLASS(evUICEbyDesignChanged, evUICEbyDesignChanged::kPoolSize)

evUICEbyDispatchMsg::~evUICEbyDispatchMsg()
{
    // Null after takeMessage or default construction, when there is no reference to give back.
    if (m_message != nullptr) {
        m_message->release();
    }
}

const MSBI::IMsg* evUICEbyDispatchMsg::takeMessage()
{
    const MSBI::IMsg* message = m_message;
    // Without this the destructor would release the reference that the caller now holds.
    m_message = nullptr;
    return message;
}

evUICEbyLoadDesign::evUICEbyLoadDesign() : FwEvent(kId) {}

evUICEbyLoadDesign::evUICEbyLoadDesign(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogNodePtr& entry)
    : FwEvent(kId), m_reader(reader), m_entry(entry)
{
}

// Defined here, where the includes supply the full types behind the counted pointers that it
// drops.
evUICEbyLoadDesign::~evUICEbyLoadDesign() = default;

evUICEbySelectCatalogEntry::evUICEbySelectCatalogEntry() : FwEvent(kId) {}

evUICEbySelectCatalogEntry::evUICEbySelectCatalogEntry(const PCC::CatalogNodePtr& entry) : FwEvent(kId), m_entry(entry)
{
}

evUICEbySelectCatalogEntry::~evUICEbySelectCatalogEntry() = default;

evUICEbyWriteDesign::evUICEbyWriteDesign() : FwEvent(kId) {}

evUICEbyWriteDesign::evUICEbyWriteDesign(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogNodePtr& entry)
    : FwEvent(kId), m_writer(writer), m_entry(entry)
{
}

evUICEbyWriteDesign::~evUICEbyWriteDesign() = default;

} // namespace UICEby
