#pragma once
// A text for the least windows' widgets that its owner changes: a presentation model whose text
// (copied) is set from outside, telling the widgets that show it. A window keeps one to show what
// it copies from a model that may end before its content does, so the content never points into
// that model.
// Thread: the UI thread. Counted: the widgets and the owner each hold a reference.
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <string>

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICTalix0 {

class CLeastText : public UIF::CUIFPresentationModel {
public:
    explicit CLeastText(const std::string& text);
    ~CLeastText() override;

    UIF::IUIFTextProvider* getTextProvider() override;
    // Tells the observers when the text changes.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }

private:
    std::string m_text;
    UIF::CUIFSimpleTextProvider* m_provider = nullptr;
};

} // namespace UICTalix0
