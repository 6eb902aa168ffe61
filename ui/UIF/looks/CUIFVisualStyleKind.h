#pragma once
// The styles of one widget kind of a visual style set, keyed by bitmap base name. A style whose
// name begins with '_' styles only the widgets that carry that name; any other styles the
// widgets inside the widget that carries it too, the nearest such ancestor winning.
// Thread: UI thread. Owned by its style set; owns its styles.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace UIF {

class CUIFVisualStyle;
class CUIFWidget;

class CUIFVisualStyleKind {
public:
    explicit CUIFVisualStyleKind(int kind);
    ~CUIFVisualStyleKind();

    CUIFVisualStyleKind(const CUIFVisualStyleKind&) = delete;
    CUIFVisualStyleKind& operator=(const CUIFVisualStyleKind&) = delete;

    int getKind() const { return m_kind; }
    // Takes the style when its name has none yet and answers true; otherwise false, and the
    // caller keeps the style. Null answers false.
    bool add(CUIFVisualStyle* style);
    // Nothing for a widget named "self"; otherwise the style found on the walk up the widget
    // parents is applied to the widget.
    void apply(CUIFWidget* widget);

private:
    int m_kind;
    // Looked up by the C strings of the widgets, without a temporary string.
    std::map<std::string, std::unique_ptr<CUIFVisualStyle>, std::less<>> m_styles;
};

} // namespace UIF
