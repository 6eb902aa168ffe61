#pragma once
// The events of the sewing UI controller's statechart, ids 14201 to 14224. Each event copies its
// payload (counted references are shared, texts copied) and lets it go when it is deleted. Events
// come from the framework's memory manager and go back to it after handling.
#include "framework/statecharts/FwEvent.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"

#include <cstdint>
#include <string>

namespace UICSew {

// An event without payload.
template <std::int32_t Id>
class CUICSewPlainEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICSewPlainEvent() : FwEvent(kId) {}
};

// An event that carries a catalog entry.
template <std::int32_t Id>
class CUICSewEntryEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICSewEntryEvent();
    explicit CUICSewEntryEvent(const PCC::CatalogEntryPtr& entry);
    ~CUICSewEntryEvent() override;
    const PCC::CatalogEntryPtr& getEntry() const { return m_entry; }

private:
    PCC::CatalogEntryPtr m_entry;
};

// The reader a catalog opened on an entry, and the entry.
class evUICSewLoadCombination : public FwEvent {
public:
    static constexpr std::int32_t kId = 14202;
    evUICSewLoadCombination();
    evUICSewLoadCombination(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry);
    ~evUICSewLoadCombination() override;
    const SDDI::DeviceCatalogReaderPtr& getReader() const { return m_reader; }
    const PCC::CatalogEntryPtr& getEntry() const { return m_entry; }

private:
    SDDI::DeviceCatalogReaderPtr m_reader;
    PCC::CatalogEntryPtr m_entry;
};

// The writer a catalog opened on an entry, and the entry.
class evUICSewSaveCombination : public FwEvent {
public:
    static constexpr std::int32_t kId = 14210;
    evUICSewSaveCombination();
    evUICSewSaveCombination(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogEntryPtr& entry);
    ~evUICSewSaveCombination() override;
    const SDDI::DeviceCatalogWriterPtr& getWriter() const { return m_writer; }
    const PCC::CatalogEntryPtr& getEntry() const { return m_entry; }

private:
    SDDI::DeviceCatalogWriterPtr m_writer;
    PCC::CatalogEntryPtr m_entry;
};

// A unique entry name that a catalog made.
class evUICSewUniqueEntryName : public FwEvent {
public:
    static constexpr std::int32_t kId = 14215;
    evUICSewUniqueEntryName() : FwEvent(kId) {}
    explicit evUICSewUniqueEntryName(std::string name) : FwEvent(kId), m_name(std::move(name)) {}
    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
};

// The SEW_PATTERN_TYPE of the utility pattern to insert.
class evUICSewSelectUtilityEntry : public FwEvent {
public:
    static constexpr std::int32_t kId = 14217;
    evUICSewSelectUtilityEntry() : FwEvent(kId) {}
    explicit evUICSewSelectUtilityEntry(const PARI::ParameterConstPtr& parameter) : FwEvent(kId), m_parameter(parameter)
    {
    }
    const PARI::ParameterConstPtr& getParameter() const { return m_parameter; }

private:
    PARI::ParameterConstPtr m_parameter;
};

using evUICSewSelectCatalogEntry = CUICSewEntryEvent<14201>;
using evUICSewCombiMode = CUICSewPlainEvent<14203>;
using evUICSewSingleMode = CUICSewPlainEvent<14204>;
using evUICSewRemovePattern = CUICSewPlainEvent<14205>;
using evUICSewRemoveAllPatterns = CUICSewPlainEvent<14206>;
using evUICSewModeLoadNewCombination = CUICSewPlainEvent<14207>;
using evUICSewEscape = CUICSewPlainEvent<14208>;
using evUICSewModeOverwriteCombination = CUICSewPlainEvent<14209>;
using evUICSewModeDeleteCombination = CUICSewPlainEvent<14211>;
using evUICSewAddPatternToPersonalProgram = CUICSewPlainEvent<14212>;
using evUICSewError = CUICSewPlainEvent<14213>;
using evUICSewRemovePatternFromPersonalProgram = CUICSewPlainEvent<14214>;
using evUICSewSelectFamilyEntry = CUICSewEntryEvent<14216>;
using evUICSewInsertFamilyEntry = CUICSewEntryEvent<14218>;
using evUICSewCombinationChanged = CUICSewPlainEvent<14219>;
using evUICSewAddPatternToHistory = CUICSewPlainEvent<14220>;
using evUICSewSuccess = CUICSewPlainEvent<14221>;
using evUICSewBeginSave = CUICSewPlainEvent<14222>;
using evUICSewSave = CUICSewPlainEvent<14223>;
using evUICSewBeginDelete = CUICSewPlainEvent<14224>;

extern template class CUICSewEntryEvent<14201>;
extern template class CUICSewEntryEvent<14216>;
extern template class CUICSewEntryEvent<14218>;

} // namespace UICSew
