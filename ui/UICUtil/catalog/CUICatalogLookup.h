#pragma once
// The nested models and actions of a storage-device catalog by the names of the catalog's
// accessors, for the window bases that own a catalog: their lookup asks this one for the names it
// does not know itself, so that the generated screens bind the catalog's objects by name.
// Device names are kept once per text for the process, so that a device button's model and the
// action that opens the device name the same text object (the models compare the pointer).
// Thread: the UI thread.
#include <string_view>

namespace UIF {
class IUIFReferenceCounted;
}

namespace UICUtil {

class CUIStorageDeviceCatalog;

class CUICatalogLookup {
public:
    // "getCatalog" (the catalog's list model), "getGoToParentModel", "getFreeSpaceModel",
    // "getHasEntriesModel", "getSelectedNodeModel", "getSelectedFolderModel",
    // "getDeviceStateModel(<device>)", and new objects: "createActionOpenDevice(<device>)" (no
    // selection), "createActionDeleteAllEntries", "createActionChangeFolderProperty(<id>)",
    // "createFolderNameLookup(<0|1>,<name>,<name>...)" (1: the top-level folder). An unknown
    // name or a malformed argument gives null. No reference is taken.
    static UIF::IUIFReferenceCounted* lookup(CUIStorageDeviceCatalog& catalog, std::string_view name);
    // The process's one text object of that device name.
    static const char* internDeviceName(std::string_view name);
};

} // namespace UICUtil
