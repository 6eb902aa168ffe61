// The archive named "Eeprom": a fixed table of service-object blocks over the EEPROM device.
#include "persistence/FSAWin32/CEepRomArchiveSimulation.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CArchiveCreatorRegistry.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/PLA/CEepromDevice.h"
#include "persistence/tests/FsaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// An EEPROM whose service-object area is a byte image; remembers every transfer.
class CImageEeprom : public FSAI::IEepromDevice {
public:
    // One entry is pushed per service-object call that reaches the device, reads and writes in one
    // list in call order. The length of a write is the size of the data handed over, that of a
    // read is the length asked for.
    struct Transfer {
        std::uint32_t address;
        std::uint32_t length;
        bool write;
    };

    // The image is longer than the area the block table uses: the last block ends at 1024 + 232 =
    // 1256. Block addresses therefore stay inside it, which matters because substr and replace
    // throw when the start lies past the end.
    CImageEeprom() : image(2048, '\0') {}

    // The fixed, parameter and service data calls answer false, so an archive that took one of
    // those ways instead of the service-object calls would fail its test.
    bool readFixedData(std::int32_t, std::int32_t&) override { return false; }
    bool readParamData(std::string&) override { return false; }
    bool readServiceObject(std::uint32_t address, std::string& data, std::uint32_t length) override
    {
        transfers.push_back({address, length, false});
        data = image.substr(address, length);
        return true;
    }
    bool readServiceData(FSAI::CServiceData&) override { return false; }
    bool writeFixedData(std::int32_t, std::int32_t) override { return false; }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceObject(std::uint32_t address, const std::string& data) override
    {
        transfers.push_back({address, static_cast<std::uint32_t>(data.size()), true});
        // As many bytes are taken out as are put in, so the image keeps its length and later
        // blocks keep their addresses.
        image.replace(address, data.size(), data);
        return true;
    }
    bool writeServiceData(const FSAI::CServiceData&) override { return false; }

    std::string image;
    std::vector<Transfer> transfers;
};

class EepRomArchive : public testing::Test {
protected:
    // The archive member is constructed before this body installs the device, so the archive has
    // to look the device up when it transfers, not when it is made. The raw pointer is kept to
    // inspect the image and the transfers.
    EepRomArchive() : device(new CImageEeprom) { FSAI::IEepromDevice::setInstance(device); }
    // The installed device goes through deleteInstance and not through a delete here. Leaving it
    // installed would break the next test that installs one, and the one below that needs none.
    ~EepRomArchive() override { FSAI::IEepromDevice::deleteInstance(); }

    CImageEeprom* device;
    FSAWin32::CEepRomArchiveSimulation archive;
};

TEST(EepRomArchiveBlocks, AreTheServiceObjectsOfTheEepromEachInsideTheAreaWithoutOverlap)
{
    using Block = FSAWin32::CEepRomArchiveSimulation::Block;
    struct Row {
        std::uint16_t objectId;
        std::uint32_t offset;
        std::uint32_t size;
    };
    // The service objects of the EEPROM image, each at its offset in the service-object area.
    const std::vector<Row> expected = {{101, 0, 64},    {102, 64, 64},   {201, 384, 56},  {203, 440, 232},
                                       {602, 672, 176}, {701, 848, 176}, {801, 1024, 232}};
    const auto& blocks = FSAWin32::CEepRomArchiveSimulation::kBlocks;
    // Fatal, because the loop indexes the table by the length of the expected list.
    ASSERT_EQ(std::size(blocks), expected.size());
    constexpr std::uint32_t area = PLA::CEepromDevice::kIdentificationOffset - PLA::CEepromDevice::kServiceObjectOffset;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Block& block = blocks[i];
        SCOPED_TRACE(block.objectId);
        EXPECT_EQ(block.objectId, expected[i].objectId);
        EXPECT_EQ(block.offset, expected[i].offset);
        EXPECT_EQ(block.size, expected[i].size);
        EXPECT_LE(block.offset + block.size, area) << "inside the service-object area";
        // Gaps are allowed, overlaps are not: block 102 ends at 64 + 64 = 128 while 201 starts at
        // 384, but 203 starts at 440, exactly where 201 ends (384 + 56).
        if (i > 0) {
            EXPECT_GT(block.objectId, blocks[i - 1].objectId) << "ascending object ids";
            EXPECT_GE(block.offset, blocks[i - 1].offset + blocks[i - 1].size) << "no overlap";
        }
    }
}

TEST_F(EepRomArchive, ListsItsFixedBlocksInOrderOfObjectIdAllOfOneClass)
{
    std::vector<std::uint16_t> ids;
    std::uint16_t objectId = 0;
    std::uint16_t classId = 0;
    // The archive itself keeps the place of the walk: getFirst starts it and getNext moves it on,
    // and the false that ends the loop leaves the archive past its last block for the check below.
    for (bool more = archive.getFirst(objectId, classId); more; more = archive.getNext(objectId, classId)) {
        EXPECT_EQ(classId, 1032);
        ids.push_back(objectId);
    }
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{101, 102, 201, 203, 602, 701, 801}));

    // Seven is neither a listed object id nor the class id, so a value filled in by the failing
    // call would show.
    objectId = 7;
    classId = 7;
    EXPECT_FALSE(archive.getNext(objectId, classId)) << "past the end stays past the end";
    EXPECT_EQ(objectId, 7);
    EXPECT_EQ(classId, 7) << "nothing filled past the end";
}

TEST_F(EepRomArchive, WritesAndReadsBlocksAtTheirAddressesAndRefusesWhatDoesNotFit)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // One byte more than the 232 of block 203. The size has to be checked before the device is
    // called, otherwise the surplus byte would land at 672, the first byte of block 602.
    EXPECT_FALSE(archive.writeObjectData(1032, 203, std::string(233, 'x')));
    EXPECT_TRUE(device->transfers.empty()) << "nothing reaches the device";
    EXPECT_TRUE(archive.writeObjectData(7, 203, std::string(232, 'y'))) << "the class id is not looked at";
    EXPECT_FALSE(archive.writeObjectData(1032, 999, "z")) << "an unknown object";
    // Taken after all three writes, so that a message from the accepted write or from the unknown
    // object would be in the text too.
    const std::string printed = trace.text();
    EXPECT_NE(printed.find("EEPRom::writeServiceObject: block is too big!"), std::string::npos) << printed;
    // The second search starts behind the first message's own prefix, so a hit can come only from
    // another message.
    EXPECT_EQ(printed.find("EEPRom::writeServiceObject", printed.find("too big!") + 1), std::string::npos)
        << "only the oversized write is traced:\n"
        << printed;

    // Of the three writes one reached the device. Fatal, because the entry is read next.
    ASSERT_EQ(device->transfers.size(), 1u);
    EXPECT_EQ(device->transfers[0].address, 440u);
    EXPECT_EQ(device->image.substr(440, 232), std::string(232, 'y'));

    std::string data;
    ASSERT_TRUE(archive.readObjectData(1032, 801, data));
    EXPECT_EQ(device->transfers.back().address, 1024u);
    // The caller gives no length; it comes from the table, and so does the address 1024.
    EXPECT_EQ(device->transfers.back().length, 232u) << "the whole block is read";
    EXPECT_FALSE(archive.readObjectData(1032, 500, data));
}

TEST_F(EepRomArchive, DeletesNothingAndAnswersWhetherTheObjectIsKnown)
{
    // The answer follows the object id alone: 500 is not in the table, while 201 is and succeeds
    // even with a class id of 7.
    EXPECT_FALSE(archive.deleteObject(1032, 500));
    EXPECT_TRUE(archive.deleteObject(7, 201));
    EXPECT_TRUE(archive.deleteAllOfClass(1032));
    EXPECT_FALSE(archive.patchObjectIds(1032, {{101, 102}}));
    std::string data;
    // Neither the successful deleteObject nor deleteAllOfClass has taken the block away.
    EXPECT_TRUE(archive.readObjectData(1032, 201, data)) << "the object is still there";
}

TEST(EepRomArchiveWithoutDevice, TransfersFailWithoutADevice)
{
    // No fixture here, so no device is installed. Object 101 is known and three bytes fit its 64,
    // which leaves the absent device as the reason for both failures.
    FSAWin32::CEepRomArchiveSimulation archive;
    std::string data;
    EXPECT_FALSE(archive.readObjectData(1032, 101, data));
    EXPECT_FALSE(archive.writeObjectData(1032, 101, "abc"));
}

TEST(EepRomArchiveRegistry, IsMadeByTheRegistryUnderKindTwo)
{
    // The creator has to be registered before the registry is asked, since the registry finds the
    // archive by kind and name.
    FSAWin32::CEepRomArchiveSimulation::registerCreator();
    auto archive = MSGI::CArchiveCreatorRegistry::getInstance().createArchive(2, "Eeprom");
    ASSERT_NE(archive, nullptr);
    EXPECT_NE(dynamic_cast<FSAWin32::CEepRomArchiveSimulation*>(archive.get()), nullptr);
}

} // namespace
