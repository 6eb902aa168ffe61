#include "parameters/PARI/CParameter.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace PARI {

namespace {

// Parameters are made and dropped on many threads.
std::array<std::atomic<std::int32_t>, CParameter::kMaxId + 1> g_instanceCounts{};

bool hasCount(std::int32_t id)
{
    return id >= 0 && id <= CParameter::kMaxId;
}

void checkLayer(std::int32_t layer)
{
    TCSI_ASSERT(layer >= 0 && layer < CParameter::kLayerCount);
}

} // namespace

CParameter::CParameter(std::int16_t id) : m_id(id)
{
    // Ids outside the table are not counted: nobody may ask for them.
    if (hasCount(id)) {
        g_instanceCounts[static_cast<std::size_t>(id)].fetch_add(1, std::memory_order_relaxed);
    }
}

CParameter::~CParameter()
{
    if (hasCount(m_id)) {
        g_instanceCounts[static_cast<std::size_t>(m_id)].fetch_sub(1, std::memory_order_relaxed);
    }
}

void CParameter::setValue(std::int32_t layer, const CVariant& value)
{
    checkLayer(layer);
    m_layers[static_cast<std::size_t>(layer)] = value;
}

CVariant CParameter::getValue(std::int32_t layer, bool fallThrough) const
{
    checkLayer(layer);
    for (std::int32_t current = layer; current >= 0; --current) {
        const CVariant& value = m_layers[static_cast<std::size_t>(current)];
        if (!value.isNull() || !fallThrough) {
            return value;
        }
    }
    return CVariant();
}

bool CParameter::isNull(std::int32_t layer, bool fallThrough) const
{
    return getValue(layer, fallThrough).isNull();
}

std::int32_t CParameter::getInstanceCount(std::int32_t id)
{
    TCSI_ASSERT(hasCount(id));
    return g_instanceCounts[static_cast<std::size_t>(id)].load(std::memory_order_relaxed);
}

} // namespace PARI
