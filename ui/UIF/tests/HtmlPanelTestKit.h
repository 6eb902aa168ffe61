#pragma once
// For the help panel's tests: a page source (a bitmap stream factory with pages, pictures,
// parameter models and a record of the scripts run), a font provider whose indices are told
// apart, a parameter model with a text, and helpers that parse a page and write its tree as text.
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFHTMLItem.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFHTMLPanelItems.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/tests/BitmapProviderTestSupport.h"

#include "gui_kit/screen/GkFont.h"

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace hptest {

// A value model whose text is set by the test; observers hear of each change.
class HpParameter : public UIF::CUIFDefaultValueModel {
public:
    ~HpParameter() override
    {
        if (m_text != nullptr) {
            m_text->release();
        }
    }
    void setText(const char* text)
    {
        if (m_text != nullptr) {
            m_text->release();
        }
        m_text = new UIF::CUIFSimpleTextProvider(text, true);
        m_text->addRef();
        notifyObservers();
    }
    UIF::IUIFTextProvider* getTextProvider() override { return m_text; }

private:
    UIF::CUIFSimpleTextProvider* m_text = nullptr;
};

// Pages by name (the names asked for are kept), the pictures of the base, parameter models by
// name (held) and the scripts run. Installs itself for its life.
class HpPages : public uiftest::BpFactory {
public:
    ~HpPages() override
    {
        for (auto& [name, model] : m_parameters) {
            model->release();
        }
    }
    void page(const std::string& name, const std::string& text) { m_pages[name] = text; }
    HpParameter* parameter(const std::string& name, const char* text)
    {
        auto* model = new HpParameter;
        model->addRef();
        model->setText(text);
        m_parameters[name] = model;
        return model;
    }

    UIF::IUIFTextProvider* createHelpPage(const std::string& name) override
    {
        asked.push_back(name);
        const auto it = m_pages.find(name);
        return it == m_pages.end() ? nullptr : new UIF::CUIFSimpleTextProvider(it->second.c_str(), true);
    }
    UIF::CUIFValueModel* getParameterModel(const std::string& name) override
    {
        ++parameterLookups;
        const auto it = m_parameters.find(name);
        return it == m_parameters.end() ? nullptr : it->second;
    }
    void runScript(const std::string& path) override { scripts.push_back(path); }

    std::vector<std::string> asked;
    std::vector<std::string> scripts;
    int parameterLookups = 0;

private:
    std::map<std::string, std::string> m_pages;
    std::map<std::string, HpParameter*> m_parameters;
};

// Fonts 0 to 6 as separate records (copies of the kit's 13- and 16-pixel fonts), so that a test
// can tell which index an item chose.
class HpFonts : public UIF::IUIFFontProvider {
public:
    HpFonts()
    {
        for (int i = 0; i < kCount; ++i) {
            m_fonts[i] = i < 3 ? *GkBuiltInFont13() : *GkBuiltInFont16();
        }
    }
    const GkFont* getFontAt(int index) override { return index >= 0 && index < kCount ? &m_fonts[index] : nullptr; }
    // The index of a font of this provider, or -1.
    int indexOf(const GkFont* font) const
    {
        for (int i = 0; i < kCount; ++i) {
            if (font == &m_fonts[i]) {
                return i;
            }
        }
        return -1;
    }

private:
    static constexpr int kCount = 7;
    GkFont m_fonts[kCount];
};

// The first item of the page text, as the help panel parses it.
inline std::unique_ptr<UIF::CUIFHTMLItem> hpParse(const std::string& page)
{
    UIF::CUIFHTMLPanel::registerPrototypes();
    std::vector<char> buffer(page.begin(), page.end());
    buffer.push_back('\0');
    int length = static_cast<int>(page.size());
    return std::unique_ptr<UIF::CUIFHTMLItem>(UIF::CUIFHTMLItem::parseItem(buffer.data(), length));
}

// The tree as text: a known element by its tag, a generic one as <tag>, attributes in {},
// children in (), texts quoted.
inline std::string hpDump(UIF::CUIFHTMLItem* item)
{
    using Panel = UIF::CUIFHTMLPanel;
    if (item == nullptr) {
        return "null";
    }
    if (auto* text = dynamic_cast<Panel::CItemText*>(item)) {
        return "\"" + text->getText() + "\"";
    }
    std::string out;
    if (auto* element = dynamic_cast<Panel::CItemDefault*>(item)) {
        out = typeid(*item) == typeid(Panel::CItemDefault) ? "<" + element->getTagName() + ">" : element->getTagName();
        if (element->getAttributes() != nullptr && *element->getAttributes() != '\0') {
            out += "{" + std::string(element->getAttributes()) + "}";
        }
    }
    if (!item->getChildren().empty()) {
        out += "(";
        for (std::size_t i = 0; i < item->getChildren().size(); ++i) {
            out += (i == 0 ? "" : ",") + hpDump(item->getChildren()[i]);
        }
        out += ")";
    }
    return out;
}

} // namespace hptest
