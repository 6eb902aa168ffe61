#pragma once
// The upper-shaft control manager as the other components see it: it creates, hands out and deletes
// the one upper-shaft controller that exists at a time, the control of the main shaft for one
// working mode. One manager per process, installed by the start-up; it lives as long as the
// process. Thread: any; a controller is used only on the thread that created it (its owner).
#include <cstdint>

class FwThread;

namespace USCI {

class IUpperShaftControl;

class IUpperShaftControlMGR {
public:
    // Does not delete a current controller.
    virtual ~IUpperShaftControlMGR() = default;

    // Control types of createControl.
    static constexpr std::int32_t kSewing = 0;
    static constexpr std::int32_t kEmbroidery = 1;
    static constexpr std::int32_t kStitchRegulator = 2;
    static constexpr std::int32_t kQuindarel = 3;

    // Constructs the controller of the type for ownerThread, which must be the calling thread (the
    // controller's receivers bind to it). Null, changing nothing, when a controller exists already
    // or the type names no controller.
    virtual IUpperShaftControl* createControl(std::int32_t controlType, FwThread* ownerThread) = 0;
    // The current controller when ownerThread is its owner, else null.
    virtual IUpperShaftControl* getControl(FwThread* ownerThread) = 0;
    // The owner deletes the current controller; true only when a controller was deleted. Another
    // thread changes nothing and gets false.
    virtual bool releaseControl(FwThread* ownerThread) = 0;

    // The installed manager, or null.
    static IUpperShaftControlMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IUpperShaftControlMGR* manager);
};

} // namespace USCI
