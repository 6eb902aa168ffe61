#pragma once
// Keeps the trace lines written before the trace controller exists, when a record would go
// nowhere, until the controller knows where its records go (the console, and the monitor as well
// while one is connected). It then writes them there in their order, marked as the start-up's, and is
// released for good: from then on a record without a trace controller goes nowhere again.
// Bounded: past kMaxLines lines are only counted, and one line keeps at most kMaxLineLength
// characters. Thread: any; lines come from every tracing thread while the controller's thread
// releases. One process-wide instance, which the trace observables use; tests make their own.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace TCSI {

class CTraceObservable;
class ITraceController;

class CStartupTraceBuffer {
public:
    static constexpr std::size_t kMaxLines = 1000;
    static constexpr std::size_t kMaxLineLength = 2048;
    // In front of the text of every kept line when it is written.
    static constexpr const char* kMark = "start-up: ";

    // One record as its writer left it: the text of its values, console style.
    struct Line {
        std::uint32_t observableId = 0;
        std::string observableName;
        std::uint32_t threadId = 0;
        std::int32_t level = 0;
        std::int32_t category = 0;
        std::string text;
    };

    static CStartupTraceBuffer& instance();

    // True until released: lines are kept.
    bool isCollecting() const { return !m_released.load(std::memory_order_acquire); }
    // Keeps the line while collecting (counts it when the buffer is full). After the release the
    // line, of a record begun before it, is written at once, marked, through the installed trace
    // controller; without one it goes nowhere.
    void keep(Line line);
    // Writes every kept line through the controller, in its order and on behalf of the thread that
    // wrote it; then, when lines were dropped, their number as a Warning of the reporter (when the
    // reporter is enabled at Warning). Releases the buffer: what it held is freed and no line is
    // kept any more. Only the first call writes; later ones do nothing.
    void release(ITraceController& controller, CTraceObservable& reporter);
    // The same for a start that ends before any trace controller exists (a fatal error during
    // the boot): every kept line goes to the console, as a controller without a monitor would
    // write it, and the buffer is released.
    void releaseToConsole(CTraceObservable& reporter);

private:
    // Takes the kept lines and the count of dropped ones, and releases; false when released
    // before.
    bool takeLines(std::vector<Line>& lines, std::size_t& dropped);
    template <class MakeWriter>
    static void writeLines(const std::vector<Line>& lines, std::size_t dropped, CTraceObservable& reporter,
                           MakeWriter makeWriter);

    std::mutex m_mutex;
    // Guarded by m_mutex.
    std::vector<Line> m_lines;
    std::size_t m_dropped = 0;
    // Set under m_mutex; read without it by the tracing threads.
    std::atomic<bool> m_released{false};
};

} // namespace TCSI
