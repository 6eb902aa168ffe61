/*
 * Sends "C" through the text-request base and puts the text handed to store() into the versions
 * object.
 */
#include "machine/ASL/CGetChassisNumber.h"

#include "machine/ASL/CZrlVersions.h"

namespace ASL {

void CGetChassisNumber::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    request(requester, executor, "C");
}

void CGetChassisNumber::store(char, const char* text)
{
    versions()->setChassisNumber(text);
}

} // namespace ASL
