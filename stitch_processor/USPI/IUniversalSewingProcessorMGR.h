#pragma once
// The stitch-pattern processor manager as the other components see it: the owner of the processor
// facade. One manager per process, installed by the start-up before the sewing controller exists;
// it lives as long as the process. The sewing controller takes the facade once and keeps it.
// Thread: registration during the start-up; the facade is used on the sewing controller's thread.

namespace USPI {

class IUniversalSewingProcessor;

class IUniversalSewingProcessorMGR {
public:
    virtual ~IUniversalSewingProcessorMGR() = default;

    // The facade; never null.
    virtual IUniversalSewingProcessor* getUniversalSewingProcessor() = 0;

    // The installed manager, or null before the start-up installed it.
    static IUniversalSewingProcessorMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IUniversalSewingProcessorMGR* manager);
};

} // namespace USPI
