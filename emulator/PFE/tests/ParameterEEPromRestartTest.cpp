// The parameters kept in the EEPROM over a restart of the machine: the archive, the EEPROM device
// and the emulated IIC device made anew on the same machine root read back what the first run
// stored, and a damaged parameter area is recovered from the backup file.
#include "emulator/PFE/CSimIIcDevice.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "parameters/PARI/CParameterEEPromArchive.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CEepromDevice.h"
#include "persistence/tests/FsaTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using PARI::CParameterEEPromArchive;
using PARI::CVariant;
using PARI::VariantConstPtr;

constexpr std::uint16_t kMachineType = 572;
constexpr std::uint16_t kDealer = 284;

// One run of the machine on the root: the IIC device, the EEPROM device and the file access, and
// the parameter archive made last, as the first packed parameter set makes it.
class ArchiveRun {
public:
    explicit ArchiveRun(const std::string& imagePath) : m_iic(imagePath)
    {
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("IO_IicDevice", &m_iic);
        FSAI::IEepromDevice::setInstance(new PLA::CEepromDevice);
        archive = std::make_unique<CParameterEEPromArchive>();
    }
    ~ArchiveRun()
    {
        archive.reset();
        FSAI::IEepromDevice::deleteInstance();
        IOPI::IIOPointMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
    }
    ArchiveRun(const ArchiveRun&) = delete;
    ArchiveRun& operator=(const ArchiveRun&) = delete;

    std::unique_ptr<CParameterEEPromArchive> archive;

private:
    PFE::CSimIIcDevice m_iic;
};

class ParameterEEPromRestart : public fsatest::MachineRootFixture {
protected:
    std::string imagePath() const { return host("work/EEPROM").string(); }
    void storeFirstRun()
    {
        kvdtest::TraceCapture quiet;
        ArchiveRun run(imagePath());
        run.archive->setValue(kMachineType, VariantConstPtr(new CVariant(std::int32_t{7})));
        run.archive->setValue(kDealer, VariantConstPtr(new CVariant(std::string("Sewing & Co"))));
        run.archive->setValue(CParameterEEPromArchive::kContrastId, VariantConstPtr(new CVariant(std::int32_t{40})));
        run.archive->synchronizeEEProm();
        ASSERT_FALSE(run.archive->isDirty());
    }
    static void expectStored(CParameterEEPromArchive& archive)
    {
        ASSERT_FALSE(archive.getValue(kMachineType).isNull());
        EXPECT_EQ(archive.getValue(kMachineType)->getLong(), 7);
        ASSERT_FALSE(archive.getValue(kDealer).isNull());
        EXPECT_EQ(archive.getValue(kDealer)->getString(), "Sewing & Co");
        ASSERT_FALSE(archive.getValue(CParameterEEPromArchive::kContrastId).isNull());
        EXPECT_EQ(archive.getValue(CParameterEEPromArchive::kContrastId)->getLong(), 40);
    }
};

TEST_F(ParameterEEPromRestart, AValueStoredInOneRunIsReadInTheNext)
{
    storeFirstRun();
    std::filesystem::remove(host("work/ParamEEPromBackup.bin"));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ArchiveRun restarted(imagePath());
    expectStored(*restarted.archive);
    EXPECT_FALSE(restarted.archive->isDirty());
    EXPECT_EQ(capture.text().find("Backupfile"), std::string::npos) << "read from the EEPROM";
}

TEST_F(ParameterEEPromRestart, ADamagedParameterAreaIsRecoveredFromTheBackupFile)
{
    storeFirstRun();
    {
        // Bytes inside the compressed stream of the parameter area.
        std::fstream image(imagePath(), std::ios::binary | std::ios::in | std::ios::out);
        image.seekp(PLA::CEepromDevice::kParamDataOffset + 4 + 6);
        image.write("\x55\xAA\x55\xAA", 4);
    }
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        ArchiveRun restarted(imagePath());
        expectStored(*restarted.archive);
        EXPECT_NE(
            capture.text().find("PARI/Warning/Default> CParameterEEPromArchive read EEPromParams from Backupfile: "
                                "ParamEEPromBackup.bin"),
            std::string::npos)
            << capture.text();
    }
    // The EEPROM was written anew from the backup: the next run reads it without the file.
    std::filesystem::remove(host("work/ParamEEPromBackup.bin"));
    kvdtest::TraceCapture quiet;
    ArchiveRun again(imagePath());
    expectStored(*again.archive);
}

} // namespace
