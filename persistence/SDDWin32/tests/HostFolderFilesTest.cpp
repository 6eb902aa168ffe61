// The host files behind the host-folder devices: objects written by a device's writer are read
// back by its reader in each file form, a reader reads its own file or nothing, the start-up makes
// the devices' folders and registers the three devices in order, and listings on several threads
// meet changes of the folder safely.
#include "persistence/SDDWin32/tests/Win32FsDeviceTestSupport.h"

#include "framework/BTI/CByteBlock.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "persistence/SDDWin32/CWin32DeviceReader.h"
#include "persistence/SDDWin32/CWin32DeviceWriter.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerializable.h"
#include "serialisation/SERI/IComplexType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using hostdevtest::CKeepingClient;
using hostdevtest::DevicePtr;
using Names = std::vector<std::string>;

class CFolderNote : public SERI::IComplexType {
public:
    const char* getName() const override { return "CNote"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Count", count);
        SERI::addSimple(context, "Text", text);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    std::int32_t count = 0;
    std::string text;
    std::uint16_t id = 0;
};

// A holder of a file's raw bytes, as the data exchange's design data is: no complex type.
class CRawBytes : public SERI::ISerializable {
public:
    const char* getName() const override { return "CRawBytes"; }
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& input) override
    {
        input.takeRaw(bytes, "CRawBytes");
        return input;
    }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& output) override { return output; }

    BTI::CByteBlock bytes;
};

std::string textOf(const BTI::CByteBlock& bytes)
{
    return std::string(bytes.data(), bytes.size());
}

class HostFolderFiles : public hostdevtest::HostFolderDevice {
protected:
    std::string fileText(const std::string& relative) const
    {
        std::ifstream file(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(HostFolderFiles, AWrittenObjectIsReadBackInEachFileForm)
{
    std::filesystem::create_directories(host("PC_CARD/sub"));
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr sub = folderIn(open(stick), "sub");
    ASSERT_FALSE(sub.isNull());
    for (const char* name : {"note.xml", "note.txt", "note.bin"}) {
        SCOPED_TRACE(name);
        CKeepingClient client;
        stick->createCatalogEntry(name, SDDI::SharedParamSetPtr(), sub, &client);
        ASSERT_EQ(client.take(), "entry");
        const PCC::CatalogEntryPtr entry = client.entry;
        stick->openCatalogEntryWriter(entry, &client);
        ASSERT_EQ(client.take(), "writer");
        CFolderNote written;
        written.id = 4;
        written.count = -17;
        written.text = "two words";
        EXPECT_TRUE(client.writer->writeObject(written));
        client.writer = SDDI::DeviceCatalogWriterPtr();
        EXPECT_TRUE(exists(std::string("PC_CARD/sub/") + name));

        stick->openCatalogEntryReader(entry, &client);
        ASSERT_EQ(client.take(), "reader");
        CFolderNote read;
        EXPECT_TRUE(client.reader->readObject(read));
        EXPECT_EQ(read.count, -17);
        EXPECT_EQ(read.text, "two words");
        EXPECT_EQ(read.id, 4);
    }
}

TEST_F(HostFolderFiles, AWriteThatDoesNotFitLeavesTheFolderAsItWas)
{
    put("PC_CARD/keep.txt", std::string(500, 'k'));
    // What an earlier process left in the middle of a write is no entry.
    put("PC_CARD/~kvd-tmp-12-3.tmp", "cut");
    const float disk = DevicePtr(new SDDWin32::CWin32FsDevice("PC_CARD", false))->getFreeDiskSpace();
    if (disk < static_cast<float>(SDDWin32::CWin32FsDevice::kHostReserve) + 4000.0F) {
        GTEST_SKIP() << "the host's disk is too full for the figures";
    }
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false, "PC_CARD", 2000));
    const PCC::CatalogFolderPtr root = open(stick);
    EXPECT_EQ(namesIn(root), (Names{"Backup/", "keep.txt"}));
    CKeepingClient client;
    const auto write = [&](const std::string& name, std::size_t length) {
        stick->createCatalogEntry(name, SDDI::SharedParamSetPtr(), root, &client);
        EXPECT_EQ(client.take(), "entry");
        stick->openCatalogEntryWriter(client.entry, &client);
        EXPECT_EQ(client.take(), "writer");
        CFolderNote note;
        note.text = std::string(length, 'n');
        const bool written = client.writer->writeObject(note);
        client.writer = SDDI::DeviceCatalogWriterPtr();
        return written;
    };
    const auto hostNames = [this]() {
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(host("PC_CARD"))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const Names before = hostNames();

    // 1500 bytes are free: the writer says so before anything is written (StoreFile asks it).
    stick->createCatalogEntry("asked.txt", SDDI::SharedParamSetPtr(), root, &client);
    ASSERT_EQ(client.take(), "entry");
    stick->openCatalogEntryWriter(client.entry, &client);
    ASSERT_EQ(client.take(), "writer");
    EXPECT_FALSE(client.writer->hasRoomFor(1600));
    EXPECT_TRUE(client.writer->hasRoomFor(1400));
    client.writer = SDDI::DeviceCatalogWriterPtr();
    EXPECT_EQ(hostNames(), before);
    // A note of 1600 does not fit, and nothing of it stays.
    EXPECT_FALSE(write("big.txt", 1600));
    EXPECT_EQ(hostNames(), before);
    // Over a file of its own the note may take that file's room too, and a refusal keeps the file.
    EXPECT_FALSE(write("keep.txt", 2100));
    EXPECT_EQ(fileText("PC_CARD/keep.txt"), std::string(500, 'k'));
    EXPECT_TRUE(write("keep.txt", 1800));
    EXPECT_NE(fileText("PC_CARD/keep.txt").find(std::string(1800, 'n')), std::string::npos);
    EXPECT_EQ(hostNames(), before);
    EXPECT_LT(stick->getFreeSpace(), 200.0F);
    EXPECT_TRUE(write("small.txt", 10)) << "what is left is still offered";
    EXPECT_EQ(namesIn(root), (Names{"Backup/", "keep.txt", "small.txt"}));

    // The same over a file of a device whose folder lies below the stick's, its name given in
    // another case: the writer may take that file's bytes as well, and not one more.
    put("PC_CARD/Backup/Old.TXT", std::string(300, 'o'));
    const DevicePtr backup(new SDDWin32::CWin32FsDevice("PC_CARD/Backup", false, "PC_CARD", 2000));
    const auto free = static_cast<std::uint64_t>(backup->getFreeSpace());
    const PCC::CatalogEntryPtr old = entryIn(open(backup), "Old.TXT");
    ASSERT_FALSE(old.isNull());
    old->setNodeName("OLD.txt");
    backup->openCatalogEntryWriter(old, &client);
    ASSERT_EQ(client.take(), "writer");
    EXPECT_TRUE(client.writer->hasRoomFor(free + 300));
    EXPECT_FALSE(client.writer->hasRoomFor(free + 301));
    client.writer = SDDI::DeviceCatalogWriterPtr();
}

TEST_F(HostFolderFiles, AReaderReadsItsOwnFileOrNothing)
{
    // Notes of the same name in the working folder and in the fall-back folder of the text file
    // input, which a reader of the working folder's file does read.
    std::filesystem::create_directories(host("PC_CARD/AppData"));
    CFolderNote decoy;
    decoy.count = 5;
    for (const char* place : {"note.xml", "PC_CARD\\AppData\\note.xml"}) {
        const SDDI::DeviceCatalogWriterPtr writer(new SDDWin32::CWin32DeviceWriter(place));
        ASSERT_TRUE(writer->writeObject(decoy)) << place;
    }
    CFolderNote read;
    ASSERT_TRUE(SDDI::DeviceCatalogReaderPtr(new SDDWin32::CWin32DeviceReader("note.xml"))->readObject(read));
    ASSERT_EQ(read.count, 5);
    std::filesystem::create_directories(host("PC_CARD/sub"));
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr sub = folderIn(open(stick), "sub");
    const PCC::CatalogEntryPtr missing(new PCC::CCatalogEntry("note.xml", sub.get()));
    CKeepingClient client;
    stick->openCatalogEntryReader(missing, &client);
    ASSERT_EQ(client.take(), "reader");
    CFolderNote note;
    EXPECT_FALSE(client.reader->readObject(note));
    EXPECT_EQ(note.count, 0);

    // A holder of raw bytes reads the file as it is, whatever its name, or nothing: not the
    // fall-back folder's file of the same name, and nothing of an empty file.
    CRawBytes raw;
    EXPECT_FALSE(client.reader->readObject(raw));
    EXPECT_TRUE(raw.bytes.empty());
    put("PC_CARD/sub/note.xml", "");
    EXPECT_FALSE(client.reader->readObject(raw));
    EXPECT_TRUE(raw.bytes.empty());

    put("PC_CARD/sub/note.xml", "not xml at all");
    EXPECT_FALSE(client.reader->readObject(note));
    ASSERT_TRUE(client.reader->readObject(raw));
    EXPECT_EQ(textOf(raw.bytes), "not xml at all");

    // A writer into a folder that is gone cannot write.
    std::filesystem::remove_all(host("PC_CARD/sub"));
    stick->openCatalogEntryWriter(missing, &client);
    ASSERT_EQ(client.take(), "writer");
    EXPECT_FALSE(client.writer->writeObject(note));
    EXPECT_FALSE(exists("PC_CARD/sub"));
}

TEST_F(HostFolderFiles, ReaderAndWriterCarryTheirFileNameAndOneOfNoFileDoesNothing)
{
    const SDDI::DeviceCatalogReaderPtr reader(new SDDWin32::CWin32DeviceReader("PC_CARD\\a.xml"));
    const SDDI::DeviceCatalogWriterPtr writer(new SDDWin32::CWin32DeviceWriter("PC_CARD\\reader.xml"));
    EXPECT_STREQ(reader->getName(), "Win32DeviceReader");
    EXPECT_STREQ(writer->getName(), "Win32DeviceWriter");
    EXPECT_TRUE(writer->writeObject(*reader));
    const std::string text = fileText("PC_CARD/reader.xml");
    EXPECT_NE(text.find("FileName"), std::string::npos) << text;
    EXPECT_NE(text.find("PC_CARD\\a.xml"), std::string::npos) << text;

    const SDDI::DeviceCatalogReaderPtr noReader(new SDDWin32::CWin32DeviceReader);
    const SDDI::DeviceCatalogWriterPtr noWriter(new SDDWin32::CWin32DeviceWriter);
    CFolderNote note;
    EXPECT_FALSE(noReader->readObject(note));
    EXPECT_FALSE(noWriter->writeObject(note));
}

// Records what the start-up registers and holds each provider, as the manager does.
class CRecordingManager : public SDDI::IDeviceMGR {
public:
    std::vector<std::string> log;
    std::vector<MMU::CRcPtr<SDDI::ILogicDeviceProvider>> held;

    std::uint32_t getDefaultPriority() const override { return 0; }
    void getDeviceByName(const char*, SDDI::IDeviceNotificationCB*) override {}
    void getKnownDevices(SDDI::IDeviceNotificationCB*) override {}
    void registerDevice(SDDI::ILogicDeviceProvider* provider) override
    {
        log.push_back("+" + provider->getName());
        held.emplace_back(provider);
    }
    void registerNotificationCB(SDDI::IDeviceNotificationCB*) override {}
    void unregisterDevice(SDDI::ILogicDeviceProvider* provider) override
    {
        log.push_back("-" + provider->getName());
        std::erase_if(held, [provider](const auto& one) { return one.get() == provider; });
    }
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB*) override {}
};

TEST_F(HostFolderFiles, TheStartUpMakesTheFoldersAndRegistersTheThreeDevicesInOrder)
{
    std::filesystem::remove_all(host("PC_CARD"));
    std::filesystem::remove_all(host("EBY_PC_CARD"));
    SDDI::IDeviceMGR::setInstance(new CRecordingManager);
    auto& manager = static_cast<CRecordingManager&>(*SDDI::IDeviceMGR::getInstance());
    SDDWin32::CHostFolderDevices devices;
    devices.createAndRegister(*SDDI::IDeviceMGR::getInstance());
    for (const char* folder : {"PC_CARD", "PC_CARD/Backup", "EBY_PC_CARD"}) {
        EXPECT_TRUE(std::filesystem::is_directory(host(folder))) << folder;
    }
    EXPECT_EQ(manager.log, (Names{"+PC_CARD", "+PC_CARD/Backup", "+EBY_PC_CARD"}));
    ASSERT_EQ(devices.getDevices().size(), 3u);
    EXPECT_FALSE(devices.getDevices()[0]->isDesignsMode());
    EXPECT_FALSE(devices.getDevices()[1]->isDesignsMode());
    EXPECT_TRUE(devices.getDevices()[2]->isDesignsMode());
    EXPECT_EQ(devices.getDevices()[0]->getRefCount(), 2) << "the start-up's and the manager's";

    put("PC_CARD/dropped.txt", "x");
    EXPECT_EQ(namesIn(open(devices.getDevices()[0])), (Names{"Backup/", "dropped.txt"}));

    devices.unregisterAndRelease(*SDDI::IDeviceMGR::getInstance());
    EXPECT_EQ(manager.log,
              (Names{"+PC_CARD", "+PC_CARD/Backup", "+EBY_PC_CARD", "-PC_CARD", "-PC_CARD/Backup", "-EBY_PC_CARD"}));
    EXPECT_TRUE(devices.getDevices().empty());
    EXPECT_TRUE(manager.held.empty());
    SDDI::IDeviceMGR::deleteInstance();
}

TEST_F(HostFolderFiles, ListingsOnSeveralThreadsMeetChangesOfTheFolder)
{
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr root = open(stick);
    std::atomic<bool> done{false};
    std::atomic<int> broken{0};
    std::vector<std::thread> listers;
    for (int i = 0; i < 3; ++i) {
        listers.emplace_back([&] {
            while (!done) {
                const Names names = namesIn(root);
                // Whatever the moment, the listing holds the backup folder and whole names.
                if (names.empty() || names.front() != "Backup/") {
                    ++broken;
                }
                for (const std::string& name : names) {
                    if (name != "Backup/" && name.rfind("file", 0) != 0) {
                        ++broken;
                    }
                }
            }
        });
    }
    CFolderNote note;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "file" + std::to_string(i % 5) + ".xml";
        CKeepingClient client;
        stick->createCatalogEntry(name, SDDI::SharedParamSetPtr(), root, &client);
        ASSERT_EQ(client.take(), "entry");
        stick->openCatalogEntryWriter(client.entry, &client);
        ASSERT_EQ(client.take(), "writer");
        EXPECT_TRUE(client.writer->writeObject(note));
        if (i % 2 == 1) {
            stick->deleteCatalogEntry(name, root, &client);
            EXPECT_EQ(client.take(), "success");
        }
    }
    done = true;
    for (std::thread& lister : listers) {
        lister.join();
    }
    EXPECT_EQ(broken, 0);
}

} // namespace
