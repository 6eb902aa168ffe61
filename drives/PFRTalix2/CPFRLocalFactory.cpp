#include "drives/PFRTalix2/CPFRLocalFactory.h"

#include "drives/PFRTalix2/CId2PresserFootFamily.h"
#include "drives/PFRTalix2/CSensor2Id.h"
#include "drives/PFRTalix2/PfrTrace.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstring>
#include <string>

namespace PFRTalix2 {

void CSensor2Id::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Sensor", m_sensor);
    SERI::addSimple(context, "Id", m_id);
}

CPFRLocalFactory& CPFRLocalFactory::instance()
{
    static CPFRLocalFactory factory;
    return factory;
}

std::unique_ptr<SERI::IComplexType> CPFRLocalFactory::create(const char* typeName)
{
    if (typeName != nullptr && std::strcmp(typeName, CSensor2Id::kClassName) == 0) {
        return std::make_unique<CSensor2Id>();
    }
    if (typeName != nullptr && std::strcmp(typeName, CId2PresserFootFamily::kClassName) == 0) {
        return std::make_unique<CId2PresserFootFamily>();
    }
    g_trace.line(TCSI::kTraceError, std::string("the presser-foot recognition has no element type ") +
                                        (typeName != nullptr ? typeName : ""));
    return nullptr;
}

} // namespace PFRTalix2
