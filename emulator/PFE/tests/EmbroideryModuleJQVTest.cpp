// The emulated embroidery module of the older generation, driven as the machine drives it: one
// write per command, the answers read back from the line. Its status byte follows the items of
// its sub-expressions; the second acknowledgement of "D" follows ten emulator ticks later when
// the main drive is at rest.
#include "emulator/PFE/tests/EmbroideryModuleTestSupport.h"

#include "drives/UMSI/CMsgUMSDriveState.h"
#include "emulator/PFE/CEmbroideryModuleJQVOutputPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using embtest::bytes;
using embtest::kAck;
using embtest::Line;
using pfetest::inputItem;
using pfetest::node;
using pfetest::pointAttrs;

constexpr const char* kJqvPoint = "uartEmbroideryModuleJQV";

std::string jqvModule(double hoopType, double freearm, const std::string& leaveOut = "")
{
    std::string inputs;
    for (const auto& [key, value] : {std::pair<std::string, double>{"Connected", 1.0},
                                     {"EFControl", 0.0},
                                     {"FreearmAttached", freearm},
                                     {"HoopType", hoopType}}) {
        if (key != leaveOut) {
            inputs += inputItem(key, value, "JQV" + key);
        }
    }
    return node("JQV", "EmbroideryModuleJQVOutputPoint", pointAttrs(kJqvPoint, 0, 255), inputs);
}

class EmbroideryModuleJQV : public embtest::ModuleNetwork {
protected:
    // As the start-up does.
    void SetUp() override
    {
        embtest::ModuleNetwork::SetUp();
        PFE::CEmbroideryModuleJQVOutputPoint::setDriveStateQuery(&UMSI::CMsgUMSDriveState::getLastState);
    }
    void TearDown() override
    {
        PFE::CEmbroideryModuleJQVOutputPoint::setDriveStateQuery(nullptr);
        driveState(0);
        embtest::ModuleNetwork::TearDown();
    }
    // The main drive reports its state.
    void driveState(int state)
    {
        ASSERT_TRUE(runOn(emulator, [state] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(state); }));
    }
};

TEST_F(EmbroideryModuleJQV, AnswersEachCommandOfItsSet)
{
    ASSERT_TRUE(load(jqvModule(13.0, 0.0)));
    driveState(1);
    Line line(kJqvPoint);
    struct Case {
        std::string command;
        std::string reply;
    };
    const Case cases[] = {
        {"4", kAck},
        {"A", bytes({0x40})},
        {"C", bytes({0x4D})},
        {"A", bytes({0x4D})},
        {"F", bytes({0x4D})},
        {"D", kAck},
        {"E1", "4071520936O"},
        {"E2", "16.04.2009O"},
        {"E3", "16.04.2009O"},
        {"E6", "02.07O"},
        {"E7", "02.07O"},
        {"E8", bytes({0, 0, 0, 0, 'O'})},
        {"E9", bytes({0, 0, 0, 0, 'O'})},
        {"EA", bytes({0, 'O'})},
        {"EB", "O"},
        {"E", ""},
        {"H", "O"},
        {"P", kAck},
        {"PJQV", "PJQV02"},
        {"S", "SJQ2"},
        {"V", "V14"},
        {"X", kAck},
        {"Y", kAck},
        {"Z", kAck},
        {"q", kAck},
        {"x", kAck},
        {"y", kAck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(testing::PrintToString(line.exchange(c.command)), testing::PrintToString(c.reply));
    }
    ticks(20);
    EXPECT_EQ(line.drain(), "") << "no second acknowledgement while the drive moves";
    EXPECT_EQ(traces().find("ignored"), std::string::npos);
}

TEST_F(EmbroideryModuleJQV, StatusByteCarriesTheHoopCodeAndTheFreeArm)
{
    ASSERT_TRUE(load(jqvModule(14.0, 1.0)));
    Line line(kJqvPoint);
    EXPECT_EQ(line.exchange("C"), bytes({0xC0})) << "14 is no hoop code of this module";
    const struct {
        double hoopType;
        double freearm;
        int status;
    } cases[] = {{5, 0, 0x45},  {7, 1, 0xC7},  {9, 0, 0x49},  {10, 0, 0x40},   {11, 0.5, 0xCB},
                 {13, 0, 0x4D}, {15, 1, 0xCF}, {12, 0, 0x40}, {15.5, 0, 0x40}, {-15, 0, 0x40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoopType);
        set("JQV.HoopType", c.hoopType);
        set("JQV.FreearmAttached", c.freearm);
        EXPECT_EQ(line.exchange("F"), bytes({c.status}));
    }
}

TEST_F(EmbroideryModuleJQV, StatusRequestAnswersOnlyAnActivatedModuleWithTheHoopOfTheLastDetection)
{
    ASSERT_TRUE(load(jqvModule(9.0, 0.0)));
    Line line(kJqvPoint);
    EXPECT_EQ(line.exchange("C"), bytes({0x49}));
    EXPECT_EQ(line.exchange("A"), "") << "before 4";
    EXPECT_EQ(line.exchange("4"), kAck);
    set("JQV.HoopType", 5.0);
    set("JQV.FreearmAttached", 1.0);
    EXPECT_EQ(line.exchange("A"), bytes({0xC9})) << "the hoop of the last C, the free arm of now";

    set("JQV.Connected", 0.0);
    EXPECT_EQ(line.exchange("A"), "");
    set("JQV.Connected", 1.0);
    EXPECT_EQ(line.exchange("A"), "") << "the command while not connected cleared the activation";
    EXPECT_EQ(line.exchange("4"), kAck);
    EXPECT_EQ(line.exchange("A"), bytes({0xC9}));
}

TEST_F(EmbroideryModuleJQV, ANotConnectedModuleAnswersNothing)
{
    ASSERT_TRUE(load(jqvModule(9.0, 0.0)));
    Line line(kJqvPoint);
    set("JQV.Connected", 0.0);
    for (const char* command : {"4", "C", "D", "E1", "H", "P", "S", "V", "X", "B"}) {
        EXPECT_EQ(line.exchange(command), "") << command;
    }
    ticks(20);
    EXPECT_EQ(line.drain(), "");
    EXPECT_EQ(traces().find("ignored"), std::string::npos) << "a module not there ignores nothing";
}

TEST_F(EmbroideryModuleJQV, AcknowledgesAMoveTwiceWhenTheDriveIsAtRest)
{
    ASSERT_TRUE(load(jqvModule(9.0, 0.0)));
    Line line(kJqvPoint);
    EXPECT_EQ(line.exchange("D"), kAck);
    ticks(9);
    EXPECT_EQ(line.drain(), "") << "90 ms later";
    ticks(1);
    EXPECT_EQ(line.drain(), kAck) << "100 ms later";

    driveState(1);
    EXPECT_EQ(line.exchange("D"), kAck);
    ticks(20);
    EXPECT_EQ(line.drain(), "") << "the drive moves";

    driveState(0);
    EXPECT_EQ(line.exchange("D"), kAck);
    set("JQV.Connected", 0.0);
    ticks(10);
    EXPECT_EQ(line.drain(), "") << "a module taken off meanwhile";
}

TEST_F(EmbroideryModuleJQV, WithoutADriveStateQueryTheDriveCountsAsAtRest)
{
    ASSERT_TRUE(load(jqvModule(9.0, 0.0)));
    Line line(kJqvPoint);
    driveState(1);
    PFE::CEmbroideryModuleJQVOutputPoint::setDriveStateQuery(nullptr);
    EXPECT_EQ(line.exchange("D"), kAck);
    ticks(10);
    EXPECT_EQ(line.drain(), kAck);
}

TEST_F(EmbroideryModuleJQV, IgnoresUnknownAndMalformedCommandsWithAWarning)
{
    ASSERT_TRUE(load(jqvModule(9.0, 0.0)));
    Line line(kJqvPoint);
    const std::string cases[] = {
        // clang-format off
        "B", "a", "c", "d", "Q", bytes({0}), bytes({0xFF}), "E0", "E4", "E5", "EC", "Eb",
        bytes({'E', 0}), "P1", "PJQ", "PJQVX", "PXYZ", "PJQv", std::string(3000, 'P'), std::string(4000, 'E'),
        // clang-format on
    };
    for (const std::string& command : cases) {
        SCOPED_TRACE(testing::PrintToString(command.substr(0, 8)));
        EXPECT_EQ(line.exchange(command), "");
        EXPECT_NE(traces().find("ignored"), std::string::npos);
        EXPECT_EQ(line.exchange("X"), kAck);
    }
    EXPECT_EQ(line.exchange(""), "");
    EXPECT_EQ(traces().find("ignored"), std::string::npos) << "an empty write is no command";
}

TEST_F(EmbroideryModuleJQV, RefusesANetworkWithoutOneOfItsSubExpressions)
{
    for (const char* missing : {"Connected", "EFControl", "FreearmAttached", "HoopType"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(load(jqvModule(0.0, 0.0, missing)));
        EXPECT_NE(traces().find(missing), std::string::npos);
    }
}

} // namespace
