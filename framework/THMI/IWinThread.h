#pragma once
// The holder of the one UI thread ("WinThread") that every owner of the user interface shares.
// Its implementation belongs to the UI platform adapter; the start-up installs it before the
// thread manager exists and releases it in the tear-down.
class FwThread;

namespace THMI {

class IWinThread {
public:
    virtual ~IWinThread() = default;
    // The UI thread, created on the first call; null once terminated.
    virtual FwThread* getThread() = 0;
    // Ends the UI thread; only the first call has an effect.
    virtual void terminate() = 0;

    // Installs the holder; a second one is a fatal error.
    static void setInstance(IWinThread* holder);
    // The installed holder; none is a fatal error.
    static IWinThread* getInstance();
    // Terminates the installed holder and forgets it (the holder itself is not deleted).
    static void terminateInstance();
    // True when a holder is installed.
    static bool hasInstance();
};

} // namespace THMI
