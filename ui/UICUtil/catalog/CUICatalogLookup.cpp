/*
 * Resolves a name to a catalog object by comparing it with the fixed accessor names, then trying
 * the forms with an argument in brackets, and answers null when nothing fits. Arguments are cut
 * out as views into the caller's text, so device names are interned before the catalog gets a
 * pointer to them.
 */
#include "ui/UICUtil/catalog/CUICatalogLookup.h"

#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"

#include <charconv>
#include <mutex>
#include <set>
#include <string>

namespace UICUtil {

namespace {

// The argument of "<accessor>(<argument>)", or false when the name is not of that accessor.
bool catalogLookupArgument(std::string_view name, std::string_view accessor, std::string_view& argument)
{
    // The 2 stands for the brackets; the size test also keeps the indexing in range. For
    // "getDeviceStateModel(usb)" the accessor has 19 characters of 24, so the argument starts at
    // 20 and has 3.
    if (name.size() < accessor.size() + 2 || name.substr(0, accessor.size()) != accessor ||
        name[accessor.size()] != '(' || name.back() != ')') {
        return false;
    }
    argument = name.substr(accessor.size() + 1, name.size() - accessor.size() - 2);
    return true;
}

} // namespace

const char* CUICatalogLookup::internDeviceName(std::string_view name)
{
    static std::mutex guard;
    // Entries are never erased and set nodes do not move on insertion, so a returned pointer stays
    // valid while names are added.
    static std::set<std::string, std::less<>> names;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = names.find(name);
    if (found == names.end()) {
        found = names.emplace(name).first;
    }
    return found->c_str();
}

UIF::IUIFReferenceCounted* CUICatalogLookup::lookup(CUIStorageDeviceCatalog& catalog, std::string_view name)
{
    if (name == "getCatalog") {
        return static_cast<UIF::CUIFValueModel*>(&catalog);
    }
    if (name == "getGoToParentModel") {
        return catalog.getGoToParentModel();
    }
    if (name == "getFreeSpaceModel") {
        return catalog.getFreeSpaceModel();
    }
    if (name == "getHasEntriesModel") {
        return catalog.getHasEntriesModel();
    }
    if (name == "getSelectedNodeModel") {
        return catalog.getSelectedNodeModel();
    }
    if (name == "getSelectedFolderModel") {
        return catalog.getSelectedFolderModel();
    }
    if (name == "createActionDeleteAllEntries") {
        return catalog.createActionDeleteAllEntries();
    }
    std::string_view argument;
    if (catalogLookupArgument(name, "getDeviceStateModel", argument) && !argument.empty()) {
        return catalog.getDeviceStateModel(internDeviceName(argument));
    }
    if (catalogLookupArgument(name, "createActionOpenDevice", argument) && !argument.empty()) {
        return catalog.createActionOpenDevice(internDeviceName(argument), PARI::ParameterConstPtr());
    }
    if (catalogLookupArgument(name, "createActionChangeFolderProperty", argument)) {
        std::int32_t id = 0;
        // An empty argument gives an error and "12x" stops early; both are refused.
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), id);
        if (error != std::errc() || end != argument.data() + argument.size()) {
            return nullptr;
        }
        return catalog.getSelectedFolderModel()->createActionChangeFolderProperty(id);
    }
    if (catalogLookupArgument(name, "createFolderNameLookup", argument) && argument.size() >= 2 &&
        (argument[0] == '0' || argument[0] == '1') && argument[1] == ',') {
        // For "1,A,B" the names are "A,B" and the flag is true. The copy supplies the terminating
        // null that a view lacks, and lives only until the return.
        const std::string names(argument.substr(2));
        return catalog.createFolderNameLookup(names.c_str(), argument[0] == '1');
    }
    return nullptr;
}

} // namespace UICUtil
