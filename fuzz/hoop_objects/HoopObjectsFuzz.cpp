// Fuzz target: hoop objects as the persistence reads them, from their import file (XMLENV) and,
// when the first byte is not '<', from the binary record an archive keeps, into a plain hoop and
// into a multi-position hoop. A hoop that reads must derive its edges without reaching the
// assertion handler (a line whose start is its end, or a nested class the hoop does not make, must
// fail the read instead), answer the inside test for points anywhere, even where x * nx leaves 32
// bits, with a hoop number that agrees with it, and read back from its binary form the same.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "machine/HGD/CLineCollection.h"
#include "machine/HGD/CPoint.h"
#include "machine/HGD/CTiberHoop.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <climits>
#include <string>

namespace {

bool readHoop(HGD::CHoop& hoop, const std::uint8_t* data, std::size_t size, bool binary)
{
    SERI::CTextFileInput::ReaderPtr reader;
    const auto length = static_cast<std::int32_t>(size);
    if (binary) {
        reader = new SERI::CBinaryBufferReader(size != 0 ? data : nullptr, length);
    } else {
        reader = new SERI::CStringBufferReader(size != 0 ? reinterpret_cast<const char*>(data) : "", length);
    }
    SERI::CTextFileInput input(reader, binary ? SERI::kFormatBinary : SERI::kFormatXmlenv);
    input.streamComplexType(hoop);
    input.finishReferences();
    return input.getStatus() == SERI::kStreamGood;
}

std::string written(HGD::CHoop& hoop, SERI::TextFileFormat format)
{
    std::string bytes;
    {
        SERI::CTextFileOutput::WriterPtr writer;
        if (format == SERI::kFormatBinary) {
            writer = new SERI::CBinaryBufferWriter(bytes);
        } else {
            writer = new SERI::CStringBufferWriter(bytes);
        }
        SERI::CTextFileOutput output(writer, format);
        output.streamComplexType(hoop);
        output.finishReferences();
    }
    return bytes;
}

// The answers at points around and far from the hoop, as text.
std::string answers(const HGD::CHoop& hoop)
{
    const HGD::CPoint& centre = *hoop.getHoopCentre();
    const HGD::CPoint& size = *hoop.getSize();
    const int points[][2] = {{centre.getX(), centre.getY()},
                             {0, 0},
                             {size.getX(), size.getY()},
                             {size.getX() / 2, size.getY() / 2},
                             {INT_MAX, INT_MAX},
                             {INT_MIN, INT_MIN},
                             {INT_MAX, INT_MIN},
                             {-1, 40000},
                             {32767, -32768}};
    std::string text;
    for (const auto& point : points) {
        const bool inside = hoop.isInside(point[0], point[1]);
        const std::uint16_t number = hoop.getHoopNumberAt(point[0], point[1]);
        if (!inside && number != HGD::CHoop::kNoHoop) {
            kvdfuzz::reportFinding("a hoop number " + std::to_string(number) + " for a point outside (" +
                                   std::to_string(point[0]) + ", " + std::to_string(point[1]) + ")");
        }
        text += (inside ? "in " : "out ") + std::to_string(number) + ";";
    }
    return text;
}

template <class Hoop>
void exercise(std::uint16_t number, const std::uint8_t* data, std::size_t size, bool binary)
{
    Hoop hoop(number);
    if (!readHoop(hoop, data, size, binary)) {
        return;
    }
    hoop.rebuildEdges();
    const std::string before = answers(hoop);
    const std::string bytes = written(hoop, SERI::kFormatBinary);
    Hoop again(number);
    if (!readHoop(again, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), true)) {
        kvdfuzz::reportFinding("the hoop written in binary does not read back", written(hoop, SERI::kFormatXmlenv));
    }
    again.rebuildEdges();
    if (answers(again) != before || written(again, SERI::kFormatXmlenv) != written(hoop, SERI::kFormatXmlenv)) {
        kvdfuzz::reportFinding("the hoop written in binary reads back as another", written(hoop, SERI::kFormatXmlenv),
                               written(again, SERI::kFormatXmlenv));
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
    const bool binary = size != 0 && data[0] != '<';
    exercise<HGD::CHoop>(5, data, size, binary);
    exercise<HGD::CTiberHoop>(6, data, size, binary);
    return 0;
}
