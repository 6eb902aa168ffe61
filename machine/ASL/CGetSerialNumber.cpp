#include "machine/ASL/CGetSerialNumber.h"

#include "machine/ASL/CZrlVersions.h"

namespace ASL {

void CGetSerialNumber::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    request(requester, executor, "N");
}

void CGetSerialNumber::store(char, const char* text)
{
    versions()->setSerialNumber(text);
}

} // namespace ASL
