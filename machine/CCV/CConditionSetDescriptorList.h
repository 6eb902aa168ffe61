#pragma once
// The condition sets of the machine ("CCV_ConditionSets"): for each set name, the condition items
// that must all be fulfilled, written by their names. Read once in the condition checks'
// read-configuration step and never changed afterwards. Thread: the condition checks'. Owned by
// the condition-check manager.
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CCV {

class CConditionSetDescriptorList : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kClassName = "CCV_ConditionSets";

    // One set: its condition strings in the order of the configuration.
    class CConditionSetDescriptor : public SERI::IComplexType {
    public:
        static constexpr const char* kClassName = "ConditionSet";

        const char* getName() const override { return kClassName; }
        // "Conditions": the items' names.
        void serialize(SERI::ISerContext& context) override;
        std::uint16_t getObjectId() const override { return m_objectId; }
        void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

        const std::vector<std::string>& getConditions() const { return m_conditions; }
        void addCondition(const std::string& name) { m_conditions.push_back(name); }
        // The items of the strings that name one, in order; refilled while empty (a set that
        // names no item is refilled at every call).
        const std::vector<std::int32_t>& getConditionItems();

    private:
        std::uint16_t m_objectId = 1;
        std::vector<std::string> m_conditions;
        std::vector<std::int32_t> m_itemCache;
    };

    using DescriptorMap = std::map<std::string, std::unique_ptr<CConditionSetDescriptor>>;

    const char* getName() const override { return kClassName; }
    // "ConditionSets": the map of set names to sets.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Makes the map's values: a CConditionSetDescriptor, nothing else (traced as an Error).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // Traces "Unknown Condition: <string>" at Error for every string of every set (in name order)
    // that names no item; true when none does.
    bool validateConditions() const;
    // The set of the name, or null.
    CConditionSetDescriptor* findDescriptor(const std::string& name) const;

    const DescriptorMap& getConditionSets() const { return m_conditionSets; }
    // For tests and tools: the set of the name, made when missing.
    CConditionSetDescriptor& addSet(const std::string& name);

private:
    std::uint16_t m_objectId = 1;
    DescriptorMap m_conditionSets;
};

} // namespace CCV
