// The error manager and the default error table: reports reach the registered handler unchanged
// (the same overload, the same arguments), are traced with the code's text and dropped without
// one, and the texts of the codes come through one shared buffer.
#include "stitch_processor/USP/processor/CDefaultErrorTable.h"
#include "stitch_processor/USP/processor/CErrorManager.h"

#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/tests/EntryTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Notes every report with its form and arguments.
class NotingHandler : public USP::IErrorHandler {
public:
    // The log is held by reference and has to outlive the handler; the name tells apart two
    // handlers that write into the same log.
    explicit NotingHandler(entrytest::CallLog& log, std::string name = "handler") : m_log(log), m_name(name) {}

    // Each overload writes a different tail, so a report forwarded through the wrong one changes
    // the line: onError(9, 305) gives "id 305", while onError(9, "a") gives "info a".
    void onError(std::int32_t code, const char* info) override { note("error", code, "info " + std::string(info)); }
    void onError(std::int32_t code, std::int32_t id, const char* info) override
    {
        note("error", code, "id " + std::to_string(id) + " info " + info);
    }
    void onError(std::int32_t code, std::int32_t id) override { note("error", code, "id " + std::to_string(id)); }
    void onError(std::int32_t code, const PARI::ParameterConstPtr& parameter) override
    {
        note("error", code, "parameter " + std::to_string(parameter->getId()));
    }
    void onError(std::int32_t code) override { note("error", code, "-"); }
    void onWarning(std::int32_t code, const char* info) override { note("warning", code, "info " + std::string(info)); }
    void onWarning(std::int32_t code, std::int32_t id, const char* info) override
    {
        note("warning", code, "id " + std::to_string(id) + " info " + info);
    }
    void onWarning(std::int32_t code, std::int32_t id) override { note("warning", code, "id " + std::to_string(id)); }
    void onWarning(std::int32_t code, const PARI::ParameterConstPtr& parameter) override
    {
        note("warning", code, "parameter " + std::to_string(parameter->getId()));
    }
    void onWarning(std::int32_t code) override { note("warning", code, "-"); }

private:
    // Joins name, kind, code and tail with single spaces; onWarning(8) on a handler named "second"
    // is noted as "second warning 8 -".
    void note(const char* kind, std::int32_t code, const std::string& rest)
    {
        m_log.note(m_name + " " + kind + " " + std::to_string(code) + " " + rest);
    }
    entrytest::CallLog& m_log;
    std::string m_name;
};

// Every form once, errors then warnings.
void reportEveryForm(USP::IErrorHandler& target)
{
    // The parameter has the same number as the plain id, so "id 305" against "parameter 305" is
    // what shows that these two forms were kept apart. Error 9 and warning 2 both have a text in
    // the default table, which the trace test relies on.
    const PARI::ParameterConstPtr parameter(new PARI::CParameter(305));
    target.onError(9, "a");
    target.onError(9, 305, "b");
    target.onError(9, 305);
    target.onError(9, parameter);
    target.onError(9);
    target.onWarning(2, "c");
    target.onWarning(2, 305, "d");
    target.onWarning(2, 305);
    target.onWarning(2, parameter);
    target.onWarning(2);
}

// Manager and table are process-wide singletons, so each test here gets them fresh and leaves
// neither behind. The manager member is initialised before the constructor body runs, which lets
// the body attach the table through it.
class ErrorManagerWithTable : public ::testing::Test {
protected:
    ErrorManagerWithTable() { manager->setErrorTable(USP::CDefaultErrorTable::getInstance()); }
    ~ErrorManagerWithTable() override
    {
        // The manager goes first because it was given a pointer to the table; the other way round
        // it would briefly point at a destroyed one.
        USP::CErrorManager::destroyInstance();
        USP::CDefaultErrorTable::destroyInstance();
    }

    USP::CErrorManager* manager = USP::CErrorManager::getInstance();
    entrytest::CallLog log;
};

TEST_F(ErrorManagerWithTable, WithoutHandlerTracesTheCodesTextAndDropsTheReport)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    reportEveryForm(*manager);
    const std::vector<std::string> lines = trace.lines();
    ASSERT_EQ(lines.size(), 10u) << trace.text();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i], "USP/Error/Default> A segment needs at least 2 actions   itsErrorHandler is NULL !!!!!!");
        // reportEveryForm sends the five errors before the five warnings, so the warning that
        // matches line i is at i + 5.
        EXPECT_EQ(lines[i + 5],
                  "USP/Warning/Default> A missing default property was added   itsErrorHandler is NULL !!!!!!");
    }
}

TEST_F(ErrorManagerWithTable, PassesEveryFormToTheHandlerUnchangedAndTracesNothing)
{
    NotingHandler handler(log);
    // The manager keeps a plain pointer to this local handler, which dies before the fixture's
    // destructor removes the manager; nothing may be reported in between.
    manager->setErrorHandler(&handler);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    reportEveryForm(*manager);
    EXPECT_EQ(log.take(), (Calls{"handler error 9 info a", "handler error 9 id 305 info b", "handler error 9 id 305",
                                 "handler error 9 parameter 305", "handler error 9 -", "handler warning 2 info c",
                                 "handler warning 2 id 305 info d", "handler warning 2 id 305",
                                 "handler warning 2 parameter 305", "handler warning 2 -"}));
    EXPECT_EQ(trace.text(), "");
}

TEST_F(ErrorManagerWithTable, ASecondHandlerReplacesTheFirst)
{
    NotingHandler first(log, "first");
    NotingHandler second(log, "second");
    manager->setErrorHandler(&first);
    manager->setErrorHandler(&second);
    manager->onWarning(8);
    EXPECT_EQ(log.take(), Calls{"second warning 8 -"});
    // clearErrorHandlerIf compares before it clears: first is no longer registered, so this call
    // leaves second in place, and a handler that goes away late can't remove its successor.
    USP::CErrorManager::clearErrorHandlerIf(&first);
    EXPECT_EQ(manager->getErrorHandler(), &second);
    USP::CErrorManager::clearErrorHandlerIf(&second);
    EXPECT_EQ(manager->getErrorHandler(), nullptr);
}

TEST_F(ErrorManagerWithTable, HandsTheTextsOutInOneSharedBuffer)
{
    const std::string& first = manager->getErrorString(9);
    EXPECT_EQ(first, "A segment needs at least 2 actions");
    // first is a reference into the buffer, not a copy, so this call changes what it reads, from
    // the text of 9 to the text of 10. A caller that needs a text beyond the next lookup has to
    // copy it.
    const std::string& second = manager->getErrorString(10);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, "A pattern needs at least 1 segment");
    EXPECT_EQ(manager->getErrorString(12), "unknown error");
    EXPECT_EQ(manager->getWarningString(11), "unknown warning");
    EXPECT_EQ(manager->getWarningString(1), "This file cannot be reset completely");
}

TEST(CErrorManager, WithoutTableKeepsTheBufferAsItIs)
{
    USP::CErrorManager* manager = USP::CErrorManager::getInstance();
    // Needs a manager that no earlier test has left with a table or a looked-up text; the
    // fixture's destructor sees to that.
    EXPECT_EQ(manager->getErrorTable(), nullptr);
    EXPECT_EQ(manager->getErrorString(9), "unknown error");
    EXPECT_EQ(manager->getWarningString(2), "unknown warning");
    manager->setErrorTable(USP::CDefaultErrorTable::getInstance());
    EXPECT_EQ(manager->getErrorString(9), "A segment needs at least 2 actions");
    // Detaching the table leaves the last text standing: asked for code 7, the manager still
    // answers with the text of 9. It also keeps the manager from pointing at the table when a
    // later test destroys it.
    manager->setErrorTable(nullptr);
    EXPECT_EQ(manager->getErrorString(7), "A segment needs at least 2 actions");
}

TEST(CDefaultErrorTable, HoldsFiftySixErrorAndTenWarningTextsInSeparateNumberSpaces)
{
    const USP::CDefaultErrorTable* table = USP::CDefaultErrorTable::getInstance();
    std::vector<int> errorCodes;
    std::vector<int> warningCodes;
    // The scan starts below the codes in use and ends well above them, so a text under a negative
    // code, under 0 or past 57 would show as well. A code counts as present when its text differs
    // from the fallback.
    for (int code = -1; code <= 100; ++code) {
        if (table->getErrorString(code) != "unknown error") {
            errorCodes.push_back(code);
        }
        if (table->getWarningString(code) != "unknown warning") {
            warningCodes.push_back(code);
        }
    }
    // The codes run from 1 to 57 with a gap at 12, which makes 56.
    ASSERT_EQ(errorCodes.size(), 56u);
    EXPECT_EQ(errorCodes.front(), 1);
    EXPECT_EQ(errorCodes.back(), 57);
    EXPECT_EQ(std::find(errorCodes.begin(), errorCodes.end(), 12), errorCodes.end());
    EXPECT_EQ(warningCodes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    struct Case {
        bool error;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {true, 1, "This file cannot be loaded"},
        {true, 19, "Invalid constellation-range (from presser-foot, needle and stitchplate) in x-direction"},
        {true, 25, "Invalid request, because the processor is not initialized (no valid combination!?)"},
        {true, 26, "Invalid request, because the combination is not processed."},
        {true, 31,
         "The geometry of all segments in a buttonhole must be defined using references at least in "
         "x-direction"},
        {true, 52,
         "Geometry of a segment and its functionality in Y-direction are inconsistent. Cannot determine "
         "scaling behaviour."},
        {true, 57, "Owner with reference dependency to this element found"},
        {false, 1, "This file cannot be reset completely"},
        {false, 9, "A command update is only possible, if the processor is positioned on an action."},
        {false, 10, "Coordinates in X-direction are ignored for securing stitches."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.error ? table->getErrorString(c.code) : table->getWarningString(c.code), c.text);
    }
}

TEST(CDefaultErrorTable, KeepsTheFirstTextOfACode)
{
    USP::CDefaultErrorTable* table = USP::CDefaultErrorTable::getInstance();
    table->addError(9, "replaced");
    // A code without a text is accepted, unlike 9 above. 42 lies inside the range that the
    // previous test scans, so a table left with it would show an eleventh warning there if that
    // test ran afterwards.
    table->addWarning(42, "new warning");
    EXPECT_EQ(table->getErrorString(9), "A segment needs at least 2 actions");
    EXPECT_EQ(table->getWarningString(42), "new warning");
    USP::CDefaultErrorTable::destroyInstance(); // the next test finds the table as the program makes it
}

} // namespace
