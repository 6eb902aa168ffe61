#pragma once
// The manager of the TCP channel "comHostViaTcpIp" that stands in for the serial link to the PC. It
// opens no socket yet. Thread: the start-up thread. One per process: created by the start-up and
// deleted by its tear-down.
namespace UCSWin32 {

class CUCSWin32MGR {
public:
    // Creates the one instance; a second is a fatal error.
    static void createInstance();
    // Deletes the instance; none is a fatal error.
    static void deleteInstance();
    // The instance, or null.
    static CUCSWin32MGR* existingInstance();

    CUCSWin32MGR(const CUCSWin32MGR&) = delete;
    CUCSWin32MGR& operator=(const CUCSWin32MGR&) = delete;

private:
    CUCSWin32MGR() = default;
    ~CUCSWin32MGR() = default;
};

} // namespace UCSWin32
