#pragma once
// The operands that compute a segment's reference properties, by parameter id; the segment keeps
// it and stores it as "RefProperty". Thread: the processor's. Owned by its segment.
// FIXME: a seed: the entries, their stored form and the element factory's creation by the name
// "OperandMap" come with the operands that reference other elements; a map holds nothing yet.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace USP {

class COperandMap : public SERI::IComplexType {
public:
    const char* getName() const override { return "OperandMap"; }
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    std::uint16_t m_objectId = 0;
};

} // namespace USP
