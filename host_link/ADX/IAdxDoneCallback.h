#pragma once
// Told by a data-exchange command that it has ended, once. Implemented by the host service.
// Thread: the thread the command ends on (the host service's, or a storage device's for
// asynchronous commands); the implementation only posts an event to its own thread.

namespace ADX {

class IAdxDoneCallback {
public:
    virtual ~IAdxDoneCallback() = default;
    virtual void onCommandDone(bool success) = 0;

protected:
    IAdxDoneCallback() = default;
    IAdxDoneCallback(const IAdxDoneCallback&) = default;
    IAdxDoneCallback& operator=(const IAdxDoneCallback&) = default;
};

} // namespace ADX
