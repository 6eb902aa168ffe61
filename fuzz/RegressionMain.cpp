// The regression run of a fuzz target in the ordinary test build: the target's source linked with
// this main instead of libFuzzer's, fed each input once, in name order, from the folders and files
// named on the command line (the target's seed corpus and its saved crash inputs). A ".hex" file
// holds its bytes in the hex form of HexText.h; any other file is taken byte for byte; names that
// begin with "." (.gitkeep) are skipped, and so is a folder that does not exist. A fault in the
// target ends the run as a fuzzer would: a sanitizer report or the abort of an assertion.
// Exit status 0 when every input ran, 1 when an input could not be read or there was none.
#include "fuzz/common/FuzzTarget.h"
#include "fuzz/common/HexText.h"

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

// A target without set-up of its own leaves this undefined; libFuzzer checks the same way.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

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

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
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
        LLVMFuzzerTestOneInput(copy, bytes->size());
        std::free(copy);
    }
    std::fprintf(stderr, "%zu inputs ran\n", inputs.size());
    return 0;
}
