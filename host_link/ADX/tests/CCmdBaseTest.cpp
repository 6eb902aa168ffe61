// The shared pieces of every data-exchange command: the Status reply byte for byte, done once,
// the path rules, the entry types by name and properties, the look into the user designs, the
// message helpers and the counting writer.
#include "host_link/ADX/CCmdBase.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CADXOutputStreamCounter.h"
#include "host_link/ADX/CMessage.h"
#include "host_link/ADX/IAdxDoneCallback.h"
#include "host_link/ADX/tests/AdxTestFrames.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using adxtest::le32;

class AdxPlainCommand : public ADX::CCmdBase {
public:
    bool execute() override { return true; }
    const char* getName() const override { return "Plain"; }
    std::string& getReply() override { return reply(); }
    bool isAsynchronous() const override { return true; }
};

class AdxDoneRecorder : public ADX::IAdxDoneCallback {
public:
    void onCommandDone(bool success) override { calls.push_back(success); }
    std::vector<bool> calls;
};

TEST(AdxCommandBase, StatusReplyIsLaidOutByteForByteWithTheErrorCodeAsMessage)
{
    AdxPlainCommand command;
    std::string reply;
    command.writeStatusReply(reply, true);
    const std::string expectedTrue =
        le32(6) + "Status" + le32(37) + le32(6) + "Result" + le32(4) + "true" + le32(7) + "Message" + le32(4) + le32(0);
    EXPECT_EQ(reply, expectedTrue);
    EXPECT_EQ(reply.size(), 51u);

    AdxDoneRecorder recorder;
    command.setDoneCallback(&recorder);
    command.done(5);
    command.writeStatusReply(reply, false);
    const std::string expectedFalse = le32(6) + "Status" + le32(38) + le32(6) + "Result" + le32(5) + "false" + le32(7) +
                                      "Message" + le32(4) + le32(5);
    EXPECT_EQ(reply, expectedFalse);
    EXPECT_EQ(reply.size(), 52u);
}

TEST(AdxCommandBase, DoneRunsOnceAndReportsSuccessOnlyForCodeZero)
{
    AdxPlainCommand succeeding;
    AdxDoneRecorder recorder;
    succeeding.setDoneCallback(&recorder);
    succeeding.done(0);
    succeeding.done(7);
    EXPECT_EQ(recorder.calls, std::vector<bool>{true});
    EXPECT_EQ(succeeding.getErrorCode(), 0u) << "a second done changes nothing";
    EXPECT_TRUE(succeeding.isDone());

    AdxPlainCommand failing;
    AdxDoneRecorder second;
    failing.setDoneCallback(&second);
    failing.done(5);
    failing.done(0);
    EXPECT_EQ(second.calls, std::vector<bool>{false});
    EXPECT_EQ(failing.getErrorCode(), 5u);
}

TEST(AdxCommandBase, PathsAreNormalisedAndAdjusted)
{
    struct Case {
        const char* input;
        const char* normalised;
    };
    const Case normalise[] = {
        {"\\EBY\\\\a\\", "/EBY/a"}, {"PC_CARD//a///b/", "PC_CARD/a/b"}, {"a", "a"}, {"\\", ""}, {"", ""},
    };
    for (const Case& c : normalise) {
        std::string path = c.input;
        ADX::CCmdBase::normalizePath(path);
        EXPECT_EQ(path, c.normalised) << c.input;
    }
    const Case adjust[] = {
        {"MyDesign/flower.exp", "MyDesign/FLOWER.EXP"},
        {"pc_card/a/b.exp", "PC_CARD/A/B.EXP"},
        {"Motifs", "Motifs"},
        {"EbyAlphabets/x", "EbyAlphabets/X"},
        {"motifs", "MOTIFS"},
        {"mydesign/a", "MYDESIGN/A"},
        {"pc_card", "PC_CARD"},
        {"v/", "V/"},
    };
    for (const Case& c : adjust) {
        std::string path = c.input;
        ADX::CCmdBase::adjustPath(path);
        EXPECT_EQ(path, c.normalised) << c.input;
    }
}

PARI::ParameterPtr adxProperty(const char* name, PARI::CVariant* value)
{
    const std::int32_t id = PARI::CParamInfo::getId(name);
    EXPECT_GE(id, 0) << name;
    return PARI::ParameterPtr(new PARI::CParameter(static_cast<std::uint16_t>(id), PARI::VariantPtr(value)));
}

TEST(AdxCommandBase, EntryTypesFollowFontFlagColourInformationNameAndSewingProperties)
{
    struct Case {
        const char* name;
        const char* property;
        PARI::CVariant* value;
        const char* type;
    };
    const Case cases[] = {
        {"x.exp", nullptr, nullptr, "design"},
        {"X.Exp", nullptr, nullptr, "design"},
        {"exp", nullptr, nullptr, "unknown"},
        {"a.txt", "EBY_IS_FONT_FILE", new PARI::CVariant(false), "unknown"},
        {"a.exp", "EBY_IS_FONT_FILE", new PARI::CVariant(true), "alphabet"},
        {"a.txt", "EBY_DESIGN_COLOR_INFORMATION", new PARI::CVariant(std::string("c")), "design"},
        {"a.txt", "SEW_DESIGN_VERSION", new PARI::CVariant(std::int32_t{1}), "stiches"},
        {"a.txt", "SEW_COMBINATION_NUMBER", new PARI::CVariant(std::int32_t{2}), "stiches"},
        {"a.txt", nullptr, nullptr, "unknown"},
    };
    for (const Case& c : cases) {
        PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(c.name));
        if (c.property != nullptr) {
            entry->setProperty(adxProperty(c.property, c.value).get());
        }
        std::string type;
        ADX::CCmdBase::getEntryType(*entry, type);
        EXPECT_EQ(type, c.type) << c.name << " " << (c.property != nullptr ? c.property : "");
    }
}

TEST(AdxCommandBase, EntryExistsLooksOnlyIntoTheUserDesigns)
{
    fsatest::MachineFilesRoot root("kvd-adx-exists");
    root.put("V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/Rose.exp", "x");
    root.put("work/TULIP.EXP", "x");
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_TRUE(ADX::CCmdBase::entryExists("EmbroideryUserDesigns", "ignored", "ROSE.EXP"));
    EXPECT_FALSE(ADX::CCmdBase::entryExists("EmbroideryUserDesigns", "", "TULIP.EXP"))
        << "the working folder is not the user designs";
    EXPECT_FALSE(ADX::CCmdBase::entryExists("EmbroideryUserDesigns", "", "Rose.exp")) << "names come upper-cased";
    EXPECT_FALSE(ADX::CCmdBase::entryExists("PC_CARD", "", "ROSE.EXP"));
    EXPECT_NE(capture.text().find("CCmdBase::entryExists: returning always false."), std::string::npos);
}

TEST(AdxMessage, LengthsArePatchedAndValuesBecomeText)
{
    std::string message = "ab";
    const std::size_t at = message.size();
    ADX::CMessage::appendLong(message, 0);
    message += "xyz";
    ADX::CMessage::patchLength(message, at);
    EXPECT_EQ(message, "ab" + le32(3) + "xyz");

    EXPECT_EQ(ADX::CMessage::variantToText(PARI::CVariant(true)), "true");
    EXPECT_EQ(ADX::CMessage::variantToText(PARI::CVariant(false)), "false");
    EXPECT_EQ(ADX::CMessage::variantToText(PARI::CVariant(std::string("text"))), "text");
    EXPECT_EQ(ADX::CMessage::variantToText(PARI::CVariant(std::int32_t{-12})), "-12 ") << "the text value form";
    EXPECT_EQ(ADX::CMessage::variantToText(PARI::CVariant(1.5f)), "1.500000e+000 ");
    EXPECT_EQ(ADX::CMessage::variantToText(PARI::CVariant(std::vector<std::int32_t>{1})), "unsupported");
    EXPECT_EQ(ADX::CMessage::variantToText(PARI::CVariant()), "unsupported");
}

TEST(AdxOutputStreamCounter, CountsWhatTheTextFormOfEachValueTakes)
{
    ADX::CADXOutputStreamCounter counter;
    struct Step {
        const char* what;
        void (*write)(BTI::ITypedWriter&);
        std::uint32_t added;
    };
    const Step steps[] = {
        {"char", [](BTI::ITypedWriter& w) { w.writeChar('x'); }, 1},
        {"uchar", [](BTI::ITypedWriter& w) { w.writeUChar(200); }, 1},
        {"C string", [](BTI::ITypedWriter& w) { w.writeCString("abcd"); }, 4},
        {"ushort", [](BTI::ITypedWriter& w) { w.writeUShort(65535); }, 6},
        {"ulong", [](BTI::ITypedWriter& w) { w.writeULong(4294967295u); }, 11},
        {"string", [](BTI::ITypedWriter& w) { w.writeString("abc"); }, 5},
        {"short", [](BTI::ITypedWriter& w) { w.writeShort(-5); }, 3},
        {"long", [](BTI::ITypedWriter& w) { w.writeLong(-2147483647 - 1); }, 12},
        {"float", [](BTI::ITypedWriter& w) { w.writeFloat(1.5f); }, 14},
        {"double", [](BTI::ITypedWriter& w) { w.writeDouble(-1.5); }, 15},
        {"bool", [](BTI::ITypedWriter& w) { w.writeBool(true); }, 2},
        {"block", [](BTI::ITypedWriter& w) { w.writeBlock("abcdef", 6); }, 6},
        {"bytes", [](BTI::ITypedWriter& w) { w.writeBytes(nullptr, -3); }, 0},
        {"byte array of 60 bytes", [](BTI::ITypedWriter& w) { w.writeByteArray(BTI::CByteArray(60)); }, 82},
    };
    for (const Step& step : steps) {
        const std::uint32_t before = counter.getCount();
        step.write(counter);
        EXPECT_EQ(counter.getCount() - before, step.added) << step.what;
    }
    counter.setCount(3);
    EXPECT_EQ(counter.getCount(), 3u);
}

} // namespace
