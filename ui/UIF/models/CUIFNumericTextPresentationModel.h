#pragma once
// A presentation model that shows a value model's number as text: the number rounded to the
// nearest multiple of a step (halves away from zero) and formatted with a printf-style format of
// one floating-point conversion. The text is kept in a 60-byte buffer (59 characters and the
// terminator); a longer result is cut there. Each change of the value model formats the text
// before the observers hear of it. The flags are the value model's.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

namespace UIF {

class CUIFSimpleTextProvider;
class CUIFValueModel;

class CUIFNumericTextPresentationModel : public CUIFPresentationModel, public CUIFModelCB {
public:
    static constexpr int kTextBytes = 60;

    // valueModel and format must be given; the format is not copied and must outlive the model.
    CUIFNumericTextPresentationModel(CUIFValueModel* valueModel, const char* format, float step = 1.0f);
    // Stops observing and releases the value model, then releases the text provider.
    ~CUIFNumericTextPresentationModel() override;

    IUIFTextProvider* getTextProvider() override;
    bool isActive() override;
    bool isEnabled() override;
    bool isSelected() override;
    bool isVisible() override;
    // Formats the text, then notifies the observers.
    void modelChanged() override;

private:
    void formatText();

    const char* m_format;
    float m_step;
    char m_text[kTextBytes] = {};
    CUIFSimpleTextProvider* m_textProvider = nullptr;
    CUIFValueModel* m_valueModel;
};

} // namespace UIF
