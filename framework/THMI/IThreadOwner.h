#pragma once
// A component that needs a framework thread to run its reactive objects on. It tells the thread
// manager its name and the thread it wishes; the manager assigns it one. The owner does not own
// the thread.
#include <cstdint>

class FwThread;

namespace THMI {

class IThreadOwner {
public:
    virtual ~IThreadOwner() = default;

    // The key of the owner's entry in the thread configuration and the name of its thread.
    virtual const char* getName() const = 0;
    // Used only when the configuration has no entry for the owner; 0 is the host default.
    virtual std::uint32_t getDefaultStackSize() const { return 0; }
    virtual bool isThreadShareable() const { return false; }
    // True for owners that run on the UI thread.
    virtual bool usesWinThread() const { return false; }
    // A priority number on the configuration's scale (0 is the most urgent); used only when the
    // configuration has no entry for the owner.
    virtual std::uint32_t getDefaultPriority() const = 0;

    // The assigned thread; an owner without one is a fatal error.
    FwThread* getThread() const;
    // Only the thread manager and its working threads set it; null clears it.
    void setThread(FwThread* thread) { m_thread = thread; }
    bool hasThread() const { return m_thread != nullptr; }

private:
    FwThread* m_thread = nullptr;
};

} // namespace THMI
