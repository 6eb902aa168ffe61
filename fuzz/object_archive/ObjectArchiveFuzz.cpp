// Fuzz target: the object archive (PLA::CFlashFileArchive) over a file of the working folder, as the
// class catalog and the class archives open theirs. Byte 0 says where the file lies: bit 0 set, as
// the old file of an interrupted collection ("yy" + name, the archive itself missing); the rest is
// the file. The walk must answer each object once, in order of object id and class id; a
// collection that drops the first object's class must keep every other object byte for byte, and
// an object written afterwards must read back, also in an archive opened anew.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "persistence/PLA/CFlashFileArchive.h"

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "fuzz.oba";

fs::path g_work;

// Object key (object id × 65536 + class id) → stored bytes.
using Objects = std::map<std::uint32_t, std::string>;

std::string describe(std::uint32_t key)
{
    return "class " + std::to_string(key & 0xFFFF) + ", object " + std::to_string(key >> 16);
}

// Every object the walk answers, with its bytes; a finding when the walk repeats or goes back.
Objects readAll(PLA::CFlashFileArchive& archive)
{
    Objects objects;
    std::uint16_t objectId = 0;
    std::uint16_t classId = 0;
    std::int64_t last = -1;
    for (bool more = archive.getFirst(objectId, classId); more; more = archive.getNext(objectId, classId)) {
        const std::uint32_t key = static_cast<std::uint32_t>(objectId) << 16 | classId;
        if (static_cast<std::int64_t>(key) <= last) {
            kvdfuzz::reportFinding("the walk answers " + describe(key) + " after " +
                                   describe(static_cast<std::uint32_t>(last)));
        }
        if (classId == 0 || objectId == 0) {
            kvdfuzz::reportFinding("the walk answers " + describe(key));
        }
        last = key;
        std::string data;
        if (archive.readObjectData(classId, objectId, data)) {
            objects[key] = data;
        }
    }
    return objects;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_work = fs::path(kvdfuzz::installMachineRoot()) / "work";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    for (const std::string& name : {std::string(kName), "xx" + std::string(kName), "yy" + std::string(kName)}) {
        fs::remove(g_work / name);
    }
    const std::string file = (data[0] & 1) != 0 ? "yy" + std::string(kName) : std::string(kName);
    kvdfuzz::writeInputFile((g_work / file).string(), data + 1, size - 1);

    Objects kept;
    std::uint16_t dropped = 0;
    {
        PLA::CFlashFileArchive archive(kName);
        kept = readAll(archive);
        if (!kept.empty()) {
            dropped = static_cast<std::uint16_t>(kept.begin()->first & 0xFFFF);
        }
        if (!archive.deleteAllOfClass(dropped == 0 ? 1 : dropped)) {
            kvdfuzz::reportFinding("a collection failed");
        }
        std::erase_if(kept, [dropped](const auto& entry) { return (entry.first & 0xFFFF) == dropped; });
        if (readAll(archive) != kept) {
            kvdfuzz::reportFinding("the collection changed the objects it kept");
        }
        if (!archive.writeObjectData(0xFFFF, 0xFFFF, "written") || !archive.deleteAllOfClass(0)) {
            kvdfuzz::reportFinding("an object could not be written");
        }
    }
    PLA::CFlashFileArchive reopened(kName);
    const Objects found = readAll(reopened);
    Objects expected = kept;
    const std::uint32_t writtenKey = 0xFFFFFFFFu;
    if (found.count(writtenKey) == 0 || found.at(writtenKey).substr(0, 7) != "written") {
        kvdfuzz::reportFinding("the written object does not read back");
    }
    expected[writtenKey] = found.at(writtenKey);
    if (found != expected) {
        kvdfuzz::reportFinding("the archive opened anew holds other objects");
    }
    return 0;
}
