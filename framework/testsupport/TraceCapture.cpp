/*
 * Puts a collecting sink in place of the one that trace output is written to and, if asked, a
 * console controller in place of the current controller. Both predecessors are kept and put back
 * on destruction, so nested captures must end in reverse order.
 */
#include "framework/testsupport/TraceCapture.h"

#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CStdOutWriter.h"
#include "messaging/TCSI/ITraceController.h"

#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

namespace kvdtest {

// Collects the console's text; written on any tracing thread, read on the test's.
class TraceCapture::Sink final : public TCSI::CStdOutWriter::ISink {
public:
    void write(const char* data, std::size_t length) override
    {
        std::lock_guard lock(m_mutex);
        m_text.append(data, length);
    }
    std::string text() const
    {
        std::lock_guard lock(m_mutex);
        return m_text;
    }
    std::string take()
    {
        std::lock_guard lock(m_mutex);
        // Copying and emptying under one lock means that a record written meanwhile is either in
        // this result or in the next, never lost.
        return std::exchange(m_text, std::string());
    }

    TCSI::CStdOutWriter::ISink* previousSink = nullptr;
    // Filled only when the capture installs its own controller; the destructor takes its presence
    // as the sign that there is one to restore.
    std::optional<TCS::CConsoleTraceController> console;
    TCSI::ITraceController* previousController = nullptr;

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

TraceCapture::TraceCapture(TraceController controller) : m_sink(std::make_unique<Sink>())
{
    m_sink->previousSink = TCSI::CStdOutWriter::setSink(m_sink.get());
    if (controller == TraceController::console) {
        m_sink->previousController = TCSI::getTraceController();
        m_sink->console.emplace();
        TCSI::setTraceController(&*m_sink->console);
    }
}

TraceCapture::~TraceCapture()
{
    // The controller is restored first, while the console and the sink still exist; both are
    // destroyed after this body, with m_sink.
    if (m_sink->console) {
        TCSI::setTraceController(m_sink->previousController);
    }
    // Waits for a record that another thread still writes into the sink.
    TCSI::CStdOutWriter::setSink(m_sink->previousSink);
}

std::string TraceCapture::text() const
{
    return m_sink->text();
}

std::vector<std::string> TraceCapture::lines() const
{
    std::vector<std::string> result;
    std::istringstream stream(text());
    // A final newline adds no empty line: "a\nb\n" gives two entries. An unfinished last line is
    // included.
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

std::string TraceCapture::take()
{
    return m_sink->take();
}

} // namespace kvdtest
