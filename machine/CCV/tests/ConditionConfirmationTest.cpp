// The user's answer to a start refused by a tool that asks for confirmation: a start set holding
// the cut-work, crystal-work or paint-work clearance is checked as the upper-shaft control checks
// its start set, the check is refused with the item reported violated (the screen's prompt); the
// user's confirmation makes the item's server ask for the fitting foot (and cutting plate), the
// tool selection mounts them, and the next start's check holds, as does every one after it. A
// cancel mounts nothing, and the set stays refused.
#include "machine/CCV/tests/CcvTestSupport.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/PresserFootNames.h"
#include "parameters/testsupport/ChangeRequests.h"

namespace {

using CheckSender = CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender;
using ConfirmSender = CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender;
using CancelSender = CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender;
using CCV::ccvparam::kPresserFootName;
using CCV::ccvparam::kStitchPlateName;

// Mounts the foot and the stitch plate asked for, as the presser-foot loader and the machine
// controller's parameter set take the change requests of their names: it publishes the new name.
// Thread: the one it was made on.
class ToolSelection : public partest::ChangeRequests,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    ToolSelection()
    {
        registerParameter(kPresserFootName, true);
        registerParameter(kStitchPlateName, true);
    }
    ~ToolSelection() override
    {
        registerParameter(kPresserFootName, false);
        registerParameter(kStitchPlateName, false);
    }
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        PARI::VariantConstPtr value = CCV::ccvparam::effectiveValue(parameter);
        if (value.get() != nullptr && value->isString()) {
            send(CCV::ccvparam::withValue(parameter->getId(), value->getString()));
        }
    }
};

class ConditionConfirmation : public ccvtest::ConditionChecks {
protected:
    void SetUp() override
    {
        setsText = ccvtest::conditionSets({{"CutWork", {"AdequateSewingTool", "CutToolsClearance"}},
                                           {"CrystalWork", {"CrystalToolsClearance"}},
                                           {"PaintWork", {"PaintToolsClearance"}}});
        ccvtest::ConditionChecks::SetUp();
        ASSERT_TRUE(runOn(machine, [this] { tools = std::make_unique<ToolSelection>(); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(machine, [this] { tools.reset(); }));
        ccvtest::ConditionChecks::TearDown();
    }

    // The start check of the set, as the upper-shaft control sends it: its result.
    std::string startCheck(const std::string& set)
    {
        sendFrom<CheckSender>(machine, set, false);
        const std::vector<std::string> results = resultsOf(set);
        return results.empty() ? "none" : results.back();
    }
    static std::string lastName(std::uint16_t id)
    {
        std::string name;
        return CCV::ccvparam::lastString(id, name) ? name : "none";
    }

    std::unique_ptr<ToolSelection> tools;
};

TEST_F(ConditionConfirmation, TheConfirmationMountsTheFittingToolsAndTheNextStartRuns)
{
    ASSERT_TRUE(start());
    // The standard tools fit the needle; the machine offers a cutting plate.
    publish(CCV::ccvparam::kNeedleWidthRange, std::vector<double>{-0.4, 0.4});
    publish(CCV::ccvparam::kStitchPlateWidthRange, std::vector<double>{-4.5, 4.5});
    publish(CCV::ccvparam::kPresserFootWidthRange, std::vector<double>{-4.5, 4.5});
    publish(CCV::ccvparam::kStitchPlateAvailableNames, std::vector<std::string>{"STANDARD", "CUT"});

    struct Case {
        const char* set;
        CCVI::EConditionItem item;
        bool confirm;      // else cancel
        const char* foot;  // mounted afterwards
        const char* plate; // mounted afterwards
        std::vector<std::string> nextStarts;
    };
    const Case cases[] = {
        {"CutWork", CCVI::eCutToolsClearance, true, CCVI::kCutWorkPresserFootName, "CUT", {"ok", "ok"}},
        {"CrystalWork", CCVI::eCrystalToolsClearance, true, CCVI::kCrystalWorkPresserFootName, "CUT", {"ok", "ok"}},
        {"PaintWork", CCVI::ePaintToolsClearance, true, CCVI::kPaintWorkPresserFootName, "STANDARD", {"ok", "ok"}},
        {"CutWork", CCVI::eCutToolsClearance, false, "1C", "STANDARD", {"violated", "violated"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + (c.confirm ? " confirmed" : " cancelled"));
        publish(kStitchPlateName, std::string("STANDARD"));
        publish(kPresserFootName, std::string("1C"));
        ASSERT_EQ(lastStateOf(c.item), "violated?") << "the standard foot asks for confirmation";

        const std::size_t violations = violationsOf(c.item);
        const std::size_t cancels = sent->of<CCVI::CMsgCCVConditionSetUserCancelled>().size();
        EXPECT_EQ(startCheck(c.set), "violated");
        EXPECT_EQ(violationsOf(c.item), violations + 1) << "the screen is asked to prompt";

        if (c.confirm) {
            sendFrom<ConfirmSender>(recorder, c.item);
        } else {
            sendFrom<CancelSender>(recorder, c.item);
        }
        EXPECT_EQ(lastName(kPresserFootName), c.foot);
        EXPECT_EQ(lastName(kStitchPlateName), c.plate);
        EXPECT_EQ(sent->of<CCVI::CMsgCCVConditionSetUserCancelled>().size(), cancels + (c.confirm ? 0 : 1));
        std::vector<std::string> nextStarts;
        for (std::size_t start = 0; start < c.nextStarts.size(); ++start) {
            nextStarts.push_back(startCheck(c.set));
        }
        EXPECT_EQ(nextStarts, c.nextStarts);
        if (c.confirm) {
            EXPECT_EQ(lastStateOf(c.item), "fulfilled") << "fulfilled by the tools, not by the answer";
            EXPECT_EQ(violationsOf(c.item), violations + 1);
        }
    }
}

} // namespace
