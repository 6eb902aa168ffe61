#pragma once
// For the UI application core's tests: a fixture with the operating-system services (token counts
// and the assertion handler use them), a callback that notes what it hears, and the pattern of an
// assertion report of a source file.
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "ui/UICI/IUIConfirmationCB.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace uicitest {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

// A shared log of what the callbacks heard, in order; any thread.
class Log {
public:
    void note(const std::string& entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries()
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// Counts what a confirmation token tells it and notes it in the log as "<name> done|failed".
class ConfirmProbe : public UICI::IUIConfirmationCB {
public:
    ConfirmProbe(Log* log = nullptr, std::string name = "") : m_log(log), m_name(std::move(name)) {}
    void onUIConfirmDone() override
    {
        ++done;
        if (m_log != nullptr) {
            m_log->note(m_name + " done");
        }
    }
    void onUIConfirmFailed() override
    {
        ++failed;
        if (m_log != nullptr) {
            m_log->note(m_name + " failed");
        }
    }

    std::atomic<int> done{0};
    std::atomic<int> failed{0};

private:
    Log* m_log;
    std::string m_name;
};

// The system manager's side of a phase token, noting "system done|failed" in the log, if any.
class SystemStepProbe : public kvdtest::StepRecorder {
public:
    explicit SystemStepProbe(Log* log = nullptr)
    {
        if (log != nullptr) {
            atDone = [log] { log->note("system done"); };
            atFailed = [log] { log->note("system failed"); };
        }
    }
};

// A death test's standard error: the report of the check at the line of the class's source file.
inline std::string uiciAssertionAt(const std::string& className, int line)
{
    return "Assertion failed! \\(.*UICI/" + className + "\\.cpp:" + std::to_string(line) + "\\)";
}

} // namespace uicitest
