#pragma once
// The models and actions that a storage-device catalog hands the screens, nested in
// CUIStorageDeviceCatalog. Each holds the catalog it serves (a missing catalog stops the
// program). The catalog calls the operations marked "catalog:"; the screens use the rest.
// Thread: the catalog's (the UI thread).
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

#include "persistence/PCC/IConstCatalogVisitor.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace UIF {
class CUIFStreamedBitmapProvider;
}

namespace UICUtil {

// The model of one row of the list: the node's text property as its text (the name of an entry
// without its four-letter extension for the name property), its thumbnail as picture, its help
// text, active for a folder, enabled with the catalog and, for an entry, while it matches the
// catalog's filter set. Thumbnails are decoded once per row model and kept in a cache of the
// process (kThumbnailCacheSize providers, the oldest dropped first).
class CUIStorageDeviceCatalog::CNodePresentationModel : public UIF::CUIFPresentationModel {
public:
    static constexpr std::size_t kThumbnailCacheSize = 45;
    // The longest row text, in characters.
    static constexpr std::size_t kMaxTextLength = 99;

    // An empty node gives an empty row; a text property of -1 gives no text.
    CNodePresentationModel(CUIStorageDeviceCatalog* catalog, const PCC::CatalogNodePtr& node, std::int32_t index,
                           const PARI::CReadParamSet* filterSet, bool nameWithoutThumbnail, std::int32_t textProperty);
    // Releases the text provider and its cached thumbnail.
    ~CNodePresentationModel() override;

    // catalog: the row's index in the list.
    std::int32_t getIndex() const { return m_index; }
    const PCC::CatalogNodePtr& getNode() const { return m_node; }

    // The thumbnail: from the cache, else decoded from the node's thumbnail property or the
    // client's thumbnail of an entry; null when there is none.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // The row text, made on the first call; a label (the text of a factory folder) answers its
    // current language's text at every draw, so that a language change shows in the open list.
    UIF::IUIFTextProvider* getTextProvider() override;
    // The node's help text (its help property), null without one.
    const char* getHelpPage() override;
    bool isActive() override;
    bool isEnabled() override;

    // The name as rows show it: without the last four characters when the name is longer than
    // four and its fourth character from the end is a '.' ("Rose.exp" shows "Rose").
    static std::string displayName(const std::string& name);
    // The number of thumbnails the cache holds.
    static std::size_t cachedThumbnails();

private:
    // The row text; `label` tells that it is a label, in English.
    std::string makeText(bool& label);

    PCC::CatalogNodePtr m_node;
    const PARI::CReadParamSet* m_filterSet;
    std::int32_t m_index;
    std::int32_t m_textProperty;
    bool m_nameWithoutThumbnail;
    UIF::IUIFTextProvider* m_textProvider = nullptr;
    std::string m_helpText;
    CUIStorageDeviceCatalog* m_catalog;
};

// The selected row.
// Shows the row of the catalog's value (its picture and texts); nothing while no row is selected.
class CUIStorageDeviceCatalog::CSelectedNodePresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    explicit CSelectedNodePresentationModel(CUIStorageDeviceCatalog* catalog);

    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    const char* getHelpPage() override;

private:
    CUIStorageDeviceCatalog* m_catalog;
};

// The current folder as a row (its picture and texts), and the editing of a folder property.
class CUIStorageDeviceCatalog::CSelectedFolderPresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    class CActionChangeFolderProperty;

    explicit CSelectedFolderPresentationModel(CUIStorageDeviceCatalog* catalog);
    ~CSelectedFolderPresentationModel() override;

    // catalog: a new row model of the current folder with the text property; notifies.
    void update(std::int32_t textProperty);

    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    const char* getHelpPage() override;

    // A new action (no reference taken) that edits the property of the id.
    CActionChangeFolderProperty* createActionChangeFolderProperty(std::int32_t id);
    // Edits the current folder's property of the id in a parameter box; a confirmed value is
    // stored with the folder through the device (blocking until it answers) and the catalog
    // hears of the change. Nothing without the folder or the property, or when cancelled.
    void changeFolderProperty(std::int32_t id);

private:
    CNodePresentationModel* m_folderRow = nullptr;
    CUIStorageDeviceCatalog* m_catalog;
};

// The go-to-parent button: its value is the depth of the current folder, visible while the
// folder has a parent; any value set opens the parent.
class CUIStorageDeviceCatalog::CGoToParentFolderModel : public UIF::CUIFValueModel {
public:
    explicit CGoToParentFolderModel(CUIStorageDeviceCatalog* catalog);

    float getValue() override;
    bool isVisible() override;
    void setValue(float value) override;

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

    bool isEnabled() override;
    // The catalog asks for this very text object (not an equal text elsewhere).
    bool isSelected() override;

private:
    const char* m_name;
    CUIStorageDeviceCatalog* m_catalog;
};

// The free space of the device in percent (0 without device or space), computed once until
// invalidated; active and enabled while the device is full.
class CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage : public UIF::CUIFValueModel {
public:
    explicit CModelDeviceFreeSpacePercentage(CUIStorageDeviceCatalog* catalog);

    float getValue() override;
    float getMaximum() override { return 100.0F; }
    float getMinimum() override { return 0.0F; }
    bool isActive() override;
    bool isEnabled() override;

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

    bool isVisible() override;
    bool isEnabled() override;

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

    float getValue() override;
    bool isVisible() override;
    bool isEnabled() override;

private:
    PARI::ParameterConstPtr m_parameter;
    std::int32_t m_count = -1;
    CUIStorageDeviceCatalog* m_catalog;
};

// The position of the current folder's name (with topLevel: of its ancestor just below the
// root) in a comma-separated list of names, ignoring case; -1 when absent. Follows the catalog.
class CUIStorageDeviceCatalog::CModelFolderNameLookup : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    // Null names give an empty list.
    CModelFolderNameLookup(CUIStorageDeviceCatalog* catalog, const char* names, bool topLevel);
    ~CModelFolderNameLookup() override;

    float getValue() override;
    float getMaximum() override;
    float getMinimum() override { return -1.0F; }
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

// Edits a property of the current folder (CSelectedFolderPresentationModel::changeFolderProperty).
class CUIStorageDeviceCatalog::CSelectedFolderPresentationModel::CActionChangeFolderProperty : public UICI::IUIAction {
public:
    // Holds a reference on the model (a null model stops the program).
    CActionChangeFolderProperty(std::int32_t id, CSelectedFolderPresentationModel* model);
    ~CActionChangeFolderProperty() override;
    void execute(float argument) override;

private:
    std::int32_t m_id;
    CSelectedFolderPresentationModel* m_model;
};

// Tells an entry from a folder: each query visits the node and answers it as that kind, empty
// when it is of the other kind or empty.
class CUIStorageDeviceCatalog::CCheckCatalogNodeType : public PCC::IConstCatalogVisitor {
public:
    PCC::CatalogEntryPtr asEntry(const PCC::CatalogNodePtr& node);
    PCC::CatalogFolderPtr asFolder(const PCC::CatalogNodePtr& node);

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

private:
    void visit(const PCC::CatalogNodePtr& node);

    PCC::CatalogEntryPtr m_entry;
    PCC::CatalogFolderPtr m_folder;
};

} // namespace UICUtil
