// Fuzz target: the stored key-code map. The input is read as the map's import file (XMLENV) and,
// when its first byte is not '<', as the binary record the map is kept in, into a map as its
// creation reads it. Every entry read must be found by its function code and its keys must belong
// to it; the map written in binary and read back must hold the same entries, and the dispatch's
// lookups must answer the same.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/VFM/CKeyCodeMap.h"
#include "io/VFM/CKeyCodeMapEntry.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <memory>
#include <string>

namespace {

// The entries as text, in the map's order.
std::string describe(const VFM::CKeyCodeMap& map)
{
    std::string text;
    for (const VFM::CKeyCodeMapEntry* entry : map.getEntries()) {
        text += std::to_string(entry->getVirtualFunctionCode()) + (entry->isActivationOnPressed() ? "+" : "-") +
                std::to_string(entry->getPriority()) + " keys";
        for (std::uint16_t key : entry->getKeyCodes()) text += " " + std::to_string(key);
        text += " xor";
        for (std::uint16_t code : entry->getXorFunctions()) text += " " + std::to_string(code);
        text += ";";
    }
    return text;
}

std::unique_ptr<VFM::CKeyCodeMap> readMap(const std::uint8_t* data, std::size_t size, bool binary)
{
    auto map = std::make_unique<VFM::CKeyCodeMap>();
    SERI::CTextFileInput::ReaderPtr reader;
    const auto length = static_cast<std::int32_t>(size);
    if (binary) {
        reader = new SERI::CBinaryBufferReader(size != 0 ? data : nullptr, length);
    } else {
        reader = new SERI::CStringBufferReader(size != 0 ? reinterpret_cast<const char*>(data) : "", length);
    }
    SERI::CTextFileInput input(reader, binary ? SERI::kFormatBinary : SERI::kFormatXmlenv);
    input.streamComplexType(*map);
    input.finishReferences();
    map->sortEntries();
    return map;
}

void checkLookups(const VFM::CKeyCodeMap& map, const std::string& input)
{
    for (const VFM::CKeyCodeMapEntry* entry : map.getEntries()) {
        const std::uint16_t code = entry->getVirtualFunctionCode();
        const VFM::CKeyCodeMapEntry* found = map.findEntry(code);
        if (found == nullptr || found->getVirtualFunctionCode() != code) {
            kvdfuzz::reportFinding("entry " + std::to_string(code) + " is not found by its code", input);
        }
        for (std::uint16_t key : entry->getKeyCodes()) {
            if (!map.isKeyOfFunction(code, key)) {
                kvdfuzz::reportFinding("key " + std::to_string(key) + " is not one of function " + std::to_string(code),
                                       input);
            }
        }
    }
}

void exercise(const std::uint8_t* data, std::size_t size, bool binary)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<VFM::CKeyCodeMap> map = readMap(data, size, binary);
    checkLookups(*map, input);
    std::string bytes;
    {
        SERI::CTextFileOutput output(SERI::CTextFileOutput::WriterPtr(new SERI::CBinaryBufferWriter(bytes)),
                                     SERI::kFormatBinary);
        output.streamComplexType(*map);
        output.finishReferences();
    }
    std::unique_ptr<VFM::CKeyCodeMap> again =
        readMap(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), true);
    if (describe(*again) != describe(*map)) {
        kvdfuzz::reportFinding("the map written in binary reads back with other entries", describe(*map),
                               describe(*again));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    exercise(data, size, false);
    if (size != 0 && data[0] != '<') {
        exercise(data, size, true);
    }
    return 0;
}
