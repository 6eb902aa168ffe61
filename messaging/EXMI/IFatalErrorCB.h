#pragma once
// Told of every fatal message the exception manager collects, so that a last message can leave
// the system before it stops. Called on the thread that hit the fatal error.
#include <string>
#include <vector>

namespace EXMI {

class IFatalErrorCB {
public:
    virtual ~IFatalErrorCB() = default;
    // The whole list of fatal messages so far, oldest first.
    virtual void notifyFatalError(const std::vector<std::string>& messages) = 0;
};

} // namespace EXMI
