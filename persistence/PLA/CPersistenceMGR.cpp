#include "persistence/PLA/CPersistenceMGR.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLAI/IStorageHandler.h"

namespace PLA {

CPersistenceMGR::CPersistenceMGR() : CBasicSubSystemMGR({"PLA", 20, false, 9192}, g_trace) {}

CPersistenceMGR::~CPersistenceMGR() = default;

void CPersistenceMGR::doCreateSubSystem()
{
    m_zipHandler = std::make_unique<CZIPFileHandler>();
    CBasicSubSystemMGR::doCreateSubSystem();
}

PLAI::IStorageHandler& CPersistenceMGR::handler() const
{
    TCSI_ASSERT(m_storageHandler != nullptr);
    return *m_storageHandler;
}

void CPersistenceMGR::deleteObject(const std::string& className, std::uint16_t objectId,
                                   PLAI::IReceiveDataCB* callback)
{
    handler().deleteObject(className, objectId, callback);
}

bool CPersistenceMGR::hasClass(const char* className)
{
    return handler().hasClass(className);
}

bool CPersistenceMGR::loadObject(SERI::IComplexType& object, const char* className)
{
    return handler().loadObject(object, className);
}

bool CPersistenceMGR::loadObject(SERI::IComplexType& object)
{
    return handler().loadObject(object);
}

void CPersistenceMGR::selectObject(const std::string& className, std::uint16_t objectId, SERI::IComplexType& target,
                                   PLAI::IReceiveDataCB* callback)
{
    handler().selectObject(className, objectId, target, callback);
}

void CPersistenceMGR::storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback)
{
    handler().storeObject(object, callback);
}

} // namespace PLA
