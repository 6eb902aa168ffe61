// The machine root while a program runs on it: one lock holder at a time, which a refused taker can
// name by its process and PC link port, and which the host gives back when its holder dies; and a
// held root that is removed or replaced is found gone once, with no folder made in its place.
#include "platform/MachineRoot.h"
#include "platform/MachineRootLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace machineroottest {
namespace {

namespace fs = std::filesystem;
using platform::MachineRootLock;

class MachineRootFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kvd-machineroot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_root = (m_folder / "root").string();
        fs::create_directories(fs::path(m_root) / platform::kWorkFolder);
    }
    void TearDown() override
    {
        platform::installRootGoneHandler({});
        platform::releaseMachineRoot();
        platform::setMachineRoot("");
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    std::string lockFile() const
    {
        return (fs::path(m_root) / platform::kWorkFolder / platform::kRootLockFileName).string();
    }
    static std::string text(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path m_folder;
    std::string m_root;
};

using MachineRootLockTest = MachineRootFolder;

// The host's lock belongs to an open file, so a second lock object in the same process meets the
// first one as a second program would.
TEST_F(MachineRootLockTest, OneHolderAtATimeAndARefusedTakerLearnsTheHoldersProcessAndPort)
{
    MachineRootLock first;
    ASSERT_EQ(first.take(m_root, true), MachineRootLock::Outcome::taken) << first.problem();
    EXPECT_TRUE(first.held());
    EXPECT_EQ(text(lockFile()), "pid " + std::to_string(::getpid()) + "\n");

    MachineRootLock second;
    EXPECT_EQ(second.take(m_root, true), MachineRootLock::Outcome::inUse);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.holder().processId, ::getpid());
    EXPECT_EQ(second.holder().pcLinkPort, 0) << "not listening yet";

    first.writePcLinkPort(41309);
    EXPECT_EQ(second.take(m_root, false), MachineRootLock::Outcome::inUse);
    EXPECT_EQ(second.holder().pcLinkPort, 41309);
    first.writePcLinkPort(7);
    EXPECT_EQ(second.take(m_root, false), MachineRootLock::Outcome::inUse);
    EXPECT_EQ(second.holder().pcLinkPort, 7) << "the file holds the last port only";

    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_EQ(second.take(m_root, false), MachineRootLock::Outcome::taken);
    EXPECT_TRUE(fs::exists(lockFile())) << "the file stays for the next holder";
}

// A holder that is killed leaves its file, but not its lock. The holder is a child process of the
// test, forked while the test runs no other thread, which takes the lock, tells the port and waits
// to be killed.
TEST_F(MachineRootLockTest, AKilledHolderLeavesNoStaleLock)
{
    int taken[2];
    ASSERT_EQ(::pipe(taken), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(taken[0]);
        MachineRootLock lock;
        const char answer = lock.take(m_root, true) == MachineRootLock::Outcome::taken ? 'y' : 'n';
        lock.writePcLinkPort(2);
        static_cast<void>(::write(taken[1], &answer, 1));
        for (;;) {
            ::pause();
        }
    }
    ::close(taken[1]);
    char answer = 0;
    ASSERT_EQ(::read(taken[0], &answer, 1), 1);
    ::close(taken[0]);
    ASSERT_EQ(answer, 'y');

    MachineRootLock lock;
    EXPECT_EQ(lock.take(m_root, false), MachineRootLock::Outcome::inUse);
    EXPECT_EQ(lock.holder().processId, holder);
    EXPECT_EQ(lock.holder().pcLinkPort, 2);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(text(lockFile()), "pid " + std::to_string(holder) + "\nport 2\n") << "the file stays";
    EXPECT_EQ(lock.take(m_root, false), MachineRootLock::Outcome::taken);
    EXPECT_EQ(text(lockFile()), "pid " + std::to_string(::getpid()) + "\n");
}

TEST_F(MachineRootLockTest, AFileThatCannotBeOpenedForWritingIsToldWithTheHostsReason)
{
    MachineRootLock lock;
    EXPECT_EQ(lock.take(m_root, false), MachineRootLock::Outcome::missing) << "none there and none to be made";
    EXPECT_FALSE(fs::exists(lockFile()));

    const std::string noWork = (m_folder / "nowork").string();
    fs::create_directories(noWork);
    EXPECT_EQ(lock.take(noWork, true), MachineRootLock::Outcome::cannotWrite);
    EXPECT_NE(lock.problem().find("No such file or directory"), std::string::npos) << lock.problem();

    // A folder where the file should be: no user, root or not, opens it for writing.
    fs::create_directories(lockFile());
    EXPECT_EQ(lock.take(m_root, true), MachineRootLock::Outcome::cannotWrite);
    EXPECT_EQ(lock.problem(), lockFile() + ": Is a directory");
    EXPECT_FALSE(lock.held());
}

using MachineRootGone = MachineRootFolder;

// Removed, moved away, or another folder put at its path: each time the held root is gone, the
// handler is told once however many threads ask, and no folder is made under the root's path.
TEST_F(MachineRootGone, ARemovedOrReplacedRootIsFoundGoneOnceAndNothingIsMadeAtItsPath)
{
    enum class Change { removed, movedAway, replaced };
    for (const Change change : {Change::removed, Change::movedAway, Change::replaced}) {
        SCOPED_TRACE(static_cast<int>(change));
        fs::create_directories(fs::path(m_root) / platform::kWorkFolder);
        platform::setMachineRoot(m_root);
        ASSERT_TRUE(platform::holdMachineRoot());
        std::atomic<int> told{0};
        platform::installRootGoneHandler([&told] { ++told; });

        EXPECT_FALSE(platform::machineRootGone());
        EXPECT_TRUE(platform::createHostFolders(m_root + "/V/Import"));
        EXPECT_TRUE(fs::is_directory(fs::path(m_root) / "V" / "Import"));
        EXPECT_TRUE(platform::createHostFolders(m_root + "/V/Import")) << "one that is there";
        EXPECT_EQ(told, 0);

        switch (change) {
        case Change::removed:
            fs::remove_all(m_root);
            break;
        case Change::movedAway:
            fs::rename(m_root, m_folder / "elsewhere");
            break;
        case Change::replaced:
            fs::rename(m_root, m_folder / "elsewhere");
            fs::create_directories(m_root);
            break;
        }
        EXPECT_FALSE(platform::machineRootFoundGone()) << "nobody asked yet";
        std::vector<std::thread> askers;
        std::atomic<int> answeredGone{0};
        for (int i = 0; i < 4; ++i) {
            askers.emplace_back([&answeredGone] {
                for (int j = 0; j < 50; ++j) {
                    answeredGone += platform::machineRootGone() ? 1 : 0;
                }
            });
        }
        for (std::thread& asker : askers) {
            asker.join();
        }
        EXPECT_EQ(answeredGone, 200);
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(platform::machineRootFoundGone());

        EXPECT_FALSE(platform::createHostFolders(m_root + "/V/Import"));
        EXPECT_FALSE(platform::createHostFolders(m_root + "/work"));
        EXPECT_EQ(fs::exists(m_root), change == Change::replaced);
        if (change == Change::replaced) {
            EXPECT_TRUE(fs::is_empty(m_root)) << "nothing made in the new folder";
        }
        EXPECT_FALSE(fs::exists(m_folder / "elsewhere" / "work" / "V")) << "nor in the moved one";
        EXPECT_EQ(told, 1);

        platform::installRootGoneHandler({});
        platform::releaseMachineRoot();
        EXPECT_FALSE(platform::machineRootFoundGone()) << "released";
        std::error_code error;
        fs::remove_all(m_root, error);
        fs::remove_all(m_folder / "elsewhere", error);
    }
}

// Tests and tools that only set a root are never told it is gone, and their folders are made as
// std::filesystem makes them; folders outside a held root too.
TEST_F(MachineRootGone, WithoutAHeldRootNothingIsGoneAndFoldersAreMadeAsUsual)
{
    platform::setMachineRoot(m_root);
    fs::remove_all(m_root);
    EXPECT_FALSE(platform::machineRootGone());
    EXPECT_TRUE(platform::createHostFolders(m_root + "/V/Import"));
    EXPECT_TRUE(fs::is_directory(fs::path(m_root) / "V" / "Import"));

    ASSERT_TRUE(platform::holdMachineRoot());
    const std::string outside = (m_folder / "other" / "deep").string();
    EXPECT_TRUE(platform::createHostFolders(outside));
    EXPECT_TRUE(fs::is_directory(outside));
    EXPECT_FALSE(platform::createHostFolders(m_root + "/V/../../escape")) << "no way out of the root";
    EXPECT_FALSE(fs::exists(m_folder / "escape"));
    EXPECT_FALSE(platform::machineRootGone());
}

} // namespace
} // namespace machineroottest
