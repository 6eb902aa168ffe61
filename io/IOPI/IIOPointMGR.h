#pragma once
// The IO-point manager as the other components see it: the registry of the IO points by name. One
// manager per process, installed by the start-up; it lives as long as the process. Thread: any.

namespace IOPI {

class IIOPointMGR {
public:
    virtual ~IIOPointMGR() = default;

    // The installed manager, or null.
    static IIOPointMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IIOPointMGR* manager);
};

} // namespace IOPI
