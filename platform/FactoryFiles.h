#pragma once
// The program's own factory data set and the one way a damaged or missing factory file under the
// machine root is mended: the file is kept aside as "<name>.damaged" (replacing an older one) and
// the factory copies of its sources are put in place: of the file itself, or of the import files
// that a store (an object archive) is built from. The caller traces the answer's text at Error on
// its own channel and reads again. Each file is mended once per process, so a factory copy that
// fails as well never loops. Thread: any; the folder is set on the start-up thread before other
// threads run.
//
// Paths here are relative to the machine root, with "/" ("V/Config/Machine/THM/ThreadOwnerData.xml",
// "work/ClassCatalog.oba"); the factory data set has the same layout.
#include <string>
#include <vector>

namespace platform {

// Empty: no factory data set, nothing is mended.
void setFactoryDataFolder(const std::string& folder);
const std::string& factoryDataFolder();

// The root-relative form of a machine path: "V:\Config\a.xml" gives "V/Config/a.xml", "PC_CARD\x"
// gives "PC_CARD/x", a path without a drive is one of the working folder ("a.oba" gives
// "work/a.oba"). Either separator is accepted; the drive letter's case is ignored.
std::string rootRelativePath(const std::string& machinePath);

// The factory data set's files whose root-relative path begins with the prefix and ends with the
// extension (both compared without regard to case), sorted; the paths as the factory set spells
// them. The folder's files are listed at the first search after setFactoryDataFolder and kept:
// the factory data set does not change while the program runs.
std::vector<std::string> findFactoryFiles(const std::string& prefix, const std::string& extension);

// Lists the factory data set now unless it is listed, as the first search would. The listing is
// made without holding what the searches take: a search meanwhile lists on its own, and the
// listing made first is kept. Nothing without a factory data set.
void listFactoryData();

// Program resources: the UI's archives "work/ui_*.zip" (pictures, help pages, skins, wallpapers),
// which belong to the program like its code. The machine root never gets a copy of them; the file
// access reads them from the factory data set unless the root holds a newer copy of its own.
bool isProgramResource(const std::string& rootRelative);
// The host path of the factory copy of the program resource (root-relative, any case), or empty
// when the path names none or the factory data set lacks it.
std::string factoryProgramResource(const std::string& rootRelative);
// The host paths of every program resource of the factory data set, sorted.
std::vector<std::string> factoryProgramResources();

struct FactoryFileMending {
    // The factory copies are in place: the caller reads again.
    bool mended = false;
    // The Error line: the file, what is wrong with it and what happens now. Empty when the file
    // is no factory file (none of its sources has a factory copy): the caller's own failure stands.
    std::string text;
};

// Mends the file (root-relative): a present file is kept aside, then the factory copy of every
// source (root-relative; the file itself for a plain factory file) replaces what the root holds.
// problem says what is wrong ("cannot be read"; a missing file is named as missing whatever it
// says); replacement what is used instead ("the factory class catalog is taken in"). Nothing, and
// no text, when the held machine root is gone (MachineRoot.h).
FactoryFileMending mendFactoryFile(const std::string& file, const std::vector<std::string>& sources,
                                   const std::string& problem, const std::string& replacement);

// A plain factory file, given by its machine path ("V:\\Emulator\\Machine1.xml"), replaced by its
// factory copy.
FactoryFileMending mendFactoryFile(const std::string& machinePath, const std::string& problem);

// For tests: every file may be mended again.
void forgetMendedFactoryFiles();

} // namespace platform
