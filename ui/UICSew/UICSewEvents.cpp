/*
 * Defines the events with counted payloads and instantiates the entry event for its ids. The
 * entry, reader and writer headers are included here, while the event header includes just the Fwd
 * ones, so the payload pointers are copied and released where their types are complete.
 */
#include "ui/UICSew/UICSewEvents.h"

#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

namespace UICSew {

template <std::int32_t Id>
CUICSewEntryEvent<Id>::CUICSewEntryEvent() : FwEvent(kId)
{
}

template <std::int32_t Id>
CUICSewEntryEvent<Id>::CUICSewEntryEvent(const PCC::CatalogEntryPtr& entry) : FwEvent(kId), m_entry(entry)
{
}

template <std::int32_t Id>
CUICSewEntryEvent<Id>::~CUICSewEntryEvent() = default;

// These match the extern template lines in the header. An entry event with another id needs its
// own line here, since the member definitions are visible in this file alone and linking would
// fail.
template class CUICSewEntryEvent<14201>;
template class CUICSewEntryEvent<14216>;
template class CUICSewEntryEvent<14218>;

evUICSewLoadCombination::evUICSewLoadCombination() : FwEvent(kId) {}

evUICSewLoadCombination::evUICSewLoadCombination(const SDDI::DeviceCatalogReaderPtr& reader,
                                                 const PCC::CatalogEntryPtr& entry)
    : FwEvent(kId), m_reader(reader), m_entry(entry)
{
}

evUICSewLoadCombination::~evUICSewLoadCombination() = default;

evUICSewSaveCombination::evUICSewSaveCombination() : FwEvent(kId) {}

evUICSewSaveCombination::evUICSewSaveCombination(const SDDI::DeviceCatalogWriterPtr& writer,
                                                 const PCC::CatalogEntryPtr& entry)
    : FwEvent(kId), m_writer(writer), m_entry(entry)
{
}

evUICSewSaveCombination::~evUICSewSaveCombination() = default;

} // namespace UICSew
