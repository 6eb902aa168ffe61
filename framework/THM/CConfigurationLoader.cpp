#include "framework/THM/CConfigurationLoader.h"

#include "framework/THM/CConfigurationItem.h"
#include "framework/THM/ThmTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>

namespace THM {

CConfigurationLoader::CConfigurationLoader(Table* table) : m_table(table)
{
    // The line of the check is the one under which the machine reports it.
    TCSI_ASSERT_AT(table != nullptr, 40);
}

void CConfigurationLoader::serialize(SERI::ISerContext& context)
{
    SERI::CComplexMap<Table> map("SubsystemConfiguration", m_table, this);
    context.addCollection(map);
}

std::unique_ptr<SERI::IComplexType> CConfigurationLoader::create(const char* typeName)
{
    if (typeName != nullptr && std::strcmp(typeName, CConfigurationItem::kTypeName) == 0) {
        return std::make_unique<CConfigurationItem>();
    }
    g_trace.line(TCSI::kTraceError, std::string("ThreadOwnerData.xml: an entry holds the unknown type ") +
                                        (typeName != nullptr ? typeName : "(none)"));
    return nullptr;
}

} // namespace THM

// NOTE 1: The machine stopped the process for an entry of another type. The file is outside
// input, so such an entry only ends the reading of the map: the entries before it are kept and
// every owner without an entry runs on its own defaults.
