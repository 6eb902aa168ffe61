#pragma once
// Support for the thread manager's tests: a thread owner with chosen defaults, and a stand-in for
// the UI platform's holder of the UI thread.
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FwThread.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"

#include <cstdint>

namespace thmtest {

class Owner : public THMI::IThreadOwner {
public:
    Owner(const char* name, std::uint32_t priority, bool ui = false, std::uint32_t stackSize = 0)
        : m_name(name), m_priority(priority), m_ui(ui), m_stackSize(stackSize)
    {
    }
    const char* getName() const override { return m_name; }
    std::uint32_t getDefaultPriority() const override { return m_priority; }
    std::uint32_t getDefaultStackSize() const override { return m_stackSize; }
    bool usesWinThread() const override { return m_ui; }
    bool isThreadShareable() const override { return true; } // a wish the manager ignores

private:
    const char* m_name;
    std::uint32_t m_priority;
    bool m_ui;
    std::uint32_t m_stackSize;
};

using WinThreadHolder = THMI::CTestWinThreadHolder;

} // namespace thmtest
