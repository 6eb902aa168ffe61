#include "ui/UIF/widgets/CUIFList.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/models/CUIFSelectedValueModel.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/UIFModelHold.h"

#include <cstdio>
#include <cstring>

namespace UIF {

namespace {

int s_uifListGlobalOptions = 0;

std::int32_t listTrunc(float value)
{
    return static_cast<std::int32_t>(value);
}

bool listEntryInRange(CUIFValueModel* model, int entry)
{
    const auto value = static_cast<float>(entry);
    return model->getMinimum() <= value && value <= model->getMaximum();
}

template <typename Item>
void listReleaseItem(Item*& item)
{
    if (item != nullptr) {
        item->release();
        item = nullptr;
    }
}

// The model a card deck inside a row shows for the row's entry: the entry itself when it is a
// value model, else its selected flag as a value (0 or 1).
CUIFValueModel* listDeckModelFor(CUIFPresentationModel* entry)
{
    if (auto* valueModel = dynamic_cast<CUIFValueModel*>(entry)) {
        return valueModel;
    }
    return new CUIFSelectedValueModel(entry, false);
}

void listSetDeckModels(CUIFWidget* row, CUIFPresentationModel* entry, bool inRange)
{
    for (GkThing* child = row->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* deck = dynamic_cast<CUIFCardDeck*>(child)) {
            deck->setModel(inRange ? listDeckModelFor(entry) : new CUIFSelectedValueModel(nullptr, false));
        }
    }
}

} // namespace

CUIFList::CUIFList(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                   std::uint16_t style)
    : CUIFList(x, y, width, height, nullptr, id, style)
{
}

CUIFList::CUIFList(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, CUIFValueModel* model,
                   std::uint16_t id, std::uint16_t style)
    : CUIFWidget(x, y, width, height, id, style)
{
    AddStatus(kFrontLayer);
    m_model = model != nullptr ? model : new CUIFDefaultValueModel;
    holdModel(m_model, this);
}

CUIFList::~CUIFList()
{
    listReleaseItem(m_nextPageItem);
    listReleaseItem(m_previousPageItem);
    listReleaseItem(m_pageTextModel);
    for (CListItem* item : m_items) {
        item->release();
    }
    m_items.clear();
    dropModel(m_model, this);
    m_model = nullptr;
}

CUIFWidget* CUIFList::create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                             CUIFPresentationModel* model)
{
    auto* valueModel = dynamic_cast<CUIFValueModel*>(model);
    if (model != nullptr && valueModel == nullptr) {
        return nullptr;
    }
    return new CUIFList(x, y, width, height, valueModel, 0, 0);
}

std::int16_t CUIFList::Message(const GkMessage& message)
{
    const std::int16_t answer = CUIFWidget::Message(message);
    if (message.type == GkMessage::kShow) {
        if (m_pendingUpdate) {
            modelChanged();
        } else {
            updateRows();
        }
    }
    return answer;
}

CUIFPresentationModel* CUIFList::getPresentationModel()
{
    return m_model;
}

int CUIFList::getWidgetKind()
{
    return kKindList;
}

void CUIFList::modelChanged()
{
    if (!HasStatus(kVisible)) {
        m_pendingUpdate = true;
        m_firstOffset = 0;
        return;
    }
    m_pendingUpdate = false;
    CUIFWidget::modelChanged();
    if (m_model == nullptr) {
        return;
    }
    const std::int32_t minimum = listTrunc(m_model->getMinimum());
    const std::int32_t maximum = listTrunc(m_model->getMaximum());
    if (maximum < minimum + m_firstOffset) {
        m_firstOffset = 0;
    }
    const int rows = rowCount();
    TCSI_ASSERT_AT(m_pageStep <= rows, 310);
    const std::int32_t value = listTrunc(m_model->getValue());
    if (m_pageStep > 0 && rows > 0 && minimum <= value && value <= maximum) {
        while (value < minimum + m_firstOffset) {
            m_firstOffset -= m_pageStep;
        }
        while (value > minimum + m_firstOffset + rows - 1) {
            m_firstOffset += m_pageStep;
        }
        if (hasOption(kOptionScrollPastLastRow) && value == minimum + m_firstOffset + rows - 1) {
            m_firstOffset += m_pageStep;
        }
    }
    refresh();
}

void CUIFList::setModel(CUIFValueModel* model)
{
    if (model == nullptr || model == m_model) {
        return;
    }
    CUIFValueModel* old = m_model;
    m_model = model;
    holdModel(model, this);
    dropModel(old, this);
    if (HasStatus(kVisible)) {
        modelChanged();
    }
}

void CUIFList::addItem(CUIFActionButton* button)
{
    auto* item = new CListItem(this, button, rowCount());
    item->addRef();
    m_items.push_back(item);
    Add(button, true);
}

void CUIFList::setNextPageButton(CUIFWidget* button)
{
    replacePageItem(m_nextPageItem, button, false);
}

void CUIFList::setPreviousPageButton(CUIFWidget* button)
{
    replacePageItem(m_previousPageItem, button, true);
}

void CUIFList::setOption(int mask, bool on)
{
    m_options = on ? (m_options | mask) : (m_options & ~mask);
}

void CUIFList::setGlobalOption(int mask, bool on)
{
    s_uifListGlobalOptions = on ? (s_uifListGlobalOptions | mask) : (s_uifListGlobalOptions & ~mask);
}

int CUIFList::getGlobalOptions()
{
    return s_uifListGlobalOptions;
}

bool CUIFList::hasOption(int mask) const
{
    return ((m_options | s_uifListGlobalOptions) & mask) != 0;
}

CUIFPresentationModel* CUIFList::getPageTextModel()
{
    if (m_pageTextModel == nullptr) {
        updatePageText();
        m_pageTextModel = new CUIFSimpleTextPresentationModel(m_pageText, false);
        m_pageTextModel->addRef();
    }
    return m_pageTextModel;
}

int CUIFList::firstIndex()
{
    return m_model != nullptr ? listTrunc(m_model->getMinimum()) + m_firstOffset : 0;
}

bool CUIFList::canScrollForward()
{
    return m_model != nullptr && m_model->getMaximum() >= static_cast<float>(firstIndex() + rowCount());
}

bool CUIFList::canScrollBack()
{
    return m_model != nullptr && m_model->getMinimum() < static_cast<float>(firstIndex());
}

void CUIFList::scrollForward()
{
    if (!canScrollForward()) {
        return;
    }
    m_firstOffset += m_pageStep;
    refresh();
}

void CUIFList::scrollBack()
{
    if (!canScrollBack()) {
        return;
    }
    m_firstOffset -= m_pageStep;
    if (static_cast<float>(firstIndex()) < m_model->getMinimum()) {
        m_firstOffset = 0;
    }
    refresh();
}

bool CUIFList::setProperty(const char* name, const CUIFPropertyValue& value)
{
    if (name == nullptr) {
        return false;
    }
    std::int32_t number = 0;
    if (std::strcmp(name, "pageStep") == 0) {
        if (!value.getInteger(number) || number < 0 || number > 0x7FFF) {
            return refuseSetting("CUIFList::setProperty", name, value);
        }
        setPageStep(number);
        return true;
    }
    if (std::strcmp(name, "option") == 0) {
        const int known = kOptionKeepPageButtons | kOptionScrollPastLastRow;
        if (!value.getInteger(number) || number <= 0 || (number & ~known) != 0) {
            return refuseSetting("CUIFList::setProperty", name, value);
        }
        setOption(number, true);
        return true;
    }
    return CUIFWidget::setProperty(name, value);
}

void CUIFList::updateRows()
{
    for (CListItem* item : m_items) {
        item->update();
    }
}

void CUIFList::updatePageItems()
{
    if (m_previousPageItem != nullptr) {
        m_previousPageItem->update();
    }
    if (m_nextPageItem != nullptr) {
        m_nextPageItem->update();
    }
}

void CUIFList::updatePageText()
{
    const int rows = rowCount();
    if (m_model == nullptr || rows == 0) {
        m_pageText[0] = '\0';
    } else {
        const int page = (rows + m_firstOffset) / rows;
        const int pages = (listTrunc(m_model->getMaximum()) + rows - listTrunc(m_model->getMinimum())) / rows;
        std::snprintf(m_pageText, sizeof m_pageText, "%d / %d", page, pages);
    }
    if (m_pageTextModel != nullptr) {
        m_pageTextModel->notifyObservers();
    }
}

void CUIFList::refresh()
{
    updateRows();
    updatePageItems();
    if (m_pageTextModel != nullptr) {
        updatePageText();
    }
}

void CUIFList::replacePageItem(CScrollItem*& field, CUIFWidget* button, bool backwards)
{
    listReleaseItem(field);
    field = new CScrollItem(this, button, backwards);
    field->addRef();
}

// A row.

CUIFList::CListItem::CListItem(CUIFList* list, CUIFActionButton* button, int rowIndex)
    : m_rowIndex(rowIndex), m_button(button), m_list(list)
{
    TCSI_ASSERT_AT(list != nullptr, 539);
    TCSI_ASSERT_AT(button != nullptr, 540);
    m_button->addActionCB(this);
}

void CUIFList::CListItem::run(CUIFWidget* /*sender*/)
{
    CUIFValueModel* model = m_list->getValueModel();
    const int entry = m_list->firstIndex() + m_rowIndex;
    if (model == nullptr || m_button->getPresentationModel() == nullptr || !listEntryInRange(model, entry)) {
        return;
    }
    model->setValue(static_cast<float>(entry));
}

void CUIFList::CListItem::update()
{
    CUIFValueModel* model = m_list->getValueModel();
    if (model == nullptr) {
        return;
    }
    const int entry = m_list->firstIndex() + m_rowIndex;
    if (!listEntryInRange(model, entry)) {
        // The row shows nothing: an invisible model collapses the button (see NOTE 1).
        auto* hidden = new CUIFDefaultPresentationModel;
        hidden->setVisible(false);
        m_button->setModel(hidden);
        listSetDeckModels(m_button, nullptr, false);
        return;
    }
    CUIFPresentationModel* entryModel = model->entryForValue(static_cast<float>(entry));
    m_button->setModel(entryModel != nullptr ? entryModel : new CUIFDefaultPresentationModel);
    listSetDeckModels(m_button, entryModel, true);
    CUIFPresentationModel* shown = m_button->getPresentationModel();
    shown->setVisible(true);
    shown->setSelected(model->getValue() == static_cast<float>(entry));
}

// A page button's item.

CUIFList::CScrollItem::CScrollItem(CUIFList* list, CUIFWidget* button, bool backwards)
    : m_backwards(backwards), m_button(button), m_list(list)
{
    TCSI_ASSERT_AT(list != nullptr, 658);
    TCSI_ASSERT_AT(button != nullptr, 659);
    m_button->addActionCB(this);
}

void CUIFList::CScrollItem::run(CUIFWidget* /*sender*/)
{
    if (m_backwards) {
        m_list->scrollBack();
    } else {
        m_list->scrollForward();
    }
}

void CUIFList::CScrollItem::update()
{
    CUIFPresentationModel* model = m_button->getPresentationModel();
    if (m_list->getValueModel() == nullptr || model == nullptr) {
        return;
    }
    const bool back = m_list->canScrollBack();
    const bool forward = m_list->canScrollForward();
    if (back || forward || m_list->hasOption(kOptionKeepPageButtons)) {
        model->setVisible(true);
        model->setEnabled(m_backwards ? back : forward);
    } else {
        model->setVisible(false);
    }
}

} // namespace UIF

// NOTE 1: an action button always has a model (a null model is refused by its setModel), so a
// row without an entry gets a fresh model that is not visible instead of none: the button
// collapses as a widget without a model would, and every other caller keeps a button with a
// model.
