#pragma once
// The package's framework events; package-internal. None carries data, so each is a plain
// FwEvent with its id.
#include <cstdint>

namespace CMDI {

enum CmdiEventId : std::int32_t {
    kEvCMDIDoExecute = 7201,        // to a command's runner: run the command's action
    kEvCMDINotifySuccessful = 7202, // to a callback's notifier: the command succeeded
    kEvCMDINotifyFailed = 7203,     // to a callback's notifier: the command failed
};

} // namespace CMDI
