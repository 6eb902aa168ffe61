#pragma once
// The update controller as the machine controller sees it. Owned by the update controller's
// manager.
namespace AUCI {

class IAUCPreferredModeCB;

class IAutomaticUpdateController {
public:
    virtual ~IAutomaticUpdateController() = default;

    // Queues the question and returns; the answer comes later, exactly once, through the callback
    // on the controller's thread (never during this call). The callback is borrowed until then.
    virtual void getPreferredMode(IAUCPreferredModeCB* callback) = 0;

protected:
    IAutomaticUpdateController() = default;
    IAutomaticUpdateController(const IAutomaticUpdateController&) = default;
    IAutomaticUpdateController& operator=(const IAutomaticUpdateController&) = default;
};

} // namespace AUCI
