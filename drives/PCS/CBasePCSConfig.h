#pragma once
// The base of every configuration object of the pressure-control strategies and of the
// strategies themselves: the serialisation object id (1 unless read otherwise).
// Thread: whoever streams it (the presser-foot pressure manager's).
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace PCS {

class CBasePCSConfig : public SERI::IComplexType {
public:
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

protected:
    CBasePCSConfig() = default;
    CBasePCSConfig(const CBasePCSConfig&) = default;
    CBasePCSConfig& operator=(const CBasePCSConfig&) = default;

private:
    std::uint16_t m_objectId = 1;
};

} // namespace PCS
