#pragma once
// For tests: captures what the process writes to its standard output or standard error, from
// construction until destruction, for the few reports that bypass the trace system (the
// framework's own error reports). Trace lines are read with TraceCapture instead. The
// descriptor itself is redirected into a temporary file, so output of every thread and of C
// and C++ streams alike is captured; the descriptor is restored at the end.
#include <string>

namespace kvdtest {

class OutputCapture {
public:
    enum class Stream { out, err };

    explicit OutputCapture(Stream stream);
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Everything written so far.
    std::string text() const;

private:
    void flushStream() const;

    Stream m_stream;
    int m_descriptor; // the captured descriptor: 1 or 2
    int m_saved = -1; // a copy of the descriptor as it was
    int m_file = -1;  // the temporary file that takes the output
};

} // namespace kvdtest
