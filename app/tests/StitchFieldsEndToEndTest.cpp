// The length and width fields of the sewing screen for each factory stitch, read as a user sees
// them in the real program (run in this process on a fresh root): each stitch is selected by its
// pattern number, and the texts that the visible length and width buttons draw are compared with
// what the stitch's own table gives (its stitch length, its overall length, its swing) and with the
// parameters the stitch publishes.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "sewing_controller/SWCI/CMsgSWCSelectPattern.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kSfShowLengthType = 555; // SEW_SHOW_LENGTH_TYPE
constexpr std::uint16_t kSfOverallLength = 327;  // SEW_PATTERN_OVERALL_LENGTH
constexpr std::uint16_t kSfScaleY = 216;         // SEW_SCALE_Y
constexpr std::uint16_t kSfScaleMeasureY = 227;  // SEW_SCALE_MEASURE_Y
constexpr std::uint16_t kSfScaleX = 215;         // SEW_SCALE_X
constexpr std::uint16_t kSfMachineRangeX = 196;  // SEW_MACHINE_RANGE_X

// The help pages of the sewing screen's length buttons (overall and stitch length) and of its
// width button.
constexpr const char* kSfLengthPages[] = {"w4954", "w0257", "w4794"};
constexpr const char* kSfWidthPage = "w4795";

// Whether the thing and all its parents up to the presentation manager are shown.
bool sfShown(GkThing* thing)
{
    for (; thing != nullptr; thing = thing->Parent()) {
        if (!thing->HasStatus(GkThing::kVisible)) {
            return false;
        }
    }
    return true;
}

// The text the widget's second text slot draws from its model ("T2 model"); empty without one.
std::string sfModelText(UIF::CUIFWidget& widget)
{
    UIF::CUIFPresentationModel* model = widget.getPresentationModel();
    if (model == nullptr) {
        return {};
    }
    UIF::IUIFTextProvider* provider = model->getTextProvider();
    if (provider == nullptr) {
        return {};
    }
    provider->addRef();
    const char* text = provider->getText();
    std::string copy = text != nullptr ? text : "";
    provider->release();
    return copy;
}

struct SfFields {
    std::vector<std::string> lengths; // the texts of the shown length buttons
    std::vector<std::string> widths;  // the texts of the shown width buttons
};

void sfCollect(GkThing* thing, SfFields& fields)
{
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (!child->HasStatus(GkThing::kVisible)) {
            continue;
        }
        if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(child); widget != nullptr && sfShown(child)) {
            const char* page = widget->getHelpPage();
            if (page != nullptr) {
                for (const char* lengthPage : kSfLengthPages) {
                    if (std::strcmp(page, lengthPage) == 0) {
                        fields.lengths.push_back(sfModelText(*widget));
                    }
                }
                if (std::strcmp(page, kSfWidthPage) == 0) {
                    fields.widths.push_back(sfModelText(*widget));
                }
            }
        }
        sfCollect(child, fields);
    }
}

enum class SfPart { value, minimum, maximum };

// The effective value (or a limit) of the parameter last published: -1 without one.
double sfPublished(std::uint16_t id, SfPart part = SfPart::value)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return -1.0;
    }
    const PARI::VariantConstPtr value = part == SfPart::maximum ? parameter->getMaxValue()
                                        : part == SfPart::minimum
                                            ? parameter->getMinValue()
                                            : parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    return value.isNull() || !value->isNumeric() ? -1.0 : value->getDouble();
}

std::string sfFormat(const char* form, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, form, value);
    return text;
}

class StitchFieldsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
        program = std::make_unique<apptest::ProgramInThisProcess>(root);
        ASSERT_TRUE(program->reachedSewing()) << program->output();
    }
    void TearDown() override
    {
        if (program != nullptr) {
            EXPECT_EQ(program->stop(), 0);
        }
    }
    SfFields fields()
    {
        SfFields found;
        EXPECT_TRUE(program->onUi([&] {
            GkThing* top = GkThing::GetPresentationManager();
            if (top != nullptr) {
                sfCollect(top, found);
            }
        }));
        return found;
    }

    apptest::TemporaryFolder folder{"kvd-stitch-fields"};
    std::string root = folder / "machine";
    std::unique_ptr<apptest::ProgramInThisProcess> program;
};

TEST_F(StitchFieldsEndToEnd, EachFactoryStitchShowsItsTrueLengthAndWidth)
{
    // length: the stitch length, the longest feed step of the stitch's table ("%.2f", as the
    // length page shows it), for a stitch that runs until the seam ends; else the overall length
    // ("%.1f") of the figure its preview draws (a segment sewn until it is changed ten times: the
    // satin taper's 1.2 + 10 x 0.6 + 1.2 mm, the buttonhole's bead of 10 x 0.6 mm); width: the
    // needle's swing of the table, in mm.
    struct Case {
        std::int32_t number;
        const char* title;
        const char* length;
        const char* width;
    };
    const Case cases[] = {
        {1, "Straight stitch", "2.50", "0.0"}, {2, "Zigzag", "0.40", "3.5"},
        {3, "3-step zigzag", "0.30", "3.5"},   {4, "Triple straight stitch", "2.50", "0.0"},
        {5, "Blind hem", "2.00", "3.5"},       {7, "Overlock", "0.50", "3.0"},
        {8, "Serpentine", "0.50", "2.0"},      {101, "Satin", "0.20", "4.0"},
        {6, "Satin taper", "8.4", "3.0"},      {51, "4-step buttonhole", "6.0", "2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(program->onUi([&] { SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternSender().send(c.number); }));
        SfFields seen;
        const bool settled = kvdtest::waitUntil(
            [&] {
                seen = fields();
                return !seen.lengths.empty() && seen.lengths.front() == c.length && !seen.widths.empty() &&
                       seen.widths.front() == c.width;
            },
            std::chrono::seconds(20));
        ASSERT_FALSE(seen.lengths.empty()) << "no length field shows";
        ASSERT_FALSE(seen.widths.empty()) << "no width field shows";
        EXPECT_TRUE(settled) << "length " << seen.lengths.front() << ", width " << seen.widths.front();
        for (const std::string& length : seen.lengths) {
            EXPECT_EQ(length, c.length) << "every shown length field agrees";
        }
        // The field against the parameters it shows: the stitch length is the length scale's
        // share of the measure; the overall length the published one.
        double type = 0.0;
        double stitchLength = 0.0;
        double overall = 0.0;
        double width = 0.0;
        ASSERT_TRUE(program->onUi([&] {
            type = sfPublished(kSfShowLengthType);
            stitchLength = sfPublished(kSfScaleY) * sfPublished(kSfScaleMeasureY, SfPart::maximum);
            overall = sfPublished(kSfOverallLength);
            width = sfPublished(kSfScaleX) *
                    (sfPublished(kSfMachineRangeX, SfPart::maximum) - sfPublished(kSfMachineRangeX, SfPart::minimum));
        }));
        EXPECT_EQ(sfFormat("%.1f", width + 0.005), seen.widths.front()) << "the X scale's share of the needle's swing";
        if (type == 1.0) {
            EXPECT_EQ(sfFormat("%.2f", stitchLength + 0.0005), seen.lengths.front());
        } else {
            EXPECT_EQ(sfFormat("%.1f", overall), seen.lengths.front());
        }
    }
}

} // namespace
