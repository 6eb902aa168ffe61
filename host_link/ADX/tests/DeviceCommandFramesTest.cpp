// The factory makes the device commands from their names, and their bodies are read safely
// whatever bytes a frame carries, cut anywhere.
#include "host_link/ADX/CCommandFactory.h"

#include "host_link/ADX/CCmdBase.h"
#include "framework/OSSI/CountingAllocator.h"
#include "host_link/ADX/tests/AdxTestFrames.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace {

std::unique_ptr<ADX::CCmdBase> commandOf(const std::string& message, std::uint32_t frameLength)
{
    SERI::CStringBufferReader reader(message.data(), static_cast<std::int32_t>(message.size()));
    ADX::CCommandFactory factory(nullptr);
    return std::unique_ptr<ADX::CCmdBase>(factory.createCommand(reader, frameLength));
}

TEST(DeviceCommandFrames, EachNameMakesItsCommandAndCutFramesAreReadSafely)
{
    const char* const names[] = {"DeleteFile", "DeleteFolder", "GetDeviceList", "DirectoryRequest", "FileExist",
                                 "LoadFile",   "LoadObject",   "LoadIcon",      "RenameFile"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string message = adxtest::message(
            name, {{"Skip", std::string("\0\xff\"", 3)}, {"FileName", "a.exp"}, {"Path", "PC_CARD/a.exp"}});
        const std::uint32_t full = static_cast<std::uint32_t>(message.size());
        const auto whole = commandOf(message, full);
        ASSERT_NE(whole, nullptr);
        EXPECT_STREQ(whole->getName(), name);
        EXPECT_TRUE(whole->isAsynchronous());
        EXPECT_EQ(whole->getMessageSize(), full);
        // The message ends early, or the frame claims less than the message holds: the command
        // is made from what the body holds, or not at all.
        for (std::uint32_t cut = 0; cut < full; ++cut) {
            SCOPED_TRACE(cut);
            for (const auto& command : {commandOf(message.substr(0, cut), full), commandOf(message, cut)}) {
                if (command != nullptr) {
                    EXPECT_STREQ(command->getName(), name);
                }
            }
        }
    }
}

std::atomic<std::uint32_t> g_framesLargestTotal{0};

void recordFramesTotal(std::uint32_t, std::uint32_t total)
{
    g_framesLargestTotal.store(std::max(g_framesLargestTotal.load(), total));
}

TEST(DeviceCommandFrames, LengthsThatTheFrameDoesNotHoldTakeNoMemory)
{
    // The frame claims 100 MB, more than the machine has, and ends after a few bytes: neither the
    // name nor a value may take what their lengths claim.
    constexpr std::uint32_t kClaimed = 100000000;
    const std::string longName = adxtest::le32(kClaimed - 8) + "LoadF";
    const std::string longValue = adxtest::le32(8) + "LoadFile" + adxtest::le32(kClaimed - 20) + adxtest::le32(4) +
                                  "Path" + adxtest::le32(kClaimed - 40) + "PC_CARD/";
    const std::string longTag =
        adxtest::le32(8) + "LoadFile" + adxtest::le32(kClaimed - 20) + adxtest::le32(kClaimed - 40) + "Pa";
    g_framesLargestTotal.store(0);
    OSSI::setMemoryLimitCallback(&recordFramesTotal);
    for (const std::string& message : {longName, longValue, longTag}) {
        EXPECT_EQ(commandOf(message, kClaimed), nullptr);
    }
    OSSI::setMemoryLimitCallback(nullptr);
    EXPECT_EQ(g_framesLargestTotal.load(), 0u) << "the machine's memory ran above its notice threshold";
}

} // namespace
