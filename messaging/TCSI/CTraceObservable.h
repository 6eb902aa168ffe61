#pragma once
// A trace observable: a package's named trace switch with a level. Callers ask isEnabled before
// every record and only then take a writer, write the line's values into it and let it go, which
// ends the record. Every live observable is listed in one registry, so that the PC monitor can
// list them and set their levels by id. Thread: any; the levels are read without a lock.
// Two levels: the console's, which the program sets (its defaults, its command line), and the
// monitor's, which a connected PC monitor changes. The console writes its records up to its own
// level whatever a monitor does: a monitor adds its records on the trace port, it never takes
// the operator's lines away (see NOTE 1 in the .cpp).
// A package's observable is a static object, and one made on first use is made during the static
// initialisation as well, so that every package's name is listed before the program starts (its
// command line refuses a trace name that is not); only a script's observable comes later.
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/TraceLevels.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace BTI {
class CMutex;
}

namespace TCSI {

class CTraceObservable {
public:
    // The name is not copied: it must outlive the observable.
    CTraceObservable(const char* name, std::int32_t defaultLevel = kTraceWarning);
    ~CTraceObservable();

    CTraceObservable(const CTraceObservable&) = delete;
    CTraceObservable& operator=(const CTraceObservable&) = delete;

    // True when level is not 0 and not above the current (the monitor's) level or the console's.
    bool isEnabled(std::int32_t level) const
    {
        return level != kTraceOff && (level <= m_level.load(std::memory_order_relaxed) ||
                                      level <= m_consoleLevel.load(std::memory_order_relaxed));
    }
    // A writer for one record; chosen by the trace controller's state and the two levels: a
    // console line up to the console's level, and while a monitor is connected a trace record
    // for it up to the current level (both where both hold). Before any trace controller exists
    // the line is kept for later (see CStartupTraceBuffer); once that is released, and after the
    // controller is gone, a record goes nowhere.
    CWriterHandle getWriter(std::int32_t level, std::int32_t category);
    // A writer for one record of the observable of that id and name, on behalf of the thread:
    // a console line when forConsole, and while the controller's monitor is connected a trace
    // record for it when forMonitor; without a monitor always a console line. One of the two
    // flags at least is set.
    static CWriterHandle createWriter(ITraceController& controller, std::uint32_t id, const char* name,
                                      std::uint32_t threadId, std::int32_t level, std::int32_t category,
                                      bool forConsole = true, bool forMonitor = true);
    // A writer for one console line of the observable of that name: "<name>/<level>/<category>> ".
    static CWriterHandle createConsoleWriter(const char* name, std::int32_t level, std::int32_t category);
    CWriterHandle getLogFileWriter(const char* fileName);
    bool isLogToFileEnabled() const;

    // The one way a package writes a trace line: when the level is enabled, one record of the
    // category (lineIn) or of the category Default (line) whose values are the texts in order,
    // each a string value; a null text is left out. Texts are C strings or std::strings; a value
    // of the writer's own types (std::int32_t, std::uint32_t, std::int16_t, float, double, bool) is
    // written as that type. They are made before the call, so a caller whose text is costly to
    // build asks isEnabled first.
    template <typename... Texts>
    void line(std::int32_t level, const Texts&... texts)
    {
        lineIn(level, kCategoryDefault, texts...);
    }
    template <typename... Texts>
    void lineIn(std::int32_t level, std::int32_t category, const Texts&... texts)
    {
        if (isEnabled(level)) {
            CWriterHandle writer = getWriter(level, category);
            (writeText(*writer, texts), ...);
        }
    }

    std::uint32_t getId() const { return m_id; }
    const char* getName() const { return m_name; }
    // The current level: the one the monitor lists and sets.
    std::int32_t getLevel() const { return m_level.load(std::memory_order_relaxed); }
    std::int32_t getConsoleLevel() const { return m_consoleLevel.load(std::memory_order_relaxed); }
    std::int32_t getDefaultLevel() const { return m_defaultLevel; }
    // The program's own choice: the console's level, and the current level with it.
    void setLevel(std::int32_t level)
    {
        m_consoleLevel.store(level, std::memory_order_relaxed);
        m_level.store(level, std::memory_order_relaxed);
    }
    void resetLevel() { setLevel(m_defaultLevel); }
    // The monitor's choice: the current level only; the console keeps its own.
    void setMonitorLevel(std::int32_t level) { m_level.store(level, std::memory_order_relaxed); }
    void resetMonitorLevel() { setMonitorLevel(m_defaultLevel); }

    // The nesting depth of the scoped time traces open on this observable, on every thread: a
    // package's time traces run on several threads at once.
    std::int32_t getNestingDepth() const { return m_nestingDepth.load(std::memory_order_relaxed); }
    void enterNesting() { m_nestingDepth.fetch_add(1, std::memory_order_relaxed); }
    void leaveNesting() { m_nestingDepth.fetch_sub(1, std::memory_order_relaxed); }

    // The process-wide trace mutex, which guards the registry.
    static BTI::CMutex& traceMutex();
    // Every live observable in the order of construction; hold the trace mutex while using it.
    static const std::vector<CTraceObservable*>& registry();

private:
    static void writeText(BTI::ITypedWriter& writer, const char* text)
    {
        if (text != nullptr) {
            writer.writeCString(text);
        }
    }
    static void writeText(BTI::ITypedWriter& writer, const std::string& text) { writer.writeString(text); }
    static void writeText(BTI::ITypedWriter& writer, std::int32_t value) { writer.writeLong(value); }
    static void writeText(BTI::ITypedWriter& writer, std::uint32_t value) { writer.writeULong(value); }
    static void writeText(BTI::ITypedWriter& writer, std::int16_t value) { writer.writeShort(value); }
    static void writeText(BTI::ITypedWriter& writer, float value) { writer.writeFloat(value); }
    static void writeText(BTI::ITypedWriter& writer, double value) { writer.writeDouble(value); }
    static void writeText(BTI::ITypedWriter& writer, bool value) { writer.writeBool(value); }

    std::atomic<std::int32_t> m_nestingDepth{0};
    std::int32_t m_defaultLevel;
    std::uint32_t m_id = 0;
    const char* m_name;
    // The current level, set by the program and by the monitor's thread, read by every tracing
    // thread; the console's level, set by the program only.
    std::atomic<std::int32_t> m_level;
    std::atomic<std::int32_t> m_consoleLevel;
};

} // namespace TCSI
