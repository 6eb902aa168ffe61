#pragma once
// For tests: text lines in the order they were written, from any thread; the test takes them all
// at once.
#include <mutex>
#include <string>
#include <vector>

namespace kvdtest {

class LineJournal {
public:
    void add(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    // The lines written since the last take, oldest first.
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> lines;
        lines.swap(m_lines);
        return lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace kvdtest
