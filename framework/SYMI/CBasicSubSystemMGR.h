#pragma once
// The common ground of the subsystem managers: a name (the key of the manager's thread
// configuration), a default thread priority and the choice of the UI thread. Every step of the life
// cycle succeeds at once and is traced at Info on the package's observable; a manager overrides
// only the steps it has work for. The template parameter is the manager's interface (itself an
// ISubSystemMGR), so that a manager is its interface without a second base. Thread: the manager's
// own thread (life-cycle steps), the start-up thread (construction). Owned by the manager's
// subsystem runner once registered.
#include "framework/SYMI/ISubSystemMGR.h"

#include <cstdint>
#include <type_traits>

namespace TCSI {
class CTraceObservable;
}

namespace SYMI {

struct SubSystemSettings {
    const char* name;              // a literal: the text must live as long as the program
    std::uint32_t defaultPriority; // on the thread configuration's scale (0 most urgent)
    bool usesWinThread = false;
    std::uint32_t defaultStackSize = 0;
};

namespace detail {
// One Info line of category Slave: the manager's name followed by the text.
void traceStep(TCSI::CTraceObservable& trace, const char* name, const char* step);
void traceRunMode(TCSI::CTraceObservable& trace, const char* name, std::int32_t runMode, std::int32_t subMode);
} // namespace detail

template <class Interface = ISubSystemMGR>
class CBasicSubSystemMGR : public Interface {
    static_assert(std::is_base_of_v<ISubSystemMGR, Interface>, "a manager's interface is a subsystem manager");

public:
    using Token = ISubSystemMGR::Token;

    // The observable is the package's trace; it must outlive the manager.
    CBasicSubSystemMGR(const SubSystemSettings& settings, TCSI::CTraceObservable& trace)
        : m_settings(settings), m_trace(trace)
    {
    }

    const char* getName() const override { return m_settings.name; }
    std::uint32_t getDefaultPriority() const override { return m_settings.defaultPriority; }
    std::uint32_t getDefaultStackSize() const override { return m_settings.defaultStackSize; }
    bool usesWinThread() const override { return m_settings.usesWinThread; }

    void doCreateSubSystem() override { traceStep("::doCreateSubSystem"); }
    bool doResolveRelations() override
    {
        traceStep("::doResolveRelations");
        return true;
    }
    bool doReadConfiguration() override
    {
        traceStep("::doReadConfiguration");
        return true;
    }
    void doInitialize(Token) override { traceStep("::doInitialize"); }
    void doTerminate() override { traceStep("::doTerminate"); }
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token) override
    {
        detail::traceRunMode(m_trace, m_settings.name, runMode, subMode);
    }

protected:
    TCSI::CTraceObservable& trace() const { return m_trace; }
    void traceStep(const char* step) const { detail::traceStep(m_trace, m_settings.name, step); }

private:
    SubSystemSettings m_settings;
    TCSI::CTraceObservable& m_trace;
};

} // namespace SYMI
