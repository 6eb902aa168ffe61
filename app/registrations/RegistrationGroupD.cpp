// Registration group D: the classes registered after the thread manager and the platform emulator
// manager.
#include "app/registrations/RegistrationGroups.h"

#include "messaging/TCS/CMsgTCSEnableLogToFile.h"
#include "messaging/TCS/CMsgTCSWriteLogToFile.h"

namespace APP {

namespace {

using enum RegistrationKind;

constexpr ClassRegistration kGroupD[] = {
    // TCS: log lines to files.
    {"CMsgTCSEnableLogToFile", eMessage, &TCS::CMsgTCSEnableLogToFile::registerClass},
    {"CMsgTCSWriteLogToFile", eMessage, &TCS::CMsgTCSWriteLogToFile::registerClass},
};

} // namespace

std::span<const ClassRegistration> registrationGroupD()
{
    return kGroupD;
}

} // namespace APP
