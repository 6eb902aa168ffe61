// The archive of the parameters kept in the EEPROM: what it reads when it is made (EEPROM, else
// the backup file), the stored form "Values" byte for byte, the display words, when it counts as
// dirty, and what a failed EEPROM write leaves.
#include "parameters/PARI/CParameterEEPromArchive.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/tests/FsaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace {

using PARI::CParameterEEPromArchive;
using PARI::CVariant;
using PARI::VariantConstPtr;
using PARI::VariantPtr;

constexpr std::uint16_t kMachineType = 572;   // long, flag 0x40
constexpr std::uint16_t kLightOn = 322;       // boolean
constexpr std::uint16_t kSpringRate = 331;    // float
constexpr std::uint16_t kDealer = 284;        // string
constexpr std::uint16_t kFootUid = 389;       // byte array
// In the stored bytes this id appears as 0x4B, 0x02, low byte first: 2 * 256 + 75 = 587.
constexpr std::uint16_t kStoneDiameter = 587; // without 0x40

// An EEPROM in memory: the parameter area without compression (the device's own business), the
// fixed words, and a write that can be made to fail.
class MemoryEeprom : public FSAI::IEepromDevice {
public:
    bool readFixedData(std::int32_t index, std::int32_t& value) override
    {
        // Looks the word up without adding it, so the map holds just the words that were written
        // and a test can compare it as a whole.
        auto found = words.find(index);
        if (found == words.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    bool readParamData(std::string& data) override
    {
        // Stands for an EEPROM without parameter data. The caller's string is left alone.
        if (!hasParams) {
            return false;
        }
        data = params;
        return true;
    }
    bool readServiceObject(std::uint32_t, std::string&, std::uint32_t) override { return false; }
    bool readServiceData(FSAI::CServiceData&) override { return false; }
    bool writeFixedData(std::int32_t index, std::int32_t value) override
    {
        words[index] = value;
        return true;
    }
    bool writeParamData(const std::string& data) override
    {
        // Counted before the failure switch is looked at, so failed attempts are included. A
        // failed write keeps the earlier parameters.
        ++paramWrites;
        if (failWrites) {
            return false;
        }
        params = data;
        hasParams = true;
        return true;
    }
    bool writeServiceObject(std::uint32_t, const std::string&) override { return false; }
    bool writeServiceData(const FSAI::CServiceData&) override { return false; }

    std::map<std::int32_t, std::int32_t> words;
    std::string params;
    bool hasParams = false;
    bool failWrites = false;
    int paramWrites = 0;
};

class ParameterEEPromArchive : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        // The root comes first, as the file factory works below it. Both instances must be in
        // place before a test makes an archive, since the archive reads its data while it is
        // constructed. TearDown goes in the opposite order.
        MachineRootFixture::SetUp();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        // The fixture keeps the pointer to look into the device, and TearDown removes the device
        // through deleteInstance.
        eeprom = new MemoryEeprom;
        FSAI::IEepromDevice::setInstance(eeprom);
    }
    void TearDown() override
    {
        FSAI::IEepromDevice::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
        MachineRootFixture::TearDown();
    }
    // Gives an empty string for a missing file as well as for an empty one, so whether the file
    // exists is asked separately.
    std::string backup() const { return fileText(host("work/ParamEEPromBackup.bin")); }
    bool hasBackup() const { return std::filesystem::exists(host("work/ParamEEPromBackup.bin")); }

    MemoryEeprom* eeprom = nullptr;
};

// Builds the text from numbers, so that zero bytes and values such as 0xFF can be written down
// plainly. A string literal turned into a string without its length would end at the first zero.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values) text.push_back(static_cast<char>(value));
    return text;
}

TEST_F(ParameterEEPromArchive, StartsEmptyWithoutDataAndTheFirstStoreWritesTheEepromAndTheBackupFile)
{
    CParameterEEPromArchive archive;
    EXPECT_FALSE(archive.isDirty());
    // With neither EEPROM data nor a backup file, making the archive must not write anything.
    EXPECT_EQ(eeprom->paramWrites, 0);
    EXPECT_FALSE(hasBackup());
    EXPECT_TRUE(archive.getValue(kMachineType).isNull());

    // Setting a value changes the archive in memory and marks it dirty. The EEPROM and the file
    // are written by the synchronisation that follows.
    archive.setValue(kMachineType, VariantConstPtr(new CVariant(std::int32_t{7})));
    EXPECT_TRUE(archive.isDirty());
    archive.synchronizeEEProm();
    EXPECT_FALSE(archive.isDirty());
    // The stored form: the count, then per parameter its id, its type and its value.
    const std::string expected = bytes({1, 0, 0, 0, 0x3C, 0x02, 2, 0, 7, 0, 0, 0});
    // Numbers are stored low byte first: 1, 0, 0, 0 is the count 1, then 0x3C, 0x02 is the id 2 *
    // 256 + 60 = 572, then 2, 0 is the type of a long, and 7, 0, 0, 0 is its value.
    EXPECT_EQ(eeprom->params, expected);
    EXPECT_EQ(backup(), expected);
}

TEST_F(ParameterEEPromArchive, EveryArchivedTypeComesBackFromTheEepromInANewArchive)
{
    auto uid = std::make_unique<BTI::CByteArray>(4);
    // Holds a zero in the middle and 0xFF at the end, which would expose a byte array stored as
    // text that ends at a zero.
    const std::uint8_t uidBytes[] = {0x01, 0x02, 0x00, 0xFF};
    std::copy(std::begin(uidBytes), std::end(uidBytes), uid->getData());
    {
        // This archive is gone before the next one is made, so the values read below must have
        // come through the stored form.
        CParameterEEPromArchive archive;
        archive.setValue(kMachineType, VariantConstPtr(new CVariant(std::int32_t{-5})));
        archive.setValue(kLightOn, VariantConstPtr(new CVariant(true)));
        archive.setValue(kSpringRate, VariantConstPtr(new CVariant(2.5f)));
        archive.setValue(kDealer, VariantConstPtr(new CVariant(std::string("Dealer & Co"))));
        archive.setValue(kFootUid, VariantConstPtr(new CVariant(std::move(uid))));
        archive.synchronizeEEProm();
    }
    CParameterEEPromArchive again;
    // Loading values from the EEPROM does not count as a change.
    EXPECT_FALSE(again.isDirty());
    EXPECT_EQ(again.getValue(kMachineType)->getLong(), -5);
    EXPECT_TRUE(again.getValue(kLightOn)->getBool());
    EXPECT_EQ(again.getValue(kSpringRate)->getFloat(), 2.5f);
    EXPECT_EQ(again.getValue(kDealer)->getString(), "Dealer & Co");
    // Compared by length, as the third byte is zero.
    const BTI::CByteArray& read = again.getValue(kFootUid)->getByteArray();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.getData()), read.getSize()),
              std::string("\x01\x02\x00\xFF", 4));
}

TEST_F(ParameterEEPromArchive, WithoutEepromDataTheBackupFileFillsTheArchiveAndTheEepromIsRewrittenAtOnce)
{
    const std::string stored = bytes({1, 0, 0, 0, 0x3C, 0x02, 2, 0, 9, 0, 0, 0});
    // The file must be there before the archive is made. The EEPROM reports no data, so the
    // archive turns to the file.
    putFile("work/ParamEEPromBackup.bin", stored);
    // Started before the archive is made, because the message is written during its construction.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CParameterEEPromArchive archive;
    EXPECT_EQ(archive.getValue(kMachineType)->getLong(), 9);
    EXPECT_NE(capture.text().find("CParameterEEPromArchive read EEPromParams from Backupfile: ParamEEPromBackup.bin"),
              std::string::npos)
        << capture.text();
    // Written once without a call to synchronizeEEProm, so the constructor itself brings the
    // EEPROM up to date and the archive starts clean.
    EXPECT_EQ(eeprom->paramWrites, 1);
    EXPECT_EQ(eeprom->params, stored);
    EXPECT_FALSE(archive.isDirty());
}

TEST_F(ParameterEEPromArchive, AValueOfAParameterWithoutTheEepromFlagIsDroppedAndTheEepromRewritten)
{
    eeprom->hasParams = true;
    // Two entries: 572 with the value 3 and 587 with the value 4. The second has a well-formed
    // value but its parameter lacks the flag, so the rewritten data below has the count 1 and just
    // the first entry.
    eeprom->params = bytes({2, 0, 0, 0, 0x3C, 0x02, 2, 0, 3, 0, 0, 0, 0x4B, 0x02, 2, 0, 4, 0, 0, 0});
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CParameterEEPromArchive archive;
    EXPECT_NE(capture.text().find("CParameterEEPromArchive param:587 not supported in EEPROM anymore"),
              std::string::npos)
        << capture.text();
    EXPECT_TRUE(archive.getValue(kStoneDiameter).isNull());
    EXPECT_EQ(archive.getValue(kMachineType)->getLong(), 3);
    EXPECT_EQ(eeprom->params, bytes({1, 0, 0, 0, 0x3C, 0x02, 2, 0, 3, 0, 0, 0}));
    // The rewrite reaches the backup file too, so both hold the same bytes.
    EXPECT_EQ(backup(), eeprom->params);
}

TEST_F(ParameterEEPromArchive, TheDisplayParametersLiveInTheirFixedWords)
{
    CParameterEEPromArchive archive;
    archive.setValue(74, VariantConstPtr(new CVariant(std::int32_t{40})));
    archive.setValue(75, VariantConstPtr(new CVariant(std::int32_t{60})));
    // Parameter 74 goes to word 2 and parameter 75 to word 3 as soon as they are set. Nothing
    // waits for a synchronisation, which is why the archive stays clean.
    EXPECT_EQ(eeprom->words, (std::map<std::int32_t, std::int32_t>{{2, 40}, {3, 60}}));
    EXPECT_FALSE(archive.isDirty());
    // Read back as a long variant, although the EEPROM holds a bare number.
    const VariantConstPtr contrast = archive.getValue(74);
    ASSERT_FALSE(contrast.isNull());
    EXPECT_TRUE(contrast->isLong());
    EXPECT_EQ(contrast->getLong(), 40);
    EXPECT_EQ(archive.getValue(75)->getLong(), 60);
}

TEST_F(ParameterEEPromArchive, StoringTheSameValueAgainChangesNothing)
{
    CParameterEEPromArchive archive;
    archive.setValue(kMachineType, VariantConstPtr(new CVariant(std::int32_t{7})));
    archive.synchronizeEEProm();
    ASSERT_EQ(eeprom->paramWrites, 1);
    // A new variant object with an equal value, so the archive must compare the contents and not
    // the pointers.
    archive.setValue(kMachineType, VariantConstPtr(new CVariant(std::int32_t{7})));
    EXPECT_FALSE(archive.isDirty());
    // Synchronising a clean archive leaves the EEPROM alone, so the count stays at 1.
    archive.synchronizeEEProm();
    EXPECT_EQ(eeprom->paramWrites, 1);
    // A cleared value is a change.
    archive.setValue(kMachineType, VariantConstPtr());
    EXPECT_TRUE(archive.isDirty());
}

TEST_F(ParameterEEPromArchive, AFailedEepromWriteKeepsTheArchiveDirtyAndStillWritesTheBackupFile)
{
    CParameterEEPromArchive archive;
    // Switched on after the archive is made, so the failure meets the synchronisation and not the
    // construction.
    eeprom->failWrites = true;
    archive.setValue(kMachineType, VariantConstPtr(new CVariant(std::int32_t{7})));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    archive.synchronizeEEProm();
    EXPECT_NE(capture.text().find("PARI/Error/Default> CParameterEEPromArchive::synchronizeEEProm failed!"),
              std::string::npos)
        << capture.text();
    // Staying dirty is what lets a later synchronisation try the write again. If the flag were
    // cleared here, the value would stay out of the EEPROM.
    EXPECT_TRUE(archive.isDirty());
    EXPECT_EQ(backup(), bytes({1, 0, 0, 0, 0x3C, 0x02, 2, 0, 7, 0, 0, 0}));

    eeprom->failWrites = false;
    archive.synchronizeEEProm();
    EXPECT_FALSE(archive.isDirty());
    // One failed attempt and one that worked.
    EXPECT_EQ(eeprom->paramWrites, 2);
    EXPECT_EQ(eeprom->params, backup());
}

// Stored bytes are outside input: broken ones never stop the process and leave what was read.
TEST_F(ParameterEEPromArchive, BrokenStoredBytesLeaveWhatCouldBeRead)
{
    // The flag tells whether the value of parameter 572 can still be read from the broken bytes.
    struct Case {
        const char* what;
        std::string params;
        bool machineType;
    };
    // In the first row the count promises five entries but the data ends after one, and that one
    // is kept. In the second a long has one byte of its four, so the value is not taken. Four
    // bytes of 0xFF are -1 as a signed count, so there is no entry to read.
    const Case cases[] = {
        {"a count beyond the data", bytes({5, 0, 0, 0, 0x3C, 0x02, 2, 0, 7, 0, 0, 0}), true},
        {"a value cut short", bytes({1, 0, 0, 0, 0x3C, 0x02, 2, 0, 7}), false},
        {"an unknown type", bytes({1, 0, 0, 0, 0x3C, 0x02, 77, 0}), false},
        {"the id that names no parameter", bytes({1, 0, 0, 0, 0xFF, 0xFF, 2, 0, 7, 0, 0, 0}), false},
        {"a negative count", bytes({0xFF, 0xFF, 0xFF, 0xFF}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        eeprom->hasParams = true;
        // Set anew for each row before the archive is made, as construction reads these bytes and
        // may also rewrite them.
        eeprom->params = c.params;
        CParameterEEPromArchive archive;
        EXPECT_EQ(!archive.getValue(kMachineType).isNull(), c.machineType);
    }
}

TEST(ParameterEEPromArchiveInstance, TwoFirstCallersOnDifferentThreadsGetTheSameArchive)
{
    // Each thread writes its own slot, and the slots are read after both have ended, so the test
    // needs no lock of its own.
    CParameterEEPromArchive* seen[2] = {nullptr, nullptr};
    std::thread first([&] { seen[0] = &CParameterEEPromArchive::getInstance(); });
    std::thread second([&] { seen[1] = &CParameterEEPromArchive::getInstance(); });
    first.join();
    second.join();
    EXPECT_NE(seen[0], nullptr);
    // Had both threads built an archive, the two addresses would differ.
    EXPECT_EQ(seen[0], seen[1]);
}

} // namespace
