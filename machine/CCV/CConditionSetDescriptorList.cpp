/*
 * Maps set names to lists of condition names and turns those names into items on demand. During
 * serialisation the list acts as the factory for its own map, creating descriptors by class name.
 * Unknown condition names are kept as strings: validateConditions() reports them, and
 * getConditionItems() leaves them out.
 */
#include "machine/CCV/CConditionSetDescriptorList.h"

#include "machine/CCV/CcvTrace.h"
#include "machine/CCVI/EConditionItem.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>

namespace CCV {

void CConditionSetDescriptorList::CConditionSetDescriptor::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleCollection<std::vector<std::string>> conditions("Conditions", &m_conditions);
    context.addCollection(conditions);
}

const std::vector<std::int32_t>& CConditionSetDescriptorList::CConditionSetDescriptor::getConditionItems()
{
    // Conditions have to be added before the first call that finds an item, since a filled cache
    // is not rebuilt. With one unknown name among three, two items are returned; a repeated name
    // gives its item twice.
    if (m_itemCache.empty()) {
        for (const std::string& name : m_conditions) {
            const CCVI::EConditionItem item = CCVI::getConditionItem(name);
            if (item != CCVI::UNDEFINED) {
                m_itemCache.push_back(item);
            }
        }
    }
    return m_itemCache;
}

void CConditionSetDescriptorList::serialize(SERI::ISerContext& context)
{
    SERI::CComplexMap<DescriptorMap> map("ConditionSets", &m_conditionSets, this);
    context.addCollection(map);
}

std::unique_ptr<SERI::IComplexType> CConditionSetDescriptorList::create(const char* typeName)
{
    if (typeName != nullptr && std::strcmp(typeName, CConditionSetDescriptor::kClassName) == 0) {
        return std::make_unique<CConditionSetDescriptor>();
    }
    // A null name is replaced by text, because building a std::string from null is undefined.
    g_trace.line(TCSI::kTraceError, std::string("CCV_ConditionSets: a set holds the unknown class ") +
                                        (typeName != nullptr ? typeName : "(none)"));
    return nullptr;
}

bool CConditionSetDescriptorList::validateConditions() const
{
    bool valid = true;
    for (const auto& [name, descriptor] : m_conditionSets) {
        for (const std::string& condition : descriptor->getConditions()) {
            if (CCVI::getConditionItem(condition) == CCVI::UNDEFINED) {
                g_trace.line(TCSI::kTraceError, "Unknown Condition: " + condition);
                // The loop goes on after a bad name so that one run traces them all.
                valid = false;
            }
        }
    }
    return valid;
}

CConditionSetDescriptorList::CConditionSetDescriptor*
CConditionSetDescriptorList::findDescriptor(const std::string& name) const
{
    auto found = m_conditionSets.find(name);
    return found == m_conditionSets.end() ? nullptr : found->second.get();
}

CConditionSetDescriptorList::CConditionSetDescriptor& CConditionSetDescriptorList::addSet(const std::string& name)
{
    // operator[] inserts an empty pointer for a new name, filled right below; an existing set
    // keeps its conditions.
    std::unique_ptr<CConditionSetDescriptor>& descriptor = m_conditionSets[name];
    if (descriptor == nullptr) {
        descriptor = std::make_unique<CConditionSetDescriptor>();
    }
    return *descriptor;
}

} // namespace CCV
