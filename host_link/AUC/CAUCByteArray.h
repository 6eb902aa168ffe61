#pragma once
// One chunk of an object's bytes in a backup entry ("AUCByteArray": one "Data" byte array, at most
// 65 535 bytes). Thread: the update subsystem's. Owned by its entry data.
#include "framework/BTI/CByteArray.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace AUC {

class CAUCByteArray : public SERI::IComplexType {
public:
    CAUCByteArray() = default;

    const char* getName() const override { return "AUCByteArray"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    BTI::CByteArray& getBytes() { return m_bytes; }
    const BTI::CByteArray& getBytes() const { return m_bytes; }

private:
    BTI::CByteArray m_bytes;
    std::uint16_t m_objectId = 1;
};

} // namespace AUC
