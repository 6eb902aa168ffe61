#include "io/IOPI/ramps/CStepperRampStrategySetCalculatedCurrentTable.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <cmath>
#include <numbers>

namespace IOPI {

namespace {

constexpr int kCalculatedEntries = 32;

// The sine and cosine values are taken to 12 decimal places.
double toTwelvePlaces(double value)
{
    return std::round(value * 1e12) / 1e12;
}

// |value| in the byte at shift, and its sign flags: negative, zero.
std::uint32_t componentOf(int value, int shift, std::uint32_t negativeFlag, std::uint32_t zeroFlag)
{
    std::uint32_t word = static_cast<std::uint32_t>(std::abs(value)) << shift;
    if (value < 0) {
        word |= negativeFlag;
    } else if (value == 0) {
        word |= zeroFlag;
    }
    return word;
}

} // namespace

void CStepperRampStrategySetCalculatedCurrentTable::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(
        kTypeName, &SERI::creatorOf<CStepperRampStrategySetCalculatedCurrentTable>);
}

void CStepperRampStrategySetCalculatedCurrentTable::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "TableIdx", m_tableIdx);
    SERI::addSimple(context, "CurrentFactor", m_currentFactor);
    SERI::addSimple(context, "ReverseOrder", m_reverseOrder);
}

void CStepperRampStrategySetCalculatedCurrentTable::calculate(std::int32_t&, std::int32_t&, IStepperRampCB* callback)
{
    if (callback != nullptr) {
        callback->setCurrentTable(m_table, m_tableIdx, this);
    }
}

bool CStepperRampStrategySetCalculatedCurrentTable::finishReading(std::string& problem)
{
    m_table.clear();
    // See NOTE 1; a NaN factor fails as well.
    if (!(m_currentFactor >= 0.0 && m_currentFactor <= 1.0)) {
        problem = "CurrentFactor " + std::to_string(m_currentFactor) + " lies outside 0 ... 1";
        return false;
    }
    for (int i = 0; i < kCalculatedEntries; ++i) {
        const int position = m_reverseOrder ? (kCalculatedEntries - i) % kCalculatedEntries : i;
        const double angle = 2.0 * std::numbers::pi * position / kCalculatedEntries;
        // Truncated toward zero, as the conversion to int does.
        const int a = static_cast<int>(toTwelvePlaces(std::cos(angle)) * m_currentFactor * 255.0);
        const int b = static_cast<int>(toTwelvePlaces(std::sin(angle)) * m_currentFactor * 255.0);
        m_table.push_back(componentOf(a, 24, 0x80, 0x40) | componentOf(b, 16, 0x08, 0x04));
    }
    return true;
}

} // namespace IOPI

// NOTE 1: The machine stopped the process for a factor outside 0 ... 1. The factor comes from a
// strategy file, so the node fails the reading instead.
