// Fuzz target: the registry store's text file "registry/registry.txt" under the machine root, as a
// start finds it. The input is the file. The store reads it, then writes it with one more value;
// a second store reads that file and, written the same way, must write the same text again (the
// store reads what it writes), and every key and value that the input names must answer alike in
// both stores. The machine's readers of the store (the emulator's value store, the simulation
// window's display flag) read from it too.
#include "emulator/PFE/CRegistry.h"
#include "emulator/PFGWin32/DisplayItems.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "platform/RegistryStore.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// More keys or values than this are not probed: the probes cost a lookup each.
constexpr std::size_t kMaxProbes = 64;
// Where the emulator keeps its values.
constexpr const char* kEmulatorKey = "Software\\Tolvane\\Kvd\\";

std::string g_file;

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The text with its %XX escapes decoded where they are well formed.
std::string decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        if (text[i] == '%' && i + 2 < text.size() && std::sscanf(text.substr(i + 1, 2).c_str(), "%2x", &value) == 1 &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct Probe {
    std::string key;
    std::string name; // empty: the key alone
};

// The keys and values that the input's lines name, read loosely: what the store may or may not
// have taken in.
std::vector<Probe> probesOf(const std::string& text)
{
    std::vector<Probe> probes;
    std::string key;
    std::size_t start = 0;
    while (start < text.size() && probes.size() < kMaxProbes) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() >= 2 && line.front() == '[') {
            key = decoded(line.substr(1, line.size() - 2));
            probes.push_back({key, ""});
            continue;
        }
        std::size_t spaces = 0;
        std::size_t at = 0;
        while (spaces < 3 && (at = line.find(' ', at)) != std::string::npos) {
            ++spaces;
            ++at;
        }
        if (spaces == 3) {
            probes.push_back({key, decoded(line.substr(at))});
        }
    }
    return probes;
}

// What the store answers for the probe, as text.
std::string answer(platform::RegistryStore& store, const Probe& probe)
{
    if (probe.name.empty()) {
        return store.hasKey(probe.key) ? "key" : "no key";
    }
    std::uint32_t type = 0;
    std::uint32_t length = 0;
    const platform::RegStatus sized = store.queryValue(probe.key, probe.name, &type, nullptr, &length);
    std::string text =
        std::to_string(static_cast<int>(sized)) + " type " + std::to_string(type) + " length " + std::to_string(length);
    if (sized != platform::RegStatus::ok) {
        return text;
    }
    std::vector<char> bytes(length + 1);
    std::uint32_t room = length;
    const platform::RegStatus read = store.queryValue(probe.key, probe.name, &type, bytes.data(), &room);
    if (read != platform::RegStatus::ok || room != length) {
        kvdfuzz::reportFinding("a value whose size was answered cannot be read in a buffer of that size: " + probe.key +
                               " " + probe.name);
    }
    if (length > 0) {
        std::uint32_t shortRoom = length - 1;
        if (store.queryValue(probe.key, probe.name, &type, bytes.data(), &shortRoom) != platform::RegStatus::moreData ||
            shortRoom != length) {
            kvdfuzz::reportFinding("a buffer one byte short is not answered with the size needed: " + probe.key);
        }
    }
    return text + " " + std::string(bytes.data(), length);
}

// Writes the store's file anew, with one value more.
std::string writeAgain(platform::RegistryStore& store)
{
    const char probeKey[] = "KvdFuzz\\Written";
    if (store.createKey(probeKey) != platform::RegStatus::ok ||
        store.setValue(probeKey, "again", platform::kRegDword, "\x01\x00\x00\x00", 4) != platform::RegStatus::ok) {
        kvdfuzz::reportFinding("the store cannot write its file");
    }
    return fileText(g_file);
}

void readAsTheMachineDoes(platform::RegistryStore& store, const std::vector<Probe>& probes)
{
    PFE::CRegistry::setStore(&store);
    for (const Probe& probe : probes) {
        if (!probe.name.empty() && probe.key.rfind(kEmulatorKey, 0) == 0) {
            double value = 0.5;
            PFE::CRegistry::readValue(probe.key.substr(std::strlen(kEmulatorKey)), probe.name, value);
        }
    }
    PFE::CRegistry::setStore(nullptr);
    PFGWin32::readDisplayItemsFlag(store);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    const fs::path folder = fs::path(kvdfuzz::installMachineRoot()) / "registry";
    fs::create_directories(folder);
    g_file = (folder / "registry.txt").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    kvdfuzz::writeInputFile(g_file, data, size);
    const std::vector<Probe> probes = probesOf(input);

    platform::RegistryStore first(g_file);
    readAsTheMachineDoes(first, probes);
    const std::string written = writeAgain(first);
    std::vector<std::string> firstAnswers;
    for (const Probe& probe : probes) {
        firstAnswers.push_back(answer(first, probe));
    }

    platform::RegistryStore second(g_file);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const std::string again = answer(second, probes[i]);
        if (again != firstAnswers[i]) {
            kvdfuzz::reportFinding("the store read back from its file answers otherwise for '" + probes[i].key + "' '" +
                                       probes[i].name + "'",
                                   firstAnswers[i], again);
        }
    }
    const std::string rewritten = writeAgain(second);
    if (rewritten != written) {
        kvdfuzz::reportFinding("the store does not write again what it read from its own file", written, rewritten);
    }
    return 0;
}
