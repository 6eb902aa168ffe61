/*
 * Turns a nominal pressure and two fabric thicknesses into a smoothed pressure in mN. calculate
 * drives the variant's rule through a fixed sequence in which the rule object carries the running
 * pressure from step to step. The calculated thickness goes to the rule itself, the steady one to
 * the correction table. The limited result enters a short history, and its average is both the
 * output and the pressure left in the rule.
 */
#include "drives/PCS/CBasePressureSetting.h"

#include "drives/PCS/PcsTrace.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <string>

namespace PCS {

void CBasePressureSetting::CBaseConfig::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PressureMin", m_pressureMin);
    SERI::addSimple(context, "PressureMax", m_pressureMax);
    SERI::addSimple(context, "SmoothingCount", m_smoothingCount);
}

void CBasePressureSetting::CThicknessCorrection::CThicknToPressurePoint::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FabThickn", m_fabThickn);
    SERI::addSimple(context, "PressureCorr", m_pressureCorr);
}

CBasePressureSetting::CThicknessCorrection::~CThicknessCorrection()
{
    clear();
}

void CBasePressureSetting::CThicknessCorrection::clear()
{
    for (CThicknToPressurePoint* point : m_points) {
        // Takes ownership for one iteration, which deletes the point. Points given to addPoint
        // must therefore come from new and must not be deleted elsewhere.
        std::unique_ptr<CThicknToPressurePoint> owned(point);
    }
    m_points.clear();
}

void CBasePressureSetting::CThicknessCorrection::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<std::vector<CThicknToPressurePoint*>> points("ThicknessCorrList", &m_points, this);
    context.addCollection(points);
}

SERI::IInputStreamer& CBasePressureSetting::CThicknessCorrection::readFrom(SERI::IInputStreamer& streamer)
{
    // Without this, points of an earlier load would still be in the list when the new ones are
    // read.
    clear();
    return CBasePCSConfig::readFrom(streamer);
}

// The type name is ignored because the list holds a single kind of element.
std::unique_ptr<SERI::IComplexType> CBasePressureSetting::CThicknessCorrection::create(const char*)
{
    return std::make_unique<CThicknToPressurePoint>();
}

std::int32_t CBasePressureSetting::CThicknessCorrection::getCorrection(float x) const
{
    if (m_points.size() < 2) {
        return 0;
    }
    const CThicknToPressurePoint* lower = nullptr;
    const CThicknToPressurePoint* upper = nullptr;
    // Keeps the last point in the list at or below x and the first one above it, so the points
    // should be listed by rising thickness to give the nearest neighbours.
    for (const CThicknToPressurePoint* point : m_points) {
        if (point->getFabThickn() <= x) {
            lower = point;
        } else if (upper == nullptr) {
            upper = point;
        }
    }
    // Beyond either end of the table the correction stays at that of the end point; nothing is
    // extrapolated.
    if (lower == nullptr) {
        return upper != nullptr ? upper->getPressureCorr() : 0;
    }
    if (upper == nullptr) {
        return lower->getPressureCorr();
    }
    // Above 0 here, because lower lies at or below x and upper strictly above it, even when two
    // points share a thickness.
    const float span = upper->getFabThickn() - lower->getFabThickn();
    const float share = (x - lower->getFabThickn()) / span;
    // Points (1 mm, 100) and (3 mm, 500) at x = 2 give a share of 0.5 and 100 + 200 = 300 mN. The
    // cast drops fractions of a mN towards zero.
    return lower->getPressureCorr() +
           static_cast<std::int32_t>(static_cast<float>(upper->getPressureCorr() - lower->getPressureCorr()) * share);
}

CBasePressureSetting::CBasePressureSetting(CBaseStrategy& rule, CBasePCSConfig& ruleConfig)
    : m_baseConfig(getSharedConfig()), m_strategy(rule), m_strategyConfig(ruleConfig)
{
}

void CBasePressureSetting::serialize(SERI::ISerContext& context)
{
    CBasePCSStrategy::serialize(context);
    declareConfig(context, "BaseConfig", m_baseConfig);
    declareConfig(context, "ThicknessCorrection", m_thicknessCorrection);
    declareConfig(context, "Strategy", m_strategyConfig);
}

bool CBasePressureSetting::hasUsableValues()
{
    if (m_baseConfig.getSmoothingCount() <= 0) {
        traceConfigurationError("SmoothingCount " + std::to_string(m_baseConfig.getSmoothingCount()) +
                                " is not above 0");
        return false;
    }
    return true;
}

void CBasePressureSetting::create(const SYMI::CConfirmationTokenPtr& token)
{
    CBasePCSStrategy::create(token);
    m_strategy.reset();
}

void CBasePressureSetting::initialise()
{
    CBasePCSStrategy::initialise();
    // Pressures from before a restart must not enter the new average; create leaves this history
    // alone.
    m_smoothingBuffer.clear();
    // Repeated after create so that the rule starts from the PressureMin now configured, which may
    // have been read since.
    m_strategy.reset();
}

bool CBasePressureSetting::calculate(const CInput& input, COutput& output)
{
    m_strategy.setNominal(input.getNominal());
    m_strategy.start();
    m_strategy.applyThickness(input.getCalculated(), input.getSpeed());
    m_strategy.addCorrection(m_thicknessCorrection.getCorrection(input.getSteady()));
    // Comes after the table correction so that the limit applies to the corrected pressure, and
    // before the history so that only limited values are averaged.
    m_strategy.limit();
    m_smoothingBuffer.push_back(m_strategy.getPressure());
    // The lower bound of 1 keeps the newest entry in the buffer, so the division below has a
    // divisor of at least 1 even if the configured count was not checked.
    const auto kept = static_cast<std::size_t>(std::max(m_baseConfig.getSmoothingCount(), 1));
    while (m_smoothingBuffer.size() > kept) {
        m_smoothingBuffer.pop_front();
    }
    std::int32_t sum = 0;
    for (std::int32_t pressure : m_smoothingBuffer) {
        sum += pressure;
    }
    // With a count of 3, the entries 9000, 10000 and 11000 average 10000; a new 12000 pushes out
    // 9000 and gives 11000. Until the buffer is full, the average covers the entries present.
    m_strategy.setPressure(sum / static_cast<std::int32_t>(m_smoothingBuffer.size()));
    output.setPressure(m_strategy.getPressure());
    traceState();
    return true;
}

void CBasePressureSetting::traceState()
{
    // isTraceDue stands first so that the pacing advances on each call, even while Info tracing is
    // off.
    if (!isTraceDue() || !g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   "    CBasePressureSetting:: nominal " + std::to_string(m_strategy.getNominal() * 0.001) + " N" +
                       " / calculated " + std::to_string(m_strategy.getPressure() * 0.001) + " N");
}

} // namespace PCS
