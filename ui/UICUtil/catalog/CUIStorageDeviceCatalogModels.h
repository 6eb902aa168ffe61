#pragma once
// The models and actions that a storage-device catalog hands the screens, nested in
// CUIStorageDeviceCatalog. Each holds the catalog it serves (a missing catalog stops the
// program). The catalog calls the operations marked "catalog:"; the screens use the rest.
// Thread: the catalog's (the UI thread).
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

#include "ui/UICI/IUIAction.h"
#include "ui/UIF/CUIFDefaultPresentationModel.h"
#include "ui/UIF/CUIFModelCB.h"
#include "ui/UIF/CUIFSimpleTextPresentationModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UICUtil {

// The model of one row of the list.
class CUIStorageDeviceCatalog::CNodePresentationModel : public UIF::CUIFPresentationModel {
public:
    CNodePresentationModel(CUIStorageDeviceCatalog* catalog, const PCC::CatalogNodePtr& node, std::int32_t index,
                           const PARI::CReadParamSet* filterSet, bool nameWithoutThumbnail, std::int32_t textProperty);
    ~CNodePresentationModel() override;

    // catalog: the row's index in the list.
    std::int32_t getIndex() const { return m_index; }
    const PCC::CatalogNodePtr& getNode() const { return m_node; }

private:
    PCC::CatalogNodePtr m_node;
    const PARI::CReadParamSet* m_filterSet;
    std::int32_t m_index;
    std::int32_t m_textProperty;
    bool m_nameWithoutThumbnail;
    CUIStorageDeviceCatalog* m_catalog;
};

// The selected row.
class CUIStorageDeviceCatalog::CSelectedNodePresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    explicit CSelectedNodePresentationModel(CUIStorageDeviceCatalog* catalog);

private:
    CUIStorageDeviceCatalog* m_catalog;
};

// The current folder as a row.
class CUIStorageDeviceCatalog::CSelectedFolderPresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    explicit CSelectedFolderPresentationModel(CUIStorageDeviceCatalog* catalog);
    ~CSelectedFolderPresentationModel() override;

    // catalog: a new row model of the current folder with the text property; notifies.
    void update(std::int32_t textProperty);

private:
    CNodePresentationModel* m_folderRow = nullptr;
    CUIStorageDeviceCatalog* m_catalog;
};

// The go-to-parent button.
class CUIStorageDeviceCatalog::CGoToParentFolderModel : public UIF::CUIFValueModel {
public:
    explicit CGoToParentFolderModel(CUIStorageDeviceCatalog* catalog);

private:
    CUIStorageDeviceCatalog* m_catalog;
};

// A device button: selected while the catalog asks for this device name (the same text object).
class CUIStorageDeviceCatalog::CModelDeviceState : public UIF::CUIFSimpleTextPresentationModel {
public:
    // A null name stops the program.
    CModelDeviceState(CUIStorageDeviceCatalog* catalog, const char* name);

    // catalog: the name it was made for.
    const char* getDeviceName() const { return m_name; }

private:
    const char* m_name;
    CUIStorageDeviceCatalog* m_catalog;
};

// The free space of the device in percent.
class CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage : public UIF::CUIFValueModel {
public:
    explicit CModelDeviceFreeSpacePercentage(CUIStorageDeviceCatalog* catalog);

    // catalog: computes the value again when next asked; notifies.
    void invalidate();

private:
    float m_percentage = -1.0F;
    CUIStorageDeviceCatalog* m_catalog;
};

// Visible while the list holds entries.
class CUIStorageDeviceCatalog::CModelHasEntries : public UIF::CUIFDefaultPresentationModel {
public:
    explicit CModelHasEntries(CUIStorageDeviceCatalog* catalog);

private:
    CUIStorageDeviceCatalog* m_catalog;
};

// The number of entries of the current folder that match its parameter.
class CUIStorageDeviceCatalog::CModelFilterResult : public UIF::CUIFValueModel {
public:
    CModelFilterResult(CUIStorageDeviceCatalog* catalog, const PARI::ParameterConstPtr& parameter);

    // catalog: the parameter it counts for.
    const PARI::ParameterConstPtr& getParameter() const { return m_parameter; }
    // catalog: counts again when next asked; notifies.
    void invalidate();

private:
    PARI::ParameterConstPtr m_parameter;
    std::int32_t m_count = -1;
    CUIStorageDeviceCatalog* m_catalog;
};

// The position of the current folder's name in a list of names.
class CUIStorageDeviceCatalog::CModelFolderNameLookup : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    CModelFolderNameLookup(CUIStorageDeviceCatalog* catalog, const char* names, bool topLevel);
    ~CModelFolderNameLookup() override;

    void modelChanged() override;

private:
    std::vector<std::string> m_names;
    bool m_topLevel;
    CUIStorageDeviceCatalog* m_catalog;
};

// Opens a device (with notify).
class CUIStorageDeviceCatalog::CActionOpenDevice : public UICI::IUIAction {
public:
    // A null name stops the program.
    CActionOpenDevice(CUIStorageDeviceCatalog* catalog, const char* name, const PARI::ParameterConstPtr& selection);
    void execute(float argument) override;

private:
    const char* m_name;
    PARI::ParameterConstPtr m_selection;
    CUIStorageDeviceCatalog* m_catalog;
};

// Sets the catalog's filter parameter.
class CUIStorageDeviceCatalog::CActionSetFilterProperty : public UICI::IUIAction {
public:
    CActionSetFilterProperty(CUIStorageDeviceCatalog* catalog, const PARI::ParameterConstPtr& parameter);
    void execute(float argument) override;

private:
    PARI::ParameterConstPtr m_parameter;
    CUIStorageDeviceCatalog* m_catalog;
};

// Deletes every entry of the current folder.
class CUIStorageDeviceCatalog::CActionDeleteAllEntries : public UICI::IUIAction {
public:
    explicit CActionDeleteAllEntries(CUIStorageDeviceCatalog* catalog);
    void execute(float argument) override;

private:
    CUIStorageDeviceCatalog* m_catalog;
};

} // namespace UICUtil
