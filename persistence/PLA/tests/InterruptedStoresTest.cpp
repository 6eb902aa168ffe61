// Stores that end part way, on every device that keeps its entries as host files: the internal
// drive's design folders, the practical stitches' XML files, both memory sticks and the backup
// folder. A write that fails after some of its bytes went out leaves the device's files as they
// were, and the temporary files that a process left when it ended in the middle of a write are
// removed when the device is made at the next start, and nothing else is; a new name whose store
// did not end is not listed after that start.
#include "persistence/PLA/CFileBasedDevice.h"
#include "persistence/PLA/CFileBasedDeviceNodeFactory.h"
#include "persistence/PLA/CXMLFileDevice.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/StorageHandlerFixture.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/TemporaryFiles.h"
#include "persistence/SDDI/WholeFiles.h"
#include "persistence/SDDI/tests/FileSizeLimit.h"
#include "persistence/PLA/CZIPClassClass.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "serialisation/SERI/tests/TestObjects.h"
#include "persistence/SDDWin32/CWin32FsDevice.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerializable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using sddtest::CWaitingClient;
using Kind = CWaitingClient::Kind;
using ProviderPtr = MMU::CRcPtr<SDDI::ILogicDeviceProvider>;
// Every host file below a folder, by its path relative to the folder: its size and first bytes.
using HostFiles = std::map<std::string, std::string>;

constexpr const char* kDesignFamily = "INTERN_EBY_DESIGNS";

// A file's bytes as the data exchange stores them: written raw.
class CRawImage : public SERI::ISerializable {
public:
    explicit CRawImage(std::string bytes) : m_bytes(std::move(bytes)) {}

    const char* getName() const override { return "CRawImage"; }
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& input) override { return input; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& output) override
    {
        output.writeRaw(reinterpret_cast<const std::uint8_t*>(m_bytes.data()),
                        static_cast<std::uint32_t>(m_bytes.size()));
        output.flush();
        return output;
    }

private:
    std::string m_bytes;
};

using sdditest::CFileSizeLimit;

class InterruptedStores : public platest::StorageHandlerFixture {
protected:
    void SetUp() override
    {
        StorageHandlerFixture::SetUp();
        THMI::IWinThread::setInstance(&m_holder);
        THM::CThreadMGR::createInstance();
        // The internal devices send the free space they record at their first entry.
        THM::CThreadMGR::instance()->registerThread(thread, "PLA");
        ASSERT_TRUE(runners.runOn(thread, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        std::string designs = platest::entry(40, kDesignFamily, "Catalogs.oba");
        designs.replace(designs.find("<e>1 </e>"), 9, "<e>4 </e>");
        start(designs);
        manager = std::make_unique<SDD::CDeviceMGR>();
        const MMU::CRcPtr<PLA::CFileBasedDevice> family = internal("MyDesign", 3, kUserDesigns);
        PLA::CFileBasedDeviceNodeFactory top(SDDI::SharedParamSetPtr(), *family);
        ASSERT_TRUE(top.commit());
        for (const char* folder : {"MyDesign", "Motifs"}) {
            ASSERT_FALSE(top.createFolder(folder).isNull()) << folder;
        }
    }
    void TearDown() override
    {
        manager.reset();
        m_used = ProviderPtr();
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        StorageHandlerFixture::TearDown();
    }

    static constexpr const char* kUserDesigns = "EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns";

    MMU::CRcPtr<PLA::CFileBasedDevice> internal(const char* folder, std::int32_t level, const char* parent)
    {
        return MMU::CRcPtr<PLA::CFileBasedDevice>(
            new PLA::CFileBasedDevice(kDesignFamily, folder, level, handler.get(), parent));
    }

    HostFiles filesBelow(const std::string& folder) const
    {
        HostFiles files;
        const fs::path top = host(folder);
        for (const auto& item : fs::recursive_directory_iterator(top)) {
            if (item.is_regular_file()) {
                const std::string bytes = fileText(item.path());
                files[fs::relative(item.path(), top).string()] =
                    std::to_string(bytes.size()) + " " + bytes.substr(0, 12);
            }
        }
        return files;
    }

    // The device registered with the manager in place of the one of its name before, as its
    // clients reach it.
    SDDI::ILogicDevice* use(const ProviderPtr& device)
    {
        if (!m_used.isNull()) {
            manager->unregisterDevice(m_used.get());
        }
        m_used = device;
        manager->registerDevice(device.get());
        sddtest::settle(*manager);
        return sddtest::findDevice(*manager, device->getName().c_str());
    }

    CWaitingClient::Answer ask(const std::function<void(CWaitingClient*)>& request)
    {
        request(&m_client);
        return m_client.await();
    }
    // Makes the entry in the device's root folder and writes the image through its writer.
    bool store(SDDI::ILogicDevice& device, const std::string& name, const CRawImage& image)
    {
        const CWaitingClient::Answer root = ask([&](CWaitingClient* c) { device.openCatalog(c); });
        EXPECT_EQ(root.kind, Kind::folder);
        if (root.kind != Kind::folder) {
            return false;
        }
        PCC::CatalogEntryPtr entry;
        if (const PCC::CatalogNodePtr node = root.folder->findChild(name); !node.isNull() && node->isEntry()) {
            entry = PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get()));
        } else {
            const CWaitingClient::Answer made = ask(
                [&](CWaitingClient* c) { device.createCatalogEntry(name, SDDI::SharedParamSetPtr(), root.folder, c); });
            EXPECT_EQ(made.kind, Kind::entry) << name;
            entry = made.entry;
        }
        const CWaitingClient::Answer writer = ask([&](CWaitingClient* c) { device.openCatalogEntryWriter(entry, c); });
        EXPECT_EQ(writer.kind, Kind::writer) << name;
        CRawImage copy = image;
        return writer.kind == Kind::writer && writer.writer->writeObject(copy);
    }

    // Whether the device's root folder lists an entry of the name.
    bool isListed(SDDI::ILogicDevice& device, const std::string& name)
    {
        const CWaitingClient::Answer root = ask([&](CWaitingClient* c) { device.openCatalog(c); });
        EXPECT_EQ(root.kind, Kind::folder);
        if (root.kind != Kind::folder) {
            return false;
        }
        PCC::CCatalogFolder::NodeList children;
        root.folder->getChildren(PCC::kAllProperties, true, children);
        for (const PCC::CatalogNodePtr& node : children) {
            if (node->isEntry() && node->getNodeName() == name) {
                return true;
            }
        }
        return false;
    }

    PLA::CZIPFileHandler m_zipFiles;
    std::unique_ptr<SDD::CDeviceMGR> manager;

private:
    ProviderPtr m_used;
    THMI::CTestWinThreadHolder m_holder;
    CWaitingClient m_client;
};

TEST_F(InterruptedStores, LeaveEveryDevicesFilesAsTheyWereAndTheNextStartRemovesWhatACrashLeft)
{
    struct Row {
        const char* device;
        // The host folder of the root's entries, below the machine root.
        const char* folder;
        // Makes the device as the start does (a folder on a stick after the stick's own).
        std::function<ProviderPtr()> start;
        // A device's folder, whose symbolic links lead nowhere (the practical stitches' lies in
        // the machine's own working folder).
        bool linksRefused = true;
        bool listsItsFiles = true;
    };
    const Row rows[] = {
        {"MyDesign", "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign",
         [&] { return ProviderPtr(internal("MyDesign", 3, kUserDesigns).get()); }},
        {"Motifs", "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/Motifs",
         [&] { return ProviderPtr(internal("Motifs", 3, kUserDesigns).get()); }},
        {"Practical", "work/Practical/Practical", [] { return ProviderPtr(new PLA::CXMLFileDevice("Practical")); },
         false, false},
        {"PC_CARD", "PC_CARD", [] { return ProviderPtr(new SDDWin32::CWin32FsDevice("PC_CARD", false)); }},
        {"EBY_PC_CARD", "EBY_PC_CARD", [] { return ProviderPtr(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true)); }},
        {"PC_CARD/Backup", "PC_CARD/Backup",
         [] {
             const ProviderPtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
             return ProviderPtr(new SDDWin32::CWin32FsDevice("PC_CARD/Backup", false, "PC_CARD"));
         }},
    };
    // Several buffers' worth: the file holds part of it when the disk is full.
    const std::string image(300000, 'i');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.device);
        fs::create_directories(host(row.folder));
        SDDI::ILogicDevice* device = use(row.start());
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(store(*device, "kept.exp", CRawImage("kept bytes")));
        putFile(std::string(row.folder) + "/sub/other.exp", "other");
        const HostFiles before = filesBelow(row.folder);
        // The practical stitches' folder is listed from its archive, which holds none of these.
        EXPECT_EQ(isListed(*device, "kept.exp"), row.listsItsFiles);
        ASSERT_EQ(before.count("kept.exp"), 1U);

        {
            const CFileSizeLimit disk(100000);
            EXPECT_FALSE(store(*device, "kept.exp", CRawImage(image)));
            EXPECT_EQ(filesBelow(row.folder), before) << "over an entry's file";
            EXPECT_FALSE(store(*device, "fresh.exp", CRawImage(image)));
            EXPECT_EQ(filesBelow(row.folder), before) << "a new entry's";
        }

        // What processes that ended in the middle of writes left, in the folder and below it; and
        // one of this process's own, a write going on, which stays.
        const std::string own = fs::path(SDDI::temporaryPathBeside("x")).filename().string();
        putFile(std::string(row.folder) + "/~kvd-tmp-12-3.tmp", image.substr(0, 70000));
        putFile(std::string(row.folder) + "/sub/~kvd-tmp-4096-0.tmp", "cut");
        putFile(std::string(row.folder) + "/" + own, "going on");
        // And one in a folder outside that a link in the device's folder leads to: not the device's.
        putFile("outside/~kvd-tmp-5-5.tmp", "not the device's");
        if (row.linksRefused) {
            fs::create_directory_symlink(host("outside"), host(std::string(row.folder) + "/linked"));
        }
        HostFiles expected = before;
        expected[own] = "8 going on";
        device = use(row.start());
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(filesBelow(row.folder), expected);
        // The failed store of a new name left it listed on the internal drive, whose writer
        // needs the listed entry; the start takes it out, as a process ended in that store
        // would have left it.
        EXPECT_EQ(isListed(*device, "kept.exp"), row.listsItsFiles);
        EXPECT_FALSE(isListed(*device, "fresh.exp")) << "a store that never ended is not listed";
        EXPECT_TRUE(fs::exists(host("outside/~kvd-tmp-5-5.tmp"))) << "nothing is removed through a link";
        fs::remove(host(std::string(row.folder) + "/linked"));
        fs::remove(host(std::string(row.folder) + "/" + own));
        EXPECT_TRUE(store(*device, "kept.exp", CRawImage(image))) << "the device writes on";
        EXPECT_TRUE(fileText(host(std::string(row.folder) + "/kept.exp")) == image);
    }
}

TEST_F(InterruptedStores, TheMachinesWorkingFilesAreWrittenWholeOrLeftAsTheyWere)
{
    // Each writer of a file of the working folder, the file it writes, and the content it writes
    // (a long one fails on the full disk).
    struct Row {
        const char* writer;
        const char* file;
        std::function<bool(const std::string& content)> write;
    };
    PLA::CZIPClassClass instances("CLeaf", "", "leaves.zip", "CLeaf", ".xml");
    const auto text = [](const char* name, std::int32_t format) {
        return [name, format](const std::string& content) {
            return SDDI::writeFileWhole(name, format, [&](SERI::CTextFileOutput& output) {
                std::string value = content;
                SERI::addSimple(output.getContext(), "Content", value);
            });
        };
    };
    const Row rows[] = {
        {"a binary file", "history.bin", text("history.bin", SERI::kFormatBinary)},
        {"an XMLENV file", "position.xml", text("position.xml", SERI::kFormatXmlenv)},
        {"a name-value file", "notes.txt", text("notes.txt", SERI::kFormatByName)},
        {"an instance of a ZIP class", "CLeaf7.xml",
         [&](const std::string& content) {
             seritest::CLeaf leaf(7, content);
             leaf.id = 7;
             return instances.storeObject(leaf);
         }},
    };
    const std::string longContent(300000, 'l');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.writer);
        ASSERT_TRUE(row.write("first"));
        const HostFiles before = filesBelow("work");
        ASSERT_EQ(before.count(row.file), 1U);
        {
            const CFileSizeLimit disk(100000);
            EXPECT_FALSE(row.write(longContent));
        }
        EXPECT_EQ(filesBelow("work"), before) << "the file as it was, no temporary file beside it";
        EXPECT_TRUE(row.write("second"));
        EXPECT_NE(fileText(host(std::string("work/") + row.file)).find("second"), std::string::npos);
    }

    // What processes that ended in the middle of such writes left goes at the next start, in the
    // working folder and below it.
    putFile("work/~kvd-tmp-12-3.tmp", longContent.substr(0, 70000));
    putFile("work/~kvd-copies/x/~kvd-tmp-7-1.tmp", "cut");
    const HostFiles written = filesBelow("work");
    restart();
    HostFiles expected = written;
    expected.erase("~kvd-tmp-12-3.tmp");
    expected.erase("~kvd-copies/x/~kvd-tmp-7-1.tmp");
    EXPECT_EQ(filesBelow("work"), expected);
}

} // namespace
