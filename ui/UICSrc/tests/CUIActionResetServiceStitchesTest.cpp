// Resetting the service stitches on the real UI thread with a stand-in for the text-entry box: the
// first maintenance slot without a value takes the typed note and the slot after it, cyclically,
// is cleared, then the stitch counter is set to 0; a cancelled box, an empty note or a ring with
// no free slot send nothing.
#include "ui/UICSrc/CUIActionResetServiceStitches.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICSrc/tests/UicSrcTestSupport.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resetstitchestest {

// Answers each box with the configured result after "typing" the configured text into its
// parameter; notes "<type> <id> '<value before>'".
class ResetStitchesBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* /*text*/, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox** /*box*/) override
    {
        std::string before = "-";
        if (!parameter.isNull()) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            before = value.isNull() || !value->isString() ? "?" : value->getString();
            parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(typed)));
        }
        opened.push_back(std::to_string(type) + " " + (parameter.isNull() ? "-" : std::to_string(parameter->getId())) +
                         " '" + before + "'");
        return result;
    }
    std::string typed;
    std::int32_t result = UICUtil::IUIWinMsgBox::kResultConfirmed;
    std::vector<std::string> opened;
};

// The change requests as "<id>=<text>", "<id>=<number>" or "<id> cleared". Made and deleted on
// the UI thread.
class ResetStitchesRequests : public partest::ChangeRequests {
public:
    ResetStitchesRequests() : partest::ChangeRequests({478, 479, 480, 481, 482, 252}) {}
    std::vector<std::string> heard() const
    {
        return lines([](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            const std::string id = std::to_string(parameter->getId());
            if (parameter->isNull(PARI::CParameter::eTemporaryLayer, true)) {
                return id + " cleared";
            }
            if (value->isString()) {
                return id + "=" + value->getString();
            }
            return id + "=" + std::to_string(value->getLong());
        });
    }
};

class ResetServiceStitches : public uicsrctest::SrcFixture {
protected:
    void SetUp() override
    {
        uicsrctest::SrcFixture::SetUp();
        boxes = new ResetStitchesBoxes;
        UICUtil::IUIWinMsgBox::setFactory(boxes);
    }
    void TearDown() override
    {
        UICUtil::IUIWinMsgBox::deleteFactory();
        uicsrctest::SrcFixture::TearDown();
    }
    // The maintenance slots' last known values: a note, or none where the text is null.
    void slots(const std::vector<const char*>& notes)
    {
        onUiDrained([&] {
            for (std::size_t slot = 0; slot < notes.size(); ++slot) {
                const auto id = static_cast<std::uint16_t>(478 + slot);
                PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                    notes[slot] != nullptr ? uicutiltest::tempParameter(id, std::string(notes[slot]))
                                           : uicutiltest::nullParameter(id));
            }
        });
    }
    // Runs the action as a touch does; the change requests it sent.
    std::vector<std::string> run()
    {
        ResetStitchesRequests* requests = nullptr;
        onUiDrained([&] {
            requests = new ResetStitchesRequests;
            auto* action = new UICSrc::CUIActionResetServiceStitches;
            action->addRef();
            action->run(nullptr);
            action->release();
        });
        std::vector<std::string> heard;
        EXPECT_TRUE(onUi([&] {
            heard = requests->heard();
            delete requests;
        }));
        return heard;
    }

    ResetStitchesBoxes* boxes = nullptr;
};

} // namespace resetstitchestest

using namespace resetstitchestest;

TEST_F(ResetServiceStitches, TheFirstFreeSlotTakesTheNoteAndTheNextOneIsCleared)
{
    struct Case {
        const char* what;
        std::vector<const char*> notes;
        std::string box;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"all empty",
         {nullptr, nullptr, nullptr, nullptr, nullptr},
         "5 478 ''",
         {"478=Belt changed", "479 cleared", "252=0"}},
        {"a free slot in the middle",
         {"one", "two", nullptr, "four", "five"},
         "5 480 ''",
         {"480=Belt changed", "481 cleared", "252=0"}},
        {"the last slot free: the ring turns to the first",
         {"one", "two", "three", "four", nullptr},
         "5 482 ''",
         {"482=Belt changed", "478 cleared", "252=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slots(c.notes);
        boxes->typed = "Belt changed";
        boxes->opened.clear();
        EXPECT_EQ(run(), c.heard);
        EXPECT_EQ(boxes->opened, std::vector<std::string>{c.box}) << "a text-entry box on the empty slot";
    }
}

TEST_F(ResetServiceStitches, NothingIsSentWithoutAFreeSlotOrAConfirmedNote)
{
    struct Case {
        const char* what;
        std::vector<const char*> notes;
        std::int32_t result;
        const char* typed;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"every slot holds a note", {"1", "2", "3", "4", "5"}, UICUtil::IUIWinMsgBox::kResultConfirmed, "x", 0},
        {"the box is cancelled",
         {nullptr, nullptr, nullptr, nullptr, nullptr},
         UICUtil::IUIWinMsgBox::kResultCancelled,
         "x",
         1},
        {"the note is empty",
         {nullptr, nullptr, nullptr, nullptr, nullptr},
         UICUtil::IUIWinMsgBox::kResultConfirmed,
         "",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slots(c.notes);
        boxes->typed = c.typed;
        boxes->result = c.result;
        boxes->opened.clear();
        EXPECT_TRUE(run().empty());
        EXPECT_EQ(boxes->opened.size(), c.boxes);
    }
}
