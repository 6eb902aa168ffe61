#include "serialisation/PDU/CAdjustmentTable.h"

#include "serialisation/PDU/CAdjustmentTableEntry.h"
#include "serialisation/PDU/PduTrace.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <limits>
#include <string>

namespace PDU {

void CAdjustmentTable::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CAdjustmentTable>);
}

CAdjustmentTable::CAdjustmentTable() = default;

CAdjustmentTable::~CAdjustmentTable()
{
    for (CAdjustmentTableEntry* entry : m_entries) {
        delete entry;
    }
}

void CAdjustmentTable::serialize(SERI::ISerContext& context)
{
    // The external form has no null: 0 stands for "no resolution" both ways.
    std::int32_t resolution = m_resolution.isNull() ? 0 : m_resolution.getValue();
    SERI::addSimple(context, "Resolution", resolution);
    SERI::addSimple(context, "Min", m_min);
    SERI::addSimple(context, "Max", m_max);
    SERI::CComplexCollection<std::vector<CAdjustmentTableEntry*>> table("Table", &m_entries,
                                                                        &SERI::CGlobalFactory::instance());
    context.addCollection(table);
    if (resolution != 0) {
        m_resolution = PARI::CNullableValue<std::int32_t>(resolution);
    } else {
        m_resolution.setNull();
    }
}

SERI::IInputStreamer& CAdjustmentTable::readFrom(SERI::IInputStreamer& streamer)
{
    SERI::IComplexType::readFrom(streamer);
    const std::string table = "CAdjustmentTable " + std::to_string(m_objectId) + ": ";
    if (!m_resolution.isNull() && m_resolution.getValue() < 0) {
        g_trace.line(TCSI::kTraceError, table + "Resolution " + std::to_string(m_resolution.getValue()) +
                                            " is negative; the table is searched by InValue");
        m_resolution.setNull();
    }
    if (m_max < m_min) {
        g_trace.line(TCSI::kTraceError,
                     table + "Max " + std::to_string(m_max) + " lies below Min " + std::to_string(m_min));
    }
    if (m_entries.empty()) {
        g_trace.line(TCSI::kTraceError, table + "the table holds no entries; lookups answer nothing");
    } else if (!m_resolution.isNull() && m_max >= m_min && requiredEntries() > getEntryCount()) {
        g_trace.line(TCSI::kTraceError, table + "the range needs " + std::to_string(requiredEntries()) +
                                            " entries but the table holds " + std::to_string(getEntryCount()) +
                                            "; higher indexes answer the last entry");
    }
    return streamer;
}

bool CAdjustmentTable::computeIndex(std::int32_t value, std::int32_t& index) const
{
    if (value <= m_min) {
        index = 0;
        return true;
    }
    value = std::min(value, m_max);
    if (m_resolution.isNull() || m_resolution.getValue() <= 0 || value < m_min) {
        return false;
    }
    // 64 bits: Max - Min may exceed the 32-bit range.
    const std::int64_t quotient =
        (static_cast<std::int64_t>(value) - static_cast<std::int64_t>(m_min)) / m_resolution.getValue();
    index = static_cast<std::int32_t>(std::min<std::int64_t>(quotient, std::numeric_limits<std::int32_t>::max()));
    return true;
}

bool CAdjustmentTable::lookup(std::int32_t value, std::int32_t& outValue) const
{
    if (m_entries.empty()) {
        return false;
    }
    std::int32_t index = 0;
    if (computeIndex(value, index)) {
        // A table shorter than its range (reported when read) answers its last entry.
        const std::size_t position = std::min(static_cast<std::size_t>(index), m_entries.size() - 1);
        outValue = m_entries[position]->getOutValue();
        return true;
    }
    for (const CAdjustmentTableEntry* entry : m_entries) {
        outValue = entry->getOutValue();
        if (entry->getInValue() > value) {
            break;
        }
    }
    return true;
}

void CAdjustmentTable::sortEntries()
{
    if (m_resolution.isNull()) {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const auto* a, const auto* b) { return a->getInValue() < b->getInValue(); });
    } else {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const auto* a, const auto* b) { return a->getIndex() < b->getIndex(); });
    }
}

std::int64_t CAdjustmentTable::requiredEntries() const
{
    const std::int64_t range = static_cast<std::int64_t>(m_max) - static_cast<std::int64_t>(m_min);
    return range / m_resolution.getValue() + 1;
}

} // namespace PDU

// NOTE 1: The table must hold an entry for every index from 0 to (Max - Min) / Resolution. The
// machine indexed its list with whatever computeIndex gave and read past its end for a short
// table, a negative resolution or an empty one. Tables come from files, so none of these may end
// the process or answer an unrelated value: a negative resolution is dropped when read (the
// entries still carry their input values, so the search answers), an index beyond the last entry
// answers the last one, as a value above Max does, and an empty table answers nothing and says so.
