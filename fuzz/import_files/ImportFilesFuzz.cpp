// Fuzz target: the take-in of the internal drive's import files ("V:\Import\<class><id>.xml"), as a
// load of a class's object finds one: the file is read into the object, stored into the class's
// object archive and deleted; later loads read the archive. The first byte picks the class (even:
// the factory's "ParameterSet", whose sets the components load; odd: the fuzz model, which holds
// every kind of member), the second the object id, the rest is the file. A take-in must be whole:
// when the load answers true the file is gone, and the object read back from the archive is the
// one taken in, under the id asked for; when it answers false the file stays and the archive holds
// no object of that id.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFormats.h"
#include "fuzz/common/FuzzModel.h"
#include "fuzz/common/FuzzTarget.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/PLA/CClassClass.h"
#include "persistence/PLA/CFlashFileArchive.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An import file is a few kilobytes; larger inputs only take longer.
constexpr std::size_t kMaxInput = 65536;

struct ImportClass {
    const char* name;
    std::uint16_t classId;
    const char* archive;
    const char* importName; // below V:
};

// As the factory catalog has them; the model's class and that of the objects its references name
// stand beside them in an archive of their own.
constexpr ImportClass kClasses[] = {
    {"ParameterSet", 2, "Parameters.oba", "Import\\ParameterSet"},
    {"CFuzzEveryKind", 60, "FuzzModel.oba", "Import\\CFuzzEveryKind"},
    {"Target", 61, "FuzzModel.oba", "Import\\Target"},
};
constexpr std::size_t kTakenKinds = 2;

fs::path g_root;
// The process-wide class catalog, as the storage handler registers its own: the take-in finds
// the classes of the objects that a file refers to in it.
PLA::IClassClass::ClassList g_catalog;

std::unique_ptr<SERI::IComplexType> makeObject(std::size_t kind)
{
    if (kind == 0) {
        return std::make_unique<PARI::CRwParamSet>();
    }
    return std::make_unique<kvdfuzz::CFuzzEveryKind>();
}

fs::path importFile(const ImportClass& type, std::uint16_t objectId)
{
    std::string relative = type.importName;
    for (char& c : relative) {
        c = c == '\\' ? '/' : c;
    }
    return g_root / "V" / (relative + std::to_string(objectId) + ".xml");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_root = kvdfuzz::installMachineRoot();
    kvdfuzz::registerMachineClasses();
    fs::create_directories(g_root / "V" / "Import");
    for (const ImportClass& type : kClasses) {
        g_catalog.push_back(
            new PLA::CClassClass(nullptr, type.classId, type.name, type.archive, type.importName, ".xml"));
    }
    std::sort(g_catalog.begin(), g_catalog.end(), &PLA::IClassClass::compareByName);
    PLA::IClassClass::setClassList(&g_catalog);
    std::atexit([] {
        PLA::IClassClass::clearClassList();
        for (PLA::IClassClass* entry : g_catalog) {
            delete entry;
        }
        g_catalog.clear();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > kMaxInput) {
        return 0;
    }
    const std::size_t kind = data[0] % kTakenKinds;
    const ImportClass& type = kClasses[kind];
    const auto objectId = static_cast<std::uint16_t>(data[1]);
    for (const ImportClass& each : kClasses) {
        fs::remove(g_root / "work" / each.archive);
    }
    const fs::path file = importFile(type, objectId);
    kvdfuzz::writeInputFile(file.string(), data + 2, size - 2);

    // Fresh archives for every input, one per file as the storage handler keeps them.
    std::map<std::string, std::unique_ptr<PLA::CFlashFileArchive>> archives;
    for (PLA::IClassClass* each : g_catalog) {
        std::unique_ptr<PLA::CFlashFileArchive>& archive = archives[each->getArchiveName()];
        if (archive == nullptr) {
            archive = std::make_unique<PLA::CFlashFileArchive>(each->getArchiveName());
        }
        each->setArchive(archive.get());
    }
    PLA::IClassClass& entry = *PLA::IClassClass::findClass(type.name);
    PLA::CFlashFileArchive& archive = *archives[type.archive];

    std::unique_ptr<SERI::IComplexType> taken = makeObject(kind);
    taken->setObjectId(objectId);
    SERI::IComplexType* object = taken.get();
    const bool loaded = entry.loadObject(object, objectId, nullptr, nullptr);
    const bool consumed = !fs::exists(file);
    std::string record;
    if (!loaded) {
        if (consumed) {
            kvdfuzz::reportFinding("a refused import file was deleted");
        }
        if (archive.readObjectData(type.classId, objectId, record)) {
            kvdfuzz::reportFinding("a refused import file left its object in the archive");
        }
        fs::remove(file);
        return 0;
    }
    if (!consumed) {
        kvdfuzz::reportFinding("an import file taken in was not deleted");
    }
    if (taken->getObjectId() != objectId && objectId != 0) {
        kvdfuzz::reportFinding("an import file was taken in under another id than its name's: " +
                               std::to_string(taken->getObjectId()));
    }
    const std::string written = kvdfuzz::writeDocument(kvdfuzz::Format::kBinary, *taken);

    std::unique_ptr<SERI::IComplexType> readBack = makeObject(kind);
    readBack->setObjectId(taken->getObjectId());
    object = readBack.get();
    if (!entry.loadObject(object, taken->getObjectId(), nullptr, nullptr)) {
        kvdfuzz::reportFinding("the object taken in cannot be read back from the archive", written);
    }
    const std::string again = kvdfuzz::writeDocument(kvdfuzz::Format::kBinary, *readBack);
    if (again != written) {
        kvdfuzz::reportFinding("the object read back from the archive is not the one taken in", written, again);
    }
    return 0;
}
