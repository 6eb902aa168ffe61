// Many clients on their own threads hammer one device with opens, reads, writes, creates and
// deletes and ask for its space, while another thread unregisters and registers its provider
// again and again: every request is answered exactly once, on the manager's thread, and nothing
// is left over (the sanitizers watch the rest).
#include "persistence/SDD/CDeviceAutomaton.h"

#include "framework/statecharts/FwThread.h"
#include "persistence/SDD/tests/SddTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using sddtest::CFakeProvider;
using sddtest::FakeProviderPtr;

// Counts its answers and those that came on another thread than the manager's.
class CCountingClient : public SDDI::ILogicDeviceClientCB {
public:
    explicit CCountingClient(std::uint32_t managerThread) : m_managerThread(managerThread) {}

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override { note(changes); }
    void logicDeviceError() override { note(answers); }
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr&) override { note(answers); }
    void logicDeviceReceiveEntryName(const std::string&) override { note(answers); }
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr&) override { note(answers); }
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override { note(answers); }
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override { note(answers); }
    void logicDeviceSuccess() override { note(answers); }

    std::atomic<int> answers{0};
    std::atomic<int> changes{0};
    std::atomic<int> elsewhere{0};

private:
    void note(std::atomic<int>& counter)
    {
        if (platform::currentThreadId() != m_managerThread) {
            ++elsewhere;
        }
        ++counter;
    }

    std::uint32_t m_managerThread;
};

using ConcurrentRequests = sddtest::DeviceManagerFixture;

TEST_F(ConcurrentRequests, EveryRequestIsAnsweredOnceWhileTheProviderComesAndGoes)
{
    constexpr int kClients = 4;
    constexpr int kRounds = 150;
    constexpr int kRequestsPerRound = 6;
    constexpr int kToggles = 200;
    const int before = sddtest::g_providersAlive.load();
    const std::uint32_t managerThread = manager->getThread()->getOsThreadId();
    {
        FakeProviderPtr provider(new CFakeProvider("PC_CARD"));
        PCC::CatalogEntryPtr fixed = provider->root()->getFactory()->createEntry("fixed");
        manager->registerDevice(provider.get());
        settle();
        SDDI::ILogicDevice* card = device("PC_CARD");
        ASSERT_NE(card, nullptr);
        CCountingClient observer(managerThread);
        card->registerObserver(&observer);

        std::vector<std::unique_ptr<CCountingClient>> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<CCountingClient>(managerThread));
        }
        std::atomic<int> badSpace{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i) {
            threads.emplace_back([&, i] {
                CCountingClient* client = clients[i].get();
                for (int round = 0; round < kRounds; ++round) {
                    const std::string name = "e" + std::to_string(i) + "_" + std::to_string(round);
                    card->openCatalog(client);
                    card->createCatalogEntry(name, nullptr, provider->root(), client);
                    card->openCatalogEntryReader(fixed, client);
                    card->openCatalogEntryWriter(fixed, client);
                    card->makeUniqueEntryName(provider->root(), client);
                    card->deleteCatalogEntry(name, provider->root(), client);
                    const float space = card->getFreeSpace();
                    if (space != 1000.0F && space != -1.0F) {
                        ++badSpace;
                    }
                }
            });
        }
        threads.emplace_back([&] {
            for (int toggle = 0; toggle < kToggles; ++toggle) {
                manager->unregisterDevice(provider.get());
                manager->registerDevice(provider.get());
            }
        });
        for (std::thread& thread : threads) {
            thread.join();
        }
        const int asked = kRounds * kRequestsPerRound;
        for (const auto& client : clients) {
            EXPECT_TRUE(kvdtest::waitUntil([&] { return client->answers.load() >= asked; }));
        }
        settle();
        for (const auto& client : clients) {
            EXPECT_EQ(client->answers.load(), asked) << "one answer per request";
            EXPECT_EQ(client->elsewhere.load(), 0);
        }
        EXPECT_EQ(badSpace.load(), 0);
        EXPECT_EQ(observer.elsewhere.load(), 0);
        EXPECT_EQ(card->getFreeSpace(), 1000.0F) << "the last registration left the device active";
        card->unregisterObserver(&observer);
        settle();
    }
    manager.reset();
    EXPECT_EQ(sddtest::g_providersAlive.load(), before);
}

} // namespace
