#include "serialisation/PDU/CCorrectionTable.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/PDU/CObjectFactory.h"
#include "serialisation/PDU/PduTrace.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace PDU {

void CCorrectionTable::CKeyValuePair::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "SOLL_WERT", m_wantedValue);
    SERI::addSimple(context, "EINSTELL_WERT", m_valueToSet);
}

CCorrectionTable::CCorrectionTable() = default;

CCorrectionTable::CCorrectionTable(std::string name) : m_name(std::move(name)) {}

CCorrectionTable::CCorrectionTable(std::string name, std::uint16_t objectId)
    : m_name(std::move(name)), m_objectId(objectId)
{
    TCSI_ASSERT_AT(objectId != 0, 38);
}

CCorrectionTable::~CCorrectionTable()
{
    for (CKeyValuePair* pair : m_pairs) {
        delete pair;
    }
}

void CCorrectionTable::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<std::vector<CKeyValuePair*>> table("VALUE_TABLE", &m_pairs, &CObjectFactory::instance());
    context.addCollection(table);
}

SERI::IInputStreamer& CCorrectionTable::readFrom(SERI::IInputStreamer& streamer)
{
    m_loaded = false;
    SERI::IComplexType::readFrom(streamer);
    const std::string table = "CCorrectionTable " + m_name + " " + std::to_string(m_objectId) + ": ";
    if (streamer.getStatus() != SERI::kStreamGood) {
        g_trace.line(TCSI::kTraceError, table + "reading failed; corrections answer 0");
        return streamer;
    }
    const std::string fault = checkPairs();
    if (!fault.empty()) {
        g_trace.line(TCSI::kTraceError, table + fault + "; corrections answer 0");
        return streamer;
    }
    m_loaded = true;
    return streamer;
}

const CCorrectionTable::CKeyValuePair& CCorrectionTable::getPair(std::int32_t index) const
{
    TCSI_ASSERT_AT(index >= 0 && index < getSize(), 122);
    return *m_pairs[static_cast<std::size_t>(index)];
}

std::int32_t CCorrectionTable::findIndex(double wanted) const
{
    const std::int32_t count = getSize();
    // Two scans that agree on a table in ascending order; kept as the machine has them, so that a
    // table out of order answers as it did there.
    if (wanted < 0.0 || count <= 2) {
        for (std::int32_t i = 0; i < count; ++i) {
            if (m_pairs[static_cast<std::size_t>(i)]->getWantedValue() > wanted) {
                return i - 1;
            }
        }
        return count - 1;
    }
    for (std::int32_t i = count - 1; i >= 0; --i) {
        if (m_pairs[static_cast<std::size_t>(i)]->getWantedValue() <= wanted) {
            return i;
        }
    }
    return -1;
}

void CCorrectionTable::sortPairs()
{
    std::stable_sort(m_pairs.begin(), m_pairs.end(), [](const CKeyValuePair* a, const CKeyValuePair* b) {
        return a->getWantedValue() < b->getWantedValue();
    });
}

std::string CCorrectionTable::checkPairs() const
{
    if (m_pairs.size() < 2) {
        return "the table holds " + std::to_string(m_pairs.size()) + " pairs, at least 2 are needed";
    }
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        const CKeyValuePair& pair = *m_pairs[i];
        if (!std::isfinite(pair.getWantedValue()) || !std::isfinite(pair.getValueToSet())) {
            return "pair " + std::to_string(i) + " holds a value that is not a finite number";
        }
        if (i > 0 && !(m_pairs[i - 1]->getWantedValue() < pair.getWantedValue())) {
            return "SOLL_WERT " + formatNumber(pair.getWantedValue()) + " of pair " + std::to_string(i) +
                   " does not ascend";
        }
    }
    return {};
}

} // namespace PDU

// NOTE 1: The machine set "loaded" after every streaming, writing included, and after a read that
// failed half-way; a correction then interpolated over whatever the table held and stopped at the
// assertion of getPair when it held fewer than two pairs. The table comes from a file, so it is
// loaded only when a read succeeded and the interpolation is defined on it: at least two pairs,
// finite values, and wanted values strictly ascending (two equal ones would divide by zero and a
// descending one would pick the wrong segment). A table that fails stays not loaded and every
// correction answers 0, as for a table the persistence did not find. Its pairs are kept, so that
// they can still be inspected.
