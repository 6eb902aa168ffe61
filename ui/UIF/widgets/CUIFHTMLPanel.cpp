#include "ui/UIF/widgets/CUIFHTMLPanel.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/screen/GkBitmap.h"
#include "persistence/FSAWin32/MachinePaths.h"
#include "ui/UIF/widgets/CUIFHTMLPanelItems.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/UIFTrace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace UIF {

MMU_DEFINE_POOLED_CLASS(CUIFHTMLPanel, 16)

namespace {

// Shared by every help panel (UI thread): the pointer moved vertically by more than the drag
// threshold since the last press.
bool g_htmlPanelDragged = false;

// The picture drawn at a link's centre while it is being followed; made once, kept.
IUIFBitmapProvider* htmlPanelBusyPicture()
{
    static CUIFLoadableBitmapProvider* busy = [] {
        CUIFLoadableBitmapProvider* provider = CUIFLoadableBitmapProvider::createKept("hourglass_small");
        provider->setTransparentColor(255, 255, 255);
        return provider;
    }();
    return busy;
}

constexpr const char kHtmlPanelScriptScheme[] = "script://";

} // namespace

CUIFHTMLPanel::CUIFHTMLPanel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                             std::uint16_t id, std::uint16_t style)
    : CUIFPanel(x, y, width, height, id, style), m_initialHeight(height)
{
}

CUIFHTMLPanel::CUIFHTMLPanel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                             CUIFPresentationModel* model, std::uint16_t id, std::uint16_t style)
    : CUIFPanel(x, y, width, height, id, style), m_initialHeight(height)
{
    setVisualAspect(new CUIFVisualAspect(0));
    setModel(model);
}

CUIFHTMLPanel::~CUIFHTMLPanel()
{
    delete m_root;
    if (m_nextButton != nullptr) {
        m_nextButton->release();
    }
    if (m_previousButton != nullptr) {
        m_previousButton->release();
    }
}

CUIFWidget* CUIFHTMLPanel::create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                  CUIFPresentationModel* model)
{
    return new CUIFHTMLPanel(x, y, width, height, model, 0, 0);
}

void CUIFHTMLPanel::registerPrototypes()
{
    if (CUIFHTMLItem::hasPrototypes()) {
        return;
    }
    CUIFHTMLItem::registerPrototype(new CItemDefault("!"));
    CUIFHTMLItem::registerPrototype(new CItemImg);
    CUIFHTMLItem::registerPrototype(new CItemMap);
    CUIFHTMLItem::registerPrototype(new CItemArea);
    CUIFHTMLItem::registerPrototype(new CItemBR);
    CUIFHTMLItem::registerPrototype(new CItemLI);
    CUIFHTMLItem::registerPrototype(new CItemUL);
    CUIFHTMLItem::registerPrototype(new CItemTable);
    CUIFHTMLItem::registerPrototype(new CItemTR);
    CUIFHTMLItem::registerPrototype(new CItemFont);
    CUIFHTMLItem::registerPrototype(new CItemP);
    CUIFHTMLItem::registerPrototype(new CItemB);
    CUIFHTMLItem::registerPrototype(new CItemA);
    CUIFHTMLItem::registerPrototype(new CItemDefault(""));
    CUIFHTMLItem::registerPrototype(new CItemText);
}

std::int16_t CUIFHTMLPanel::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kHide: {
        const std::int16_t result = CUIFPanel::Message(message);
        delete m_root;
        m_root = nullptr;
        const std::string first = m_history.empty() ? m_currentPage : m_history.front();
        m_currentPage.clear();
        m_history.clear();
        m_historyIndex = -1;
        loadPage(first, true);
        return result;
    }
    case GkMessage::kShow:
        if (IUIFTextProvider* provider = getPresentationModel()->getTextProvider()) {
            provider->addRef();
            clearHistory();
            m_currentPage.clear();
            const char* text = provider->getText();
            loadPage(text != nullptr ? text : "", true);
            provider->release();
        }
        return CUIFPanel::Message(message);
    case GkMessage::kPointerMove:
        if (message.data != 0 && m_root != nullptr) {
            dragBy(GkPosition(message.x, message.y), message.dx, message.dy);
        }
        return 0;
    case GkMessage::kPointerDown:
        g_htmlPanelDragged = false;
        return 0;
    case GkMessage::kPointerUp:
        followLink(GkPosition(message.x, message.y));
        return 0;
    default:
        return CUIFPanel::Message(message);
    }
}

int CUIFHTMLPanel::getWidgetKind()
{
    return kKindPanel;
}

void CUIFHTMLPanel::drawContent()
{
    if (m_root != nullptr) {
        m_root->setPosition(GkPosition(static_cast<std::int16_t>(ClientRect().left + kPageMargin), ClientRect().top));
        m_root->draw(GkPosition(), this);
    }
    if (m_busyPoint.x > 0 && m_busyPoint.y > 0) {
        if (const GkBitmap* bitmap = htmlPanelBusyPicture()->getBitmap()) {
            DrawBitmap(GkPosition(static_cast<std::int16_t>(m_busyPoint.x - bitmap->width / 2),
                                  static_cast<std::int16_t>(m_busyPoint.y - bitmap->height / 2)),
                       bitmap, false);
        }
    }
}

void CUIFHTMLPanel::layout()
{
    if (m_root == nullptr) {
        buildPage();
    }
    CUIFPanel::layout();
}

void CUIFHTMLPanel::buildPage()
{
    IUIFBitmapStreamFactory* factory = IUIFBitmapStreamFactory::getInstance();
    if (factory == nullptr || m_currentPage.empty()) {
        return;
    }
    IUIFTextProvider* page = factory->createHelpPage(m_currentPage);
    if (page == nullptr) {
        const std::string text = "Failed to load HTM-Page: " + m_currentPage;
        g_trace.line(TCSI::kTraceError, text.c_str());
        return;
    }
    page->addRef();
    if (const char* text = page->getText()) {
        // The parser works on a writable copy; its zero ends every scan.
        std::vector<char> buffer(text, text + std::strlen(text) + 1);
        int length = static_cast<int>(buffer.size() - 1);
        registerPrototypes();
        m_root = CUIFHTMLItem::parseItem(buffer.data(), length);
    }
    page->release();
    if (m_root == nullptr) {
        return;
    }
    m_root->layout(GkPosition(), std::max(ClientRect().Width() - 2 * kPageMargin, 1));
    m_root->resolve();
    const int height = std::clamp(m_root->getHeight(), static_cast<int>(m_initialHeight), 0xFFFF);
    setHeight(static_cast<std::uint16_t>(height));
}

void CUIFHTMLPanel::loadPage(const std::string& name, bool record)
{
    if (name.empty() || name == m_currentPage) {
        return;
    }
    std::string full = name;
    if (full.find('.') == std::string::npos) {
        full += ".htm";
    }
    const std::size_t slash = full.rfind('/');
    m_currentPage = slash == std::string::npos ? full : full.substr(slash + 1);
    if (record) {
        m_history.resize(static_cast<std::size_t>(m_historyIndex + 1));
        m_history.push_back(m_currentPage);
        m_historyIndex = static_cast<int>(m_history.size()) - 1;
        updateHistoryButtons();
    }
    registerPrototypes();
    delete m_root;
    m_root = nullptr;
    if (HasStatus(kVisible) && isVisible()) {
        layout();
        modelChanged();
    }
}

void CUIFHTMLPanel::back()
{
    if (canGoBack()) {
        loadPage(m_history[static_cast<std::size_t>(m_historyIndex - 1)], false);
        --m_historyIndex;
    }
    updateHistoryButtons();
}

void CUIFHTMLPanel::forward()
{
    if (canGoForward()) {
        loadPage(m_history[static_cast<std::size_t>(m_historyIndex + 1)], false);
        ++m_historyIndex;
    }
    updateHistoryButtons();
}

bool CUIFHTMLPanel::canGoBack() const
{
    return m_historyIndex > 0;
}

bool CUIFHTMLPanel::canGoForward() const
{
    return m_historyIndex < static_cast<int>(m_history.size()) - 1;
}

void CUIFHTMLPanel::clearHistory()
{
    m_history.clear();
    m_historyIndex = -1;
    updateHistoryButtons();
}

void CUIFHTMLPanel::setHistoryNextButton(CUIFWidget* button)
{
    replaceHistoryButton(m_nextButton, button, CScrollHistoryItem::kNext);
}

void CUIFHTMLPanel::setHistoryPreviousButton(CUIFWidget* button)
{
    replaceHistoryButton(m_previousButton, button, CScrollHistoryItem::kPrevious);
}

IUIFActionCB* CUIFHTMLPanel::createClearHistoryAction()
{
    return new CActionClearHistory(this);
}

void CUIFHTMLPanel::replaceHistoryButton(CScrollHistoryItem*& field, CUIFWidget* button, std::uint8_t direction)
{
    if (field != nullptr) {
        field->release();
        field = nullptr;
    }
    field = new CScrollHistoryItem(this, button, direction);
    field->addRef();
    field->update();
}

void CUIFHTMLPanel::updateHistoryButtons()
{
    if (m_nextButton != nullptr) {
        m_nextButton->update();
    }
    if (m_previousButton != nullptr) {
        m_previousButton->update();
    }
}

void CUIFHTMLPanel::dragBy(GkPosition point, int dx, int dy)
{
    CUIFHTMLItem* item = m_root->hitTest(point);
    if (item == nullptr || !item->onDrag(true, point, dx, dy)) {
        CUIFValueModel* scroll = getScrollModel();
        const float value = std::clamp(scroll->getValue() - static_cast<float>(dy), scroll->getMinimum(),
                                       std::max(scroll->getMinimum(), scroll->getMaximum()));
        scroll->setValue(value);
    }
    if (!g_htmlPanelDragged && std::abs(dy) > kDragThreshold) {
        g_htmlPanelDragged = true;
    }
}

void CUIFHTMLPanel::followLink(GkPosition point)
{
    if (m_root == nullptr || g_htmlPanelDragged) {
        return;
    }
    CUIFHTMLItem* item = m_root->hitTest(point);
    if (item != nullptr && item->onClick(point)) {
        return;
    }
    std::string href;
    CUIFHTMLItem* link = item;
    for (; link != nullptr; link = link->getParent()) {
        href = CUIFHTMLItem::getAttributeValue(link->getAttributes(), "href");
        if (!href.empty()) {
            break;
        }
    }
    if (link == nullptr) {
        return;
    }
    runGlobalActionCBs(this);
    // The busy picture covers the touched line of a link's text; a link that wraps has a box
    // much wider than the words touched.
    GkPosition at = link->getAbsolutePosition();
    GkRectangle piece(0, 0, static_cast<std::int16_t>(link->getWidth() - 1),
                      static_cast<std::int16_t>(link->getHeight() - 1));
    if (auto* text = dynamic_cast<CItemText*>(item)) {
        const GkPosition textAt = text->getAbsolutePosition();
        const GkPosition inside(static_cast<std::int16_t>(point.x - textAt.x),
                                static_cast<std::int16_t>(point.y - textAt.y));
        if (text->lineAt(inside, piece)) {
            at = textAt;
        }
    }
    m_busyPoint = GkPosition(static_cast<std::int16_t>(at.x + piece.left + piece.Width() / 2),
                             static_cast<std::int16_t>(at.y + piece.top + piece.Height() / 2));
    redraw(true);
    m_busyPoint = GkPosition();
    const std::size_t scheme = href.find(kHtmlPanelScriptScheme);
    if (scheme == std::string::npos) {
        loadPage(href, true);
        return;
    }
    const std::string script = href.substr(scheme + std::strlen(kHtmlPanelScriptScheme));
    IUIFBitmapStreamFactory* factory = IUIFBitmapStreamFactory::getInstance();
    if (factory != nullptr) {
        // A page's script may only name files below the machine root.
        std::string hostPath;
        if (FSAWin32::mapMachinePath(script, hostPath)) {
            factory->runScript(script);
        } else {
            const std::string text =
                "CUIFHTMLPanel: script link refused, path \"" + script + "\" is outside the machine root";
            g_trace.line(TCSI::kTraceError, text.c_str());
        }
    }
    redraw(false);
}

// ---- History buttons

CUIFHTMLPanel::CScrollHistoryItem::CScrollHistoryItem(CUIFHTMLPanel* panel, CUIFWidget* button, std::uint8_t direction)
    : m_direction(direction), m_button(button), m_panel(panel)
{
    TCSI_ASSERT(panel != nullptr);
    TCSI_ASSERT(button != nullptr);
    button->addActionCB(this);
}

void CUIFHTMLPanel::CScrollHistoryItem::run(CUIFWidget*)
{
    if (m_direction == kNext) {
        m_panel->forward();
    } else {
        m_panel->back();
    }
}

void CUIFHTMLPanel::CScrollHistoryItem::update()
{
    CUIFPresentationModel* model = m_button->getPresentationModel();
    if (model == nullptr) {
        return;
    }
    if (m_panel->canGoBack() || m_panel->canGoForward()) {
        model->setVisible(true);
        model->setEnabled(m_direction == kNext ? m_panel->canGoForward() : m_panel->canGoBack());
    } else {
        model->setVisible(false);
    }
}

CUIFHTMLPanel::CActionClearHistory::CActionClearHistory(CUIFHTMLPanel* panel) : m_panel(panel) {}

void CUIFHTMLPanel::CActionClearHistory::run(CUIFWidget*)
{
    m_panel->clearHistory();
}

} // namespace UIF
