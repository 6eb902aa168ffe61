#pragma once
// Builds the byte image of one ".exp" stitch file in memory, record by record, from the raw steps
// of the stitch data (100 raw units to a file unit, Y turned round), and stores it as an entry of
// the storage device "MyDesign". The raw units a step leaves over are carried into the next step,
// also from one export to the next (only a new generator starts at 0).
// The stitch manager owns two of them (monochrome and multi-colour) for the life of the process
// and fills both in one walk over the combination's stitch data (saveExpFiles). Thread: the
// sewing controller's.
#include "serialisation/SERI/ISerializable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class CSwcExpGenerator : public SERI::ISerializable {
public:
    CSwcExpGenerator();
    ~CSwcExpGenerator() override;
    CSwcExpGenerator(const CSwcExpGenerator&) = delete;
    CSwcExpGenerator& operator=(const CSwcExpGenerator&) = delete;

    // Reads nothing.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return "CSwcExpGenerator"; }
    // Every byte of the image, first to last, one character each; nothing else.
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

    // Empties the image; the remainders stay.
    void clear();
    // One raw step as stitch (jump) records: a step beyond the largest raw step on an axis is
    // split into equal pieces (the rest of that division is dropped).
    void addStitch(std::int32_t dx, std::int32_t dy);
    void addJump(std::int32_t dx, std::int32_t dy);
    void addColourChange();
    void addEnd();
    static void getMonochromeTitle(std::string& title);
    static void getMultiColourTitle(std::string& title);
    // Stores the image as the entry of that name in the root of "MyDesign", replacing an entry of
    // the same name. A missing device, root, entry or writer stores nothing, silently.
    void saveAs(std::string name);

    const std::vector<std::int8_t>& getBuffer() const { return m_buffer; }

    // The export of the combination being sewn: the walk over the user callback's stitch data
    // that fills both generators, and the files that the last delivered SEW_GENERATE_EXP asks
    // for (none for 0 or without a value). Dedicated gives the files names made from the
    // combination's name. Nothing happens without a generator, callback or stitch data.
    static void saveExpFiles(CSwcExpGenerator* monochrome, CSwcExpGenerator* multiColour, bool dedicated,
                             USPI::IUniversalSewingProcessorUserCB* callback);

private:
    void appendStep(std::int32_t dx, std::int32_t dy, bool jump);
    void appendPiece(std::int32_t dx, std::int32_t dy);

    std::vector<std::int8_t> m_buffer;
    std::int32_t m_maxRawStep;
    std::int32_t m_remainderX = 0;
    std::int32_t m_remainderY = 0;
};

} // namespace USP
