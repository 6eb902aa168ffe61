#include "app/CommandLine.h"

#include <gtest/gtest.h>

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
    arguments.insert(arguments.begin(), "kvd-emulator");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    Parsed parsed;
    parsed.ok = APP::parseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.line, parsed.error);
    return parsed;
}

TEST(CommandLine, TakesRootTraceLevelsAndHelp)
{
    Parsed parsed = parse({"--root", "/srv/m", "--trace", "SYM=Info", "--trace=MAC=2", "--trace", "PFE=off"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.line.root, "/srv/m");
    ASSERT_EQ(parsed.line.traceLevels.size(), 3u);
    EXPECT_EQ(parsed.line.traceLevels[0].observable, "SYM");
    EXPECT_EQ(parsed.line.traceLevels[0].level, 4);
    EXPECT_EQ(parsed.line.traceLevels[1].observable, "MAC");
    EXPECT_EQ(parsed.line.traceLevels[1].level, 2);
    EXPECT_EQ(parsed.line.traceLevels[2].level, 0);
    EXPECT_FALSE(parsed.line.help);

    EXPECT_EQ(parse({"--root=/srv/n"}).line.root, "/srv/n");
    EXPECT_TRUE(parse({"--help"}).line.help);
    EXPECT_TRUE(parse({}).ok);
}

TEST(CommandLine, RefusesWhatItCannotUse)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--root"}, {"--root="}, {"--trace"}, {"--trace", "SYM"}, {"--trace", "=Info"},
        {"--trace", "SYM=5"}, {"--trace", "SYM=Loud"}, {"--bogus"}, {"stray"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : std::string()));
        Parsed parsed = parse(arguments);
        EXPECT_FALSE(parsed.ok);
        EXPECT_FALSE(parsed.error.empty());
    }
}

} // namespace
