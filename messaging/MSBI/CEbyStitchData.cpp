#include "messaging/MSBI/CEbyStitchData.h"

#include "messaging/TCSI/assertionFailed.h"

namespace MSBI {

namespace {
constexpr std::size_t kReservedRecords = 5000;
} // namespace

CEbyStitchData::CEbyStitchData()
{
    m_records.reserve(kReservedRecords);
}

CEbyStitchData::CEbyStitchData(std::int32_t count)
{
    m_records.reserve(kReservedRecords);
    if (count > 0) {
        m_records.resize(static_cast<std::size_t>(count));
    }
}

const CEbyStitchData::SRecord& CEbyStitchData::record(std::int32_t index) const
{
    TCSI_ASSERT(index >= 0 && index < getCount());
    return m_records[static_cast<std::size_t>(index)];
}

CEbyStitchData::SRecord& CEbyStitchData::record(std::int32_t index)
{
    TCSI_ASSERT(index >= 0 && index < getCount());
    return m_records[static_cast<std::size_t>(index)];
}

std::int8_t CEbyStitchData::getXStep(std::int32_t index) const
{
    return record(index).xStep;
}

std::int8_t CEbyStitchData::getYStep(std::int32_t index) const
{
    return record(index).yStep;
}

bool CEbyStitchData::hasAttribute(std::int32_t index, std::uint8_t attribute) const
{
    return record(index).attribute == attribute;
}

void CEbyStitchData::setXStep(std::int32_t index, std::int8_t step)
{
    record(index).xStep = step;
}

void CEbyStitchData::setYStep(std::int32_t index, std::int8_t step)
{
    record(index).yStep = step;
}

void CEbyStitchData::setAttribute(std::int32_t index, std::uint8_t attribute)
{
    record(index).attribute = attribute;
}

} // namespace MSBI
