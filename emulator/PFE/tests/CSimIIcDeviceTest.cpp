// The emulated IIC device over its image file: reads and writes by offset, a missing or short
// file, the bounds of the image, writes that cannot reach the file, and writers on several threads.
#include "emulator/PFE/CSimIIcDevice.h"

#include "emulator/PFE/tests/ImageFolder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IStreamerClientCB.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using PFE::CSimIIcDevice;

// Counts the answers of the transfers it was client of.
class CAnswers : public IOPI::IStreamerClientCB {
public:
    void onTransferFailed(int code) override { failures.push_back(code); }
    void onReadComplete() override { ++reads; }
    void onWriteComplete() override { ++writes; }

    int answers() const { return reads + writes + static_cast<int>(failures.size()); }

    int reads = 0;
    int writes = 0;
    std::vector<int> failures;
};

class SimIIcDevice : public emutest::ImageFolder {
protected:
    std::string read(int offset, int length, char fill = '.')
    {
        std::string buffer(static_cast<std::size_t>(length), fill);
        device.readAsync(offset, buffer.data(), length, &answers);
        return buffer;
    }
    void write(int offset, const std::string& data)
    {
        device.writeAsync(offset, data.data(), static_cast<int>(data.size()), &answers);
    }

    CSimIIcDevice device{imagePath()};
    CAnswers answers;
};

TEST_F(SimIIcDevice, IsAMemoryOf4096BytesThatIsAlwaysReady)
{
    EXPECT_EQ(device.getSize(), 4096);
    EXPECT_TRUE(device.check());
    EXPECT_TRUE(device.open());
    EXPECT_TRUE(device.close());
}

TEST_F(SimIIcDevice, ReadsTheFilesBytesAndLeavesWhatItLacks)
{
    std::string image(4096, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<char>('a' + i % 26);
    }
    putImage(image);
    EXPECT_EQ(read(4080, 16), image.substr(4080));
    EXPECT_EQ(read(0, 4096), image);

    putImage(image.substr(0, 50));
    EXPECT_EQ(read(100, 16), std::string(16, '.')) << "behind the end";
    EXPECT_EQ(read(40, 16), image.substr(40, 10) + std::string(6, '.')) << "across the end";

    fs::remove(imagePath());
    EXPECT_EQ(read(0, 8), std::string(8, '.')) << "no file yet";
    EXPECT_FALSE(fs::exists(imagePath())) << "a read creates nothing";
    EXPECT_EQ(answers.reads, 5) << "every read completes";
    EXPECT_TRUE(answers.failures.empty());
}

TEST_F(SimIIcDevice, WriteCreatesTheFileChangesOnlyItsRangeAndFillsAGapWithZeros)
{
    write(8, "word");
    EXPECT_EQ(imageText(), std::string(8, '\0') + "word");
    write(2, "ab");
    write(12, "tail");
    EXPECT_EQ(imageText(), std::string(2, '\0') + "ab" + std::string(4, '\0') + "wordtail");
    EXPECT_EQ(read(8, 8), "wordtail");
    EXPECT_EQ(answers.writes, 3);
    EXPECT_TRUE(answers.failures.empty());
    EXPECT_FALSE(fs::exists(imagePath() + ".new"));

    CSimIIcDevice restarted(imagePath());
    std::string buffer(4, '.');
    restarted.readAsync(2, buffer.data(), 4, nullptr); // no client to tell
    EXPECT_EQ(buffer, std::string("ab\0\0", 4));
}

TEST_F(SimIIcDevice, LeftoverOfAKilledWriteIsIgnoredAndReplaced)
{
    putImage("0123456789");
    putFile(imagePath() + ".new", "half");
    EXPECT_EQ(read(0, 10), "0123456789");
    write(4, "xy");
    EXPECT_EQ(imageText(), "0123xy6789");
    EXPECT_FALSE(fs::exists(imagePath() + ".new"));
}

TEST_F(SimIIcDevice, WriteCutsOffWhatAFileHoldsBehindTheImage)
{
    putImage(std::string(4096, 'i') + "behind");
    EXPECT_EQ(read(4090, 6), std::string(6, 'i'));
    write(4, "xy");
    EXPECT_EQ(imageText(), std::string(4, 'i') + "xy" + std::string(4090, 'i'));
    EXPECT_TRUE(answers.failures.empty());
}

TEST_F(SimIIcDevice, TransfersOutsideTheImageFailAndTouchNothing)
{
    putImage(std::string(4096, 'i'));
    struct Case {
        int offset;
        int length;
    };
    const Case outside[] = {{-1, 4}, {4093, 4}, {4096, 1}, {0, -1}, {0, 4097}, {0x7FFFFFFF, 2}};
    for (const Case& c : outside) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.length));
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        answers = CAnswers();
        std::string buffer(8, '.');
        device.readAsync(c.offset, buffer.data(), c.length, &answers);
        device.writeAsync(c.offset, "abcdefgh", c.length, &answers);
        EXPECT_EQ(answers.failures, (std::vector<int>{CSimIIcDevice::kOutsideImage, CSimIIcDevice::kOutsideImage}));
        EXPECT_EQ(answers.answers(), 2) << "one answer per transfer";
        EXPECT_EQ(buffer, std::string(8, '.'));
        EXPECT_NE(trace.text().find("lies outside the EEPROM"), std::string::npos) << trace.text();
    }
    EXPECT_EQ(imageText(), std::string(4096, 'i'));

    answers = CAnswers();
    write(4092, "last");
    EXPECT_EQ(read(4092, 4), "last");
    EXPECT_EQ(read(0, 0), "");
    EXPECT_EQ(answers.answers(), 3);
    EXPECT_TRUE(answers.failures.empty());
}

TEST_F(SimIIcDevice, WriteThatCannotReachTheFileFails)
{
    struct Case {
        const char* name;
        std::string path;
    };
    fs::create_directories(folder() / "EEPROM-folder");
    const Case cases[] = {
        {"no such folder", (folder() / "missing" / "EEPROM").string()},
        {"a folder in its place", (folder() / "EEPROM-folder").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CSimIIcDevice lost(c.path);
        CAnswers told;
        lost.writeAsync(0, "data", 4, &told);
        EXPECT_EQ(told.failures, std::vector<int>{CSimIIcDevice::kNoImage});
        EXPECT_EQ(told.writes, 0);
        EXPECT_NE(trace.text().find("cannot "), std::string::npos) << trace.text();
    }
    EXPECT_TRUE(fs::is_directory(folder() / "EEPROM-folder"));
}

TEST_F(SimIIcDevice, WritersOnSeveralThreadsAllLand)
{
    // The first writes race to create the file; every writer's bytes must still land.
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([this, t] {
            for (int round = 0; round < kRounds; ++round) {
                const char byte = static_cast<char>('A' + t);
                device.writeAsync(t * kRounds + round, &byte, 1, nullptr);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    std::string expected;
    for (int t = 0; t < kThreads; ++t) {
        expected += std::string(kRounds, static_cast<char>('A' + t));
    }
    EXPECT_EQ(imageText(), expected);
}

} // namespace
