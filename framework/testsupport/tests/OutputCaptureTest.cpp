/*
 * Checks that text written through C stdio, C++ streams or the raw descriptor lands in the
 * capture, in order, for stdout and then stderr. The same three writes run before, inside and
 * after a nested capture, and exact comparisons show that the inner one keeps its lines to itself.
 */
#include "framework/testsupport/OutputCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace {

using kvdtest::OutputCapture;

struct Case {
    OutputCapture::Stream stream;
    std::FILE* file;
    std::ostream* os;
    int descriptor;
};

// Writes through C, C++ and the descriptor itself, from this thread and another.
void writeAllWays(const Case& c, const char* tag)
{
    std::fprintf(c.file, "%s c\n", tag);
    *c.os << tag << " c++\n";
    std::thread other([&] {
        // Empties the stdio buffer before the raw write bypasses it; otherwise the descriptor line
        // could come ahead of the earlier ones and break the comparisons.
        std::fflush(c.file);
        const std::string line = std::string(tag) + " descriptor\n";
        EXPECT_EQ(::write(c.descriptor, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    });
    other.join();
}

TEST(OutputCapture, TakesEveryWayOfWritingAndGivesTheDescriptorBack)
{
    const Case cases[] = {{OutputCapture::Stream::out, stdout, &std::cout, STDOUT_FILENO},
                          {OutputCapture::Stream::err, stderr, &std::cerr, STDERR_FILENO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        OutputCapture outer(c.stream);
        writeAllWays(c, "before");
        {
            OutputCapture inner(c.stream);
            writeAllWays(c, "inside");
            EXPECT_EQ(inner.text(), "inside c\ninside c++\ninside descriptor\n");
        }
        writeAllWays(c, "after");
        EXPECT_EQ(outer.text(), "before c\nbefore c++\nbefore descriptor\nafter c\nafter c++\nafter descriptor\n");
    }
}

} // namespace
