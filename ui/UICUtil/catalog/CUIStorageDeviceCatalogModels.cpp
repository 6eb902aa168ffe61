#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"

#include "framework/BTI/CByteArray.h"
#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/pictures/CUILanguageTextProvider.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <cctype>
#include <cstdio>
#include <list>
#include <utility>

namespace UICUtil {

namespace {

using CatalogThumbnailCache =
    std::list<std::pair<CUIStorageDeviceCatalog::CNodePresentationModel*, UIF::CUIFStreamedBitmapProvider*>>;

// The decoded thumbnails of every catalog of the process, oldest first (UI thread only).
CatalogThumbnailCache& catalogThumbnailCache()
{
    static CatalogThumbnailCache cache;
    return cache;
}

// The value of the parameter in the TEMP layer with fall-through; null when it has none.
PARI::VariantConstPtr catalogModelValue(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!value.isNull() && value->isNull()) {
        return PARI::VariantConstPtr();
    }
    return value;
}

bool catalogNamesEqualIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// ---- row model ----

CUIStorageDeviceCatalog::CNodePresentationModel::CNodePresentationModel(
    CUIStorageDeviceCatalog* catalog, const PCC::CatalogNodePtr& node, std::int32_t index,
    const PARI::CReadParamSet* filterSet, bool nameWithoutThumbnail, std::int32_t textProperty)
    : m_node(node), m_filterSet(filterSet), m_index(index), m_textProperty(textProperty),
      m_nameWithoutThumbnail(nameWithoutThumbnail), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

CUIStorageDeviceCatalog::CNodePresentationModel::~CNodePresentationModel()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
    CatalogThumbnailCache& cache = catalogThumbnailCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->first == this) {
            UIF::CUIFStreamedBitmapProvider* provider = it->second;
            cache.erase(it);
            provider->release();
            break;
        }
    }
}

std::string CUIStorageDeviceCatalog::CNodePresentationModel::displayName(const std::string& name)
{
    if (name.size() > 4 && name[name.size() - 4] == '.') {
        return name.substr(0, name.size() - 4);
    }
    return name;
}

std::size_t CUIStorageDeviceCatalog::CNodePresentationModel::cachedThumbnails()
{
    return catalogThumbnailCache().size();
}

UIF::IUIFBitmapProvider* CUIStorageDeviceCatalog::CNodePresentationModel::getBitmapProvider()
{
    CatalogThumbnailCache& cache = catalogThumbnailCache();
    for (const auto& pair : cache) {
        if (pair.first == this) {
            return pair.second;
        }
    }
    if (m_node.isNull()) {
        return nullptr;
    }
    PARI::ParameterConstPtr thumbnail = m_node->getProperty(kPropertyThumbnail);
    if (thumbnail.isNull() && m_node->isEntry() && m_catalog->getCatalogCB() != nullptr) {
        thumbnail = m_catalog->getCatalogCB()->getEntryThumbnail(
            m_catalog->getDevice(), m_catalog->getCurrentFolder(),
            PCC::CatalogEntryConstPtr(static_cast<PCC::CCatalogEntry*>(m_node.get())));
    }
    const PARI::VariantConstPtr value = catalogModelValue(thumbnail);
    if (value.isNull() || !value->isByteArray()) {
        return nullptr;
    }
    const BTI::CByteArray& bytes = value->getByteArray();
    auto* provider = new UIF::CUIFStreamedBitmapProvider;
    provider->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
    provider->decodeImage(bytes.getData(), bytes.getSize());
    provider->addRef();
    cache.emplace_back(this, provider);
    while (cache.size() > kThumbnailCacheSize) {
        UIF::CUIFStreamedBitmapProvider* oldest = cache.front().second;
        cache.pop_front();
        oldest->release();
    }
    return provider;
}

std::string CUIStorageDeviceCatalog::CNodePresentationModel::makeText(bool& label)
{
    label = false;
    if (m_node.isNull() || m_textProperty == -1) {
        return std::string();
    }
    // Only an entry stands in by its name: a folder shows its text property (its label).
    if (m_nameWithoutThumbnail && m_node->isEntry() && getBitmapProvider() == nullptr) {
        return displayName(m_node->getNodeName());
    }
    const PARI::VariantConstPtr value = catalogModelValue(m_node->getProperty(m_textProperty));
    if (value.isNull()) {
        return std::string();
    }
    char number[32] = {};
    if (value->isFloat()) {
        std::snprintf(number, sizeof(number), "%.2f", static_cast<double>(value->getFloat()));
        return number;
    }
    if (value->isLong()) {
        std::snprintf(number, sizeof(number), "%d", static_cast<int>(value->getLong()));
        return number;
    }
    if (value->isString()) {
        if (m_textProperty == kPropertyFeatureLabel) {
            label = true;
            return value->getString();
        }
        return m_textProperty == kPropertyNodeName ? displayName(value->getString()) : value->getString();
    }
    return std::string();
}

UIF::IUIFTextProvider* CUIStorageDeviceCatalog::CNodePresentationModel::getTextProvider()
{
    if (m_textProvider == nullptr) {
        bool label = false;
        std::string text = makeText(label);
        if (text.size() > kMaxTextLength) {
            text.resize(kMaxTextLength);
        }
        // An empty text gives a provider of no text.
        if (label) {
            m_textProvider = new CUILanguageTextProvider(text.c_str());
        } else {
            m_textProvider = new UIF::CUIFSimpleTextProvider(text.c_str(), true);
        }
        m_textProvider->addRef();
    }
    return m_textProvider;
}

const char* CUIStorageDeviceCatalog::CNodePresentationModel::getHelpPage()
{
    if (m_node.isNull()) {
        return nullptr;
    }
    const PARI::VariantConstPtr value = catalogModelValue(m_node->getProperty(kPropertyHelp));
    if (value.isNull() || !value->isString()) {
        return nullptr;
    }
    m_helpText = value->getString();
    return m_helpText.c_str();
}

bool CUIStorageDeviceCatalog::CNodePresentationModel::isActive()
{
    return !m_node.isNull() && !m_node->isEntry();
}

bool CUIStorageDeviceCatalog::CNodePresentationModel::isEnabled()
{
    if (!m_catalog->isEnabled()) {
        return false;
    }
    if (m_filterSet == nullptr || m_node.isNull() || !m_node->isEntry()) {
        return true;
    }
    return matchesEntrySet(*m_node, *m_filterSet);
}

// ---- selected row, current folder ----

CUIStorageDeviceCatalog::CSelectedNodePresentationModel::CSelectedNodePresentationModel(
    CUIStorageDeviceCatalog* catalog)
    : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

UIF::IUIFBitmapProvider* CUIStorageDeviceCatalog::CSelectedNodePresentationModel::getBitmapProvider()
{
    UIF::CUIFPresentationModel* row = m_catalog->entryForValue(m_catalog->getValue());
    return row != nullptr ? row->getBitmapProvider() : nullptr;
}

UIF::IUIFTextProvider* CUIStorageDeviceCatalog::CSelectedNodePresentationModel::getTextProvider()
{
    UIF::CUIFPresentationModel* row = m_catalog->entryForValue(m_catalog->getValue());
    return row != nullptr ? row->getTextProvider() : nullptr;
}

const char* CUIStorageDeviceCatalog::CSelectedNodePresentationModel::getHelpPage()
{
    UIF::CUIFPresentationModel* row = m_catalog->entryForValue(m_catalog->getValue());
    return row != nullptr ? row->getHelpPage() : nullptr;
}

CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::CSelectedFolderPresentationModel(
    CUIStorageDeviceCatalog* catalog)
    : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::~CSelectedFolderPresentationModel()
{
    if (m_folderRow != nullptr) {
        m_folderRow->release();
    }
}

void CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::update(std::int32_t textProperty)
{
    if (m_folderRow != nullptr) {
        m_folderRow->release();
    }
    m_folderRow = new CNodePresentationModel(m_catalog, PCC::CatalogNodePtr(m_catalog->getCurrentFolder().get()), 0,
                                             nullptr, false, textProperty);
    m_folderRow->addRef();
    notifyObservers();
}

UIF::IUIFBitmapProvider* CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::getBitmapProvider()
{
    return m_folderRow != nullptr ? m_folderRow->getBitmapProvider() : nullptr;
}

UIF::IUIFTextProvider* CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::getTextProvider()
{
    return m_folderRow != nullptr ? m_folderRow->getTextProvider() : nullptr;
}

const char* CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::getHelpPage()
{
    return m_folderRow != nullptr ? m_folderRow->getHelpPage() : nullptr;
}

CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::CActionChangeFolderProperty*
CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::createActionChangeFolderProperty(std::int32_t id)
{
    return new CActionChangeFolderProperty(id, this);
}

void CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::changeFolderProperty(std::int32_t id)
{
    const PCC::CatalogFolderPtr folder = m_catalog->getCurrentFolder();
    if (folder.isNull()) {
        return;
    }
    const PARI::ParameterConstPtr property = folder->getProperty(id);
    if (property.isNull()) {
        return;
    }
    const PARI::ParameterPtr edited = property->clone();
    if (IUIWinMsgBox::show(IUIWinMsgBox::kTypeParameter, nullptr, edited, nullptr) != IUIWinMsgBox::kResultConfirmed) {
        return;
    }
    const PARI::VariantConstPtr value = catalogModelValue(PARI::ParameterConstPtr(edited));
    if (value.isNull()) {
        return;
    }
    PARI::ParameterPtr changed(new PARI::CParameter(edited->getId(), value->clone()));
    SDDI::SharedParamSetPtr properties(new SDDI::CSharedParamSet);
    properties->addParameter(PARI::ParameterConstPtr(changed));
    const char* deviceName = m_catalog->getDeviceName();
    SDDI::CSynchronousStorageDeviceCatalog device(deviceName != nullptr ? deviceName : "");
    const PCC::CatalogFolderPtr result = device.changeCatalogFolder(folder, properties);
    m_catalog->catalogChanged(result);
}

CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::CActionChangeFolderProperty::CActionChangeFolderProperty(
    std::int32_t id, CSelectedFolderPresentationModel* model)
    : m_id(id), m_model(model)
{
    TCSI_ASSERT(model != nullptr);
    m_model->addRef();
}

CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::CActionChangeFolderProperty::~CActionChangeFolderProperty()
{
    m_model->release();
}

void CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::CActionChangeFolderProperty::execute(float)
{
    m_model->changeFolderProperty(m_id);
}

// ---- go to parent, device buttons, free space, has entries, filter count ----

CUIStorageDeviceCatalog::CGoToParentFolderModel::CGoToParentFolderModel(CUIStorageDeviceCatalog* catalog)
    : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

float CUIStorageDeviceCatalog::CGoToParentFolderModel::getValue()
{
    std::int32_t ancestors = 0;
    PCC::CatalogFolderPtr folder = m_catalog->getCurrentFolder();
    while (!folder.isNull()) {
        folder = folder->getParent();
        if (!folder.isNull()) {
            ++ancestors;
        }
    }
    return static_cast<float>(ancestors);
}

bool CUIStorageDeviceCatalog::CGoToParentFolderModel::isVisible()
{
    return !m_catalog->getParentFolder().isNull();
}

void CUIStorageDeviceCatalog::CGoToParentFolderModel::setValue(float)
{
    m_catalog->openFolder(m_catalog->getParentFolder());
}

CUIStorageDeviceCatalog::CModelDeviceState::CModelDeviceState(CUIStorageDeviceCatalog* catalog, const char* name)
    : UIF::CUIFSimpleTextPresentationModel(name, false), m_name(name), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr && name != nullptr);
}

bool CUIStorageDeviceCatalog::CModelDeviceState::isEnabled()
{
    return true;
}

bool CUIStorageDeviceCatalog::CModelDeviceState::isSelected()
{
    return m_catalog->getDeviceName() == m_name;
}

CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage::CModelDeviceFreeSpacePercentage(
    CUIStorageDeviceCatalog* catalog)
    : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

void CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage::invalidate()
{
    m_percentage = -1.0F;
    notifyObservers();
}

float CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage::getValue()
{
    if (m_percentage >= 0.0F) {
        return m_percentage;
    }
    float value = 0.0F;
    if (SDDI::ILogicDevice* device = m_catalog->getDevice()) {
        const float total = device->getTotalSpace();
        if (total > 0.0F) {
            value = device->getFreeSpace() * 100.0F / total;
        }
    }
    // Never negative or undefined towards the widget (a device without answer gives -1).
    if (!(value >= 0.0F)) {
        value = 0.0F;
    }
    m_percentage = value;
    return value;
}

bool CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage::isActive()
{
    return getValue() <= 0.0F;
}

bool CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage::isEnabled()
{
    return getValue() <= 0.0F;
}

CUIStorageDeviceCatalog::CModelHasEntries::CModelHasEntries(CUIStorageDeviceCatalog* catalog) : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

bool CUIStorageDeviceCatalog::CModelHasEntries::isVisible()
{
    return m_catalog->hasEntries();
}

bool CUIStorageDeviceCatalog::CModelHasEntries::isEnabled()
{
    return isVisible();
}

CUIStorageDeviceCatalog::CModelFilterResult::CModelFilterResult(CUIStorageDeviceCatalog* catalog,
                                                                const PARI::ParameterConstPtr& parameter)
    : m_parameter(parameter), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

void CUIStorageDeviceCatalog::CModelFilterResult::invalidate()
{
    m_count = -1;
    notifyObservers();
}

float CUIStorageDeviceCatalog::CModelFilterResult::getValue()
{
    if (m_count < 0) {
        m_count = m_catalog->countMatchingEntries(m_parameter);
    }
    return static_cast<float>(m_count);
}

bool CUIStorageDeviceCatalog::CModelFilterResult::isVisible()
{
    return getValue() > 0.0F;
}

bool CUIStorageDeviceCatalog::CModelFilterResult::isEnabled()
{
    return getValue() > 0.0F;
}

// ---- folder name lookup ----

CUIStorageDeviceCatalog::CModelFolderNameLookup::CModelFolderNameLookup(CUIStorageDeviceCatalog* catalog,
                                                                        const char* names, bool topLevel)
    : m_topLevel(topLevel), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
    if (names != nullptr) {
        BTI::splitString(names, ",", m_names);
    }
    m_catalog->addObserver(this);
}

CUIStorageDeviceCatalog::CModelFolderNameLookup::~CModelFolderNameLookup()
{
    m_catalog->removeObserver(this);
}

float CUIStorageDeviceCatalog::CModelFolderNameLookup::getValue()
{
    PCC::CatalogFolderPtr folder = m_catalog->getCurrentFolder();
    if (folder.isNull()) {
        return -1.0F;
    }
    if (m_topLevel) {
        // Up to the ancestor just below the root (the root itself stays).
        for (PCC::CatalogFolderPtr parent = folder->getParent(); !parent.isNull() && !parent->getParent().isNull();
             parent = folder->getParent()) {
            folder = parent;
        }
    }
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (catalogNamesEqualIgnoringCase(m_names[i], folder->getNodeName())) {
            return static_cast<float>(i);
        }
    }
    return -1.0F;
}

float CUIStorageDeviceCatalog::CModelFolderNameLookup::getMaximum()
{
    return static_cast<float>(m_names.size());
}

void CUIStorageDeviceCatalog::CModelFolderNameLookup::modelChanged()
{
    notifyObservers();
}

// ---- actions ----

CUIStorageDeviceCatalog::CActionOpenDevice::CActionOpenDevice(CUIStorageDeviceCatalog* catalog, const char* name,
                                                              const PARI::ParameterConstPtr& selection)
    : m_name(name), m_selection(selection), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr && name != nullptr);
}

void CUIStorageDeviceCatalog::CActionOpenDevice::execute(float)
{
    m_catalog->openDevice(m_name, m_selection, true);
}

CUIStorageDeviceCatalog::CActionSetFilterProperty::CActionSetFilterProperty(CUIStorageDeviceCatalog* catalog,
                                                                            const PARI::ParameterConstPtr& parameter)
    : m_parameter(parameter), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

void CUIStorageDeviceCatalog::CActionSetFilterProperty::execute(float)
{
    m_catalog->setFilterParameter(m_parameter);
}

CUIStorageDeviceCatalog::CActionDeleteAllEntries::CActionDeleteAllEntries(CUIStorageDeviceCatalog* catalog)
    : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

void CUIStorageDeviceCatalog::CActionDeleteAllEntries::execute(float)
{
    m_catalog->deleteAllCatalogEntries();
}

// ---- node kinds ----

void CUIStorageDeviceCatalog::CCheckCatalogNodeType::visit(const PCC::CatalogNodePtr& node)
{
    m_entry = nullptr;
    m_folder = nullptr;
    if (!node.isNull()) {
        static_cast<const PCC::CCatalogNode&>(*node).accept(static_cast<PCC::IConstCatalogVisitor*>(this));
    }
}

PCC::CatalogEntryPtr CUIStorageDeviceCatalog::CCheckCatalogNodeType::asEntry(const PCC::CatalogNodePtr& node)
{
    visit(node);
    return m_entry;
}

PCC::CatalogFolderPtr CUIStorageDeviceCatalog::CCheckCatalogNodeType::asFolder(const PCC::CatalogNodePtr& node)
{
    visit(node);
    return m_folder;
}

void CUIStorageDeviceCatalog::CCheckCatalogNodeType::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    m_entry = const_cast<PCC::CCatalogEntry*>(entry.get());
}

void CUIStorageDeviceCatalog::CCheckCatalogNodeType::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    m_folder = const_cast<PCC::CCatalogFolder*>(folder.get());
}

} // namespace UICUtil
