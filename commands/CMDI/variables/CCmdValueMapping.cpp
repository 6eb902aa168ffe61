#include "commands/CMDI/variables/CCmdValueMapping.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISimpleAttribute.h"

#include <cmath>

namespace CMDI {

void CCmdValueMapping::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdValueMapping>);
}

CCmdValueMapping::CCmdValueMapping() = default;

CCmdValueMapping::~CCmdValueMapping() = default;

void CCmdValueMapping::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Type", m_type);
    // Writing leaves the size as it is; reading stores the size of the input, and the entries are
    // made for it before they are read.
    std::int32_t size = static_cast<std::int32_t>(m_entries.size());
    SERI::addSimple(context, "Size", size);
    if (size < 0 || static_cast<std::size_t>(size) != m_entries.size()) {
        if (size < 0 || size > kMaxEntries) {
            m_sizeRefused = true;
            return;
        }
        m_entries.resize(static_cast<std::size_t>(size));
    }
    for (auto& [key, value] : m_entries) {
        SERI::addSimple(context, "Key", key);
        SERI::addSimple(context, "Value", value);
    }
}

SERI::IInputStreamer& CCmdValueMapping::readFrom(SERI::IInputStreamer& streamer)
{
    m_entries.clear();
    m_table.clear();
    m_sizeRefused = false;
    ICmd::readFrom(streamer);
    for (const auto& alias : getAliases()) {
        const std::string name = alias->getName();
        if (name == "Size" || name == "Key" || name == "Value") {
            // The table is made from the entries once they are read: nothing is left for a
            // variable to fill before a run.
            trace(name + " of " + m_name + " cannot be bound to a variable", TCSI::kTraceError);
            streamer.fail(SERI::kStreamFormatError, kClassName);
            break;
        }
    }
    if (m_sizeRefused) {
        trace("Size of " + m_name + " outside 0.." + std::to_string(kMaxEntries), TCSI::kTraceError);
        streamer.fail(SERI::kStreamFormatError, kClassName);
    }
    for (const auto& [key, value] : m_entries) {
        if (std::isnan(key)) {
            // The table is ordered by key, and a NaN has no place in any order.
            trace("Key of " + m_name + " is not a number", TCSI::kTraceError);
            streamer.fail(SERI::kStreamFormatError, kClassName);
            break;
        }
        m_table[key] = value;
    }
    if (streamer.getStatus() != SERI::kStreamGood) {
        m_table.clear();
    }
    m_entries.assign(m_table.begin(), m_table.end());
    return streamer;
}

bool CCmdValueMapping::map(double key, double& value) const
{
    auto found = m_table.find(key);
    if (found == m_table.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void CCmdValueMapping::doExecute()
{
    getSession()->getContext<CValueMappingContext>().add(*this);
    notifySuccessful();
}

void CCmdValueMapping::onTerminate()
{
    if (getSession() != nullptr) {
        getSession()->getContext<CValueMappingContext>().remove(*this);
    }
}

void CCmdValueMapping::CValueMappingContext::add(const CCmdValueMapping& mapping)
{
    m_mappings[mapping.getMappingName()] = &mapping;
}

void CCmdValueMapping::CValueMappingContext::remove(const CCmdValueMapping& mapping)
{
    auto found = m_mappings.find(mapping.getMappingName());
    if (found != m_mappings.end() && found->second == &mapping) {
        m_mappings.erase(found);
    }
}

const CCmdValueMapping* CCmdValueMapping::CValueMappingContext::find(const std::string& name) const
{
    auto found = m_mappings.find(name);
    return found != m_mappings.end() ? found->second : nullptr;
}

} // namespace CMDI
