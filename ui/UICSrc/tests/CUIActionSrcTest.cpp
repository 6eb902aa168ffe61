// The service actions on the real UI thread: the bus actions put their message with their
// argument on the bus and need the bus to resolve; the dealer-data action turns the lines of a text
// file into the dealer-data change requests, a line too long for a text refused.
#include "ui/UICSrc/CUIActionFillDealerDataFromFile.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICSrc/CUIActionSrc.h"
#include "ui/UICSrc/tests/UicSrcTestSupport.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using SrcActions = uicsrctest::SrcFixture;

TEST_F(SrcActions, EachBusActionSendsItsMessageWithItsArgumentAndNeedsTheBus)
{
    struct Case {
        const char* what;
        std::function<UICSrc::CUIActionSrc*()> make;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"production test", [] { return new UICSrc::CUIActionPTMode(7); }, {"test 7"}},
        {"test command", [] { return new UICSrc::CUIActionSrcCommand(2); }, {"command 2"}},
        {"service mode", [] { return new UICSrc::CUIActionSrcMode(27); }, {"service 27"}},
        {"the base", [] { return new UICSrc::CUIActionSrc; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(onUi([&] {
            UICSrc::CUIActionSrc* action = c.make();
            ASSERT_TRUE(action->create());
            EXPECT_EQ(action->UICI::IUIAction::getCount(), 1);
            EXPECT_TRUE(action->resolveRelations());
            action->run(nullptr);
            action->terminate();
        }));
        EXPECT_EQ(busNotes.take(), c.heard);
    }
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
    ASSERT_TRUE(onUi([] {
        UICSrc::CUIActionSrcMode action(1);
        EXPECT_FALSE(action.resolveRelations()) << "no bus";
    }));
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
}

// The dealer-data change requests as "<id>=<text>". Made and deleted on the UI thread.
class DealerDataNotes : public partest::ChangeRequests {
public:
    DealerDataNotes() : partest::ChangeRequests({284, 285, 286, 287}) {}
    std::vector<std::string> heard() const
    {
        return lines([](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            return std::to_string(parameter->getId()) + "=" +
                   (value.isNull() || !value->isString() ? "?" : value->getString());
        });
    }
};

TEST_F(SrcActions, TheDealerDataFileFillsTheFirstFourNonEmptyLines)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        // A file that ends with a line end leaves the fourth entry as it is (CR LF and LF alike).
        {"three lines, CR LF", "A\r\nB\r\nC\r\n", {"284=A", "285=B", "286=C"}},
        {"three lines, LF", "A\nB\nC\n", {"284=A", "285=B", "286=C"}},
        {"blank lines are not counted", "\r\n\r\nDealer\n\n\rStreet", {"284=Dealer", "285=Street"}},
        {"lines after the fourth are dropped", "1\n2\n3\n4\n5\n6", {"284=1", "285=2", "286=3", "287=4"}},
        {"an empty file", "", {}},
        // A line longer than a text parameter takes (the parameter value gate) is refused; it keeps
        // its place, and the lines around it are taken.
        {"a line beyond the bound", "A\n" + std::string(100000, 'x') + "\nC", {"284=A", "286=C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->put("PC_CARD/dealerdata.txt", c.file);
        DealerDataNotes* notes = nullptr;
        onUiDrained([&] {
            notes = new DealerDataNotes;
            auto* action = new UICSrc::CUIActionFillDealerDataFromFile("PC_CARD\\dealerdata.txt");
            action->addRef();
            action->run(nullptr);
            action->release();
        });
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(notes->heard(), c.heard);
            delete notes;
        }));
    }
    EXPECT_EQ(UICSrc::CUIActionFillDealerDataFromFile::notFoundText("PC_CARD\\dealer.txt"),
              "File dealer.txt not found!");
    EXPECT_EQ(UICSrc::CUIActionFillDealerDataFromFile::notFoundText("plain.txt"), "File plain.txt not found!");
    EXPECT_EQ(UICSrc::CUIActionFillDealerDataFromFile::notFoundText(std::string(300, 'n')).size(), 199U);
}

} // namespace
