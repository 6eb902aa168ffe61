#pragma once
// A visual style (a skin): tables keyed by widget kind, then by bitmap base name, then by visual
// state, whose aspects are copied into a widget's aspect before it draws. The widget base calls
// apply through its style hook; the style factory builds and installs the sets.
// Thread: UI thread. Owns its kind tables; the widgets only borrow it through the hook.
#include <map>
#include <memory>
#include <string>

namespace UIF {

class CUIFVisualStyleKind;
class CUIFWidget;

class CUIFVisualStyleSet {
public:
    CUIFVisualStyleSet();
    explicit CUIFVisualStyleSet(const char* name);
    ~CUIFVisualStyleSet();

    CUIFVisualStyleSet(const CUIFVisualStyleSet&) = delete;
    CUIFVisualStyleSet& operator=(const CUIFVisualStyleSet&) = delete;

    const std::string& getName() const { return m_name; }
    // Takes the table when its kind has none yet and answers true; otherwise false, and the
    // caller keeps the table. Null answers false.
    bool add(CUIFVisualStyleKind* kindTable);
    // The table of the widget's kind styles it; a kind without a table is left alone.
    void apply(CUIFWidget* widget);

private:
    std::string m_name;
    std::map<int, std::unique_ptr<CUIFVisualStyleKind>> m_kinds;
};

} // namespace UIF
