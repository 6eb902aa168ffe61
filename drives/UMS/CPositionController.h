#pragma once
// The position controller of the main shaft: carries out the orders to move the shaft to a named
// position window. For now it holds its blocking supervision, which it creates on its own thread
// and owns. Thread: the drive manager's. Owned by the drive manager.
#include <memory>

class FwThread;

namespace UMS {

class CPositionController {
public:
    class CBlockingController;

    // Creates the blocking controller on the thread (a null thread is a fatal error).
    explicit CPositionController(FwThread* thread);
    ~CPositionController();

    CPositionController(const CPositionController&) = delete;
    CPositionController& operator=(const CPositionController&) = delete;

    // Starts the blocking controller's statechart (on the framework's main thread: fatal).
    void initialize();
    CBlockingController& getBlockingController() { return *m_blockingController; }

private:
    std::unique_ptr<CBlockingController> m_blockingController;
};

} // namespace UMS
