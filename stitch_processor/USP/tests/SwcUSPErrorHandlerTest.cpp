// The machine's handler of the processor's errors: the text of each report form, its trace, the
// exception it raises (type 23 with severity 1 for errors, 0 for warnings), the trace-and-drop
// without an exception manager, and its registration with the error manager for its lifetime.
#include "stitch_processor/USP/processor/CSwcUSPErrorHandler.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/EXMI/IException.h"
#include "messaging/TCSI/TraceLevels.h"
#include "stitch_processor/USP/processor/CErrorManager.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds copies of the exception's values, so they can be checked after the exception has been
// released.
struct Raised {
    std::int32_t code;
    std::int32_t severity;
    std::string info;
};

// Keeps what it would hand to the exception manager.
class CapturingHandler : public USP::CSwcUSPErrorHandler {
public:
    std::vector<Raised> raised;

protected:
    // Replaces the hand-over at the end of a report, so the text and trace are built by the real
    // handler while no exception manager is needed.
    void raise(EXMI::IException* exception) override
    {
        raised.push_back({exception->getCode(), exception->getSeverity(), exception->getInfo()});
        // Taking a reference and giving it back lets the count fall to zero if nobody else holds
        // the exception, which may end its life. The values must therefore be copied first.
        exception->addRef();
        exception->release();
    }
};

constexpr std::int32_t kSegmentLength = 305; // SEW_SEGMENT_LENGTH
// A parameter id for which the handler finds no name; the report then shows UNDEF in its place.
constexpr std::int32_t kNotInDictionary = 1000;

class SwcUSPErrorHandlerTest : public ::testing::Test {
protected:
    // The handlers register with the error manager of this singleton. They are locals of the test
    // bodies and so are gone before this destructor runs, and the next test starts with a new
    // instance.
    ~SwcUSPErrorHandlerTest() override { USP::CUspManager::destroyInstance(); }
};

TEST_F(SwcUSPErrorHandlerTest, BuildsOneTextPerReportFormAndRaisesItAsDataNotFound)
{
    CapturingHandler handler;
    const PARI::ParameterConstPtr parameter(new PARI::CParameter(kSegmentLength));
    struct Case {
        std::function<void()> report;
        bool error;
        const char* text;
    };
    // A text is the prefix for error or warning, the wording for the number, then the optional
    // Param and Info parts, each set off by two blanks. A null parameter leaves out the Param
    // part, whereas an unnamed id keeps it. Numbers without a wording, here error 12 and warning
    // 11, still raise an exception, with the unknown text.
    const Case cases[] = {
        {[&] { handler.onError(9, parameter); }, true,
         "USP Error - A segment needs at least 2 actions  Param: SEW_SEGMENT_LENGTH"},
        {[&] { handler.onError(5, kSegmentLength, "CECaddElement"); }, true,
         "USP Error - Invalid arguments supplied in edit-command  Param: SEW_SEGMENT_LENGTH  Info: CECaddElement"},
        {[&] { handler.onError(24, "CProcessor::initialize()"); }, true,
         "USP Error - Invalid request, because the processor is not set up  Info: CProcessor::initialize()"},
        {[&] { handler.onError(17, kNotInDictionary); }, true,
         "USP Error - Invalid machine-range in x-direction  Param: UNDEF"},
        {[&] { handler.onError(9, PARI::ParameterConstPtr()); }, true,
         "USP Error - A segment needs at least 2 actions"},
        {[&] { handler.onError(12); }, true, "USP Error - unknown error"},
        {[&] { handler.onWarning(8); }, false, "USP Warning - An invalid property is ignored"},
        {[&] { handler.onWarning(2, kSegmentLength, "x"); }, false,
         "USP Warning - A missing default property was added  Param: SEW_SEGMENT_LENGTH  Info: x"},
        {[&] { handler.onWarning(3, kSegmentLength); }, false,
         "USP Warning - Cannot determine machine-range  Param: SEW_SEGMENT_LENGTH"},
        {[&] { handler.onWarning(1, parameter); }, false,
         "USP Warning - This file cannot be reset completely  Param: SEW_SEGMENT_LENGTH"},
        {[&] { handler.onWarning(6, "CProcessor::rewind()"); }, false,
         "USP Warning - Rewind cannot be done completely  Info: CProcessor::rewind()"},
        {[&] { handler.onWarning(11); }, false, "USP Warning - unknown warning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture per case holds the trace of that one report, which allows the comparison
        // with the complete line below.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        c.report();
        // This must be an ASSERT, because the lines below index element 0.
        ASSERT_EQ(handler.raised.size(), 1u);
        EXPECT_EQ(handler.raised[0].code, 23);
        EXPECT_EQ(handler.raised[0].severity, c.error ? 1 : 0);
        EXPECT_EQ(handler.raised[0].info, c.text);
        // The traced line carries the same text as the exception, behind the trace's own prefix
        // and ended by a line feed.
        const std::string line = c.error ? std::string("USP/Error/Default>  USP-Error: ") + c.text + "\n"
                                         : std::string("USP/Warning/Default>  USP-Warning: ") + c.text + "\n";
        EXPECT_EQ(trace.text(), line);
        // The handler is shared by the cases; without this the next one would find two entries.
        handler.raised.clear();
    }
}

TEST_F(SwcUSPErrorHandlerTest, RaisesWithTheTraceSwitchedOff)
{
    CapturingHandler handler;
    USP::g_trace.setLevel(TCSI::kTraceOff);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    handler.onError(9);
    // The trace object is global, so its level is restored before the checks and does not carry
    // over to later tests.
    USP::g_trace.resetLevel();
    EXPECT_EQ(trace.text(), "");
    ASSERT_EQ(handler.raised.size(), 1u);
    EXPECT_EQ(handler.raised[0].info, "USP Error - A segment needs at least 2 actions");
}

TEST_F(SwcUSPErrorHandlerTest, IsTheErrorManagersHandlerWhileItLives)
{
    USP::CErrorManager* manager = USP::CUspManager::instance()->getErrorManager();
    {
        // Construction alone registers the handler and the end of the block removes it. In
        // between, a report to the manager arrives here as an exception.
        CapturingHandler handler;
        EXPECT_EQ(manager->getErrorHandler(), &handler);
        manager->onError(26, "CProcessor::rewind()");
        ASSERT_EQ(handler.raised.size(), 1u);
        EXPECT_EQ(handler.raised[0].info,
                  "USP Error - Invalid request, because the combination is not processed.  Info: CProcessor::rewind()");
    }
    EXPECT_EQ(manager->getErrorHandler(), nullptr);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // With no handler left the manager writes the wording itself and adds a note about the null
    // handler; nothing is raised.
    manager->onWarning(8);
    EXPECT_EQ(trace.text(), "USP/Warning/Default> An invalid property is ignored   itsErrorHandler is NULL !!!!!!\n");
}

TEST_F(SwcUSPErrorHandlerTest, AReplacedHandlerLeavesItsSuccessorRegisteredWhenItGoes)
{
    USP::CErrorManager* manager = USP::CUspManager::instance()->getErrorManager();
    // The first handler lives on the heap so that it can be destroyed before the second, the
    // reverse of the normal order of locals.
    auto first = std::make_unique<CapturingHandler>();
    CapturingHandler second;
    // The second handler took over the registration when it was constructed. The destructor of the
    // first may clear the registration only if it is still its own; clearing it regardless would
    // leave the manager without a handler.
    first.reset();
    EXPECT_EQ(manager->getErrorHandler(), &second);
}

TEST_F(SwcUSPErrorHandlerTest, WithoutExceptionManagerTracesAndDropsTheReport)
{
    // The plain class is used here, not the capturing one, so its own raise runs and finds no
    // exception manager.
    USP::CSwcUSPErrorHandler handler;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    handler.onWarning(8);
    // The dropped report is traced under the error heading although it is a warning. A search is
    // used instead of a full comparison, so other trace text may stand around it.
    EXPECT_NE(trace.text().find("USP/Error/Default> CSwcUSPErrorHandler: no exception manager, dropped: "
                                "USP Warning - An invalid property is ignored"),
              std::string::npos)
        << trace.text();
}

} // namespace
