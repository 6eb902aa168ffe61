#pragma once
// One finished log line on its way from a log-file writer to the log-to-file controller. The
// event carries its own copies of the file name and the text, so the writer's thread may go on
// at once. Posted from the writer's thread, handled on the controller's.
#include "framework/statecharts/FwEvent.h"

#include <cstdint>
#include <string>
#include <utility>

namespace TCS {

class evTCSLogToFile : public FwEvent {
public:
    static constexpr std::int32_t kId = 2008;

    evTCSLogToFile(std::string fileName, std::string text)
        : FwEvent(kId), m_fileName(std::move(fileName)), m_text(std::move(text))
    {
    }

    const std::string& getFileName() const { return m_fileName; }
    // The handler may take the text over.
    std::string& getText() { return m_text; }

private:
    std::string m_fileName;
    std::string m_text;
};

} // namespace TCS
