#pragma once
// Stamps elapsed time into the session variable "Name": the whole milliseconds from the
// preparation of the run (all commands of a script are prepared together before the first one
// runs, and a repeat does not prepare again) to each execution. The stamps are 32-bit
// microsecond counts; their difference is taken modulo 2^32, so a count that wraps between the
// two stamps still gives the right time, for runs of up to about 71 minutes.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>
#include <string>

namespace CMDI {

class CCmdTimeToVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdTimeToVariable";
    static void registerClass();

    CCmdTimeToVariable();
    ~CCmdTimeToVariable() override;

    const char* getName() const override { return kClassName; }
    // "Name": text.
    void serialize(SERI::ISerContext& context) override;

    // Whole milliseconds from the start stamp to the end stamp, both 32-bit microsecond counts.
    static std::uint32_t elapsedMilliseconds(std::uint32_t startMicroseconds, std::uint32_t endMicroseconds);

protected:
    void onPrepare() override;
    void doExecute() override;

private:
    std::string m_name;
    std::uint32_t m_startStamp = 0;
    std::uint32_t m_endStamp = 0;
};

} // namespace CMDI
