// The default bodies of the request and answer interfaces, the counted lifetime of providers,
// readers and writers, and the list of devices that the manager hands out.
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "persistence/SDDI/tests/SddiTestSupport.h"

#include "framework/MMU/CRcPtr.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/tests/PccTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sdditest::CFixedProvider;
using sdditest::CRecordingClient;
using sdditest::g_fixedProvidersAlive;
using AnswerTexts = std::vector<std::string>;

TEST(LogicDeviceProvider, TheLastReleaseDeletesIt)
{
    const int before = g_fixedProvidersAlive;
    auto* provider = new CFixedProvider("PC_CARD");
    EXPECT_EQ(provider->getRefCount(), 0);
    {
        MMU::CRcPtr<SDDI::ILogicDeviceProvider> held(provider);
        MMU::CRcPtr<SDDI::ILogicDeviceProvider> second(held);
        EXPECT_EQ(provider->getRefCount(), 2);
        second = nullptr;
        EXPECT_EQ(g_fixedProvidersAlive, before + 1) << "one reference is left";
    }
    EXPECT_EQ(g_fixedProvidersAlive, before);
}

TEST(LogicDeviceRequest, OfferedSpaceIsTheMediumsUnlessOverridden)
{
    struct Case {
        float free, total;
    };
    const Case cases[] = {{0.0F, 0.0F}, {1024.0F, 4096.0F}, {-1.0F, -1.0F}, {3.5e9F, 8.0e9F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        MMU::CRcPtr<CFixedProvider> provider(new CFixedProvider("V", c.free, c.total));
        EXPECT_EQ(provider->getFreeSpace(), provider->getFreeDiskSpace());
        EXPECT_EQ(provider->getTotalSpace(), provider->getTotalDiskSpace());
        EXPECT_EQ(provider->getFreeSpace(), c.free);
        EXPECT_EQ(provider->getTotalSpace(), c.total);
    }
}

TEST(LogicDeviceRequest, FolderChangesAreRefusedOnceByDefault)
{
    MMU::CRcPtr<CFixedProvider> provider(new CFixedProvider("PC_CARD"));
    PCC::CatalogFolderPtr folder = pcctest::makeRoot("root");
    CRecordingClient client;
    provider->changeCatalogFolder(folder, SDDI::SharedParamSetPtr(), &client);
    EXPECT_EQ(client.answers, AnswerTexts{"error"});
    // Without a client there is nobody to answer, and nothing else happens.
    provider->changeCatalogFolder(folder, SDDI::SharedParamSetPtr(), nullptr);
    provider->changeCatalogFolder(PCC::CatalogFolderPtr(), SDDI::SharedParamSetPtr(), nullptr);
    EXPECT_EQ(client.answers, AnswerTexts{"error"});
}

TEST(LogicDeviceClientCB, AnEntryToAClientThatAsksForNoneIsTracedAsAWarning)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CRecordingClient client;
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry("a.exp"));
    client.logicDeviceReceiveEntry(entry);
    EXPECT_TRUE(client.answers.empty());
    EXPECT_NE(capture.text().find("methode nicht implementiert"), std::string::npos) << capture.text();
}

// A reader and a writer that count how often they were used.
class CCountingReader : public SDDI::CDeviceCatalogReader {
public:
    int reads = 0;
    bool readObject(SERI::ISerializable&) override { return ++reads > 0; }
};

class CCountingWriter : public SDDI::CDeviceCatalogWriter {
public:
    int writes = 0;
    bool writeObject(SERI::ISerializable&) override { return ++writes > 0; }
};

TEST(DeviceCatalogReaderWriter, KeepTheirObjectIdAndGoWithTheLastReference)
{
    // AddressSanitizer reports one that the last release leaves behind or deletes twice.
    SDDI::DeviceCatalogReaderPtr reader(new CCountingReader);
    SDDI::DeviceCatalogWriterPtr writer(new CCountingWriter);
    EXPECT_STREQ(reader->getName(), "CDeviceCatalogReader");
    EXPECT_STREQ(writer->getName(), "CDeviceCatalogWriter");
    EXPECT_EQ(reader->getObjectId(), 0);
    EXPECT_EQ(writer->getObjectId(), 0);
    reader->setObjectId(0xFFFF);
    writer->setObjectId(12);
    EXPECT_EQ(reader->getObjectId(), 0xFFFF);
    EXPECT_EQ(writer->getObjectId(), 12);
    SDDI::DeviceCatalogReaderPtr copy(reader);
    EXPECT_EQ(reader->getRefCount(), 2);
    reader = nullptr;
    EXPECT_EQ(copy->getObjectId(), 0xFFFF) << "the copy still holds the reader";
}

// Stand-ins for devices: the list only hands the pointers around.
class CNamedDevice : public SDDI::ILogicDevice {
public:
    explicit CNamedDevice(std::string name) : m_name(std::move(name)) {}
    const std::string& getName() const override { return m_name; }
    float getFreeDiskSpace() override { return -1.0F; }
    float getTotalDiskSpace() override { return -1.0F; }
    void registerObserver(SDDI::ILogicDeviceClientCB*) override {}
    void unregisterObserver(SDDI::ILogicDeviceClientCB*) override {}
    void changeCatalogEntry(const PCC::CatalogEntryPtr&, const SDDI::SharedParamSetPtr&, bool,
                            SDDI::ILogicDeviceClientCB*) override
    {
    }
    void createCatalogEntry(const std::string&, const SDDI::SharedParamSetPtr&, const PCC::CatalogFolderPtr&,
                            SDDI::ILogicDeviceClientCB*) override
    {
    }
    void createCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB*) override {}
    void deleteCatalogEntry(const std::string&, const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB*) override {}
    void deleteCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB*) override {}
    void makeUniqueEntryName(const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB*) override {}
    void openCatalog(SDDI::ILogicDeviceClientCB*) override {}
    void openCatalogPF(const PARI::IParameterSet&, SDDI::ILogicDeviceClientCB*) override {}
    void openCatalogEntryReader(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB*) override {}
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB*) override {}

private:
    std::string m_name;
};

std::vector<SDDI::ILogicDevice*> walk(const SDDI::CDeviceEnumerator& list)
{
    std::vector<SDDI::ILogicDevice*> seen;
    SDDI::CDeviceEnumerator::Iterator at;
    list.getIterator(at);
    while (list.hasNext(at)) {
        seen.push_back(list.getNext(at));
    }
    // At the end it stays there and hands out nothing.
    EXPECT_EQ(list.getNext(at), nullptr);
    EXPECT_FALSE(list.hasNext(at));
    return seen;
}

TEST(DeviceEnumerator, HandsOutTheDevicesInOrderThenNull)
{
    CNamedDevice card("PC_CARD"), backup("PC_CARD/Backup"), eby("EBY_PC_CARD");
    const std::vector<std::vector<SDDI::ILogicDevice*>> lists = {{}, {&card}, {&card, &backup, &eby}, {&eby, &card}};
    for (const auto& devices : lists) {
        SCOPED_TRACE(devices.size());
        SDDI::CDeviceEnumerator list(std::make_unique<SDDI::CDeviceEnumerator::Devices>(devices));
        EXPECT_EQ(walk(list), devices);
        EXPECT_EQ(walk(list), devices) << "a second walk starts again at the first device";
    }
}

TEST(DeviceEnumeratorDeathTest, ANullListIsFatal)
{
    EXPECT_DEATH(SDDI::CDeviceEnumerator list(nullptr), "Assertion failed");
}

} // namespace
