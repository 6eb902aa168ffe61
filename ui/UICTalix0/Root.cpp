/*
 * Builds a small tabbed window from fixed layout tables and turns the signals of its widgets into
 * messages, run-mode changes and test faults. The constructor creates the whole widget tree and
 * fills the parameter list in dictionary order, so that a row's position is also its index in
 * CParamInfo; selectedId, rowOf and setRowText depend on that. Afterwards control enters through
 * Message, which compares the signal number with the known widget ids and calls one private
 * handler. The parameter handlers share the selected row and the text of the value field:
 * selecting a row fills the field, stepping rewrites it, and a change request parses it and sends
 * the result.
 */
#include "ui/UICTalix0/Root.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "gui_kit/controls/GkCaptionButton.h"
#include "gui_kit/controls/GkEditField.h"
#include "gui_kit/controls/GkGroupFrame.h"
#include "gui_kit/controls/GkTabWindow.h"
#include "gui_kit/controls/GkTextLabel.h"
#include "gui_kit/controls/GkVerticalItemList.h"
#include "gui_kit/screen/GkFont.h"
#include "machine/CCVI/EConditionItem.h"
#include "messaging/EXMI/CMDC_NotReachable.h"
#include "messaging/EXMI/IExmMGR.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUIChangeRunMode.h"
#include "ui/UICTalix0/CUISubAppTest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace UICTalix0 {

namespace {

// Colours of the pages, the prompts and the list's selection.
constexpr std::uint32_t kTestWindowGrey = 0xC0C0C0;
constexpr std::uint32_t kTestWindowSelection = 0x0000BF;

constexpr std::uint16_t kTextButtonStyle = 0x8080;
// The step buttons report at the press and repeat while held.
constexpr std::uint16_t kStepButtonStyle = 0x808A;
constexpr std::uint16_t kRowStyle = 0xA041;
constexpr std::int16_t kRowWidth = 100;
constexpr std::int16_t kRowHeight = 20;

// Dictionary types of the step and change buttons.
constexpr std::int32_t kTypeBool = 1;
constexpr std::int32_t kTypeLong = 2;
constexpr std::int32_t kTypeFloat = 3;

// The signal numbers of a click and of a list selection.
constexpr int kClickSignal = GkThing::kSignalPressed;
constexpr int kSelectSignal = GkItemList::kSignalSelected;
constexpr int kEditDoneSignal = GkEditField::kSignalEditingDone;

// A widget of the layout: its rectangle relative to the window's top-left corner.
struct TestWindowButton {
    const char* text;
    std::uint16_t id;
    std::int16_t left, top, right, bottom;
};

// Coordinates are relative to the window and not to the group frame or page that will hold the
// button; the constructor shifts them by the window's position.
constexpr TestWindowButton kRunModeButtons[] = {
    {"ProductionTest", Root::kProductionTestId, 170, 113, 249, 142},
    {"Setup", Root::kSetupId, 35, 161, 114, 190},
    {"Service", Root::kServiceId, 170, 68, 249, 97},
    {"Embroidery", Root::kEmbroideryId, 35, 130, 114, 159},
    {"Sewing", Root::kSewingId, 35, 68, 114, 97},
    {"ZRL", Root::kZrlId, 35, 99, 114, 128},
    {"!Terminate!", Root::kTerminateId, 170, 161, 249, 190},
};

// The ids are plain numbers because EId has no names for them. Clicks of 5 to 9 are swallowed by
// testWindowIgnores, while those of 10 and 34 to 37 fall through to GkWindow::Message. A new
// button here must take an id that no other handled widget uses, or Message will run that widget's
// handler.
constexpr TestWindowButton kEmbroideryButtons[] = {
    {"MsgEbyInitializeStitchData", 5, 10, 146, 169, 175},
    {"MsgEbyRunningAllowed(false)", 6, 10, 107, 169, 136},
    {"MsgEbyRunningAllowed(true)", 7, 10, 70, 169, 99},
    {"MsgEbyCalibrate", 8, 10, 32, 130, 61},
    {"MsgEbyDetectHoop", 9, 150, 32, 280, 61},
    {"Send LargeHoopStatus", 10, 10, 196, 169, 225},
    {"Started", 34, 180, 80, 280, 110},
    {"Secured", 35, 180, 120, 280, 150},
    {"Color Finished", 36, 180, 160, 280, 190},
    {"Design Finished", 37, 180, 200, 280, 230},
};

// The run mode that each run-mode button asks for.
struct TestWindowRunMode {
    std::uint16_t id;
    std::int32_t runMode;
};
// Message searches this table before its other comparisons. The terminate button has no entry,
// since it calls terminateSystem instead of asking for a run mode.
constexpr TestWindowRunMode kRunModes[] = {
    {Root::kSewingId, 0}, {Root::kZrlId, 6},     {Root::kEmbroideryId, 1},
    {Root::kSetupId, 3},  {Root::kServiceId, 2}, {Root::kProductionTestId, 4},
};

// Shifts a layout rectangle by the window's corner: with x = 100, a left edge of 35 becomes 135.
// The sums are made as int and narrowed afterwards, so the window position plus the layout offset
// has to fit in 16 bits.
GkRectangle testWindowRect(std::int16_t x, std::int16_t y, int left, int top, int right, int bottom)
{
    return GkRectangle(static_cast<std::int16_t>(x + left), static_cast<std::int16_t>(y + top),
                       static_cast<std::int16_t>(x + right), static_cast<std::int16_t>(y + bottom));
}

// Each widget id owns a block of sixteen signal numbers. Id 11 starts at kSignalBase + 176 and id
// 12 at kSignalBase + 192, so a signal of 16 or more would be mistaken for one of the next id. The
// result is cut to 16 bits, which limits how large an id may be.
std::uint16_t testWindowSignal(std::uint16_t id, int signal)
{
    return static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * id + signal);
}

// The blanks and sign of a number's text; the position after them.
const char* testWindowSkipSign(const char* text, bool& negative)
{
    // The cast matters: isspace has undefined behaviour for a negative char, which a byte above
    // 127 can be. The digit tests further down cast for the same reason.
    while (std::isspace(static_cast<unsigned char>(*text)) != 0) {
        ++text;
    }
    // Set on every call, whatever the caller passed in. Only one sign is consumed, so "--5" leaves
    // "-5" behind, where the callers find no digit and return 0.
    negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    return text;
}

std::string testWindowFormat(const char* format, double value)
{
    // Large enough for the "%.2f" of any finite float: the greatest has 39 digits before the
    // point, to which a sign, the point, two decimals and the terminator are added. A longer
    // result would be cut, not overrun.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A limit or layer value as a float when it is one of the kinds that read as one.
bool testWindowFloatOf(const PARI::VariantConstPtr& value, float& out)
{
    // On failure out keeps the value the caller gave it. rowText relies on this to show its preset
    // -1 for a missing limit or default.
    if (value.isNull() || !(value->isLong() || value->isFloat() || value->isDouble() || value->isBool())) {
        return false;
    }
    out = value->getFloat();
    return true;
}

const char* testWindowBoolText(bool value)
{
    return value ? "true" : "false";
}

// Returns a new button that nobody owns yet; the caller must add it to a parent at once, which
// then deletes it with the rest of the tree.
GkCaptionButton* testWindowButton(std::int16_t x, std::int16_t y, const TestWindowButton& button, std::uint16_t style)
{
    return new GkCaptionButton(testWindowRect(x, y, button.left, button.top, button.right, button.bottom), button.text,
                               button.id, style);
}

// The value field's end of editing, the notebook's tabs and the first five embroidery buttons:
// taken, with nothing to do.
bool testWindowIgnores(std::uint16_t type)
{
    // Without these cases the signals would go on to GkWindow::Message. The notebook is matched by
    // its click signal and the field by its end of editing; any other signal of the two is still
    // passed on.
    if (type == testWindowSignal(Root::kValueFieldId, kEditDoneSignal) ||
        type == testWindowSignal(Root::kNotebookId, kClickSignal)) {
        return true;
    }
    for (std::uint16_t id = 5; id <= 9; ++id) {
        if (type == testWindowSignal(id, kClickSignal)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The corners are inclusive, hence the - 1: a width of 320 at x = 0 gives a right edge of 319.
Root::Root(std::int16_t x, std::int16_t y) : GkWindow(testWindowRect(x, y, 0, 0, kWidth - 1, kHeight - 1), kFrameThin)
{
    m_status |= kSizable | kMovable;

    auto* notebook = new GkTabWindow(testWindowRect(x, y, 0, 0, 319, 239), 0x0500, kPageCount);
    notebook->SetId(kNotebookId);
    const char* const tabs[kPageCount] = {"Modes", "Parameter", "Embroidery", "Sewing"};
    GkWindow* pages[kPageCount] = {};
    // All pages cover the same area below the tabs. The local pages array is kept so that the
    // widgets can be added to each page directly in the code that follows.
    for (std::uint8_t tab = 0; tab < kPageCount; ++tab) {
        notebook->SetTabText(tab, tabs[tab]);
        pages[tab] = new GkWindow(testWindowRect(x, y, 4, 25, 315, 235), kFrameNone);
        pages[tab]->SetColor(0, kTestWindowGrey);
        notebook->SetPage(tab, pages[tab]);
    }

    GkWindow* modes = pages[kModesPage];
    modes->SetColor(1, kTestWindowGrey);
    m_versionPrompt =
        new GkTextLabel(testWindowRect(x, y, 14, 28, 298, 40), "Version: Siehe Setup-Programm", kPromptId, 0xA001);
    m_versionPrompt->SetColor(0, kTestWindowGrey);
    modes->Add(m_versionPrompt, false);
    auto* group = new GkGroupFrame(testWindowRect(x, y, 14, 50, 298, 195), "Set Run Mode", 0x8000);
    modes->Add(group, false);
    for (const TestWindowButton& button : kRunModeButtons) {
        group->Add(testWindowButton(x, y, button, kTextButtonStyle), false);
    }
    modes->Add(testWindowButton(x, y, {"Do Calibrate...", kCalibrateId, 14, 200, 180, 235}, kTextButtonStyle), false);
    modes->Add(testWindowButton(x, y, {"Throw Exception", kThrowExceptionId, 190, 200, 298, 235}, kTextButtonStyle),
               false);

    GkWindow* parameters = pages[kParameterPage];
    m_parameterPrompt = new GkTextLabel(testWindowRect(x, y, 9, 207, 140, 226), "Select Parameter", kPromptId, 0xA021);
    m_parameterPrompt->SetFont(GkBuiltInFont13());
    m_parameterPrompt->SetColor(0, kTestWindowGrey);
    parameters->Add(m_parameterPrompt, false);
    m_parameterList = new GkVerticalItemList(testWindowRect(x, y, 4, 29, 315, 189), kListId, 0x0002);
    m_parameterList->SetColor(1, kTestWindowSelection);
    m_parameterList->SetScrollMode(kVerticalBar);
    parameters->Add(m_parameterList, false);
    m_valueField = new GkEditField(testWindowRect(x, y, 150, 202, 188, 231), "", kValueFieldId, 0xA108, -1);
    parameters->Add(m_valueField, false);
    parameters->Add(testWindowButton(x, y, {"--", kStepDownId, 193, 202, 223, 231}, kStepButtonStyle), false);
    parameters->Add(testWindowButton(x, y, {"+", kStepUpId, 228, 202, 258, 231}, kStepButtonStyle), false);
    parameters->Add(testWindowButton(x, y, {"Change!", kChangeId, 263, 202, 314, 231}, kTextButtonStyle), false);

    for (const TestWindowButton& button : kEmbroideryButtons) {
        pages[kEmbroideryPage]->Add(testWindowButton(x, y, button, kTextButtonStyle), false);
    }
    pages[kSewingPage]->Add(
        testWindowButton(x, y, {"MsgCCVConditionItemViolated", kConditionsId, 10, 32, 200, 61}, kTextButtonStyle),
        false);

    Add(notebook, false);

    // Maps each dictionary id to its index for rowOf. Names for which getId gives a negative
    // number are left out, because the cast to an unsigned key would turn -1 into 65535.
    const std::int16_t count = PARI::CParamInfo::getCount();
    for (std::int16_t index = 0; index < count; ++index) {
        const std::int32_t id = PARI::CParamInfo::getId(PARI::CParamInfo::getNameByIndex(index));
        if (id >= 0) {
            m_rowMap[static_cast<std::uint16_t>(id)] = index;
        }
    }
    // Every index gets a row, even one whose name had no id above. Skipping it would shift all
    // later rows and break the equality of row and dictionary index. Widget ids start at 1, so row
    // 0 has id 1.
    for (std::int16_t index = 0; index < count; ++index) {
        auto* row = new GkTextLabel(GkRectangle(0, 0, kRowWidth, kRowHeight), PARI::CParamInfo::getNameByIndex(index),
                                    static_cast<std::uint16_t>(index + 1), kRowStyle);
        row->SetFont(GkBuiltInFont13());
        m_parameterList->AddToEnd(row, true);
    }
}

Root::~Root()
{
    // The test keeps the pointer intact when another window has been registered in the meantime
    // and this older one is deleted after it.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

GkTabWindow* Root::getNotebook()
{
    // The notebook is looked up by id because the window stores no pointer to it; the cast is
    // valid as long as kNotebookId belongs to the tab window alone.
    return static_cast<GkTabWindow*>(Find(kNotebookId, false));
}

std::int32_t Root::integerOfText(const char* text)
{
    bool negative = false;
    const char* digit = testWindowSkipSign(text, negative);
    std::int64_t value = 0;
    // One above the largest 32-bit value, so that the magnitude of the smallest one, 2147483648,
    // can still be held before the sign is applied.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; std::isdigit(static_cast<unsigned char>(*digit)) != 0; ++digit) {
        // Capping after every digit keeps the 64-bit product from overflowing however long the
        // text is. Digits past the cap are still consumed but no longer change the value.
        value = std::min(value * 10 + (*digit - '0'), kLimit);
    }
    value = negative ? -value : value;
    // Only a positive number can be out of range here: "2147483648" becomes 2147483647, while
    // "-2147483648" passes unchanged. Text such as "12ab" gives 12, since the loop stops at the
    // first non-digit.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Scans the extent of a plain decimal number first and hands only that part to strtof. Given the
// whole text, strtof would also accept forms such as "0x10", "inf" or "nan"; here "0x10" ends at
// the x and reads as 0.
float Root::numberOfText(const char* text)
{
    bool negative = false;
    const char* start = testWindowSkipSign(text, negative);
    const char* end = start;
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*end)) != 0) {
        ++end;
        digits = true;
    }
    if (*end == '.') {
        ++end;
        while (std::isdigit(static_cast<unsigned char>(*end)) != 0) {
            ++end;
            digits = true;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" are numbers, while a lone
    // "." or an empty text gives 0.
    if (!digits) {
        return 0.0F;
    }
    if (*end == 'e' || *end == 'E') {
        const char* exponent = end + 1;
        if (*exponent == '-' || *exponent == '+') {
            ++exponent;
        }
        // The exponent is taken only when at least one digit follows it. "1.5e-2" is read whole,
        // but "1.5e" and "1.5e+" stop before the e and give 1.5.
        if (std::isdigit(static_cast<unsigned char>(*exponent)) != 0) {
            end = exponent;
            while (std::isdigit(static_cast<unsigned char>(*end)) != 0) {
                ++end;
            }
        }
    }
    const std::string number(start, end);
    // A number beyond the range of a float is held to its largest finite value.
    const float value = std::min(std::strtof(number.c_str(), nullptr), std::numeric_limits<float>::max());
    return negative ? -value : value;
}

std::int16_t Root::Message(const GkMessage& message)
{
    const std::uint16_t type = message.type;
    // Both pointers may be null, for example before the sub-application exists. Each use tests
    // them, and a click that finds no receiver still counts as handled and returns 0.
    CUISubAppTest* app = CUISubAppTest::getInstance();
    CUIChangeRunMode* changer = app != nullptr ? app->getChangeRunMode() : nullptr;
    for (const TestWindowRunMode& button : kRunModes) {
        if (type == testWindowSignal(button.id, kClickSignal)) {
            if (changer != nullptr) {
                changer->changeRunMode(button.runMode);
            }
            return 0;
        }
    }
    if (type == testWindowSignal(kTerminateId, kClickSignal)) {
        if (changer != nullptr) {
            changer->terminateSystem();
        }
    } else if (type == testWindowSignal(kCalibrateId, kClickSignal)) {
        if (app != nullptr && app->getCalibrateTouchAction() != nullptr) {
            app->getCalibrateTouchAction()->execute(0.0F);
        }
    } else if (type == testWindowSignal(kThrowExceptionId, kClickSignal)) {
        throwTestException();
    } else if (type == testWindowSignal(kConditionsId, kClickSignal)) {
        sendViolatedConditions();
    } else if (type == testWindowSignal(kListId, kSelectSignal)) {
        showSelectedParameter();
    } else if (type == testWindowSignal(kStepDownId, kClickSignal)) {
        stepValue(false);
    } else if (type == testWindowSignal(kStepUpId, kClickSignal)) {
        stepValue(true);
    } else if (type == testWindowSignal(kChangeId, kClickSignal)) {
        requestChange();
    } else if (!testWindowIgnores(type)) {
        // Signals that no branch claims go to the base class, whose result is returned unchanged.
        return GkWindow::Message(message);
    }
    return 0;
}

std::string Root::rowText(const char* name, const PARI::CParameter& parameter)
{
    const std::string text = name;
    // The current value is read with fall-through to the other layers, whereas the factory value
    // is taken from the default layer alone.
    const PARI::VariantConstPtr temp = parameter.getValue(PARI::CParameter::eTemporaryLayer, true);
    const PARI::VariantConstPtr factory = parameter.getValue(PARI::CParameter::eDefaultLayer, false);
    if (parameter.hasNumericValue(PARI::CParameter::eTemporaryLayer, true)) {
        // -1 is what the row shows for a limit or default that is missing or of no numeric kind. A
        // value of 1.5 with default 1 and limits 0 and 10 gives "NAME --> 1.50, 1.00 [0.0,10.0]".
        float minimum = -1.0F;
        float maximum = -1.0F;
        float defaultValue = -1.0F;
        testWindowFloatOf(parameter.getMinValue(), minimum);
        testWindowFloatOf(parameter.getMaxValue(), maximum);
        testWindowFloatOf(factory, defaultValue);
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " --> %.2f, %.2f [%.1f,%.1f]", static_cast<double>(temp->getFloat()),
                      static_cast<double>(defaultValue), static_cast<double>(minimum), static_cast<double>(maximum));
        return text + buffer;
    }
    // The first test is for an absent variant, the second for a variant that holds nothing. Their
    // order matters, as the second one dereferences temp.
    if (temp.isNull() || temp->isNull()) {
        return text;
    }
    if (temp->isString()) {
        return text + " --> " + temp->getString().substr(0, kShownStringLength);
    }
    if (temp->isBool()) {
        // An absent default, or one that is not a bool, is shown as "false".
        const bool factoryValue = !factory.isNull() && factory->isBool() && factory->getBool();
        return text + " --> " + testWindowBoolText(temp->getBool()) + ", " + testWindowBoolText(factoryValue);
    }
    return text;
}

bool Root::setRowText(std::int16_t row, const char* text)
{
    if (m_parameterList == nullptr || row < 0) {
        return false;
    }
    // Counts client children only. With a non-client child first and row = 1, that child is
    // skipped without counting, the next is compared as 0 and the one after it as 1, which
    // matches.
    std::int16_t index = 0;
    for (GkThing* child = m_parameterList->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (child->HasStatus(kNonClient)) {
            continue;
        }
        if (index++ != row) {
            continue;
        }
        auto* prompt = dynamic_cast<GkTextLabel*>(child);
        if (prompt == nullptr) {
            return false;
        }
        prompt->SetText(text);
        // The text is stored even while the row is hidden; only the drawing is left out, so the
        // new text appears when the row is next painted.
        if (prompt->HasStatus(kVisible)) {
            prompt->Draw();
        }
        return true;
    }
    return false;
}

std::int16_t Root::rowOf(std::uint16_t id) const
{
    const auto found = m_rowMap.find(id);
    return found == m_rowMap.end() ? std::int16_t{-1} : found->second;
}

std::int32_t Root::selectedId() const
{
    // Without a list or a selection the answer is -1. Otherwise the row serves directly as a
    // dictionary index, which holds because the constructor adds one row per index in order.
    const std::int16_t row = m_parameterList != nullptr ? m_parameterList->SelectedIndex() : -1;
    if (row < 0) {
        return -1;
    }
    return PARI::CParamInfo::getId(PARI::CParamInfo::getNameByIndex(row));
}

bool Root::hasValueText() const
{
    const char* text = m_valueField != nullptr ? m_valueField->GetText() : nullptr;
    return text != nullptr && *text != '\0';
}

void Root::setValueText(const std::string& text)
{
    m_valueField->SetText(text.c_str());
    if (m_valueField->HasStatus(kVisible)) {
        m_valueField->Draw();
    }
}

// Copies the selected parameter's name and value into the prompt and the value field. Without a
// selection both keep what they show.
void Root::showSelectedParameter()
{
    const std::int16_t row = m_parameterList->SelectedIndex();
    if (row < 0) {
        return;
    }
    m_parameterPrompt->SetText(PARI::CParamInfo::getNameByIndex(row));
    if (m_parameterPrompt->HasStatus(kVisible)) {
        m_parameterPrompt->Draw();
    }
    // "0" remains when the parameter has no id, has not been announced yet or holds no number, so
    // that the step buttons have something to start from.
    std::string value = "0";
    const std::int32_t id = selectedId();
    PARI::ParameterConstPtr parameter;
    if (id >= 0) {
        parameter = PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(id));
    }
    if (!parameter.isNull() && parameter->hasNumericValue(PARI::CParameter::eTemporaryLayer, true)) {
        const PARI::VariantConstPtr temp = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        // A float gets two decimals, the precision stepValue works with; other numeric kinds are
        // shown as whole numbers.
        value = temp->isFloat() ? testWindowFormat("%.2f", static_cast<double>(temp->getFloat()))
                                : std::to_string(temp->getLong());
    }
    setValueText(value);
}

// Works on the text in the field and not on the parameter, so several steps can be made before
// requestChange sends the result. Nothing happens without a selection or while the field is empty.
void Root::stepValue(bool up)
{
    const std::int32_t id = selectedId();
    if (!hasValueText() || id < 0) {
        return;
    }
    const char* text = m_valueField->GetText();
    std::string stepped;
    switch (PARI::CParamInfo::getType(static_cast<std::int16_t>(id))) {
    case kTypeBool: {
        // Stepping up is capped at 1 and stepping down at 0, so 1 stays 1 and 0 stays 0 however
        // long a button is held.
        const std::int64_t value = std::int64_t{integerOfText(text)} + (up ? 1 : -1);
        stepped = std::to_string(up ? std::min<std::int64_t>(value, 1) : std::max<std::int64_t>(value, 0));
        break;
    }
    case kTypeLong: {
        // Widened to 64 bits before the step, because adding 1 to the largest 32-bit value would
        // overflow.
        const std::int64_t value = std::int64_t{integerOfText(text)} + (up ? 1 : -1);
        // Held to the range of a long: "%d" of the stepped value.
        stepped = std::to_string(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max()));
        break;
    }
    case kTypeFloat:
        // One step is 0.01, rounded again to two decimals by the format: "1.25" becomes "1.26" or
        // "1.24". The rounding keeps small float errors from piling up in the text over repeated
        // steps.
        stepped = testWindowFormat("%.2f", static_cast<double>(numberOfText(text) + (up ? 0.01F : -0.01F)));
        break;
    default:
        break;
    }
    setValueText(stepped);
}

// Parses the field according to the dictionary type of the selected parameter and sends the value
// as a request. Neither the list nor the field is changed here.
void Root::requestChange()
{
    const std::int32_t id = selectedId();
    if (id < 0 || !hasValueText()) {
        return;
    }
    const char* text = m_valueField->GetText();
    PARI::VariantPtr value;
    switch (PARI::CParamInfo::getType(static_cast<std::int16_t>(id))) {
    case kTypeLong:
        value = PARI::VariantPtr(new PARI::CVariant(integerOfText(text)));
        break;
    case kTypeBool:
        // Any number above 0 means true, so "1" and "2" do and "0" and "-1" do not. The word
        // "true" has no leading digit, reads as 0 and therefore requests false.
        value = PARI::VariantPtr(new PARI::CVariant(integerOfText(text) > 0));
        break;
    case kTypeFloat:
        value = PARI::VariantPtr(new PARI::CVariant(numberOfText(text)));
        break;
    default:
        // Parameters of any other type, such as strings, cannot be changed from this window; no
        // message is sent for them.
        return;
    }
    // Receivers read the request from TEMP with fall-through, which reaches this DEFAULT value.
    const PARI::ParameterPtr parameter(new PARI::CParameter(static_cast<std::uint16_t>(id), value));
    CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(parameter));
}

void Root::throwTestException()
{
    // No C++ exception is thrown: the object is handed straight to the exception manager, so
    // control returns normally to Message. Without a manager the click has no effect.
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance(); manager != nullptr) {
        manager->onException(new EXMI::CMDC_NotReachable("Test Exception Handling", 2));
    }
}

void Root::sendViolatedConditions()
{
    // Sends one message per item in a single pass, from 1 up to and including 64. Each number is
    // cast to the enum without a check that a named item exists for it.
    for (std::int32_t item = 1; item <= kConditionItemCount; ++item) {
        CMsgCCVConditionItemViolatedSender::send(static_cast<CCVI::EConditionItem>(item));
    }
}

} // namespace UICTalix0
