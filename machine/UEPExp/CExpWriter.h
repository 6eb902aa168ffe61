#pragma once
// Writes a chain of designs as one EXP stream, with design separators between the designs, and
// builds the colour information of their stop layers. The combined design hands its chain here.
// Thread: the designs'.
#include <cstdint>
#include <vector>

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
};

} // namespace UEPExp
