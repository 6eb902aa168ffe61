#pragma once
// One record of the log as the log controller decodes it for a snapshot: the observable's name,
// the level, the text of its values, the name of the thread that wrote it and the category.
// A plain value; copied freely.
#include <cstdint>
#include <string>

namespace TCSI {

class CLogEntry {
public:
    CLogEntry() = default;
    CLogEntry(std::string observableName, std::int32_t level, std::string text, std::string threadName,
              std::int32_t category);

    // "<observable>/<thread>><text>".
    std::string getLine() const;
    std::int32_t getLevel() const { return m_level; }
    std::int32_t getCategory() const { return m_category; }
    const std::string& getObservableName() const { return m_observableName; }
    const std::string& getText() const { return m_text; }
    const std::string& getThreadName() const { return m_threadName; }

private:
    std::string m_observableName;
    std::int32_t m_level = 0;
    std::string m_text;
    std::string m_threadName;
    std::int32_t m_category = 0;
};

} // namespace TCSI
