#pragma once
// For tests: an exception manager that keeps each exception reported as "code/severity/info", from
// any thread. It takes no handlers and no fatal-error callback, and never reports low memory.
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "messaging/EXMI/IException.h"
#include "messaging/EXMI/IExmMGR.h"

#include <mutex>
#include <string>
#include <vector>

namespace exmitest {

class RecordingExmMGR : public SYMI::CTestSubSystemMGR<EXMI::IExmMGR> {
public:
    RecordingExmMGR() : CTestSubSystemMGR("EXM", 25) {}
    bool isLowMemory() const override { return false; }
    void registerExceptionHandler(EXMI::IExceptionHandler*) override {}
    void setFatalErrorCallback(EXMI::IFatalErrorCB*) override {}
    void unregisterExceptionHandler(EXMI::IExceptionHandler*) override {}
    void clearFatalErrorCallback() override {}
    void onException(EXMI::IException* exception) override
    {
        exception->addRef();
        record(std::to_string(exception->getCode()) + "/" + std::to_string(exception->getSeverity()) + "/" +
               exception->getInfo());
        exception->release();
    }

    // The lines kept so far, oldest first.
    std::vector<std::string> reports() const
    {
        std::lock_guard lock(m_mutex);
        return m_reports;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_reports.clear();
    }

protected:
    // Keeps the line of one exception; a test's manager may send it elsewhere instead.
    virtual void record(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        m_reports.push_back(line);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_reports;
};

} // namespace exmitest
