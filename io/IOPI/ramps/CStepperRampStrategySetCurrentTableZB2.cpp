#include "io/IOPI/ramps/CStepperRampStrategySetCurrentTableZB2.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>

namespace IOPI {

namespace {

constexpr std::size_t kZB2Entries = 16;

// The code of each current level, from level 3 down to level -3.
constexpr std::uint32_t kLevelCodes[] = {0, 2, 3, 4, 11, 10, 8};

bool isLevel(std::int32_t value)
{
    return value >= -3 && value <= 3;
}

std::uint32_t codeOf(std::int32_t level)
{
    return kLevelCodes[3 - level];
}

} // namespace

void CStepperRampStrategySetCurrentTableZB2::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName,
                                                          &SERI::creatorOf<CStepperRampStrategySetCurrentTableZB2>);
}

void CStepperRampStrategySetCurrentTableZB2::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "TableIdx", m_tableIdx);
    SERI::CSimpleCollection<std::vector<std::int32_t>> coilA("CoilA", &m_coilA);
    context.addCollection(coilA);
    SERI::CSimpleCollection<std::vector<std::int32_t>> coilB("CoilB", &m_coilB);
    context.addCollection(coilB);
}

void CStepperRampStrategySetCurrentTableZB2::calculate(std::int32_t&, std::int32_t&, IStepperRampCB* callback)
{
    if (callback != nullptr) {
        callback->setCurrentTable(m_table, m_tableIdx, this);
    }
}

bool CStepperRampStrategySetCurrentTableZB2::finishReading(std::string& problem)
{
    m_table.clear();
    // See NOTE 1.
    for (const auto* coil : {&m_coilA, &m_coilB}) {
        const char* name = coil == &m_coilA ? "CoilA" : "CoilB";
        if (coil->size() != kZB2Entries) {
            problem = std::string(name) + " holds " + std::to_string(coil->size()) + " values, not 16";
            return false;
        }
        if (!std::all_of(coil->begin(), coil->end(), isLevel)) {
            problem = std::string(name) + " holds a level outside -3 ... 3";
            return false;
        }
    }
    for (std::size_t i = 0; i < kZB2Entries; ++i) {
        m_table.push_back(codeOf(m_coilA[i]) << 4 | codeOf(m_coilB[i]));
    }
    return true;
}

} // namespace IOPI

// NOTE 1: The machine stopped the process for coils of another length or a level out of range.
// The coils come from a strategy file, so the node fails the reading instead.
