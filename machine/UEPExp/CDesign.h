#pragma once
// One design: a chain of stop layers that it owns, linked into its combined design through next
// (not owned), with cached extents, a name, the scale factors applied since its stitches were
// last built and the state of their recalculation. Before the first scaling (or settings that ask
// for a recalculation) it keeps a copy of its layers as they were: the stitches that a
// recalculation starts from. Thread: the embroidery UI's.
#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/CRecalculationSettings.h"
#include "machine/UEPI/IDesign.h"
#include "machine/UEPI/IUepProgressCB.h"
#include "serialisation/SERI/ISerializable.h"

#include <cstddef>
#include <cstdint>
#include <string>

class FwThread;

namespace MMU {
template <class T>
class CRcPtr;
}
namespace MSBI {
class CEbyStitchData;
}

namespace UEPExp {

class CCombinedDesign;
class CStopLayer;
class CUepRecalculateStitchData;
class IExpByteSource;

class CDesign : public UEPI::IDesign, public SERI::ISerializable {
public:
    // Passes the recalculation's progress to the caller's callback, and on success first applies
    // the recalculated stitches to the design.
    class CRecalculateStitchDataProgressCB : public UEPI::IUepProgressCB {
    public:
        // A null design is a fatal error.
        explicit CRecalculateStitchDataProgressCB(CDesign* design);
        void onProgress(int percent) override;
        void onFinished(bool success) override;

        CDesign* design;
        CUepRecalculateStitchData* recalculation = nullptr;
        UEPI::IUepProgressCB* client = nullptr;
    };

    // A design without stop layers and with a new identifier; recalculations run on thread.
    explicit CDesign(FwThread* thread = nullptr, CCombinedDesign* owner = nullptr);
    ~CDesign() override;
    CDesign(const CDesign&) = delete;
    CDesign& operator=(const CDesign&) = delete;

    // Deletes the layers, the kept source layers and the recalculation; the name and the
    // settings stay.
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
    // Scaled outside the window in which stitches hold, or settings that ask for it.
    bool isRecalculationNeeded() override;
    UEPI::IUepStopWorkCB* startRecalculation(UEPI::IUepProgressCB* progress) override;
    // Moves each later layer of the same thread directly behind the first of it where no layer in
    // between overlaps it. Always answers true.
    bool optimizeColorSequence() override;
    void normalizeFirstStitch() override;
    void setName(const char* name) override;
    // Scale factors not above 0, or a design without owner, are fatal errors.
    void transform(const UEPI::CTransformation& transformation) override;

    // The serialisable side: reading takes the streamer's bytes as an EXP stream (readExp); a
    // single design is never written through it (a fatal error): the combined design writes.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return "CDesign"; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

    // Reads this design from an EXP stream that may hold several designs: each design separator
    // chains one more design after this one. Reading starts at (0, 0). False when a bound of the
    // reading (DesignReading::CReadLimits) stopped it: what was read stays.
    bool readExp(IExpByteSource& source);
    // Reads one design from the running position (x, y) on; answers the design chained after this
    // one when a design separator ended it, else null.
    virtual CDesign* readStream(IExpByteSource& source, std::int32_t& x, std::int32_t& y);
    // Sets the threads of this design's stop layers, then of the designs chained after it, from
    // colour information. Data that does not fit the format is traced and read no further.
    void setupThreadDataFromINFData(const std::uint8_t* data, std::size_t size);

    // A new design with this one's thread, scale factors, settings, name and copies of its layers
    // and source layers, or null when the copies failed.
    virtual CDesign* clone();
    // Drops the recalculation when the thread goes away.
    virtual void setRecalculationThread(FwThread* thread);
    FwThread* getRecalculationThread() const { return m_thread; }
    // Replaces the stitches by the recalculated steps (null: keeps them) and forgets the scaling.
    void applyRecalculatedStitchData(const MMU::CRcPtr<MSBI::CEbyStitchData>& data);
    // Removes the coordinates before the first stitch and the moves after the last.
    void trimJumps();
    // Forgets both cached extents.
    void resetExtents();

    // Appends layer (taken over) at the end of the chain.
    void appendLayer(CStopLayer* layer);
    double getScaleX() const { return m_scaleX; }
    double getScaleY() const { return m_scaleY; }
    CStopLayer* getSourceLayers() const { return m_sourceLayers; }
    // The client of the recalculation service, once a recalculation started; null before.
    CUepRecalculateStitchData* getRecalculation() const { return m_recalculation; }

    CDesign* next = nullptr;
    CCombinedDesign* owner = nullptr;
    CStopLayer* firstLayer = nullptr;

    // Scale factors inside this window keep the stitches.
    static constexpr double kMaxScale = 1.21;
    static constexpr double kMinScale = 0.9;

private:
    // Merging moves layers between designs.
    friend class CCombinedDesign;

    // Keeps a copy of the layers, without inserted stitches, unless one is kept already.
    void keepSourceLayers();
    void deleteRecalculation();

    int m_id;
    UEPI::CDesignRect m_stitchExtent;
    UEPI::CDesignRect m_fullExtent;
    std::string m_name;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    UEPI::CRecalculationSettings m_settings;
    FwThread* m_thread;
    CStopLayer* m_sourceLayers = nullptr;
    CRecalculateStitchDataProgressCB* m_progress = nullptr;
    CUepRecalculateStitchData* m_recalculation = nullptr;
    // Set by the EXP reading when it split every step and bridged every stop layer as it read;
    // readExp then need not walk the design again. Cleared with the layers.
    bool m_readSplit = false;
    // Set by the EXP reading beside m_readSplit when it also tallied what it read: the extent of
    // the coordinates in whole units and how many there are, which readExp checks without a walk.
    bool m_readTallied = false;
    std::int32_t m_readLeft = 0;
    std::int32_t m_readRight = 0;
    std::int32_t m_readBottom = 0;
    std::int32_t m_readTop = 0;
    std::uint64_t m_readCoordinates = 0;
};

// The last layer of a chain, or null.
CStopLayer* lastLayer(CStopLayer* first);
// Deletes a chain of stop layers.
void deleteLayers(CStopLayer* first);
// Copies of a chain of stop layers; null when the first copy failed, shorter when memory gave out.
CStopLayer* copyLayers(CStopLayer* first);

} // namespace UEPExp
