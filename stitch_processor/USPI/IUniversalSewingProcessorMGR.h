#pragma once
// The stitch-pattern processor manager as the other components see it: the owner of the processor
// facade. One manager per process, installed by the start-up; it lives as long as the process.
// Thread: any.

namespace USPI {

class IUniversalSewingProcessorMGR {
public:
    virtual ~IUniversalSewingProcessorMGR() = default;

    // The installed manager, or null.
    static IUniversalSewingProcessorMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IUniversalSewingProcessorMGR* manager);
};

} // namespace USPI
