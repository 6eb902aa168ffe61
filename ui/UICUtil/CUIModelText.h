#pragma once
// The text typed on an on-screen keyboard. It is at once the text model that widgets show (its
// text provider reads the live buffer), the source of change reports for its callbacks (the text,
// the text as a number, and, when a parameter is bound, a new parameter of that parameter's type
// holding the typed value) and the receiver of knob turns, which scroll a help page that the model
// embeds into a panel when its text names one ("htm://<page>").
// The keys are actions the model makes: append a fixed text, delete the last character (a
// trailing "&#N;" as a whole), clear, finish. The text is single bytes, at most 350 typed
// characters (349 when set or loaded).
// Life: counted; the thing tree's reference is held from create to terminate. Callbacks are not
// owned and are not told when the model ends.
// Thread: the UI thread; knob messages arrive on the thread that made the model.
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"

#include <cstddef>
#include <vector>

namespace UIF {
class CUIFValueModel;
class IUIFBitmapProvider;
} // namespace UIF

namespace UICUtil {

class CUIModelText : public UICI::IUIThing,
                     public UIF::CUIFSimpleTextPresentationModel,
                     public MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver {
public:
    // What the owners of a keyboard hear; each overrides what it needs.
    class ITextCB {
    public:
        virtual ~ITextCB() = default;
        // The text changed; parameter: the typed value when a parameter is bound, else empty.
        virtual void onTextChanged(const PARI::ParameterConstPtr& /*parameter*/) {}
        // The text was cleared, or a backspace emptied it.
        virtual void onTextCleared() {}
        virtual void onTextFinished(const PARI::ParameterConstPtr& /*parameter*/) {}
        // The text changed and reads as a number.
        virtual void onValueChanged(float /*value*/) {}
        // The entry was finished and the text reads as a number.
        virtual void onValueFinished(float /*value*/) {}
    };

    class CActionAddText;
    class CActionBackSpace;
    class CActionFinished;
    class CActionClear;

    // The most characters typing keeps, and the most a text set or loaded keeps.
    static constexpr std::size_t kMaxTyped = 350;
    static constexpr std::size_t kMaxSet = 349;
    // The text prefix that names a help page to embed.
    static constexpr const char* kHelpPrefix = "htm://";
    // The parameter whose value is a picture, shown instead of a text.
    static constexpr std::uint16_t kThumbnailId = 44;

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CUIModelText();
    // Lets go of the picture and the scroll model; callbacks are not told.
    ~CUIModelText() override;

    // Holds one reference on the model from create to terminate.
    bool create() override;
    void terminate() override;

    // New key actions bound to this model (no reference taken). The text of an add-text action
    // is not copied: it must outlive the action.
    UICI::IUIAction* createActionAddText(const char* text);
    UICI::IUIAction* createActionBackSpace();
    UICI::IUIAction* createActionClear();
    UICI::IUIAction* createActionFinished();

    // Each callback once, in the order of registration.
    void addTextCB(ITextCB* callback);
    void removeTextCB(ITextCB* callback);

    // Unbinds the parameter and shows the text (null: empty), cut to 349 characters.
    void setText(const char* text);
    // Binds the parameter and shows its TEMP value (with fall-through) as text.
    void setParameter(const PARI::ParameterConstPtr& parameter);
    // The next appended text first clears the text (a proposed value is replaced by the first key).
    void setReplaceOnInput() { m_replaceOnInput = true; }
    bool isReplaceOnInput() const { return m_replaceOnInput; }

    void appendText(const char* text);
    void backSpace();
    void clear();
    void finish();

    const char* getText() const { return m_text; }
    const PARI::ParameterConstPtr& getParameter() const { return m_parameter; }
    // The typed value as a new parameter of the bound parameter's id and type (in its DEFAULT
    // layer, no limits); empty without a bound parameter or for a type other than bool, long,
    // float or string.
    PARI::ParameterConstPtr makeParameter() const;

    // The thumbnail picture of a bound "KVD_THUMBNAIL" parameter, made once; else null.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // A panel showing "htm://<page>" embeds that help page once and lets the knob scroll it.
    void prepareWidget(UIF::CUIFWidget* widget) override;
    // Scrolls the embedded help page by 200 units per knob turn, within the page's range.
    void onMsgMIEEncoderValueChanged(MIEI::CMsgMIEEncoderValueChanged* message) override;

private:
    // The text as one number as "%f" scans it; false when no character formed a number.
    bool readNumber(float& value) const;
    // The change reports to the callbacks, then the observers.
    void textChanged();
    void reportCleared();
    void loadFromParameter();
    void copyText(const char* text, std::size_t limit);

    bool m_replaceOnInput = false;
    PARI::ParameterConstPtr m_parameter;
    char m_text[kMaxTyped + 2] = {};
    UIF::IUIFBitmapProvider* m_picture = nullptr;
    // The bytes a streamed thumbnail decodes from stay alive with the picture.
    PARI::VariantConstPtr m_pictureData;
    UIF::CUIFValueModel* m_scrollModel = nullptr;
    std::vector<ITextCB*> m_callbacks;
};

// Appends its text (not copied) to the model.
class CUIModelText::CActionAddText : public UICI::IUIAction {
public:
    // A null model is a programming error (assertion).
    CActionAddText(CUIModelText* model, const char* text);
    void execute(float argument) override;

private:
    CUIModelText* m_model;
    const char* m_text;
};

class CUIModelText::CActionBackSpace : public UICI::IUIAction {
public:
    explicit CActionBackSpace(CUIModelText* model);
    void execute(float argument) override;

private:
    CUIModelText* m_model;
};

class CUIModelText::CActionFinished : public UICI::IUIAction {
public:
    explicit CActionFinished(CUIModelText* model);
    void execute(float argument) override;

private:
    CUIModelText* m_model;
};

class CUIModelText::CActionClear : public UICI::IUIAction {
public:
    explicit CActionClear(CUIModelText* model);
    void execute(float argument) override;

private:
    CUIModelText* m_model;
};

} // namespace UICUtil
