// Fuzz target: the stored form of a packed parameter set, as an object archive record holds it
// once inflated: the packer "UMS" with its reference, the referenced "ParameterSet" object, and the
// value layers "Temp" and "User". The packer starts with parameters of every kind of flags, so that
// the layers meet held ids, ids the set lacks and EEPROM-held ids. Reading must leave the packer not
// modified; what was read must write again and read back into the same layers.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLA/testsupport/ReferencedStreams.h"

#include <cstdint>
#include <string>

namespace {

// A record holds a set of a few hundred parameters at most.
constexpr std::size_t kMaxInput = 65536;

void fill(PARI::CParamSetPacker& packer)
{
    using PARI::CParameter;
    using PARI::CVariant;
    using PARI::VariantPtr;
    PARI::CRwParamSet& set = packer.getParameterSet();
    // Long 0x0B, float 0x0B, long 0x00, long 0x43 (EEPROM-held), string 0x61.
    set.addParameter(new CParameter(1, VariantPtr(new CVariant(std::int32_t{500})),
                                    VariantPtr(new CVariant(std::int32_t{100})),
                                    VariantPtr(new CVariant(std::int32_t{1000}))));
    set.addParameter(new CParameter(408, VariantPtr(new CVariant(0.5f))));
    set.addParameter(new CParameter(157, VariantPtr(new CVariant(std::int32_t{0}))));
    set.addParameter(new CParameter(572, VariantPtr(new CVariant(std::int32_t{1}))));
    set.addParameter(new CParameter(478, VariantPtr(new CVariant("service"))));
}

// The TEMP and USER layers of the parameters that the layers store (flag 0x01), as text. Those
// the EEPROM keeps (0x40) take the archive's value when read, and the others are not stored.
std::string layers(const PARI::CParamSetPacker& packer)
{
    std::string text;
    const PARI::CRwParamSet& set = packer.getParameterSet();
    PARI::CRwParamSet::Iterator at;
    set.begin(at);
    while (set.hasNext(at)) {
        const PARI::ParameterPtr parameter = set.getNext(at);
        if ((parameter->getFlags() & 0x41) != 0x01) {
            continue;
        }
        text += std::to_string(parameter->getId()) + ":";
        for (std::int32_t layer : {PARI::CParameter::eUserLayer, PARI::CParameter::eTemporaryLayer}) {
            const PARI::VariantConstPtr value = parameter->getValue(layer, false);
            if (!value.isNull()) {
                value->toString(text);
            }
            text += "|";
        }
        text += "\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::installMachineRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput) {
        return 0;
    }
    PARI::CParamSetPacker packer("UMS");
    fill(packer);
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (platest::readWithReferences(input, packer) != SERI::kStreamGood) {
        return 0;
    }
    if (packer.isModified()) {
        kvdfuzz::reportFinding("the packer is modified after a read");
    }
    const std::string written = platest::writeWithReferences(packer);
    PARI::CParamSetPacker again("UMS");
    if (platest::readWithReferences(written, again) != SERI::kStreamGood) {
        kvdfuzz::reportFinding("what was read does not read back", written);
    }
    if (layers(again) != layers(packer)) {
        kvdfuzz::reportFinding("the layers read back differ", layers(packer), layers(again));
    }
    return 0;
}
