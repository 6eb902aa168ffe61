#pragma once
// For tests: captures the console lines of the trace system, the records that the trace
// observables write up to their console levels, from construction until destruction. The
// lines go to the capture instead of standard output, so a failure that GoogleTest reports
// meanwhile still reaches the test's output. Records of every thread are captured, whole.
// Captures nest: the inner one takes the lines while it lives, then the outer one again.
#include <memory>
#include <string>
#include <vector>

namespace kvdtest {

// Whether the capture installs a trace controller of its own for its life.
enum class TraceController {
    keep,    // the one the test installed, if any; without one, records go nowhere
    console, // a console trace controller, which turns every enabled record into a console line;
             // the one installed before comes back at the end
};

class TraceCapture {
public:
    explicit TraceCapture(TraceController controller = TraceController::keep);
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Everything captured so far, each record a line ending in '\n'.
    std::string text() const;
    // The same split into lines, without their ends.
    std::vector<std::string> lines() const;
    // Everything captured so far; the capture starts afresh.
    std::string take();

private:
    class Sink;
    std::unique_ptr<Sink> m_sink;
};

} // namespace kvdtest
