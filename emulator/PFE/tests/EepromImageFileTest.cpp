// The EEPROM device over the emulated IIC device and its image file in the machine root's working
// folder, as the program runs them: a fresh root, an image cut off by a killed process, and a
// restart that reads back what was written.
#include "emulator/PFE/CSimIIcDevice.h"
#include "emulator/PFE/tests/ImageFolder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/FSAWin32/CEepRomArchiveSimulation.h"
#include "persistence/PLA/CEepromDevice.h"
#include "platform/testsupport/ImageWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::int32_t wordAt(const std::string& image, std::size_t offset)
{
    return static_cast<std::int32_t>(kvdtest::imageWord(image, offset));
}

// One run of the machine on the folder: the IIC device registered as "IO_IicDevice" and the
// EEPROM device installed. A second run on the same folder is a restart.
class MachineRun {
public:
    explicit MachineRun(const std::string& imagePath) : m_iic(imagePath)
    {
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("IO_IicDevice", &m_iic);
        FSAI::IEepromDevice::setInstance(new PLA::CEepromDevice);
    }
    ~MachineRun()
    {
        FSAI::IEepromDevice::deleteInstance();
        IOPI::IIOPointMGR::deleteInstance();
    }
    MachineRun(const MachineRun&) = delete;
    MachineRun& operator=(const MachineRun&) = delete;

    FSAI::IEepromDevice& eeprom() { return *FSAI::IEepromDevice::getInstance(); }

private:
    PFE::CSimIIcDevice m_iic;
};

class EepromImageFile : public emutest::ImageFolder {};

TEST_F(EepromImageFile, MissingFileIsFormattedOnFirstAccess)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    MachineRun run(imagePath());
    std::string data = "untouched";
    EXPECT_FALSE(run.eeprom().readParamData(data)) << "nothing stored yet";
    EXPECT_EQ(data, "untouched");

    const std::string image = imageText();
    ASSERT_EQ(image.size(), 4080u) << "the identification block is never written";
    EXPECT_EQ(image.substr(0, 7), "TOLVANE");
    const std::int32_t expected[16] = {1, 0, 35, 85, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1, 0};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(wordAt(image, 8 + 4 * i), expected[i]) << "word " << i;
    }
    EXPECT_EQ(wordAt(image, 256), -1);
    const std::string text = trace.text();
    EXPECT_NE(text.find("EEPROM will be formatted and initialized!"), std::string::npos) << text;
    EXPECT_NE(text.find("CEepromDevice::readParamData: invalid data-size: 4294967295 - may be dirty!"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("is damaged"), std::string::npos) << "a new image is no damage\n" << text;
}

TEST_F(EepromImageFile, RestartReadsBackWhatWasWritten)
{
    const std::string parameters(1800, 'p');
    FSAI::CServiceData counters;
    counters.powerOnTime = 3600;
    counters.sewingStitches = 123456;
    {
        MachineRun run(imagePath());
        ASSERT_TRUE(run.eeprom().writeFixedData(14, 4242));
        ASSERT_TRUE(run.eeprom().writeParamData(parameters));
        ASSERT_TRUE(run.eeprom().writeServiceData(counters));
        FSAWin32::CEepRomArchiveSimulation archive;
        ASSERT_TRUE(archive.writeObjectData(1032, 602, "service object 602"));
    }
    const std::string written = imageText();
    MachineRun restarted(imagePath());
    std::int32_t position = 0;
    ASSERT_TRUE(restarted.eeprom().readFixedData(14, position));
    EXPECT_EQ(position, 4242);
    std::string read;
    ASSERT_TRUE(restarted.eeprom().readParamData(read));
    EXPECT_EQ(read, parameters);
    FSAI::CServiceData readCounters;
    ASSERT_TRUE(restarted.eeprom().readServiceData(readCounters));
    EXPECT_EQ(readCounters.powerOnTime, 3600);
    EXPECT_EQ(readCounters.sewingStitches, 123456);
    FSAWin32::CEepRomArchiveSimulation archive;
    std::string object;
    ASSERT_TRUE(archive.readObjectData(1032, 602, object));
    EXPECT_EQ(object.substr(0, 18), "service object 602");
    EXPECT_EQ(object.size(), 176u) << "the whole block";
    EXPECT_EQ(imageText(), written) << "reading changed nothing";
}

TEST_F(EepromImageFile, ImageCutOffByAKilledProcessIsReadOnTheNextStart)
{
    std::string whole;
    {
        MachineRun run(imagePath());
        ASSERT_TRUE(run.eeprom().writeFixedData(15, 99));
        ASSERT_TRUE(run.eeprom().writeParamData(std::string(300, 'q')));
        ASSERT_TRUE(run.eeprom().writeServiceObject(0, "object"));
    }
    whole = imageText();
    // Word 15 is carried over a new format when the signature survived the cut; bytes the file
    // lacks read as erased.
    struct Case {
        std::size_t cut;
        std::int32_t word15;
    };
    const Case cases[] = {
        {0, 0},    {3, 0},     // inside the signature: formatted, nothing carried
        {7, -1},   {12, -1},   // inside the layout version, and just behind it
        {100, 99}, {258, 99},  // behind the fixed words, inside the parameter length word
        {270, 99}, {2500, 99}, // inside the parameter data, inside the service objects
    };
    for (const auto& [cut, word15] : cases) {
        SCOPED_TRACE(cut);
        putImage(whole.substr(0, cut));
        putFile(imagePath() + ".new", whole.substr(0, cut / 2)); // the aside file of the killed write
        {
            MachineRun run(imagePath());
            std::int32_t version = 0;
            ASSERT_TRUE(run.eeprom().readFixedData(0, version));
            EXPECT_EQ(version, 1);
            std::int32_t kept = 0;
            ASSERT_TRUE(run.eeprom().readFixedData(15, kept));
            EXPECT_EQ(kept, word15);
            std::string data;
            static_cast<void>(run.eeprom().readParamData(data)); // whatever is left, if anything
            ASSERT_TRUE(run.eeprom().writeParamData("after the cut"));
        }
        MachineRun restarted(imagePath());
        std::string data;
        ASSERT_TRUE(restarted.eeprom().readParamData(data));
        EXPECT_EQ(data, "after the cut");
        EXPECT_FALSE(fs::exists(imagePath() + ".new"));
    }
}

// What the image's format lets the device tell is damage is reported with the file's name, and the
// image is then handled as before: formatted when its signature or layout version is gone, read
// without parameters when their data claims too much or fails its check sum. A whole image, one
// with its identification block, and a blank one are no damage.
TEST_F(EepromImageFile, ADamagedImageIsReportedWithItsFileAndWhatIsWrong)
{
    {
        MachineRun run(imagePath());
        ASSERT_TRUE(run.eeprom().writeFixedData(15, 99));
        ASSERT_TRUE(run.eeprom().writeParamData(std::string(300, 'q')));
    }
    const std::string whole = imageText();
    ASSERT_EQ(whole.size(), 4080u);
    const std::size_t streamLength = kvdtest::imageWord(whole, 256);
    ASSERT_LT(streamLength, 100u);
    const auto changed = [&whole](std::size_t at, char bits) {
        std::string image = whole;
        image[at] = static_cast<char>(image[at] ^ bits);
        return image;
    };
    std::string tooLong = whole;
    tooLong.replace(256, 4, std::string("\x88\x13\x00\x00", 4)); // 5000, beyond the image

    struct Case {
        const char* what;
        std::string image;
        std::vector<std::string> errors; // each after "the EEPROM image <path> is damaged, "
        std::int32_t word15;
        bool parameters;
    };
    const Case cases[] = {
        {"whole", whole, {}, 99, true},
        {"with its identification block", whole + std::string(16, 'I'), {}, 99, true},
        {"erased", std::string(4080, '\xFF'), {}, 0, false},
        {"zeros", std::string(4080, '\0'), {}, 0, false},
        {"cut behind the fixed words",
         whole.substr(0, 100),
         {"it is cut to 100 of 4096 bytes: the bytes behind read as erased"},
         99,
         false},
        {"cut inside the signature",
         whole.substr(0, 3),
         {"it is cut to 3 of 4096 bytes: the bytes behind read as erased",
          "it carries no valid signature: it is formatted"},
         0,
         false},
        {"signature changed", changed(0, 0x01), {"it carries no valid signature: it is formatted"}, 0, false},
        {"layout version changed",
         changed(8, 0x02),
         {"its layout version is 3, not 1: it is formatted, word 15 kept"},
         99,
         false},
        {"parameter check sum changed",
         changed(260 + streamLength - 1, 0x10),
         {"its parameter data of " + std::to_string(streamLength) +
          " bytes does not decode (check sum or stream damaged): no parameters are read from it"},
         99,
         false},
        {"parameter length beyond its area",
         tooLong,
         {"its parameter data claims 5000 bytes, more than the 2236 of their area: no parameters are read from it"},
         99,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putImage(c.image);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        MachineRun run(imagePath());
        std::int32_t word15 = 0;
        ASSERT_TRUE(run.eeprom().readFixedData(15, word15));
        EXPECT_EQ(word15, c.word15);
        std::string parameters;
        EXPECT_EQ(run.eeprom().readParamData(parameters), c.parameters);
        if (c.parameters) {
            EXPECT_EQ(parameters, std::string(300, 'q'));
        }
        const std::string text = trace.text();
        const std::string head = "PLA/Error/Default> CEepromDevice: the EEPROM image " + imagePath() + " is damaged, ";
        EXPECT_EQ(countOf(text, head), c.errors.size()) << text;
        for (const std::string& error : c.errors) {
            EXPECT_NE(text.find(head + error + "\n"), std::string::npos) << error << "\n" << text;
        }
    }
}

} // namespace
