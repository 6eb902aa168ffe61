#pragma once
// Support for the tests of the long foot procedures (initialisation, firmware download, sensor
// test): the scripted foot link with the second command runner and the foot-versions record on
// the working thread, a requester that also logs the ends that only these procedures report, and
// the replies of the emulated foot's identification.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CZrlVersions.h"
#include "machine/ASL/ZrlProtocol.h"
#include "machine/ASL/tests/ZrlLinkTestSupport.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zrltest {

// Adds "applicationStarted" and "downloadIsNecessary" to the log.
class ProcedureRequester : public LoggingRequester {
public:
    void onApplicationStarted() override { log.push_back("applicationStarted"); }
    void onDownloadIsNecessary() override { log.push_back("downloadIsNecessary"); }
};

// A resolution reply: the letter, then the float's bits most significant byte first.
inline std::string resolutionAnswer(char letter, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::string(1, letter) + bytes({static_cast<int>(bits >> 24), static_cast<int>((bits >> 16) & 0xFF),
                                           static_cast<int>((bits >> 8) & 0xFF), static_cast<int>(bits & 0xFF)});
}

// Counts the confirmations of life-cycle steps.
using StepRecorder = kvdtest::StepRecorder;

inline const std::string& ack()
{
    static const std::string text(1, ASL::kAck);
    return text;
}

class FootProcedure : public FootLink {
protected:
    void SetUp() override
    {
        FootLink::SetUp();
        bool started = false;
        on([&] {
            versions = std::make_unique<ASL::CZrlVersions>();
            runner = std::make_unique<ASL::CCommandRunner>(thread);
            started = runner->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        ASSERT_TRUE(started);
    }
    void TearDown() override
    {
        on([&] {
            runner.reset();
            versions.reset();
        });
        FootLink::TearDown();
    }

    // Machine time passes; what its last tick started runs to its end.
    void wait(std::uint32_t ticks)
    {
        advance(ticks);
        ASSERT_TRUE(drain(thread, 40));
    }
    // Executes the procedure as the top-level runner does, for the fixture's requester.
    void execute(ASL::CZrlCommand& command)
    {
        on([&] {
            command.resetCounters();
            command.execute(&procedureRequester, executor.get());
        });
        // A few events a request: enough rounds for a whole run without waits.
        ASSERT_TRUE(drain(thread, 200));
    }
    std::vector<std::string> reports()
    {
        std::vector<std::string> copy;
        on([&] { copy = procedureRequester.log; });
        return copy;
    }
    // The trace lines that end in one of the texts, in order.
    std::vector<std::string> tracedSteps(const std::vector<std::string>& texts) const
    {
        std::vector<std::string> found;
        for (const std::string& line : traces.lines()) {
            for (const std::string& text : texts) {
                if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) {
                    found.push_back(text);
                }
            }
        }
        return found;
    }

    std::unique_ptr<ASL::CZrlVersions> versions;
    std::unique_ptr<ASL::CCommandRunner> runner;
    ProcedureRequester procedureRequester;
};

} // namespace zrltest
