#pragma once
// The base of the message box: a modal window of a type (0 to 12; the layout gives each its look,
// callers use 0 for a plain message and 7 for a question) with a text and possibly a parameter to
// edit on its keyboard. The layout binds the box's models (the type selects a card, the content
// model fills the text panel, the text-entry model is the keyboard's) and its confirmation actions
// (0 confirms, 1 cancels).
// A box lives for one show: the registered factory builds the generated box, opens it and destroys
// it when open returns with the result (1 when closed without one). For the types 5, 6 and 12 a
// confirmation finishes the keyboard's entry first; for type 5 the entered value goes into the
// box's parameter (its TEMP layer), which the caller then sends.
// Thread: the UI thread. open runs the dialog's own message loop: model notifications, touches
// and results from the message bus are handled inside it, and the box is open with its content
// kept before that loop runs.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICUtil/CUIModelText.h"

#include <cstdint>
#include <string_view>

namespace UIF {
class CUIFDefaultValueModel;
class CUIFWidget;
} // namespace UIF

namespace UICUtil {

class CUILanguageTextModel;

class IUIWinMsgBox : public UICI::IUIWinAdapter, public CUIModelText::ITextCB {
public:
    static constexpr std::int32_t kMaxType = 12;
    // The parameter editor: a confirmation puts the entered value into the parameter.
    static constexpr std::int32_t kTypeParameter = 5;
    static constexpr std::int32_t kResultConfirmed = 0;
    static constexpr std::int32_t kResultCancelled = 1;

    // Builds, runs and destroys the generated box; installed by the main application.
    class IFactory {
    public:
        virtual ~IFactory() = default;
        // Makes a box of the type with the text and the parameter, stores its address into the
        // out-pointer when one is given, opens it and answers its result.
        virtual std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                                    IUIWinMsgBox** box) = 0;
    };

    // Gives the box its result.
    class CConfirmationAction : public UICI::IUIAction {
    public:
        // A null box stops the program.
        CConfirmationAction(IUIWinMsgBox* box, std::int32_t result);
        void execute(float argument) override;

    private:
        IUIWinMsgBox* m_box;
        std::int32_t m_result;
    };

    // Edits a parameter in a parameter box and, when confirmed, asks for the change.
    class CActionChangeParam : public UICI::IUIAction,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        explicit CActionChangeParam(std::uint16_t parameterId);
        // Opens a type-5 box on a copy of the parameter's last known value (a parameter without
        // values when none is known); on confirmation sends the change request with the entry.
        void execute(float argument) override;

    private:
        std::uint16_t m_parameterId;
    };

    // A type outside 0 to 12 is taken as given: the layout has no card for it.
    IUIWinMsgBox(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter);
    ~IUIWinMsgBox() override;

    // The generated box's layout: a new root widget of the content.
    virtual UIF::CUIFWidget* build() = 0;

    // Stores the factory (not owned until deleteFactory).
    static void setFactory(IFactory* factory);
    // Deletes the registered factory, if any.
    static void deleteFactory();
    static IFactory* getFactory();
    // Runs a box through the registered factory and answers its result; without a factory the
    // program stops, unless deleteFactory took it at the UI's end: then the box is cancelled.
    static std::int32_t show(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                             IUIWinMsgBox** box);
    // A new action (no reference taken).
    static CActionChangeParam* createActionChangeParam(std::uint16_t parameterId);

    // Shows the box modally in the screen's parent until it closes; the result. An open box
    // answers its result at once.
    std::int32_t open();
    // When open: the dialog closes (its loop ends).
    void close() override;
    // Closes every box whose dialog runs, the newest first: for the UI's end, so that each box's
    // loop returns into its caller before the caller's objects go.
    static void closeOpenBoxes();
    // Stores the result; a confirmed box of type 5, 6 or 12 finishes the keyboard's entry first.
    // Then closes.
    void setResult(std::int32_t result);
    // A new action (no reference taken) that gives the box the result.
    CConfirmationAction* createConfirmationAction(std::int32_t result);

    UIF::CUIFValueModel* getTypeModel() const;
    CUIModelText* getTextModel() const { return m_textEntry; }
    // What the text panel shows: the keyboard's model for the thumbnail parameter or for a text
    // that names a help page ("htm://<page>", handed to the keyboard's model), else the text.
    UIF::CUIFPresentationModel* getMessageModel();
    // The finished entry: its value (TEMP with fall-through) becomes the TEMP value of the box's
    // parameter, held to the parameter's range; without one the parameter's TEMP layer is cleared.
    void onTextFinished(const PARI::ParameterConstPtr& parameter) override;

    // "getTypeModel", "getTextModel", "getMessageModel" and "createConfirmationAction(<result>)"
    // (a new action), then the window adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    std::int32_t getType() const { return m_type; }
    std::int32_t getResult() const { return m_result; }
    bool isOpen() const { return m_open; }
    const PARI::ParameterPtr& getParameter() const { return m_parameter; }
    UIF::CUIFWidget* getContent() const { return m_content; }

private:
    std::int32_t m_result = kResultCancelled;
    std::int32_t m_type;
    bool m_open = false;
    PARI::ParameterPtr m_parameter;
    UIF::CUIFWidget* m_content = nullptr;
    CUIModelText* m_textEntry;
    UIF::CUIFDefaultValueModel* m_typeModel;
    CUILanguageTextModel* m_textModel;
};

} // namespace UICUtil
