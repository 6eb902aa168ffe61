#pragma once
// Writes a chain of designs as one EXP stream, with design separators between the designs, and
// builds the colour information of their stop layers. The combined design hands its chain here.
// Thread: the designs'.
#include <cstdint>
#include <vector>

namespace MMU {
template <class T>
class CRcPtr;
}
namespace PARI {
class CParameter;
}
namespace SERI {
class IOutputStreamer;
}

namespace UEPExp {

class CDesign;

class CExpWriter {
public:
    // Appends the stream of first and the designs chained after it to out. Moves longer than one
    // record are split into jumps first, and each design is bridged from where the last ended.
    static void write(CDesign* first, std::vector<std::uint8_t>& out);
    // The same through the streamer's byte writing.
    static void write(CDesign* first, SERI::IOutputStreamer& streamer);
    // The colour information of every stop layer of first and the designs chained after it.
    static std::vector<std::uint8_t> colorInformation(CDesign* first);
    // The same as a new parameter EBY_DESIGN_COLOR_INFORMATION (a byte array as its default).
    // More than a byte array holds is refused with an Error trace; out then stays as it was.
    static void colorInformation(CDesign* first, MMU::CRcPtr<PARI::CParameter>& out);

    // The parameter that carries colour information beside a design.
    static constexpr std::uint16_t kColorInformationId = 79;
};

} // namespace UEPExp
