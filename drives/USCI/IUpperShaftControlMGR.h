#pragma once
// The upper-shaft control manager as the other components see it: the control of the main shaft for
// each working mode. One manager per process, installed by the start-up; it lives as long as the
// process. Thread: any.

namespace USCI {

class IUpperShaftControlMGR {
public:
    virtual ~IUpperShaftControlMGR() = default;

    // The installed manager, or null.
    static IUpperShaftControlMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IUpperShaftControlMGR* manager);
};

} // namespace USCI
