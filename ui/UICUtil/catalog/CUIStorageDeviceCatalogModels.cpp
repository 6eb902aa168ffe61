#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogFolder.h"

namespace UICUtil {

CUIStorageDeviceCatalog::CNodePresentationModel::CNodePresentationModel(CUIStorageDeviceCatalog* catalog,
                                                                        const PCC::CatalogNodePtr& node,
                                                                        std::int32_t index,
                                                                        const PARI::CReadParamSet* filterSet,
                                                                        bool nameWithoutThumbnail,
                                                                        std::int32_t textProperty)
    : m_node(node), m_filterSet(filterSet), m_index(index), m_textProperty(textProperty),
      m_nameWithoutThumbnail(nameWithoutThumbnail), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

CUIStorageDeviceCatalog::CNodePresentationModel::~CNodePresentationModel() = default;

CUIStorageDeviceCatalog::CSelectedNodePresentationModel::CSelectedNodePresentationModel(
    CUIStorageDeviceCatalog* catalog)
    : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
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

CUIStorageDeviceCatalog::CGoToParentFolderModel::CGoToParentFolderModel(CUIStorageDeviceCatalog* catalog)
    : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

CUIStorageDeviceCatalog::CModelDeviceState::CModelDeviceState(CUIStorageDeviceCatalog* catalog, const char* name)
    : UIF::CUIFSimpleTextPresentationModel(name, false), m_name(name), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr && name != nullptr);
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

CUIStorageDeviceCatalog::CModelHasEntries::CModelHasEntries(CUIStorageDeviceCatalog* catalog) : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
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

CUIStorageDeviceCatalog::CModelFolderNameLookup::CModelFolderNameLookup(CUIStorageDeviceCatalog* catalog,
                                                                        const char*, bool topLevel)
    : m_topLevel(topLevel), m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
    m_catalog->addObserver(this);
}

CUIStorageDeviceCatalog::CModelFolderNameLookup::~CModelFolderNameLookup()
{
    m_catalog->removeObserver(this);
}

void CUIStorageDeviceCatalog::CModelFolderNameLookup::modelChanged()
{
    notifyObservers();
}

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

} // namespace UICUtil
