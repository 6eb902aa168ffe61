#pragma once
// The designs of one hoop in embroidery order, a chain that it owns: it loads, inserts, copies,
// merges and removes designs, transforms them, groups their colours, starts and stops their
// recalculation and writes them as one EXP stream or as an SVG drawing. Before it writes, every
// move longer than one EXP record is split into jumps and each design starts where the one before
// ended. Thread: the embroidery UI's.
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IUepProgressCB.h"
#include "machine/UEPI/IUepStopWorkCB.h"
#include "serialisation/SERI/ISerializable.h"

#include <cstdint>
#include <vector>

class FwThread;

namespace UEPExp {

class CDesign;
class CLetteringDesign;

class CCombinedDesign : public UEPI::ICombinedDesign, public SERI::ISerializable, public UEPI::IUepStopWorkCB {
public:
    // Sums the progress of several recalculations into one for the caller's callback, which hears
    // the end once all have finished. Deletes itself then.
    class CRecalculateStitchDataProgressCB : public UEPI::IUepProgressCB {
    public:
        // A count below 1 is a fatal error.
        CRecalculateStitchDataProgressCB(int count, UEPI::IUepProgressCB* client);
        void onProgress(int percent) override;
        void onFinished(bool success) override;

        bool success = true;
        std::int32_t remaining;
        std::int32_t total;
        UEPI::IUepProgressCB* client;
    };

    CCombinedDesign();
    ~CCombinedDesign() override;
    CCombinedDesign(const CCombinedDesign&) = delete;
    CCombinedDesign& operator=(const CCombinedDesign&) = delete;

    // Deletes every design.
    void clear() override;
    UEPI::CDesignRect getExtent(bool stitchesOnly) override;
    void getStitchIterator(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& out) override;
    void setRecalculationSettings(const UEPI::CRecalculationSettings& settings) override;
    int getId() override { return 0; }
    const char* getName() override { return nullptr; }
    int getFirstStitchIndex() override;
    UEPI::ILetteringData* getLetteringData() override { return nullptr; }
    void getStopLayerIterator(UEPI::CIteratorAccess<UEPI::IStopLayerIterator*>& out) override;
    // Always true: whether a design needs one is for startRecalculation to find out.
    bool isRecalculationNeeded() override { return true; }
    // Starts every design that needs it in one batch of requests; the client hears the summed
    // progress. Answers this combined design as the stop handle, or null (the client told at once)
    // when no design needs a recalculation.
    UEPI::IUepStopWorkCB* startRecalculation(UEPI::IUepProgressCB* client) override;
    // Joins all stop layers into the first design in the order that groups equal threads without
    // hiding stitches; answers whether the order changed.
    bool optimizeColorSequence() override;
    void setName(const char*) override {}
    void transform(const UEPI::CTransformation& transformation) override;

    UEPI::IDesign* addDesign(UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches, int position) override;
    UEPI::IDesign* addCopy(int id, int position) override;
    void removeDesign(int id) override;
    void getColorInformation(MMU::CRcPtr<PARI::CParameter>& out) override;
    void getDesignIterator(UEPI::CIteratorAccess<UEPI::IDesignIterator*>& out) override;
    UEPI::IDesign* loadAndAddDesign(SERI::IInputStreamer* stream, PARI::IParameterSet* parameters,
                                    int position) override;
    UEPI::IDesign* loadAndAddDesign(SDDI::CDeviceCatalogReader* source, const MMU::CRcPtr<PCC::CCatalogNode>& entry,
                                    int position) override;
    // A lettering design: the character set first, then the font, inserted without trim marking.
    UEPI::IDesign* loadAndAddLetteringDesign(SERI::IInputStreamer* stream, PARI::IParameterSet* parameters,
                                             int position) override;
    UEPI::IDesign* loadAndAddLetteringDesign(SDDI::CDeviceCatalogReader* source,
                                             const MMU::CRcPtr<PCC::CCatalogNode>& entry, int position) override;
    bool mergeDesigns(int id, int otherId) override;
    void writeSVG(FSAI::IWriter* writer, UEPI::CIteratorAccess<UEPI::IStitchIterator*> outline) override;
    void writeTo(SERI::IOutputStreamer* stream) override;
    void store(SDDI::CDeviceCatalogWriter* sink) override;

    // The serialisable side: written, the combination's EXP stream; reading is a fatal error
    // (designs are loaded one by one).
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return "CDesign"; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

    // Stops every recalculation it started.
    void stopWork() override;

    // Inserts first and the designs chained after it: a negative position (or no designs yet) in
    // front, 0 at the end, otherwise behind the design of that identifier (at the end when none
    // has it). A null design is a fatal error.
    virtual void insertDesign(CDesign* first, int position);
    // The thread on which the designs' recalculations run, handed to every design.
    virtual void setRecalculationThread(FwThread* thread);

    CDesign* getFirstDesign() const { return m_firstDesign; }
    // Splits every move longer than one EXP record over all designs, bridging each stop layer
    // from where the one before ended.
    void splitLongStitches();
    // Splits long moves, then marks automatic trims before long runs of jumps.
    void splitAndMarkTrims();

private:
    CDesign* findDesign(int id, CDesign** before = nullptr) const;
    // Takes the colour information out of an EBY_DESIGN_COLOR_INFORMATION parameter, or traces
    // that there is none.
    void applyColorInformation(CDesign& design, const PARI::CParameter* parameter);
    CDesign* finishLoading(CDesign* design, const PARI::CParameter* colours, int position);
    // Hands the characters of an EBY_FONT_FILE_SUPPORTED_CHARACTERS parameter to design, or traces
    // that there is none.
    void applyCharacterSet(CLetteringDesign& design, const PARI::CParameter* parameter);

    FwThread* m_thread = nullptr;
    CDesign* m_firstDesign = nullptr;
    std::vector<UEPI::IUepStopWorkCB*> m_stopHandles;
};

} // namespace UEPExp
