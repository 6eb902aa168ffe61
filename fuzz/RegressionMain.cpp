// The regression runs of the fuzz targets in the ordinary test build: every target's source linked
// with this main instead of libFuzzer's. `fuzz_regression <target> <inputs>...` feeds the target
// each input once, in name order, from the folders and files named (the target's seed corpus and
// its saved crash inputs); called through a link named fuzz_<target>_regression, the program takes
// the target from its own name and every argument is an input. A ".hex" file
// holds its bytes in the hex form of HexText.h; any other file is taken byte for byte; names that
// begin with "." (.gitkeep) are skipped, and so is a folder that does not exist. A fault in the
// target ends the run as a fuzzer would: a sanitizer report or the abort of an assertion.
// Exit status 0 when every input ran, 1 when an input could not be read or there was none, 2 when
// the target is unknown.
#include "fuzz/common/HexText.h"
#include "fuzz/common/RegressionTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const std::vector<std::string>& arguments)
{
    std::vector<fs::path> inputs;
    for (const std::string& argument : arguments) {
        const fs::path path(argument);
        std::error_code error;
        if (fs::is_regular_file(path, error)) {
            inputs.push_back(path);
            continue;
        }
        if (!fs::is_directory(path, error)) {
            continue;
        }
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        inputs.insert(inputs.end(), found.begin(), found.end());
    }
    return inputs;
}

std::optional<std::string> bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (path.extension() == ".hex") {
        return kvdfuzz::decodeHex(bytes);
    }
    return bytes;
}

const kvdfuzz::RegressionTarget* targetNamed(const std::string& name)
{
    for (const kvdfuzz::RegressionTarget* target = kvdfuzz::regressionTargets; target->name != nullptr; ++target) {
        if (name == target->name) {
            return target;
        }
    }
    return nullptr;
}

// The target that the program's own name gives (fuzz_<target>_regression), else none.
std::string targetOfProgramName(const char* program)
{
    const std::string name = fs::path(program).filename().string();
    const std::string prefix = "fuzz_";
    const std::string suffix = "_regression";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return {};
    }
    return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

} // namespace

int main(int argc, char** argv)
{
    std::string name = targetOfProgramName(argv[0]);
    if (name.empty() && argc > 1) {
        // The target's name is no input: the target sees the command line as libFuzzer would
        // hand it over, the program followed by the inputs.
        name = argv[1];
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    const kvdfuzz::RegressionTarget* target = targetNamed(name);
    if (target == nullptr) {
        std::fprintf(stderr, "usage: fuzz_regression <target> <inputs>...; the targets:\n");
        for (const kvdfuzz::RegressionTarget* known = kvdfuzz::regressionTargets; known->name != nullptr; ++known) {
            std::fprintf(stderr, "  %s\n", known->name);
        }
        return 2;
    }
    if (target->initialize != nullptr) {
        target->initialize(&argc, &argv);
    }
    const std::vector<fs::path> inputs = inputsOf(std::vector<std::string>(argv + 1, argv + argc));
    if (inputs.empty()) {
        std::fprintf(stderr, "no input found: name the target's corpus and crashes folders\n");
        return 1;
    }
    for (const fs::path& input : inputs) {
        const std::optional<std::string> bytes = bytesOf(input);
        if (!bytes) {
            std::fprintf(stderr, "%s: cannot be read (or is no valid hex)\n", input.c_str());
            return 1;
        }
        std::fprintf(stderr, "%s (%zu bytes)\n", input.c_str(), bytes->size());
        // A block of exactly the input's size, as libFuzzer hands it over, so that AddressSanitizer
        // sees a read behind its end (operator new rounds blocks up).
        auto* copy = static_cast<std::uint8_t*>(std::malloc(bytes->size() + (bytes->empty() ? 1 : 0)));
        std::memcpy(copy, bytes->data(), bytes->size());
        target->testOneInput(copy, bytes->size());
        std::free(copy);
    }
    std::fprintf(stderr, "%zu inputs ran\n", inputs.size());
    return 0;
}
