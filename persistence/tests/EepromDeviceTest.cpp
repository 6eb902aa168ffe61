// The EEPROM device's installation and the one EEPROM lock that all its users share.
#include "persistence/FSAI/IEepromDevice.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/CServiceData.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Every transfer succeeds and nothing is stored, as these tests are about installation and
// locking. format and readIdentification are left out on purpose for the test: their calls then
// reach the interface's own versions.
class CFakeEeprom : public FSAI::IEepromDevice {
public:
    bool readFixedData(std::int32_t, std::int32_t& value) override
    {
        value = 7;
        return true;
    }
    bool readParamData(std::string&) override { return true; }
    bool readServiceObject(std::uint32_t, std::string&, std::uint32_t) override { return true; }
    bool readServiceData(FSAI::CServiceData&) override { return true; }
    bool writeFixedData(std::int32_t, std::int32_t) override { return true; }
    bool writeParamData(const std::string&) override { return true; }
    bool writeServiceObject(std::uint32_t, const std::string&) override { return true; }
    bool writeServiceData(const FSAI::CServiceData&) override { return true; }
};

// A regular expression for the death tests' error output, hence the escaped brackets. It accepts
// any line number, so edits in the asserting source do not break it.
constexpr const char* kEepromAssertion = "Assertion failed! \\(.*IEepromDevice\\.cpp:[0-9]+\\)";

// A flag that one thread raises and another waits for, at most a generous while.
class CSignal {
public:
    // The flag changes under the mutex, so a waiter cannot check it, find it down and then miss
    // the notification before it sleeps.
    void raise()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_raised = true;
        m_condition.notify_all();
    }
    bool waitRaised()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate covers a raise that came before the wait as well as spurious wake-ups.
        // When the time is up the result is the flag's state at that moment, so false means it was
        // not raised in time.
        return m_condition.wait_for(lock, kvdtest::kWaitBound, [this] { return m_raised; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    // Nothing lowers the flag again, so a signal serves for one event and each test makes its own.
    bool m_raised = false;
};

TEST(IEepromDevice, InstalledDeviceIsFoundUntilItIsDeleted)
{
    EXPECT_FALSE(FSAI::IEepromDevice::exists());
    auto* device = new CFakeEeprom;
    FSAI::IEepromDevice::setInstance(device);
    EXPECT_TRUE(FSAI::IEepromDevice::exists());
    EXPECT_EQ(FSAI::IEepromDevice::getInstance(), device);
    // Called through the derived type, yet answered by the base, as the fake does not override it.
    EXPECT_FALSE(device->format()) << "the interface's answer";
    std::string identification;
    EXPECT_FALSE(device->readIdentification(identification)) << "the interface's answer";

    FSAI::IEepromDevice::deleteInstance();
    EXPECT_FALSE(FSAI::IEepromDevice::exists());
    // Deleting twice has to be harmless, so that a clean-up may run without asking exists first.
    FSAI::IEepromDevice::deleteInstance(); // none installed: nothing

    FSAI::IEepromDevice::setInstance(new CFakeEeprom);
    EXPECT_TRUE(FSAI::IEepromDevice::exists()) << "installed again after the first one went";
    FSAI::IEepromDevice::deleteInstance();
}

TEST(IEepromDeviceDeathTest, WrongInstallationsStopTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Nothing is installed at this point: getInstance asserts instead of giving back null, so
    // callers that may run without a device ask exists first. Each EXPECT_EXIT statement runs in a
    // child process, so what one installs is not there for the next.
    EXPECT_EXIT(FSAI::IEepromDevice::getInstance(), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                kEepromAssertion);
    EXPECT_EXIT(
        {
            FSAI::IEepromDevice::setInstance(new CFakeEeprom);
            FSAI::IEepromDevice::setInstance(new CFakeEeprom);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), kEepromAssertion);
    EXPECT_EXIT(FSAI::IEepromDevice::setInstance(nullptr), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                kEepromAssertion);
    // A second device object beside the installed one is already enough to stop the program,
    // without a setInstance for it. A device may be made only while none is installed.
    EXPECT_EXIT(
        {
            FSAI::IEepromDevice::setInstance(new CFakeEeprom);
            CFakeEeprom other;
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), kEepromAssertion);
}

TEST(IEepromDeviceAcquire, SerialisesTheUsersOfTheDevice)
{
    FSAI::IEepromDevice::setInstance(new CFakeEeprom);
    constexpr int kUsers = 4;
    // Four users with 2000 rounds each have to end at 8000. Many rounds are needed, since a
    // missing lock shows only when two threads happen to interleave.
    constexpr int kRounds = 2000;
    // A read, a pause and a write back: unserialised users lose counts.
    std::atomic<int> count{0};
    // If two users both load 5, both store 6 and one count is lost. The counter is atomic so that
    // a missing lock gives a wrong sum and not undefined behaviour; the yield between load and
    // store makes the interleaving likely.
    auto user = [&] {
        for (int i = 0; i < kRounds; ++i) {
            FSAI::IEepromDevice::CAcquire outer;
            // A lock that is not recursive would block the thread here against itself. The scopes
            // end in reverse order, so the lock has to stay held until the outer one goes.
            FSAI::IEepromDevice::CAcquire nested; // the same thread may nest its scopes
            const int seen = count.load();
            std::this_thread::yield();
            count.store(seen + 1);
        }
    };
    std::vector<std::thread> users;
    for (int i = 0; i < kUsers; ++i) {
        users.emplace_back(user);
    }
    // The threads use the lock and the local variables by reference, so they have to be finished
    // before the sum is read and the device deleted.
    for (auto& thread : users) {
        thread.join();
    }
    EXPECT_EQ(count.load(), kUsers * kRounds);
    FSAI::IEepromDevice::deleteInstance();
}

// Runs a CAcquire scope on another thread; true when it got through while the caller's scope is
// still open.
bool otherThreadGetsThrough()
{
    // Raised only after the other thread's CAcquire has been constructed, so a raised signal
    // proves that the lock did not stop it.
    CSignal through;
    std::thread other([&] {
        FSAI::IEepromDevice::CAcquire acquire;
        through.raise();
    });
    const bool got = through.waitRaised();
    if (got) {
        // A std::thread that is still joinable when destroyed ends the program, so it has to be
        // joined or detached on both ways. Joining a blocked one would hang the test.
        other.join();
    } else {
        other.detach(); // blocked for good: the test fails and its process ends
    }
    return got;
}

TEST(IEepromDeviceAcquire, LocksNothingWithoutADevice)
{
    // This scope is open while the other thread tries, so a lock taken here despite the absent
    // device would make the call below time out.
    FSAI::IEepromDevice::CAcquire acquire;
    EXPECT_TRUE(otherThreadGetsThrough());
}

TEST(IEepromDeviceAcquire, ReleasesWhatItLockedWhenTheDeviceWentMeanwhile)
{
    {
        FSAI::IEepromDevice::setInstance(new CFakeEeprom);
        FSAI::IEepromDevice::CAcquire acquire;
        // The scope outlives the device: its destructor runs at the brace below and has to release
        // the lock without asking whether a device exists.
        FSAI::IEepromDevice::deleteInstance();
    }
    FSAI::IEepromDevice::setInstance(new CFakeEeprom);
    CSignal locked;
    CSignal release;
    // The check needs a second thread. The lock may be nested within one thread, so this thread
    // could take a lock it had left held and notice nothing.
    std::thread holder([&] {
        FSAI::IEepromDevice::CAcquire acquire;
        locked.raise();
        // Keeps the scope open until the main thread has its answer; the wait is bounded, so the
        // holder ends even without the signal.
        release.waitRaised();
    });
    const bool got = locked.waitRaised();
    // Raised before the join, which would otherwise last until the holder's own wait runs out.
    release.raise();
    if (got) {
        holder.join();
        // Deleted only once the holder's scope has ended. In the other branch the holder may still
        // be waiting for the lock, so the device is left alone.
        FSAI::IEepromDevice::deleteInstance();
    } else {
        holder.detach(); // blocked for good: the test fails and its process ends
    }
    EXPECT_TRUE(got) << "the lock was left held";
}

} // namespace
