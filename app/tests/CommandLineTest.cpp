/*
 * Checks how command-line arguments become options, and how unusable ones are refused with a
 * message. The tests hand plain argument lists to one helper, which builds an argv and returns the
 * verdict, the filled options and the error text together. Parsing comes first and judges form
 * only; trace names and the PC port are then settled by separate calls that take the parsed
 * options plus a list of known names or an environment value.
 */
#include "app/CommandLine.h"

#include "app/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Parsed {
    bool ok;
    APP::CommandLine line;
    std::string error;
};

Parsed parse(std::vector<std::string> arguments)
{
    // The program name takes slot 0, so an empty list still gives an argc of 1. It must go in
    // before the pointers are collected, because inserting can move the strings.
    arguments.insert(arguments.begin(), "kvd-emulator");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // These pointers reach into the local strings, so they are valid only until this function
        // returns.
        argv.push_back(argument.data());
    }
    Parsed parsed;
    parsed.ok = APP::parseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.line, parsed.error);
    return parsed;
}

TEST(CommandLine, TakesRootTraceLevelsAndHelp)
{
    Parsed parsed = parse({"--root", "/srv/m", "--trace", "SYM=Info", "--trace=MAC=2", "--trace", "PFE=off"});
    // In "--trace=MAC=2" the first equals sign ends the option and the second parts name from
    // level. Levels may be words or digits: Info gives 4, off gives 0.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.line.root, "/srv/m");
    ASSERT_EQ(parsed.line.traceLevels.size(), 3u);
    EXPECT_EQ(parsed.line.traceLevels[0].observable, "SYM");
    EXPECT_EQ(parsed.line.traceLevels[0].level, 4);
    EXPECT_EQ(parsed.line.traceLevels[1].observable, "MAC");
    EXPECT_EQ(parsed.line.traceLevels[1].level, 2);
    EXPECT_EQ(parsed.line.traceLevels[2].level, 0);
    EXPECT_FALSE(parsed.line.help);
    EXPECT_FALSE(parsed.line.controlKeyHeld);

    EXPECT_EQ(parse({"--root=/srv/n"}).line.root, "/srv/n");
    EXPECT_TRUE(parse({"--ctrl-held"}).line.controlKeyHeld);
    EXPECT_TRUE(parse({"--help"}).line.help);
    EXPECT_TRUE(parse({}).ok);
}

TEST(CommandLine, MonitorWaitIsTheMachinesUnlessAShorterOneIsGiven)
{
    EXPECT_EQ(parse({}).line.monitorWaitMs, 2000);
    // Zero is a real value here, not a request for the default. The default of 2000 is also the
    // upper limit: 2001 is among the refused cases below.
    EXPECT_EQ(parse({"--monitor-wait", "0"}).line.monitorWaitMs, 0);
    EXPECT_EQ(parse({"--monitor-wait=150"}).line.monitorWaitMs, 150);
    EXPECT_EQ(parse({"--monitor-wait", "2000"}).line.monitorWaitMs, 2000);
}

TEST(CommandLine, WelcomeWaitIsTheMachinesUnlessALimitIsGiven)
{
    // Without the option the value stays empty, which keeps "no limit given" apart from a limit of
    // 0.
    EXPECT_EQ(parse({}).line.welcomeWaitMs, std::nullopt);
    EXPECT_EQ(parse({"--welcome-wait", "0"}).line.welcomeWaitMs, 0);
    EXPECT_EQ(parse({"--welcome-wait=300"}).line.welcomeWaitMs, 300);
    EXPECT_EQ(parse({"--welcome-wait", "10000"}).line.welcomeWaitMs, 10000);
}

TEST(CommandLine, RefusesWhatItCannotUse)
{
    // Covers missing and empty values, numbers just outside the range, signs, trailing letters and
    // a switch given a value. "+80" is refused although 80 would be in range.
    const std::vector<std::vector<std::string>> cases = {
        // clang-format off
        {"--root"}, {"--root="}, {"--trace"}, {"--trace", "SYM"}, {"--trace", "=Info"},
        {"--trace", "SYM=5"}, {"--trace", "SYM=Loud"}, {"--bogus"}, {"stray"},
        {"--pc-port"}, {"--pc-port", "65536"}, {"--pc-port", "-1"}, {"--pc-port", "80a"}, {"--pc-port="},
        {"--pc-port", "+80"}, {"--pc-port", "123456"},
        {"--monitor-wait"}, {"--monitor-wait", "2001"}, {"--monitor-wait", "-1"}, {"--monitor-wait", "1s"},
        {"--monitor-wait="}, {"--monitor-wait", "99999"}, {"--monitor-wait", "02000x"}, {"--ctrl-held=1"},
        {"--welcome-wait"}, {"--welcome-wait", "10001"}, {"--welcome-wait", "-1"}, {"--welcome-wait="},
        {"--welcome-wait", "800ms"}, {"--welcome-wait", "123456"},
        // clang-format on
    };
    for (const auto& arguments : cases) {
        // Some cases hold a single argument, so the second is read only when it exists.
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : std::string()));
        Parsed parsed = parse(arguments);
        EXPECT_FALSE(parsed.ok);
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

TEST(CommandLine, ARefusedArgumentOrTraceNameIsQuotedOnOneLine)
{
    // The program prints the refusal before its usage text: an argument's own line breaks must
    // not make lines of their own there.
    Parsed stray = parse({"e\n--t\x7F"});
    EXPECT_FALSE(stray.ok);
    // Line feed and DEL each appear as a backslash, x and two upper-case hex digits.
    EXPECT_EQ(stray.error, "unknown argument 'e\\x0A--t\\x7F'");

    Parsed named = parse({"--trace", "A\r\nB=Info"});
    // Parsing accepts any non-empty name here, even one with line breaks; only the check against
    // the known names refuses it.
    ASSERT_TRUE(named.ok) << named.error;
    std::string error;
    EXPECT_FALSE(APP::checkTraceNames(named.line, {"SYM"}, error));
    // Just the first line is compared, since the list of names follows it.
    EXPECT_EQ(error.substr(0, error.find('\n')),
              "--trace: no trace observable is named 'A\\x0D\\x0AB'; the names are:");
}

TEST(CommandLine, TraceNamesMustNameAKnownObservableAndARefusalListsThemAll)
{
    const std::vector<std::string> known = {"CMsgValue", "MAC", "SYM", "UCSWin32"};
    struct Case {
        std::vector<std::string> arguments;
        const char* refused; // null when the line is taken
    };
    // Names must match exactly: case counts, a trailing space counts, and "UCS" is not accepted as
    // the beginning of "UCSWin32".
    const Case cases[] = {
        {{}, nullptr},
        {{"--trace", "SYM=Info", "--trace", "CMsgValue=0"}, nullptr},
        {{"--trace", "NOPE=Info"}, "NOPE"},
        {{"--trace", "sym=Info"}, "sym"},
        {{"--trace", "SYM=Info", "--trace", "UCS=Error"}, "UCS"},
        {{"--trace", "SYM =Info"}, "SYM "},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.arguments);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        SCOPED_TRACE(c.refused != nullptr ? c.refused : "(taken)");
        std::string error;
        EXPECT_EQ(APP::checkTraceNames(parsed.line, known, error), c.refused == nullptr);
        if (c.refused != nullptr) {
            // The quotes matter: a bare search for UCS would also succeed on the listed UCSWin32.
            EXPECT_NE(error.find("'" + std::string(c.refused) + "'"), std::string::npos) << error;
            EXPECT_EQ(apptest::listedTraceNames(error), known) << error;
        }
    }
}

TEST(CommandLine, ARefusedTraceNameListsManyNamesOnLinesOfAtMost96Characters)
{
    std::vector<std::string> known;
    for (int i = 0; i < 60; ++i) {
        known.push_back("NAME" + std::to_string(i));
    }
    // Longer than the 96-character limit by itself, so it must get a line of its own.
    known.push_back(std::string(120, 'L'));
    Parsed parsed = parse({"--trace", "NOPE=Info"});
    std::string error;
    ASSERT_FALSE(APP::checkTraceNames(parsed.line, known, error));
    EXPECT_EQ(apptest::listedTraceNames(error), known) << error;
    // Skips the refusal line, which the width limit does not cover.
    std::istringstream lines(error.substr(error.find('\n') + 1));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_TRUE(line.size() <= 96 || line == "  " + known.back()) << line;
    }
    // NAME0 to NAME59 hold 350 characters, which need at least four lines of 96, plus one for the
    // long name.
    EXPECT_GT(count, 2);
}

TEST(CommandLine, PcPortComesFromTheLineElseTheEnvironmentElseTheDefault)
{
    Parsed given = parse({"--pc-port", "0"});
    ASSERT_TRUE(given.ok) << given.error;
    ASSERT_TRUE(given.line.pcPort.has_value());
    EXPECT_EQ(*given.line.pcPort, 0);
    EXPECT_EQ(parse({"--pc-port=65535"}).line.pcPort, std::optional<std::uint16_t>(65535));

    struct Case {
        std::vector<std::string> arguments;
        const char* environment;
        bool ok;
        std::uint16_t port;
    };
    // The command line wins, even over an unusable environment value. An empty variable counts
    // like an unset one and gives 58099, while 70000 exceeds 16 bits and is refused.
    const Case cases[] = {
        {{"--pc-port", "4000"}, "5000", true, 4000},
        {{"--pc-port", "0"}, nullptr, true, 0},
        {{}, "5000", true, 5000},
        {{}, "0", true, 0},
        {{}, "", true, 58099},
        {{}, nullptr, true, 58099},
        {{}, "70000", false, 0},
        {{}, "port", false, 0},
        {{"--pc-port", "4000"}, "port", true, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment != nullptr ? c.environment : "(unset)"));
        Parsed parsed = parse(c.arguments);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        // No row expects 1, so a port that was never written fails the comparison.
        std::uint16_t port = 1;
        std::string error;
        EXPECT_EQ(APP::choosePcPort(parsed.line, c.environment, port, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(port, c.port);
        } else {
            EXPECT_NE(error.find("KVD_PC_PORT"), std::string::npos) << error;
        }
    }
}

} // namespace
