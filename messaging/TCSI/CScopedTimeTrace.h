#pragma once
// Traces the time a scope takes: a record when it opens and one with the elapsed microseconds
// when it closes, each indented by one dot per enclosing time trace on the same observable.
#include <cstdint>

namespace TCSI {

class CTraceObservable;

class CScopedTimeTrace {
public:
    // The text is not copied.
    CScopedTimeTrace(CTraceObservable& observable, std::int32_t level, std::int32_t category, const char* text);
    ~CScopedTimeTrace();

    CScopedTimeTrace(const CScopedTimeTrace&) = delete;
    CScopedTimeTrace& operator=(const CScopedTimeTrace&) = delete;

private:
    void writeRecord(std::int32_t depth, bool closing, std::int64_t microseconds);

    std::int64_t m_start = 0;
    const char* m_text;
    std::int32_t m_level;
    std::int32_t m_category;
    CTraceObservable& m_observable;
};

} // namespace TCSI
