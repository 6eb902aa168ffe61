// A logic device on the manager's thread: a passive device answers every request with an error
// and cannot tell its space; an active one hands the requests to its provider and tells its
// observers, in registration order, which folder changed; a change without a node is refused;
// requests still queued when a device goes are answered.
#include "persistence/SDD/CDeviceAutomaton.h"

#include "framework/statecharts/FwThread.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDI/CSharedParamSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace {

using sddtest::CClient;
using sddtest::CFakeProvider;
using sddtest::CJournal;
using sddtest::FakeProviderPtr;
using Lines = std::vector<std::string>;

class DeviceAutomaton : public sddtest::DeviceManagerFixture {
protected:
    // A device of the provider, registered with the manager.
    SDDI::ILogicDevice* registered(CFakeProvider* provider)
    {
        manager->registerDevice(provider);
        settle();
        return device(provider->getName().c_str());
    }
};

// One request of every kind, made by the client on the device; folder and entry lie in the
// provider's catalog.
struct Request {
    const char* what;
    std::function<void(SDDI::ILogicDevice&, const PCC::CatalogFolderPtr&, const PCC::CatalogEntryPtr&,
                       SDDI::ILogicDeviceClientCB*)>
        make;
    const char* activeAnswer;
};

const std::vector<Request>& everyRequest()
{
    static const std::vector<Request> requests = {
        {"changeCatalogEntry", [](auto& d, auto&, auto& e, auto* c) { d.changeCatalogEntry(e, nullptr, false, c); },
         "entry x"},
        {"changeCatalogFolder", [](auto& d, auto& f, auto&, auto* c) { d.changeCatalogFolder(f, nullptr, c); },
         "folder sub"},
        {"createCatalogEntry", [](auto& d, auto& f, auto&, auto* c) { d.createCatalogEntry("y", nullptr, f, c); },
         "entry y"},
        {"createCatalogFolder", [](auto& d, auto& f, auto&, auto* c) { d.createCatalogFolder("z", f, c); }, "folder z"},
        {"deleteCatalogEntry", [](auto& d, auto& f, auto&, auto* c) { d.deleteCatalogEntry("y", f, c); }, "success"},
        {"deleteCatalogFolder", [](auto& d, auto& f, auto&, auto* c) { d.deleteCatalogFolder("z", f, c); },
         "folder sub"},
        {"makeUniqueEntryName", [](auto& d, auto& f, auto&, auto* c) { d.makeUniqueEntryName(f, c); }, "name unique"},
        {"openCatalog", [](auto& d, auto&, auto&, auto* c) { d.openCatalog(c); }, "folder CARD"},
        {"openCatalogPF", [](auto& d, auto&, auto&, auto* c) { d.openCatalogPF(PARI::CRwParamSet(), c); },
         "folder CARD"},
        {"openCatalogEntryReader", [](auto& d, auto&, auto& e, auto* c) { d.openCatalogEntryReader(e, c); }, "reader"},
        {"openCatalogEntryWriter", [](auto& d, auto&, auto& e, auto* c) { d.openCatalogEntryWriter(e, c); }, "writer"},
    };
    return requests;
}

TEST_F(DeviceAutomaton, PassiveDeviceAnswersEveryRequestWithErrorAndCannotTellItsSpace)
{
    FakeProviderPtr provider(new CFakeProvider("CARD", false));
    SDDI::ILogicDevice* device = registered(provider.get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getName(), "CARD");
    EXPECT_EQ(provider->getRefCount(), 1) << "a provider not available at creation is not kept";
    for (float space :
         {device->getFreeSpace(), device->getTotalSpace(), device->getFreeDiskSpace(), device->getTotalDiskSpace()}) {
        EXPECT_EQ(space, -1.0F);
    }
    PCC::CatalogFolderPtr sub = provider->root()->getFactory()->createFolder("sub");
    PCC::CatalogEntryPtr entry = sub->getFactory()->createEntry("x");
    CJournal journal;
    CClient client("c", journal);
    for (const Request& request : everyRequest()) {
        SCOPED_TRACE(request.what);
        journal.clear();
        request.make(*device, sub, entry, &client);
        settle();
        EXPECT_EQ(journal.lines(), Lines{"c:error"});
    }
    EXPECT_EQ(provider->calls(), 0);
}

TEST_F(DeviceAutomaton, ActiveDeviceHandsEveryRequestToItsProviderAndTellsTheObserversOfChanges)
{
    FakeProviderPtr provider(new CFakeProvider("CARD", true, 500.0F));
    SDDI::ILogicDevice* device = registered(provider.get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getFreeSpace(), 500.0F);
    EXPECT_EQ(device->getTotalSpace(), 1000.0F);
    PCC::CatalogFolderPtr sub = provider->root()->getFactory()->createFolder("sub");
    PCC::CatalogEntryPtr entry = sub->getFactory()->createEntry("x");
    CJournal journal;
    CClient client("c", journal);
    CClient observer("o", journal);
    device->registerObserver(&observer);
    settle();
    journal.clear();
    // The folder the observers hear of: the request's (create, delete), the changed node's parent.
    const std::map<std::string, std::string> changedFolder = {
        {"changeCatalogEntry", "sub"},  {"changeCatalogFolder", "CARD"}, {"createCatalogEntry", "sub"},
        {"createCatalogFolder", "sub"}, {"deleteCatalogEntry", "sub"},   {"deleteCatalogFolder", "sub"}};
    for (const Request& request : everyRequest()) {
        SCOPED_TRACE(request.what);
        journal.clear();
        request.make(*device, sub, entry, &client);
        settle();
        Lines expected{std::string("c:") + request.activeAnswer};
        if (auto changed = changedFolder.find(request.what); changed != changedFolder.end()) {
            expected.push_back("o:changed " + changed->second);
        }
        EXPECT_EQ(journal.lines(), expected);
    }
    EXPECT_EQ(provider->calls(), static_cast<int>(everyRequest().size()));
}

TEST_F(DeviceAutomaton, ObserversAreKeptOnceAndToldInRegistrationOrder)
{
    FakeProviderPtr provider(new CFakeProvider("CARD"));
    SDDI::ILogicDevice* device = registered(provider.get());
    ASSERT_NE(device, nullptr);
    CJournal journal;
    CClient first("first", journal);
    CClient second("second", journal);
    CClient stranger("stranger", journal);
    CClient client("c", journal);
    device->registerObserver(&first);
    device->registerObserver(&second);
    device->registerObserver(&first);
    device->unregisterObserver(&stranger);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"first:success", "second:success", "first:success", "stranger:success"}));

    journal.clear();
    device->createCatalogEntry("a", nullptr, provider->root(), &client);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"c:entry a", "first:changed CARD", "second:changed CARD"}))
        << "the client is answered before the observers hear of the change, each observer once";

    journal.clear();
    device->unregisterObserver(&first);
    device->deleteCatalogEntry("a", provider->root(), &client);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"first:success", "c:success", "second:changed CARD"}));
}

TEST_F(DeviceAutomaton, ChangeWithoutANodeInAFolderIsRefusedWithoutTellingAnybody)
{
    FakeProviderPtr provider(new CFakeProvider("CARD"));
    SDDI::ILogicDevice* device = registered(provider.get());
    ASSERT_NE(device, nullptr);
    CJournal journal;
    CClient client("c", journal);
    CClient observer("o", journal);
    device->registerObserver(&observer);
    settle();
    journal.clear();
    device->changeCatalogEntry(PCC::CatalogEntryPtr(), nullptr, true, &client);
    device->changeCatalogFolder(PCC::CatalogFolderPtr(), nullptr, &client);
    device->changeCatalogFolder(provider->root(), nullptr, &client);
    PCC::CatalogEntryPtr loose(new PCC::CCatalogEntry("loose"));
    device->changeCatalogEntry(loose, nullptr, false, &client);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"c:error", "c:error", "c:error", "c:error"}));
    EXPECT_EQ(provider->calls(), 0);
}

TEST_F(DeviceAutomaton, ActivationAndPassivationFollowTheRegistrations)
{
    FakeProviderPtr provider(new CFakeProvider("CARD"));
    SDDI::ILogicDevice* device = registered(provider.get());
    ASSERT_NE(device, nullptr);
    CJournal journal;
    CClient client("c", journal);
    device->openCatalog(&client);
    manager->unregisterDevice(provider.get());
    settle();
    device->openCatalog(&client);
    settle();
    EXPECT_EQ(device->getFreeSpace(), -1.0F);
    EXPECT_EQ(provider->getRefCount(), 1) << "the passive device released its provider";
    manager->unregisterDevice(provider.get()); // a passive device stays passive
    manager->registerDevice(provider.get());
    settle();
    device->openCatalog(&client);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"c:folder CARD", "c:error", "c:folder CARD"}));
    EXPECT_EQ(device->getFreeSpace(), 1000.0F);
}

// The device's thread is held while clients queue requests, then deletes the device.
TEST_F(DeviceAutomaton, RequestsQueuedWhenTheDeviceIsDeletedAreAnsweredWithError)
{
    FwThread* thread = new FwThread;
    thread->start();
    FakeProviderPtr provider(new CFakeProvider("CARD"));
    SDD::CDeviceAutomaton* device = nullptr;
    ASSERT_TRUE(runners.runOn(thread, [&] { device = new SDD::CDeviceAutomaton(provider.get(), thread); }));
    CJournal journal;
    CClient client("c", journal);
    std::promise<void> queued;
    std::shared_future<void> gate = queued.get_future().share();
    runners.post(thread, [&device, gate] {
        gate.wait();
        delete device;
        device = nullptr;
    });
    device->openCatalog(&client);
    device->registerObserver(&client); // no catalog request: cancelled unanswered
    device->deleteCatalogEntry("x", provider->root(), &client);
    queued.set_value();
    EXPECT_TRUE(runners.runOn(thread, [] {}));
    EXPECT_EQ(journal.lines(), (Lines{"c:error", "c:error"}));
    EXPECT_EQ(provider->getRefCount(), 1) << "the deleted device released its provider";
    EXPECT_EQ(provider->calls(), 0);
}

} // namespace
