// The PC link reference's frames of port 4 (docs/pc-link.md) are the ones the machine builds: the
// first notification (the machine state), the PC's acknowledgement that the machine takes, and a
// failed request's Status reply.
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CMachineState.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The bytes of every line of the reference that begins with the prefix, in order, read from their
// hex.
std::vector<std::string> readmeFrames(const std::string& prefix)
{
    std::ifstream file(std::filesystem::path(kvdtest::checkoutDir()) / "docs" / "pc-link.md");
    std::vector<std::string> frames;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        std::istringstream hex(line.substr(prefix.size()));
        std::string bytes;
        unsigned value = 0;
        while (hex >> std::hex >> value) {
            bytes += static_cast<char>(value);
        }
        frames.push_back(bytes);
    }
    return frames;
}

class ReadmeStatusCommand : public ADX::CCmdBase {
public:
    bool execute() override { return true; }
    const char* getName() const override { return "Readme"; }
    std::string& getReply() override { return reply(); }
    bool isAsynchronous() const override { return false; }
};

TEST(DataExchangeReadme, TheWorkedFramesAreTheMachines)
{
    const std::vector<std::string> fromMachine = readmeFrames("machine -> PC: ");
    const std::vector<std::string> fromPc = readmeFrames("PC -> machine: ");
    ASSERT_EQ(fromMachine.size(), 2u);
    ASSERT_EQ(fromPc.size(), 1u);

    std::string state;
    ADX::CMachineState(0).writeTo(state);
    EXPECT_EQ(fromMachine[0], pclink::adxFrame(state));

    EXPECT_EQ(fromPc[0], pclink::adxAcknowledgement(true));
    std::optional<pclink::AdxMessage> ack = pclink::decodeAdxFrame(fromPc[0]);
    ASSERT_TRUE(ack.has_value());
    EXPECT_EQ(ack->value("Result"), "true");

    ReadmeStatusCommand failed;
    failed.done(21);
    std::string reply;
    failed.writeStatusReply(reply, false);
    EXPECT_EQ(fromMachine[1], pclink::adxFrame(reply));
}

} // namespace
