#pragma once
// Runs "CommandRepeat" "RepeatCount" times, one run after the other, and ends with the outcome of
// the last run; a failed run ends it at once when "AbortOnFailure" is set and is otherwise
// passed over. A count of 0 or less repeats until a failure with "AbortOnFailure", a
// termination or an abort. Each run is a new execution request queued on the session's thread,
// so an endless repeat does not deepen the call stack. Its trace lines leave the nested command
// out. Thread: as every command. Owns its nested command.
#include "commands/CMDI/core/ICmdParent.h"

#include <cstdint>
#include <memory>

namespace CMDI {

class CCmdRepeat : public ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdRepeat";
    static void registerClass();

    CCmdRepeat();
    ~CCmdRepeat() override;

    const char* getName() const override { return kClassName; }
    // "RepeatCount": whole number; "AbortOnFailure": flag; "CommandRepeat": nested command, may
    // be absent.
    void serialize(SERI::ISerContext& context) override;

    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    bool traceNestedCommands() const override { return false; }
    void doExecute() override;
    std::vector<ICmd*> getNestedCommands() const override;

private:
    // With a positive count, one run less is left; true when none is left.
    bool countRun();

    std::int32_t m_repeatCount = 0;
    bool m_abortOnFailure = false;
    std::unique_ptr<ICmd> m_command;
    std::int32_t m_runsLeft = 0;
};

} // namespace CMDI
