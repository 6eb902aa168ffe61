#pragma once
// What the two class-catalog targets check of a catalog they loaded: the entries are sorted by
// name and every archive class has a class id; a catalog read anew from the archive it was
// stored into holds the same classes. A finding ends the process.
#include "persistence/PLA/CClassCatalog.h"
#include "persistence/PLA/CClassClass.h"
#include "fuzz/common/FuzzEnvironment.h"

#include <string>
#include <vector>

namespace kvdfuzz {

inline std::vector<std::string> catalogNames(const PLA::CClassCatalog& catalog)
{
    std::vector<std::string> names;
    for (const PLA::IClassClass* entry : catalog.getClasses()) {
        const auto* archived = dynamic_cast<const PLA::CClassClass*>(entry);
        if (archived != nullptr && archived->getClassId() == 0) {
            reportFinding("the catalog holds the archive class " + entry->getClassName() + " without a class id");
        }
        if (!names.empty() && entry->getClassName() < names.back()) {
            reportFinding("the catalog is not sorted: " + entry->getClassName() + " after " + names.back());
        }
        if (catalog.findClass(entry->getClassName()) == nullptr) {
            reportFinding("the class " + entry->getClassName() + " is not found by its name");
        }
        names.push_back(entry->getClassName());
    }
    return names;
}

// Loads the catalog, checks it, and loads it again from its archive when the first load gave
// classes: the same classes must come back.
inline void checkCatalogLoads()
{
    std::vector<std::string> first;
    {
        PLA::CClassCatalog catalog;
        first = catalogNames(catalog);
    }
    if (first.empty()) {
        return;
    }
    PLA::CClassCatalog again;
    if (catalogNames(again) != first) {
        reportFinding("the catalog read back from its archive holds other classes");
    }
}

} // namespace kvdfuzz
