/*
 * Sends "D" through the text-request base and puts the text handed to store() into the versions
 * object.
 */
#include "machine/ASL/CGetProductionDate.h"

#include "machine/ASL/CZrlVersions.h"

namespace ASL {

void CGetProductionDate::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    request(requester, executor, "D");
}

void CGetProductionDate::store(char, const char* text)
{
    versions()->setProductionDate(text);
}

} // namespace ASL
