#pragma once
// The developer test window: a notebook of four pages. "Modes" changes the run mode, ends the
// system, starts the touch calibration and raises a test exception; "Parameter" lists every
// parameter of the dictionary with its last announced value and lets a value be stepped and
// requested; "Sewing" sends a burst of violated conditions; the "Embroidery" page's buttons do
// nothing. It reaches its sub-application only through CUISubAppTest::getInstance.
// Thread: the UI thread. Owned by the kit's tree once added (it and its children go with it).
#include "gui_kit/core/GkWindow.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <map>
#include <string>

class GkEditField;
class GkTabWindow;
class GkTextLabel;
class GkVerticalItemList;

namespace UICTalix0 {

class Root : public GkWindow,
             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
             public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender {
public:
    // Ids of the widgets whose signals the window handles.
    enum EId : std::uint16_t {
        kChangeId = 1,
        kListId = 2,
        kValueFieldId = 3,
        kPromptId = 4,
        kProductionTestId = 11,
        kSetupId = 12,
        kServiceId = 13,
        kEmbroideryId = 14,
        kSewingId = 15,
        kZrlId = 16,
        kTerminateId = 17,
        kStepDownId = 18,
        kStepUpId = 19,
        kCalibrateId = 20,
        kNotebookId = 32,
        kThrowExceptionId = 33,
        kConditionsId = 38,
    };
    // The notebook's pages.
    enum EPage : std::uint8_t { kModesPage, kParameterPage, kEmbroideryPage, kSewingPage, kPageCount };
    static constexpr std::int16_t kWidth = 320;
    static constexpr std::int16_t kHeight = 240;
    // The condition items the conditions button reports violated: 1 to 64.
    static constexpr std::int32_t kConditionItemCount = 64;
    // The most characters of a string value a row shows.
    static constexpr std::size_t kShownStringLength = 50;

    // Builds the layout with its top-left corner at (x, y) and fills the parameter list.
    Root(std::int16_t x, std::int16_t y);
    // Clears the process-wide pointer when it is this window.
    ~Root() override;

    // The test window, null until the sub-application builds it and after the kit deletes it.
    static Root* getInstance() { return s_instance; }
    static void setInstance(Root* window) { s_instance = window; }

    // The signals of the buttons, the list and the value field; everything else is the window's.
    std::int16_t Message(const GkMessage& message) override;

    // The row's text for the parameter as the refresh writes it: the name alone, or the name
    // with the parameter's value (see the .cpp).
    static std::string rowText(const char* name, const PARI::CParameter& parameter);
    // Sets the text of the list's row-th item (non-client parts skipped) and redraws it when it
    // is visible; false when there is no such item.
    bool setRowText(std::int16_t row, const char* text);
    // The value field's text read as a number: its longest leading decimal integer (held to the
    // range of a long), or decimal number (digits, a point, digits, an exponent; held to the finite
    // range of a float), after leading blanks and with an optional sign; 0 when there is none.
    // Hexadecimal forms, infinities and NaN are not numbers here.
    static std::int32_t integerOfText(const char* text);
    static float numberOfText(const char* text);
    // The row of the id in the name-sorted dictionary; -1 for an id without one.
    std::int16_t rowOf(std::uint16_t id) const;

    // ---- for tests and the refresh ----
    GkTabWindow* getNotebook();
    GkTextLabel* getParameterPrompt() const { return m_parameterPrompt; }
    GkEditField* getValueField() const { return m_valueField; }
    GkVerticalItemList* getParameterList() const { return m_parameterList; }

private:
    void showSelectedParameter();
    void stepValue(bool up);
    void requestChange();
    void throwTestException();
    void sendViolatedConditions();
    void setValueText(const std::string& text);
    // The dictionary id of the selected row; -1 without a selection.
    std::int32_t selectedId() const;
    bool hasValueText() const;

    static inline Root* s_instance = nullptr;

    GkTextLabel* m_parameterPrompt = nullptr;
    GkTextLabel* m_versionPrompt = nullptr;
    GkEditField* m_valueField = nullptr;
    GkVerticalItemList* m_parameterList = nullptr;
    std::map<std::uint16_t, std::int16_t> m_rowMap;
};

} // namespace UICTalix0
