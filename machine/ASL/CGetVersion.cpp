#include "machine/ASL/CGetVersion.h"

#include "machine/ASL/CZrlVersions.h"

namespace ASL {

char CGetVersion::s_letter = 'E';

void CGetVersion::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    request(requester, executor, &s_letter);
}

void CGetVersion::store(char letter, const char* text)
{
    if (letter == 'B') {
        versions()->setBootloaderVersion(text);
    } else if (letter == 'H') {
        versions()->setHardwareRevision(text);
    } else {
        versions()->setApplicationVersion(text);
    }
}

} // namespace ASL
