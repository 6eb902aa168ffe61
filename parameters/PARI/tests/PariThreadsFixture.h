#pragma once
// The fixture of the parameter message tests: the framework with the thread manager, one
// working thread that sends and one that the receivers live on. Messages are held until
// release().
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace paritest {

class SenderAndReceiverThreads : public msgitest::Framework {
protected:
    void SetUp() override
    {
        msgitest::Framework::SetUp();
        worker = makeThread("PARSEND", msgitest::kNormal);
        receiverThread = makeThread("PARRECV", msgitest::kNormal);
    }

    void release()
    {
        ASSERT_TRUE(runOn(worker, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    // Runs the function on the sending thread and waits for it.
    void onWorker(std::function<void()> function) { ASSERT_TRUE(runOn(worker, std::move(function))); }
    // Returns once the receivers' thread has handled everything queued on it before.
    void drainReceivers()
    {
        ASSERT_TRUE(runOn(receiverThread, [] {}));
    }

    FwThread* worker = nullptr;
    FwThread* receiverThread = nullptr;
};

} // namespace paritest
