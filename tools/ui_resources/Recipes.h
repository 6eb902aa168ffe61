#pragma once
// The UI's pictures and help pages, built from their text files into the members of the archives
// the UI reads: pictures.txt gives each picture as a recipe of shapes and labels (the file's head
// describes the format), help.txt the help pages' HTML. Both name the archive each member goes
// into; an archive's members are sorted by name.
#include "tools/ui_resources/ZipFile.h"

#include <string>
#include <vector>

namespace uires {

struct ResourceArchive {
    std::string name;
    std::vector<ZipMember> members;
};

// Draws every picture of the recipe file (labels in the fonts of the folder) and takes every page
// of the help file. False with the file, line and fault for anything malformed, a member named
// twice in one archive or a picture that cannot be written.
bool buildArchives(const std::string& picturesFile, const std::string& helpFile, const std::string& fontFolder,
                   std::vector<ResourceArchive>& archives, std::string& error);

} // namespace uires
