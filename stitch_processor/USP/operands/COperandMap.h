#pragma once
// The operands that compute a segment's reference properties, by parameter id: each entry says
// that the property of that id is computed by a property operation instead of being held as a
// plain value. The segment keeps it and stores it as "RefProperty"; it is streamed as one map
// named "OperandMap", each operand under its type name and created through the operand factory
// when read. The map holds one reference of every operand in it. Thread: the processor's. Owned
// by its segment; the operand factory is not owned.
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace PARI {
class CParamIdKeySet;
}

namespace USP {

class COperandMap : public SERI::IComplexType {
public:
    COperandMap() = default;
    COperandMap(const COperandMap& other);
    COperandMap& operator=(const COperandMap& other);
    // Releases every operand.
    ~COperandMap() override;

    // Releases the operands held, reads the map, then holds one reference of every operand read.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return m_name.c_str(); }
    // Declares the map; without an operand factory that is a programming error (stops).
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Releases the own operands, then takes the other's name, object id, operand factory and
    // entries, with a reference of every operand: both maps then share them.
    void assign(const COperandMap& other);
    // A null operand is ignored; otherwise it replaces (and releases) the one of that id.
    void setOperand(std::uint32_t id, IOperand* operand);
    void setOperand(std::uint32_t id, const OperandPtr& operand);
    // Ignored for an absent id.
    void removeOperand(std::uint32_t id);
    // The operand of that id, or null.
    IOperand* findOperand(std::uint32_t id) const;
    OperandPtr getOperand(std::uint32_t id) const;
    bool containsOperand(std::uint32_t id) const { return m_entries.count(id) != 0; }
    std::int32_t getCount() const { return static_cast<std::int32_t>(m_entries.size()); }
    // The ids of the entries, in id order.
    std::vector<std::uint32_t> getIds() const;
    // Releases every operand and empties the map.
    void clear();
    // Empties the set, then inserts, in id order, the id of every entry's resolved parameter.
    // An entry that is not a property operation (stored data can hold anything) is traced as
    // an error and makes the answer false; the others are still collected.
    bool getParameterIds(PARI::CParamIdKeySet& ids) const;
    // Hands the element to every operand, in id order.
    void setOwnerElement(const ElementPtr& element);

    void setName(const std::string& name) { m_name = name; }
    IOperandFactory* getOperandFactory() const { return m_operandFactory; }
    void setOperandFactory(IOperandFactory* factory) { m_operandFactory = factory; }

private:
    std::string m_name = "OperandMap";
    std::uint16_t m_objectId = 0;
    // Each value holds one reference of its operand.
    std::map<std::uint32_t, IOperand*> m_entries;
    IOperandFactory* m_operandFactory = nullptr;
};

} // namespace USP
