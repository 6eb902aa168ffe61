#pragma once
// One style of a visual style set: an aspect per visual state whose colours, frame style and
// pictures replace those of a styled widget's aspect for that state.
// Thread: UI thread. Owned by its kind table; holds one reference on each aspect.
#include <map>
#include <string>

namespace UIF {

class CUIFVisualAspect;
class CUIFWidget;

class CUIFVisualStyle {
public:
    explicit CUIFVisualStyle(const char* name);
    ~CUIFVisualStyle();

    CUIFVisualStyle(const CUIFVisualStyle&) = delete;
    CUIFVisualStyle& operator=(const CUIFVisualStyle&) = delete;

    const std::string& getName() const { return m_name; }
    // Keeps the aspect (with a reference) when its state has none yet and answers true; the first
    // aspect of a state stays. Null answers false.
    bool add(CUIFVisualAspect* aspect);
    // Copies into the widget's existing aspect of its current state: the fill and frame colours
    // this style specifies, a frame style other than 0, and for each picture slot both sides
    // have, the draw mode and any provider. Texts are not touched; nothing is created.
    void apply(CUIFWidget* widget);

private:
    std::string m_name;
    std::map<int, CUIFVisualAspect*> m_aspects;
};

} // namespace UIF
