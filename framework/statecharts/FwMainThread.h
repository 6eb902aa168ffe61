#pragma once
// The framework's main thread: it runs the reactive objects created without a thread of their
// own. It wraps the OS thread that creates it; FWK::start either runs its loop there or moves
// it to a new OS thread.
#include "framework/statecharts/FwThread.h"

class FwMainThread : public FwThread {
public:
    FwMainThread();

    // With fork false the loop runs in the calling thread until the main thread ends; with fork
    // true a new OS thread takes over the loop and the caller returns at once.
    void start(bool fork);
    void start() override { start(true); }
    // The main thread is never deleted through destroyThread; it is only cleaned up.
    void destroyThread() override { cleanupThread(); }
};

class FwDefaultThread {
public:
    // The main thread; with create it is built and installed when none exists yet.
    static FwMainThread* instance(bool create);
};
