#pragma once
// One design: a chain of stop layers that it owns, linked into its combined design through next
// (not owned). The chain, naming, extents, iterators and transformation are here; the reading,
// writing, copying and recalculation of designs grow onto it with the combined design. Thread: the
// embroidery UI's.
#include "machine/UEPI/CRecalculationSettings.h"
#include "machine/UEPI/IDesign.h"
#include "serialisation/SERI/ISerializable.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace UEPExp {

class CStopLayer;
class IExpByteSource;

class CDesign : public UEPI::IDesign, public SERI::ISerializable {
public:
    // A design without stop layers and with a new identifier.
    CDesign();
    ~CDesign() override;
    CDesign(const CDesign&) = delete;
    CDesign& operator=(const CDesign&) = delete;

    void clear() override;
    UEPI::CDesignRect getExtent(bool stitchesOnly) override;
    // Walks this design's stop layers only.
    void getStitchIterator(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& out) override;
    void setRecalculationSettings(const UEPI::CRecalculationSettings& settings) override;
    int getId() override { return m_id; }
    const char* getName() override { return m_name.empty() ? nullptr : m_name.c_str(); }
    int getFirstStitchIndex() override;
    UEPI::ILetteringData* getLetteringData() override { return nullptr; }
    void getStopLayerIterator(UEPI::CIteratorAccess<UEPI::IStopLayerIterator*>& out) override;
    bool isRecalculationNeeded() override;
    // No recalculation service is wired yet: nothing starts, and progress hears failure at once.
    UEPI::IUepStopWorkCB* startRecalculation(UEPI::IUepProgressCB* progress) override;
    bool optimizeColorSequence() override { return true; }
    void setName(const char* name) override;
    void transform(const UEPI::CTransformation& transformation) override;

    // The serialisable side: reading takes the streamer's bytes as an EXP stream (readExp); a
    // single design is never written through it (a fatal error): the combined design writes.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return "CDesign"; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

    // Reads this design from an EXP stream that may hold several designs: each design separator
    // chains one more design after this one. Reading starts at (0, 0); longer moves than one
    // record carries are split into jumps afterwards, so that every design can be written again.
    void readExp(IExpByteSource& source);
    // Reads one design from the running position (x, y) on; answers the design chained after this
    // one when a design separator ended it, else null.
    virtual CDesign* readStream(IExpByteSource& source, std::int32_t& x, std::int32_t& y);
    // Sets the threads of this design's stop layers, then of the designs chained after it, from
    // colour information. Data that does not fit the format is traced and read no further.
    void setupThreadDataFromINFData(const std::uint8_t* data, std::size_t size);

    // Appends layer (taken over) at the end of the chain.
    void appendLayer(CStopLayer* layer);

    CDesign* next = nullptr;
    CStopLayer* firstLayer = nullptr;

private:
    int m_id;
    std::string m_name;
    UEPI::CRecalculationSettings m_settings;
};

} // namespace UEPExp
