/*
 * Compares two published stitch figures with stored intervals and publishes the excess when one is
 * over. readConfiguration() loads the settings; check() then reads the figures, decides, and
 * writes the object back through store() whenever a warning count changes. The counts thus outlive
 * the object, and they raise the threshold step by step, so that a reminder falls silent after
 * some starts.
 */
#include "machine/MAC/CMaintenanceWatchDog.h"

#include "machine/MAC/MacParameters.h"
#include "machine/MAC/MacTrace.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>

namespace MAC {

namespace {

constexpr std::uint16_t kWatchSinceLubrication = 490; // KVD_STITCHES_SINCE_LAST_LUBRICATION
constexpr std::uint16_t kWatchSinceMaintenance = 491; // KVD_STITCHES_SINCE_LAST_MAINTENANCE
constexpr std::uint16_t kWatchOverLubrication = 254;  // KVD_STITCHES_OVER_LUBRICATION
constexpr std::uint16_t kWatchOverMaintenance = 252;  // KVD_STITCHES_OVER_MAINTENANCE

// The last published value of the id as a long; 0 without one.
std::int32_t watchLastLong(std::uint16_t id)
{
    PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    // A missing figure reads as 0, which lies below a positive interval and so clears a warning
    // count; check() therefore has to run after the figures were published.
    if (parameter.get() == nullptr) {
        return 0;
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    return value.get() != nullptr && value->isScalar() ? value->getLong() : 0;
}

} // namespace

void CMaintenanceWatchDog::serialize(SERI::ISerContext& context)
{
    // The last arguments repeat the member initialisers in the header; keep the two equal.
    SERI::addOptional(context, "LubricationStitchInterval", m_lubricationStitchInterval, 180000);
    SERI::addOptional(context, "LubricationWarningCount", m_lubricationWarningCount, 0);
    SERI::addOptional(context, "LubricationWarningLimit", m_lubricationWarningLimit, 3);
    SERI::addOptional(context, "ServiceStitchInterval", m_serviceStitchInterval, 2000000);
    SERI::addOptional(context, "ServiceWarningCount", m_serviceWarningCount, 0);
    SERI::addOptional(context, "ServiceWarningLimit", m_serviceWarningLimit, 3);
}

PLAI::IPersistenceMGR* CMaintenanceWatchDog::persistence() const
{
    return m_persistence != nullptr ? m_persistence : PLAI::IPersistenceMGR::getInstance();
}

void CMaintenanceWatchDog::readConfiguration()
{
    PLAI::IPersistenceMGR* manager = persistence();
    if (manager != nullptr && manager->hasClass(kClassName)) {
        manager->loadObject(*this, kClassName);
    }
    holdLimitsAboveZero();
}

void CMaintenanceWatchDog::holdLimitsAboveZero()
{
    // The limits divide the warning counts: one below 1 would divide by zero or turn the steps
    // round, so it counts as 1.
    for (std::int32_t* limit : {&m_lubricationWarningLimit, &m_serviceWarningLimit}) {
        if (*limit < 1) {
            g_trace.line(TCSI::kTraceWarning,
                         "MAC_CMaintenanceWatchDog: a warning limit of " + std::to_string(*limit) + " counts as 1");
            *limit = 1;
        }
    }
}

void CMaintenanceWatchDog::store()
{
    PLAI::IPersistenceMGR* manager = persistence();
    if (manager == nullptr) {
        return;
    }
    // Blocks the calling thread until the store is done; without a manager the new count lives in
    // memory only.
    PLAI::CAccessSynch stored;
    manager->storeObject(*this, &stored);
    stored.wait();
}

void CMaintenanceWatchDog::check()
{
    if (m_checked) {
        return;
    }
    m_checked = true;
    // Repeated here because the divisions below need it even when readConfiguration() was not
    // called.
    holdLimitsAboveZero();
    // The integer division makes the steps: with interval 2000000 and limit 3, counts 0 to 2 give
    // the threshold 2000000 and counts 3 to 5 give 4000000. At a steady 2000500 stitches three
    // starts remind, then the fourth is quiet.
    const std::int32_t m = watchLastLong(kWatchSinceMaintenance);
    const std::int32_t l = watchLastLong(kWatchSinceLubrication);
    // 64 bits: the thresholds grow with the warning counts.
    std::int64_t d = std::int64_t{m} - (std::int64_t{m_serviceWarningCount} / m_serviceWarningLimit + 1) *
                                           std::int64_t{m_serviceStitchInterval};
    // Past three intervals a raised threshold no longer silences: 6000001 stitches with count 9
    // face a threshold of 8000000, but d becomes 4000001 and the reminder goes out.
    if (d < 0 && std::int64_t{m} > 3 * std::int64_t{m_serviceStitchInterval}) {
        d = std::int64_t{m} - m_serviceStitchInterval;
    }
    if (d > 0) {
        // The excess is taken over one interval, not over the raised threshold: at 4000100 with
        // count 3, d is 100 but 2000100 is sent.
        send(defaultValued(kWatchOverMaintenance, m - m_serviceStitchInterval));
        ++m_serviceWarningCount;
        store();
    } else {
        // Reached only without a service reminder, so one run sends at most one of the two.
        const std::int64_t e =
            std::int64_t{l} - (std::int64_t{m_lubricationWarningCount} / m_lubricationWarningLimit + 1) *
                                  std::int64_t{m_lubricationStitchInterval};
        if (e > 0) {
            send(defaultValued(kWatchOverLubrication, l - m_lubricationStitchInterval));
            ++m_lubricationWarningCount;
            store();
        }
    }
    // A figure back below its interval means a new period, so the steps start again from count 0.
    if (m < m_serviceStitchInterval && m_serviceWarningCount != 0) {
        m_serviceWarningCount = 0;
        store();
    }
    if (l < m_lubricationStitchInterval && m_lubricationWarningCount != 0) {
        m_lubricationWarningCount = 0;
        store();
    }
}

} // namespace MAC
