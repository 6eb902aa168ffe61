#pragma once
// The sewing window with its real screen files over a real sewing sub-application and its sewing
// UI controller, built into the headless kit's screen on the UI thread (manual tick): the fixture of
// the sewing window's tests, the shared sewing-type window fixture in Sewing, which also tells
// whether a widget is on the screen; the panels fixture adds the settings of a plain straight stitch
// and the pattern's layout (width, length control, manual buttonhole, combination).
// Thread: the test thread drives; work on the kit and the window runs on the UI thread (onUi).
#include "ui/UICTalix0/CUIWinSewing.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICSew/CUIActionSewEscape.h"
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"
#include "ui/UICSew/CUICSewModelIsManualSegmentFeatureActive.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/tests/SewingTypeWindowFixture.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace sewwindowtest {

using UICTalix0::CScreenLibrary;
using UICTalix0::CUIWinSewing;
using uicutiltest::nullParameter;
using uicutiltest::tempParameter;

std::uint16_t sewWinParam(const char* name);
// The machine's sideways range (a number whose limits are the needle's reach) and the presser
// foot's (a vector from, to).
PARI::ParameterConstPtr sewWinMachineRange(double width);
PARI::ParameterConstPtr sewWinFootRange(double width);
// A parameter with a TEMP value and limits, as the parameter service reports it.
PARI::ParameterConstPtr sewWinLimited(std::uint16_t id, float value, float minimum, float maximum);

// Notes the parameter change requests, "<id>=<value>".
class SewWinRequests : public partest::ChangeRequests {
public:
    explicit SewWinRequests(std::uint16_t id) : partest::ChangeRequests({id}) {}
    std::vector<std::string> take()
    {
        return takeLines([](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            return std::to_string(parameter->getId()) + "=" +
                   (value.isNull() ? std::string("?") : std::to_string(value->getLong()));
        });
    }
};

class SewingWindowScreen : public SewingTypeWindowScreen<UICTalix0::CUISubAppSewing, CUIWinSewing> {
protected:
    // Sewing, run mode 0 and sub-mode 0.
    SewingWindowScreen() : SewingTypeWindowScreen(0, 0) {}

    bool onScreen(const std::string& file, const std::string& key, int nth = 0)
    {
        bool shown = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key, nth);
            shown = found != nullptr && found->HasStatus(GkThing::kVisible);
        }));
        return shown;
    }
};

// A pattern as the left panel's decks see it.
struct SewWinStitch {
    double width = 5.5;         // machine and foot range
    int lengthControlMode = -1; // -1: the pattern has no length control
    bool manual = false;        // sewn segment by segment by hand
    bool combination = false;
};

class SewingWindowPanels : public SewingWindowScreen {
protected:
    void SetUp() override
    {
        SewingWindowScreen::SetUp();
        // A plain straight stitch's settings, as the parameter service reports them.
        using sewwindowtest::sewWinLimited;
        struct Setting {
            const char* name;
            float value, minimum, maximum;
        };
        const Setting settings[] = {
            {"SEW_SCALE_X", 3.5F, 0.0F, 5.5F},
            {"SEW_SCALE_Y", 2.5F, 0.0F, 5.0F},
            {"SEW_NEEDLE_STOP_POSITION_IS_UP", 0, 0, 1},
            {"KVD_FEED_DOG_IS_UP", 1, 0, 1},
            {"SEW_SHOW_LENGTH_TYPE", 1, 0, 2},
            {"SEW_PATTERN_REPEAT_REMAINDER", 0, 0, 9},
            {"SEW_OFFSET_X", 0, -2.75F, 2.75F},
            {"SEW_PATTERN_TEMPORARY_BREAK_AT_END", 0, 0, 9},
            {"SEW_SEGMENT_CHANGE", 1, 0, 1},
            {"SEW_PATTERN_OVERALL_LENGTH", 0, 0, 500},
            {"SEW_COMBINATION_REPEAT_COUNT", 1, 0, 9},
            {"SEW_COMBINATION_REPEAT_REMAINDER", 0, 0, 9},
            {"SEW_COMBINATION_TEMPORARY_BREAK_AT_END", 0, 0, 9},
            {"SEW_MODE_IS_COMBINATION", 0, 0, 1},
        };
        for (const Setting& setting : settings) {
            announce(sewWinLimited(sewWinParam(setting.name), setting.value, setting.minimum, setting.maximum));
        }
        // The needle position, the needle's sideways range and the patterns moved together, which
        // the previews draw by and which the process may know from before: none of them.
        for (const char* name : {"SEW_ELEMENT_POINTER_INDEX", "KVD_NEEDLE_WIDTH_RANGE", "SEW_MULTI_PATTERN_MOVE"}) {
            const std::int32_t id = PARI::CParamInfo::getId(name);
            ASSERT_GE(id, 0) << name;
            announce(uicutiltest::nullParameter(static_cast<std::uint16_t>(id)));
        }
        announce(uicutiltest::tempParameter(sewWinParam("KVD_PRESSER_FOOT_RECOMMENDATION"), std::string("1C")));
    }
    void stitch(const sewwindowtest::SewWinStitch& s)
    {
        report(sewwindowtest::sewWinMachineRange(s.width));
        report(sewwindowtest::sewWinFootRange(s.width));
        report(s.lengthControlMode < 0
                   ? uicutiltest::nullParameter(UICSew::CUICSewModelHasLengthControlFeature::kLengthControlMode)
                   : uicutiltest::tempParameter(UICSew::CUICSewModelHasLengthControlFeature::kLengthControlMode,
                                                std::int32_t{s.lengthControlMode}));
        report(uicutiltest::tempParameter(UICSew::CUICSewModelIsManualSegmentFeatureActive::kManualIsActive, s.manual));
        report(uicutiltest::tempParameter(sewWinParam("SEW_MODE_IS_COMBINATION"), s.combination));
    }
};

} // namespace sewwindowtest
