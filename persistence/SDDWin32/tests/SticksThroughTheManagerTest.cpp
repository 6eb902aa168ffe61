// The memory sticks as the machine's components reach them: made and registered by the start-up
// with the real storage-device manager, found by name, listing what lies in their host folders,
// and hammered by clients on several threads while a stick goes passive and active again.
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "persistence/FSAWin32/MachinePaths.h"
#include "persistence/SDDWin32/CWin32FsDevice.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IComplexType.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using sddtest::CJournal;
using sddtest::CNotifications;
using sddtest::CWaitingClient;

class CStickNote : public SERI::IComplexType {
public:
    const char* getName() const override { return "CNote"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Count", count);
        SERI::addSimple(context, "Text", text);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    std::int32_t count = 0;
    std::string text;
};

using Kind = CWaitingClient::Kind;

class SticksThroughTheManager : public sddtest::DeviceManagerFixture {
protected:
    // Built before the manager (the fixture's SetUp), removed after it.
    fsatest::MachineFilesRoot files{"kvd-sticks"};
};

TEST_F(SticksThroughTheManager, TheStartUpRegistersTheThreeSticksAndADroppedFileIsListed)
{
    std::filesystem::remove_all(files.path() / "PC_CARD");
    SDDWin32::CHostFolderDevices sticks;
    sticks.createAndRegister(*manager);
    settle();

    CJournal journal;
    CNotifications known("known", journal);
    manager->getKnownDevices(&known);
    EXPECT_EQ(await(journal, 1), (std::vector<std::string>{"known:list PC_CARD,PC_CARD/Backup,EBY_PC_CARD"}));

    files.put("PC_CARD/dropped.txt", "x");
    SDDI::ILogicDevice* stick = device("PC_CARD");
    ASSERT_NE(stick, nullptr);
    CWaitingClient client;
    stick->openCatalog(&client);
    CWaitingClient::Answer root = client.await();
    ASSERT_EQ(root.kind, Kind::folder);
    PCC::CCatalogFolder::NodeList children;
    root.folder->getChildren(PCC::kAllProperties, true, children);
    std::vector<std::string> names;
    for (const PCC::CatalogNodePtr& child : children) {
        names.push_back(child->getNodeName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Backup", "dropped.txt"}));

    sticks.unregisterAndRelease(*manager);
    settle();
    stick->openCatalog(&client);
    EXPECT_EQ(client.await().kind, Kind::error) << "an unregistered stick is passive";
}

// Each client writes, reads back and deletes files of its own through the stick, one request at a
// time, while another thread unregisters and registers the stick again and again. A request
// that meets the passive stick is answered with an error and the client goes on.
TEST_F(SticksThroughTheManager, ClientsOnSeveralThreadsAreAnsweredOnceWhileTheStickComesAndGoes)
{
    constexpr int kClients = 4;
    constexpr int kRounds = 40;
    const MMU::CRcPtr<SDDWin32::CWin32FsDevice> stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    manager->registerDevice(stick.get());
    settle();
    SDDI::ILogicDevice* device = this->device("PC_CARD");
    ASSERT_NE(device, nullptr);

    std::atomic<bool> clientsDone{false};
    std::atomic<int> mismatches{0};
    std::atomic<int> unanswered{0};
    std::vector<int> requests(kClients, 0);
    std::vector<CWaitingClient> clients(kClients);
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            CWaitingClient& client = clients[c];
            auto ask = [&](auto&& request) {
                ++requests[c];
                request();
                CWaitingClient::Answer answer = client.await();
                if (answer.kind == Kind::none) {
                    ++unanswered;
                }
                return answer;
            };
            for (int round = 0; round < kRounds; ++round) {
                const CWaitingClient::Answer root = ask([&] { device->openCatalog(&client); });
                if (root.kind != Kind::folder) {
                    continue;
                }
                const std::string name = "c" + std::to_string(c) + "-" + std::to_string(round % 3) + ".xml";
                const CWaitingClient::Answer made =
                    ask([&] { device->createCatalogEntry(name, SDDI::SharedParamSetPtr(), root.folder, &client); });
                if (made.kind != Kind::entry) {
                    continue;
                }
                const CWaitingClient::Answer writer = ask([&] { device->openCatalogEntryWriter(made.entry, &client); });
                if (writer.kind == Kind::writer) {
                    CStickNote note;
                    note.count = round;
                    note.text = std::string(200 + round, static_cast<char>('a' + c));
                    if (!writer.writer->writeObject(note)) {
                        ++mismatches;
                    }
                    const CWaitingClient::Answer reader =
                        ask([&] { device->openCatalogEntryReader(made.entry, &client); });
                    if (reader.kind == Kind::reader) {
                        CStickNote back;
                        if (!reader.reader->readObject(back) || back.count != note.count || back.text != note.text) {
                            ++mismatches;
                        }
                    }
                }
                if (round % 2 == 0) {
                    ask([&] { device->deleteCatalogEntry(name, root.folder, &client); });
                }
                ask([&] { device->makeUniqueEntryName(root.folder, &client); });
                device->getFreeSpace();
            }
        });
    }
    // Each round waits until the manager has handled it: every queued registration holds a
    // reference of the stick, and a toggler that outruns a slow manager thread would pile up
    // more than a count can hold.
    std::atomic<int> toggles{0};
    std::thread toggler([&] {
        while (!clientsDone.load()) {
            manager->unregisterDevice(stick.get());
            manager->registerDevice(stick.get());
            CJournal journal;
            CNotifications probe("probe", journal);
            manager->getDeviceByName("PC_CARD", &probe);
            if (!kvdtest::waitUntil([&] { return !journal.lines().empty(); })) {
                return;
            }
            ++toggles;
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }
    clientsDone = true;
    toggler.join();
    settle();

    EXPECT_GT(toggles.load(), 0);
    EXPECT_EQ(unanswered.load(), 0);
    EXPECT_EQ(mismatches.load(), 0);
    for (int c = 0; c < kClients; ++c) {
        EXPECT_EQ(clients[c].answers(), requests[c]) << "client " << c << ": one answer per request";
    }
    // Every file left on the host is whole: it reads back as the object some round wrote.
    for (const auto& file : std::filesystem::directory_iterator(files.path() / "PC_CARD")) {
        if (!file.is_regular_file()) {
            continue;
        }
        const std::string name = file.path().filename().string();
        CWaitingClient client;
        device->openCatalog(&client);
        const CWaitingClient::Answer root = client.await();
        ASSERT_EQ(root.kind, Kind::folder);
        const PCC::CatalogNodePtr node = root.folder->findChild(name);
        ASSERT_FALSE(node.isNull()) << name;
        device->openCatalogEntryReader(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get())), &client);
        const CWaitingClient::Answer reader = client.await();
        ASSERT_EQ(reader.kind, Kind::reader) << name;
        CStickNote back;
        EXPECT_TRUE(reader.reader->readObject(back)) << name;
        EXPECT_EQ(back.text.size(), static_cast<std::size_t>(200 + back.count)) << name;
    }
    manager->unregisterDevice(stick.get());
    settle();
}

} // namespace

namespace {

// Walks down the path within the answer to openCatalog, as the data exchange's commands do: each
// folder on the way is read for the next one's node. Notes how far it came and what the walk cost.
class CWalkingClient : public CWaitingClient {
public:
    explicit CWalkingClient(std::vector<std::string> path) : m_path(std::move(path)) {}

    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& root) override
    {
        const std::uint64_t before = FSAWin32::hostEntryLookUps();
        PCC::CatalogFolderPtr folder = root;
        for (const std::string& name : m_path) {
            const PCC::CatalogNodePtr child = folder->findChild(name);
            if (child.isNull() || child->isEntry()) {
                break;
            }
            folder = PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(child.get()));
            ++reached;
        }
        // The deepest folder's own listing, which the request reads last.
        PCC::CCatalogFolder::NodeList children;
        folder->getChildren(PCC::kAllProperties, true, children);
        lookUps = FSAWin32::hostEntryLookUps() - before;
        CWaitingClient::logicDeviceReceiveFolder(folder);
    }

    // Written on the manager's thread before the answer, read after it.
    std::size_t reached = 0;
    std::uint64_t lookUps = 0;

private:
    const std::vector<std::string> m_path;
};

} // namespace

// A request deep in a stick's folder tree, and the stick's room, which counts every folder on it,
// cost the stat calls of a few per folder, not of every step of every folder on the way.
TEST_F(SticksThroughTheManager, ARequestDeepInTheTreeLooksEachFolderUpAboutOnce)
{
    constexpr std::size_t kDepth = 400;
    std::vector<std::string> path;
    std::filesystem::path deepest = files.path() / "EBY_PC_CARD";
    for (std::size_t level = 0; level < kDepth; ++level) {
        path.push_back(std::string(3, static_cast<char>('A' + level % 26)));
        deepest /= path.back();
    }
    std::filesystem::create_directories(deepest);
    files.put("EBY_PC_CARD/side.exp", "x");
    const MMU::CRcPtr<SDDWin32::CWin32FsDevice> stick(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    manager->registerDevice(stick.get());
    settle();
    SDDI::ILogicDevice* device = this->device("EBY_PC_CARD");
    ASSERT_NE(device, nullptr);

    CWalkingClient client(path);
    device->openCatalog(&client);
    const CWaitingClient::Answer answer = client.await();
    ASSERT_EQ(answer.kind, Kind::folder);
    EXPECT_EQ(client.reached, kDepth);
    EXPECT_EQ(answer.folder->getNodeName(), path.back());
    // Without the walk each folder's listing looked up every step above it: 80 000 here.
    EXPECT_LT(client.lookUps, 8 * kDepth);

    const std::uint64_t before = FSAWin32::hostEntryLookUps();
    EXPECT_GT(device->getFreeSpace(), 0.0F);
    EXPECT_LT(FSAWin32::hostEntryLookUps() - before, 8 * kDepth) << "the room's count of the stick";
    manager->unregisterDevice(stick.get());
    settle();
}
