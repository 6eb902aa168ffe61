// Registration group D: the classes registered after the thread manager and the platform emulator
// manager.
// Each entry waits as kNotBuilt until its class exists; whoever builds the class puts its
// registration operation in place of kNotBuilt, at the same place.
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
