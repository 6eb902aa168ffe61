// The EEPROM device over an IIC device in memory: the layout check and formatting, the fixed
// words, the compressed parameter data, the service objects and counters, the bounds of the image
// and the transfers' failures.
#include "persistence/PLA/CEepromDevice.h"

#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IIicDevice.h"
#include "io/IOPI/points/IStreamerClientCB.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "persistence/FSAI/CServiceData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>

namespace {

using PLA::CEepromDevice;

// Layout that the expected offsets below rest on: signature in bytes 0 to 7, sixteen 4-byte fixed
// words from 8, erased filler from 72, the parameter length at 256 with its compressed data from
// 260, service objects from 2496, and the 16-byte identification from 4080 to the end at 4096.
constexpr std::size_t kSize = CEepromDevice::kEepromSize;
// Exactly 16 characters, so that placing it over the last 16 bytes leaves the image at kSize; a
// shorter or longer text would shift the size and with it the bounds the tests rely on.
const std::string kIdentification = "ID-0123456789abc";

// An IIC device over an image in memory. It answers within the call or, when asked, from a
// thread of its own after the call has returned; either kind of transfer can be made to fail.
class CMemoryIicDevice : public IOPI::IIicDevice {
public:
    CMemoryIicDevice() : image(kSize, '\0') { image.replace(kSize - 16, 16, kIdentification); }
    // A std::thread that is still joinable when destroyed ends the program, so the last answer is
    // waited for here.
    ~CMemoryIicDevice() override { joinAnswer(); }

    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    int getSize() override { return static_cast<int>(kSize); }
    void readAsync(int offset, void* buffer, int length, IOPI::IStreamerClientCB* client) override
    {
        ++reads;
        // The copy into the caller's buffer happens inside the answer, so the buffer has to stay
        // alive until the client is called back. failReads is passed by value: the flag as it
        // stands when the transfer starts decides the outcome.
        answer(
            client, failReads, [=, this] { std::memcpy(buffer, image.data() + offset, length); }, true);
    }
    void writeAsync(int offset, const void* data, int length, IOPI::IStreamerClientCB* client) override
    {
        ++writes;
        // Replaces length bytes with length bytes, so the image keeps its size. The source is read
        // when the answer runs and not copied beforehand, so with a threaded answer it must
        // outlive this call.
        answer(
            client, failWrites, [=, this] { image.replace(offset, length, static_cast<const char*>(data), length); },
            false);
    }

    std::int32_t word(std::size_t offset) const
    {
        std::int32_t value = 0;
        // memcpy lets a word be taken from any offset without an alignment or aliasing problem;
        // the bytes are in the byte order of the machine running the test.
        std::memcpy(&value, image.data() + offset, 4);
        return value;
    }
    void setWord(std::size_t offset, std::int32_t value) { std::memcpy(image.data() + offset, &value, 4); }
    // Word 0 lies at byte 8 and word 15 at byte 68, so the sixteen words end before byte 72. The
    // index is not checked here.
    std::int32_t fixedWord(int index) const { return word(8 + 4 * index); }
    void setFixedWord(int index, std::int32_t value) { setWord(8 + 4 * index, value); }
    // A valid image of layout version 1 with every fixed word 0 but the version.
    void makeValid()
    {
        // Seven characters only: byte 7 keeps what it had. Formatting leaves 0xFF there, while the
        // tests with this image have 0, and both are accepted as valid. Likewise the words not set
        // here are 0 only because the constructor zeroed the image; a second call in a loop does
        // not clear them.
        image.replace(0, 7, "TOLVANE");
        setFixedWord(0, 1);
        // A length of -1, the erased state of the word, stands for no parameter data.
        setWord(256, -1);
    }

    std::string image;
    int reads = 0;
    int writes = 0;
    bool failReads = false;
    bool failWrites = false;
    bool answerFromThread = false;

private:
    template <class Work>
    void answer(IOPI::IStreamerClientCB* client, bool fail, Work work, bool read)
    {
        // Captures by value, because with a threaded answer this runs after answer() has returned
        // and its parameters are gone. A failing transfer moves no bytes; a good one moves them
        // before the client hears of it, so the client may use the buffer at once.
        auto done = [=] {
            if (fail) {
                client->onTransferFailed(7);
                return;
            }
            work();
            if (read) {
                client->onReadComplete();
            } else {
                client->onWriteComplete();
            }
        };
        // Assigning to a thread that is still joinable would end the program, so the previous
        // answer is finished first. This also keeps two answers from touching the image at the
        // same time.
        joinAnswer();
        if (answerFromThread) {
            m_answer = std::thread(done);
        } else {
            // Here the client is called back before readAsync or writeAsync returns, so the device
            // under test must be ready for the answer before it starts the transfer.
            done();
        }
    }
    void joinAnswer()
    {
        if (m_answer.joinable()) {
            m_answer.join();
        }
    }

    std::thread m_answer;
};

// Counts overlapping matches too, since the search goes on one character after each hit: "aa" is
// found twice in "aaa". The trace lines searched for do not overlap themselves, so for them it is
// the plain number of occurrences. The part must not be empty, as an empty one matches at every
// position.
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::string randomBytes(std::size_t count)
{
    // The fixed seed gives the same bytes on every run, so whether they fit the parameter area
    // once compressed does not vary. A shorter result is the beginning of a longer one.
    std::mt19937 generator(42);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

// The device installed as the EEPROM for its life, as the start-up installs it: destroying a
// device that is not the installed one stops the program.
class InstalledDevice {
public:
    explicit InstalledDevice(std::uint32_t paramReadPauseMs = CEepromDevice::kParamReadPauseMs)
        : m_device(new CEepromDevice(paramReadPauseMs))
    {
        // From here the installed instance owns the device; m_device is only a way to reach it.
        // One such object may exist at a time, which is why the tests close a block around one
        // device before they create the next.
        FSAI::IEepromDevice::setInstance(m_device);
    }
    ~InstalledDevice() { FSAI::IEepromDevice::deleteInstance(); }
    // A copy would call deleteInstance a second time for the same device.
    InstalledDevice(const InstalledDevice&) = delete;
    InstalledDevice& operator=(const InstalledDevice&) = delete;

    CEepromDevice* operator->() const { return m_device; }
    CEepromDevice& operator*() const { return *m_device; }

private:
    CEepromDevice* m_device;
};

// The registry with the IIC device in memory registered as "IO_IicDevice".
class EepromDevice : public ::testing::Test {
protected:
    EepromDevice()
    {
        // The registry must be installed before getInstance() can be used to register the point.
        // It holds a plain pointer to iic, and the destructor body deletes the registry before the
        // member iic is destroyed, so the pointer does not outlive its target.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("IO_IicDevice", &iic);
    }
    ~EepromDevice() override { IOPI::IIOPointMGR::deleteInstance(); }

    // Joins the sixteen words with a space after each one, the last included; the expected strings
    // therefore end in a space.
    std::string fixedWords() const
    {
        std::string words;
        for (int i = 0; i < 16; ++i) {
            words += std::to_string(iic.fixedWord(i)) + " ";
        }
        return words;
    }

    CMemoryIicDevice iic;
};

TEST_F(EepromDevice, FormatsAnImageWithoutSignatureAndKeepsTheIdentification)
{
    struct Case {
        const char* name;
        char fill;
    };
    // The three fills cover a zeroed image, an erased one and one whose first letter agrees with
    // the signature but whose second does not. The fill stops at byte 4080 to spare the
    // identification.
    const Case cases[] = {{"blank", '\0'}, {"erased", '\xFF'}, {"foreign", 'T'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        iic.image.replace(0, kSize - 16, kSize - 16, c.fill);
        iic.setFixedWord(15, 777); // no signature: nothing is carried over
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        InstalledDevice device;
        std::int32_t contrast = 0;
        // The first access runs the layout check, which formats the image before the word is read;
        // that is why a default value comes back rather than the fill.
        ASSERT_TRUE(device->readFixedData(2, contrast));
        EXPECT_EQ(contrast, 35);

        EXPECT_EQ(iic.image.substr(0, 8), std::string("TOLVANE\xFF", 8));
        // The defaults after formatting: layout version 1 in word 0, 35 in word 2, 85 in word 3, 1
        // in word 13, -1 in word 14 and 0 elsewhere. The 777 in word 15 is gone because without a
        // signature the old content means nothing.
        EXPECT_EQ(fixedWords(), "1 0 35 85 0 0 0 0 0 0 0 0 0 1 -1 0 ");
        // The filler between the fixed words and the parameter area: 8 + 16 * 4 = 72 up to 256,
        // which is 184 bytes.
        EXPECT_EQ(iic.image.substr(72, 184), std::string(184, '\xFF'));
        EXPECT_EQ(iic.word(256), -1) << "no parameter data";
        EXPECT_EQ(iic.image.substr(260, 4080 - 260), std::string(4080 - 260, '\xFF'));
        EXPECT_EQ(iic.image.substr(4080), kIdentification);
        std::string identification;
        EXPECT_TRUE(device->readIdentification(identification));
        EXPECT_EQ(identification, kIdentification);
        EXPECT_EQ(countOf(trace.text(), "CEepromDevice::checkLayout: invalid EEPROM-Version - EEPROM will be "
                                        "formatted and initialized!"),
                  1u)
            << trace.text();
    }
}

TEST_F(EepromDevice, ReformatsAnOldLayoutVersionAndCarriesWordFifteenOver)
{
    iic.makeValid();
    // Any version other than 1 counts as wrong, a higher number as well. The signature is present,
    // so word 15 is taken over, while the 9 in word 5 shows that the other words are not.
    iic.setFixedWord(0, 2);
    iic.setFixedWord(5, 9);
    iic.setFixedWord(15, 777);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    InstalledDevice device;
    std::int32_t value = 0;
    ASSERT_TRUE(device->readFixedData(15, value));
    EXPECT_EQ(value, 777);
    EXPECT_EQ(fixedWords(), "1 0 35 85 0 0 0 0 0 0 0 0 0 1 -1 777 ");
    const std::string text = trace.text();
    EXPECT_NE(text.find("/Error/"), std::string::npos) << text;
    EXPECT_EQ(countOf(text, "CEepromDevice::checkLayout: wrong Layoutversion!"), 1u) << text;
    EXPECT_EQ(countOf(text, "EEPROM will be formatted and initialized!"), 1u) << text;
}

TEST_F(EepromDevice, UsesAValidImageAsItIsAndChecksItOnlyOnce)
{
    iic.makeValid();
    iic.setFixedWord(3, 60);
    InstalledDevice device;
    std::int32_t value = 0;
    ASSERT_TRUE(device->readFixedData(3, value));
    EXPECT_EQ(value, 60);
    EXPECT_EQ(iic.writes, 0);
    // Taken after the first access, so the transfers of the layout check are already counted. The
    // write and the read that follow may add just one read, which also shows that a write is not
    // read back.
    const int reads = iic.reads;
    ASSERT_TRUE(device->writeFixedData(11, 123456));
    ASSERT_TRUE(device->readFixedData(11, value));
    EXPECT_EQ(value, 123456);
    EXPECT_EQ(iic.fixedWord(11), 123456);
    EXPECT_EQ(iic.reads, reads + 1) << "the layout is not read again";
}

TEST_F(EepromDevice, ReadingParamDataThatIsNotThereWarnsThreeTimesAndFails)
{
    struct Case {
        std::int32_t storedLength;
        const char* shown;
    };
    // The stored length is treated as unsigned: -1 appears in the trace as 2^32 - 1 = 4294967295.
    // Zero is refused as well, since even empty input is stored as a zlib stream of some bytes.
    const Case cases[] = {{-1, "4294967295"}, {0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        iic.makeValid();
        iic.setWord(256, c.storedLength);
        InstalledDevice device;
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        std::string data = "untouched";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(device->readParamData(data));
        // Three attempts with a pause after each, the last included, give at least 3 * 10 = 30 ms.
        // Only a lower bound is checked, because a loaded machine may take longer.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30)) << "10 ms after each";
        EXPECT_EQ(data, "untouched");
        const std::string line =
            std::string("CEepromDevice::readParamData: invalid data-size: ") + c.shown + " - may be dirty!";
        EXPECT_EQ(countOf(trace.text(), line), 3u) << trace.text();
        EXPECT_EQ(countOf(trace.text(), "/Warning/"), 3u) << trace.text();
    }
}

// An image that the device has just formatted holds no parameter data for certain: the three
// attempts follow at once. Once parameter data has been written, a failed read pauses again.
TEST_F(EepromDevice, ReadingParamDataOfAnImageItFormattedItselfDoesNotPause)
{
    using namespace std::chrono_literals;
    const std::string line = "CEepromDevice::readParamData: invalid data-size: 4294967295 - may be dirty!";
    iic.image.replace(0, kSize - 16, kSize - 16, '\xFF');
    {
        // A pause this long would show even on a loaded machine.
        InstalledDevice device(2000);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        // As the first access this makes the device format the erased image. It also shows that
        // writing a fixed word does not make the device forget that the parameter area is empty.
        ASSERT_TRUE(device->writeFixedData(4, 12)) << "a fixed word lies outside the parameter area";
        std::string data = "untouched";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(device->readParamData(data));
        // One single pause would already take the 2000 ms, so staying below it proves that none of
        // the three attempts paused.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
        EXPECT_EQ(data, "untouched");
        EXPECT_EQ(countOf(trace.text(), line), 3u) << trace.text();
    }
    // The same image read by the next device was formatted by another: it pauses.
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "parameter data written, then erased" : "formatted by an earlier device");
        InstalledDevice device(20);
        if (written) {
            ASSERT_TRUE(device->formatAndInitialise());
            ASSERT_TRUE(device->writeParamData("kept"));
            // Erases the length behind the device's back, so that the read fails although the
            // device has written parameter data.
            iic.setWord(256, -1);
        }
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        std::string data;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(device->readParamData(data));
        EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms) << "20 ms after each";
        EXPECT_EQ(countOf(trace.text(), line), 3u) << trace.text();
    }
}

TEST_F(EepromDevice, ParamDataRoundTripsUpToTheWholeArea)
{
    std::string largest;
    // Repetitive text, cut to exactly the largest input allowed. It has to compress, because 2240
    // bytes of input are more than the 2236 bytes left for the stream after the 4-byte length.
    for (std::size_t i = 0; largest.size() < CEepromDevice::kMaxParamDataInput; ++i) {
        largest += "param " + std::to_string(i % 97) + ";";
    }
    largest.resize(CEepromDevice::kMaxParamDataInput);
    ASSERT_EQ(largest.size(), 2240u);
    // The random 2200 bytes hardly compress, yet fit with the zlib overhead into 2236. The empty
    // string still gives a stream, so its stored length is above 0.
    const std::string inputs[] = {largest, "", randomBytes(2200)};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        {
            // The writing device is destroyed before the image is examined and a new one reads the
            // data, so the result can come only from the image and not from anything the writer
            // kept.
            InstalledDevice device;
            ASSERT_TRUE(device->writeParamData(input));
        }
        // Read as unsigned, so that an erased length of -1 would show as 4294967295 and fail the
        // upper bound.
        const auto stored = static_cast<std::uint32_t>(iic.word(256));
        EXPECT_GT(stored, 0u);
        EXPECT_LE(stored, 2236u);
        EXPECT_EQ(iic.image[260], '\x78') << "a zlib stream";
        // Byte 2496 is the first behind the parameter area (260 + 2236). These bytes have been
        // 0xFF since the formatting in the first round, so a stream running over would show here.
        EXPECT_EQ(iic.image.substr(2496, 64), std::string(64, '\xFF')) << "the service objects are untouched";
        InstalledDevice device;
        std::string read = "old";
        ASSERT_TRUE(device->readParamData(read));
        EXPECT_EQ(read, input);
    }
}

TEST_F(EepromDevice, ParamDataTooLargeForTheAreaIsRefusedAndNothingIsWritten)
{
    InstalledDevice device;
    ASSERT_TRUE(device->writeParamData("kept"));
    const std::string before = iic.image;
    const int writes = iic.writes;
    // Over the whole area; and within it, but so random that it does not fit once compressed.
    const std::string inputs[] = {std::string(2241, 'a'), randomBytes(2240)};
    for (const std::string& input : inputs) {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_FALSE(device->writeParamData(input));
        EXPECT_EQ(countOf(trace.text(), "CEepromDevice::writeParamData: request to overwrite parts of Service-Data!"),
                  1u)
            << trace.text();
    }
    // The size is settled before the first transfer. A refusal after the length had been written
    // would leave a length that no longer matches the stored stream, and "kept" could not be read
    // any more.
    EXPECT_EQ(iic.writes, writes);
    EXPECT_EQ(iic.image, before);
    std::string read;
    ASSERT_TRUE(device->readParamData(read));
    EXPECT_EQ(read, "kept");
}

TEST_F(EepromDevice, CorruptParamDataFailsEveryAttempt)
{
    struct Case {
        const char* name;
        std::int32_t length;
        const char* trace;
    };
    // A length of 0 is a marker for the loop: it stores a real stream and shortens it. The 5000 is
    // refused before any data is moved, because 260 + 5000 lies beyond 4096.
    const Case cases[] = {
        {"not a zlib stream", 40, "CEepromDevice::readParamData: failed to inflate data!"},
        {"cut-off stream", 0, "CEepromDevice::readParamData: failed to inflate data!"},
        {"behind the image", 5000, "CEepromDevice::readRaw: trying to read behind EEPROM-Size!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        iic.makeValid();
        std::int32_t length = c.length;
        if (length == 0) {
            // This device has to be gone before the one further down is installed, hence the inner
            // block.
            InstalledDevice writer;
            ASSERT_TRUE(writer->writeParamData(std::string(500, 'x')));
            // The last four bytes of a zlib stream are its checksum, so taking off five also loses
            // one byte of the compressed data.
            length = iic.word(256) - 5; // the checksum and a byte of data are gone
        } else {
            // 'z' is 0x7A, whose low four bits are not the 8 that a zlib header needs for deflate,
            // so inflating fails at the header.
            iic.image.replace(260, 40, 40, 'z');
        }
        iic.setWord(256, length);
        InstalledDevice device;
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        std::string data;
        EXPECT_FALSE(device->readParamData(data));
        // Each of the three attempts leaves its own trace, so a corrupt stream is tried as often
        // as a missing one.
        EXPECT_EQ(countOf(trace.text(), c.trace), 3u) << trace.text();
    }
}

TEST_F(EepromDevice, TransfersStayInsideTheImage)
{
    iic.makeValid();
    InstalledDevice device;
    std::string data = "x";
    // With length 0 the offset is not checked at all and the target is emptied; the same offset
    // with a length would lie far outside.
    ASSERT_TRUE(device->readServiceObject(0xFFFFFFFF, data, 0)) << "nothing to move";
    EXPECT_EQ(data, "");
    // 2496 + 1584 = 4080, and 16 bytes from there end exactly at 4096. Fixed word 1021 lies at 8 +
    // 4 * 1021 = 4092, the last whole word of the image. Neither access is limited to its own
    // area, only to the image.
    EXPECT_TRUE(device->readServiceObject(1584, data, 16)) << "up to the last byte";
    EXPECT_EQ(data, kIdentification);
    std::int32_t value = 0;
    EXPECT_TRUE(device->readFixedData(1021, value)) << "the word at 4092";

    struct Case {
        const char* name;
        bool (*transfer)(CEepromDevice&);
        const char* trace;
    };
    // These cases catch sums done in 32 bits. Offset 2512 plus length 0xFFFFFFF0 would wrap to
    // 2496 and look valid; index 0x40000000 times 4 would wrap to 0 and hit the version word at
    // byte 8. Index -3 gives 8 - 12 = -4, before the image, and is reported with the same text as
    // an access behind it.
    const Case cases[] = {
        {"one byte behind",
         [](CEepromDevice& d) {
             std::string s;
             return d.readServiceObject(1584, s, 17);
         },
         "CEepromDevice::readRaw: trying to read behind EEPROM-Size!"},
        {"a length that wraps",
         [](CEepromDevice& d) {
             std::string s;
             return d.readServiceObject(16, s, 0xFFFFFFF0);
         },
         "CEepromDevice::readRaw: trying to read behind EEPROM-Size!"},
        {"a word behind",
         [](CEepromDevice& d) {
             std::int32_t v = 0;
             return d.readFixedData(1022, v);
         },
         "CEepromDevice::readRaw: trying to read behind EEPROM-Size!"},
        {"a word before",
         [](CEepromDevice& d) {
             std::int32_t v = 0;
             return d.readFixedData(-3, v);
         },
         "CEepromDevice::readRaw: trying to read behind EEPROM-Size!"},
        {"a large index", [](CEepromDevice& d) { return d.writeFixedData(0x40000000, 1); },
         "CEepromDevice::writeRaw: trying to write behind EEPROM-Size!"},
        {"a write behind", [](CEepromDevice& d) { return d.writeServiceObject(1584, std::string(17, 'w')); },
         "CEepromDevice::writeRaw: trying to write behind EEPROM-Size!"},
    };
    const std::string before = iic.image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        // The layout was checked by the accesses above, so a refused call must leave this sum
        // unchanged: the bounds are tested before the IIC device is asked for anything.
        const int transfers = iic.reads + iic.writes;
        EXPECT_FALSE(c.transfer(*device));
        EXPECT_EQ(iic.reads + iic.writes, transfers);
        EXPECT_EQ(countOf(trace.text(), c.trace), 1u) << trace.text();
    }
    EXPECT_EQ(iic.image, before);
}

TEST_F(EepromDevice, UsageCountersLieInWordsFourToTen)
{
    iic.makeValid();
    InstalledDevice device;
    // Every counter gets a value of its own, so that two swapped words would show. Words 4 to 10
    // hold, in this order, powerOnTime, sewingTime, embroideryTime, stitchRegulatorTime,
    // sewingStitches, embroideryStitches and stitchRegulatorStitches, which is not the order of
    // the assignments here.
    FSAI::CServiceData counters;
    counters.stitchRegulatorStitches = 100;
    counters.embroideryStitches = 101;
    counters.sewingStitches = 102;
    counters.stitchRegulatorTime = 103;
    counters.embroideryTime = 104;
    counters.powerOnTime = 105;
    counters.sewingTime = 106;
    ASSERT_TRUE(device->writeServiceData(counters));
    EXPECT_EQ(fixedWords(), "1 0 0 0 105 106 104 103 102 101 100 0 0 0 0 0 ");

    // Word 7 is stitchRegulatorTime. Only this counter is replaced by 0; the read still succeeds
    // and the other six keep their values.
    iic.setFixedWord(7, -5);
    FSAI::CServiceData read;
    ASSERT_TRUE(device->readServiceData(read));
    EXPECT_EQ(read.stitchRegulatorStitches, 100);
    EXPECT_EQ(read.embroideryStitches, 101);
    EXPECT_EQ(read.sewingStitches, 102);
    EXPECT_EQ(read.stitchRegulatorTime, 0) << "a negative counter reads as 0";
    EXPECT_EQ(read.embroideryTime, 104);
    EXPECT_EQ(read.powerOnTime, 105);
    EXPECT_EQ(read.sewingTime, 106);
}

TEST_F(EepromDevice, ServiceObjectsLieBehindTheParameterArea)
{
    iic.makeValid();
    InstalledDevice device;
    ASSERT_TRUE(device->writeServiceObject(440, "object 203"));
    EXPECT_EQ(iic.image.substr(2496 + 440, 10), "object 203");
    std::string data;
    // An object is stored as bare bytes without a length, so the caller chooses how much to read.
    // Two bytes more than were written bring back the zeros of the image, not an error.
    ASSERT_TRUE(device->readServiceObject(440, data, 12));
    EXPECT_EQ(data, std::string("object 203\0\0", 12));
}

TEST_F(EepromDevice, FailedTransfersAreReportedAndLeaveTheCallersValueAlone)
{
    iic.makeValid();
    InstalledDevice device;
    std::int32_t value = 0;
    // Gets the layout check done while transfers still work; otherwise the calls below would fail
    // in the check and leave other traces.
    ASSERT_TRUE(device->readFixedData(0, value));

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    iic.failReads = true;
    value = 4711;
    EXPECT_FALSE(device->readFixedData(1, value));
    EXPECT_EQ(value, 4711);
    FSAI::CServiceData counters;
    counters.powerOnTime = 5;
    EXPECT_FALSE(device->readServiceData(counters));
    EXPECT_EQ(counters.powerOnTime, 5);
    iic.failWrites = true;
    EXPECT_FALSE(device->writeFixedData(1, 2));
    EXPECT_FALSE(device->writeParamData("abc"));
    const std::string text = trace.text();
    // One trace for each failed call: readServiceData does not report each of its seven counters,
    // and writeParamData does not report length and data separately. Two reads and two writes make
    // the four fatal errors.
    EXPECT_EQ(countOf(text, "CEepromDevice::readRaw failed in EEProm"), 2u) << text;
    EXPECT_EQ(countOf(text, "CEepromDevice::writeRaw failed in EEProm"), 2u) << text;
    EXPECT_EQ(countOf(text, "/FatalError/"), 4u) << text;
}

TEST_F(EepromDevice, LayoutCheckThatFailsIsTriedAgainOnTheNextAccess)
{
    struct Case {
        const char* name;
        // A pointer to the flag of the fake device, so that one loop can break either the reading
        // of the signature or the writing during the format.
        bool CMemoryIicDevice::*failing;
        const char* trace;
    };
    const Case cases[] = {
        {"signature unreadable", &CMemoryIicDevice::failReads,
         "CEepromDevice::checkLayout: failed to read from EERPOM!"},
        {"format fails", &CMemoryIicDevice::failWrites, "CEepromDevice::checkLayout: failed to format EERPOM!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round ends with a formatted image, so the signature is wiped again; with a
        // valid one the second round would have nothing to format and no write could fail.
        iic.image.replace(0, 8, 8, '\0');
        InstalledDevice device;
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        iic.*c.failing = true;
        std::int32_t value = 0;
        EXPECT_FALSE(device->readFixedData(0, value));
        EXPECT_FALSE(device->writeServiceObject(0, "x"));
        // Two accesses, two traces: a failed check is not remembered as done, and neither access
        // goes on to its own transfer. Once transfers work again, the same device formats the
        // image and reads version 1.
        EXPECT_EQ(countOf(trace.text(), c.trace), 2u) << trace.text();
        iic.*c.failing = false;
        ASSERT_TRUE(device->readFixedData(0, value));
        EXPECT_EQ(value, 1);
    }
}

TEST_F(EepromDevice, FormatErasesTheImageUntilANewDeviceInitialisesIt)
{
    iic.makeValid();
    iic.setFixedWord(15, 777);
    {
        InstalledDevice device;
        std::int32_t value = 0;
        // Makes the device check the layout now, while the image is valid. It relies on that
        // result after format() has erased the signature, so the version word then reads as -1,
        // four bytes of 0xFF.
        ASSERT_TRUE(device->readFixedData(0, value));
        ASSERT_TRUE(device->format());
        EXPECT_EQ(iic.image.substr(0, 4080), std::string(4080, '\xFF'));
        EXPECT_EQ(iic.image.substr(4080), kIdentification);
        ASSERT_TRUE(device->readFixedData(0, value)) << "the layout stays valid for this device";
        EXPECT_EQ(value, -1);
    }
    InstalledDevice device;
    std::int32_t value = 0;
    ASSERT_TRUE(device->readFixedData(15, value));
    // Unlike a wrong version with the signature intact, an erased image gives the new device no
    // reason to keep word 15, and its -1 must not be carried over either.
    EXPECT_EQ(value, 0) << "the signature was gone: nothing carried over";
    EXPECT_EQ(iic.image.substr(0, 7), "TOLVANE");
}

TEST_F(EepromDevice, FormatAndInitialiseLeavesAnImageTheNextDeviceTakesAsItIs)
{
    iic.makeValid();
    iic.setFixedWord(15, 777);
    {
        InstalledDevice device;
        // Gives the fixed words, the parameter data and the service objects a content that differs
        // from the fresh state, so that the checks below show each of them reset.
        ASSERT_TRUE(device->writeFixedData(2, 50));
        ASSERT_TRUE(device->writeParamData("stored values"));
        ASSERT_TRUE(device->writeServiceObject(0, "service"));
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ASSERT_TRUE(device->formatAndInitialise());
        // Formatting on request is not an error, so the device leaves no trace, in contrast to the
        // layout check that finds a bad image.
        EXPECT_EQ(trace.text().find("CEepromDevice"), std::string::npos) << trace.text();
        std::int32_t version = 0;
        ASSERT_TRUE(device->readFixedData(0, version));
        EXPECT_EQ(version, 1);
    }
    EXPECT_EQ(iic.image.substr(0, 8), std::string("TOLVANE\xFF", 8));
    EXPECT_EQ(fixedWords(), "1 0 35 85 0 0 0 0 0 0 0 0 0 1 -1 777 ") << "word 15 is carried over";
    EXPECT_EQ(iic.word(256), -1) << "no parameter data";
    EXPECT_EQ(iic.image.substr(260, 4080 - 260), std::string(4080 - 260, '\xFF'));
    EXPECT_EQ(iic.image.substr(4080), kIdentification);

    // The next start: the layout is valid as it is, nothing is formatted or written.
    const std::string image = iic.image;
    // Counted before the next device exists, so that even one write during its start would be
    // noticed.
    const int writes = iic.writes;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    InstalledDevice device;
    std::int32_t word = 0;
    ASSERT_TRUE(device->readFixedData(15, word));
    EXPECT_EQ(word, 777);
    EXPECT_EQ(iic.writes, writes);
    EXPECT_EQ(iic.image, image);
    EXPECT_EQ(trace.text().find("checkLayout"), std::string::npos) << trace.text();
}

TEST_F(EepromDevice, FormatAndInitialiseOfAnImageWithoutSignatureKeepsNothingButTheIdentification)
{
    iic.setFixedWord(15, 777);
    InstalledDevice device;
    // The first access of this device, on an image that was not valid: the call does not need a
    // layout check to have succeeded before.
    ASSERT_TRUE(device->formatAndInitialise());
    EXPECT_EQ(fixedWords(), "1 0 35 85 0 0 0 0 0 0 0 0 0 1 -1 0 ");
    EXPECT_EQ(iic.image.substr(4080), kIdentification);
    iic.failWrites = true;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(device->formatAndInitialise());
}

TEST_F(EepromDevice, WaitsForAnAnswerFromTheDevicesOwnThread)
{
    // The answers now come after the transfer call has returned, so a device that used its buffer
    // without waiting would fail or deliver old bytes.
    iic.answerFromThread = true;
    InstalledDevice device;
    const std::string input(1500, 'p');
    ASSERT_TRUE(device->writeParamData(input));
    std::string read;
    ASSERT_TRUE(device->readParamData(read));
    EXPECT_EQ(read, input);
    for (std::int32_t i = 0; i < 16; ++i) {
        // The first round writes 0 over the layout version in word 0. The later rounds still work
        // because this device has already checked the layout. The values run from 0 to 165, so the
        // initial -1 cannot pass for a result.
        ASSERT_TRUE(device->writeFixedData(i, i * 11));
        std::int32_t value = -1;
        ASSERT_TRUE(device->readFixedData(i, value));
        EXPECT_EQ(value, i * 11);
    }
}

// A point registered as "IO_IicDevice" that is no IIC device.
class CNotAnIicDevice : public IOPI::IIOPoint {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
};

// A plain TEST, because the fixture would install a registry with a working device. The stages
// build on each other: the registry made in stage 1 is still there in stage 2, where the point is
// added.
TEST(EepromDeviceWithoutIic, EveryOperationFailsWithoutATraceOfItsOwn)
{
    CNotAnIicDevice other;
    const int stages = 3; // no registry; the name not registered; a point of another kind
    for (int stage = 0; stage < stages; ++stage) {
        SCOPED_TRACE(stage);
        if (stage == 1) {
            IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        } else if (stage == 2) {
            IOPI::IIOPointMGR::getInstance()->registerIOPoint("IO_IicDevice", &other);
        }
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        InstalledDevice device;
        std::int32_t value = 0;
        std::string data;
        FSAI::CServiceData counters;
        EXPECT_FALSE(device->format());
        EXPECT_FALSE(device->readFixedData(0, value));
        EXPECT_FALSE(device->readParamData(data));
        EXPECT_FALSE(device->readServiceObject(0, data, 4));
        EXPECT_FALSE(device->readServiceData(counters));
        EXPECT_FALSE(device->readIdentification(data));
        EXPECT_FALSE(device->writeFixedData(0, 1));
        EXPECT_FALSE(device->writeParamData("x"));
        EXPECT_FALSE(device->writeServiceObject(0, "x"));
        EXPECT_FALSE(device->writeServiceData(counters));
        EXPECT_EQ(trace.text().find("CEepromDevice"), std::string::npos) << trace.text();
    }
    // Reached even after failed checks, because the loop uses EXPECT and not ASSERT. The registry
    // goes before the local point that it refers to.
    IOPI::IIOPointMGR::deleteInstance();
}

} // namespace
