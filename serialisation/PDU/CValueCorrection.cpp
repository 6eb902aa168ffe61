/*
 * Loads a correction table once in the constructor and then interpolates over it. correct asks the
 * table for the last pair at or below the wanted value, turns that index into a segment of two
 * neighbouring pairs, and evaluates the line through them. The loaded check has to come first,
 * because the segment choice needs pairs to index.
 */
#include "serialisation/PDU/CValueCorrection.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/PDU/CCorrectionTable.h"
#include "serialisation/PDU/PduTrace.h"

#include <string>

namespace PDU {

CValueCorrection::CValueCorrection(const std::string& tableName, std::uint16_t objectId,
                                   PLAI::IPersistenceMGR* persistence)
{
    TCSI_ASSERT_AT(objectId != 0, 32);
    m_table = std::make_unique<CCorrectionTable>(tableName, objectId);
    if (persistence == nullptr) {
        persistence = PLAI::IPersistenceMGR::getInstance();
    }
    // The answer only chooses the trace: a table that was read but is not usable has said why.
    const bool found = persistence != nullptr && persistence->loadObject(*m_table);
    if (!found && !m_table->isLoaded()) {
        g_trace.line(TCSI::kTraceError, "CValueCorrection: table " + tableName + " " + std::to_string(objectId) +
                                            " could not be loaded; corrections answer 0");
    }
}

CValueCorrection::~CValueCorrection() = default;

bool CValueCorrection::isLoaded() const
{
    return m_table->isLoaded();
}

double CValueCorrection::correct(double wanted) const
{
    if (!m_table->isLoaded()) {
        return 0.0;
    }
    const std::int32_t count = m_table->getSize();
    const std::int32_t index = m_table->findIndex(wanted);
    std::int32_t first = index;
    // Keeps first + 1 inside the table: with 3 pairs, index -1 uses pairs 0 and 1, and index 2
    // uses pairs 1 and 2.
    if (index <= 0) {
        first = 0;
    } else if (index >= count - 1) {
        first = count - 2;
    }
    const CCorrectionTable::CKeyValuePair& a = m_table->getPair(first);
    const CCorrectionTable::CKeyValuePair& b = m_table->getPair(first + 1);
    if (a.getValueToSet() == b.getValueToSet()) {
        return a.getValueToSet();
    }
    // With pairs (0, 10) and (10.5, 30.25), wanted 5.25 gives 10 + 20.25 * 5.25 / 10.5 = 20.125.
    return a.getValueToSet() + ((b.getValueToSet() - a.getValueToSet()) * (wanted - a.getWantedValue())) /
                                   (b.getWantedValue() - a.getWantedValue());
}

} // namespace PDU
