#pragma once
// Walks stitch coordinates in order: started on a design, every coordinate of its stop layers and
// of the designs chained after it; on a stop layer, that layer and the later ones of its design;
// on a coordinate, that one list. Besides the walk it rewrites the coordinates in place for the
// designs (long moves split into jumps and back, automatic trims, transformations); those leave
// the cursor at the start. The design must outlive the iterator and not change under it.
// Thread: the design's. Heap iterators live while a CIteratorAccess handle holds them.
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"

namespace UEPI {
class CTransformation;
}

namespace UEPExp {

class CDesign;
class CStitchCoord;
class CStopLayer;

class CStitchIterator : public UEPI::IStitchIterator {
public:
    // The view of one coordinate that the iterator hands out; re-pointed on every call.
    class CStitchWrapper : public UEPI::IStitchCoord {
    public:
        bool isStitch() override;
        int getFunction() override;
        void getPosition(float& x, float& y) override;
        // No successor in its stop layer's list.
        bool isLast() override;
        bool isTrim() override;

        CStitchCoord* coordinate = nullptr;
    };

    explicit CStitchIterator(CDesign* design);
    explicit CStitchIterator(CStopLayer* layer);
    explicit CStitchIterator(CStitchCoord* coordinate);

    void destroySelf() override { delete this; }
    int getCount() override;
    UEPI::IStitchCoord* current() override;
    UEPI::IStitchCoord* next() override;
    // Walks the coordinates directly.
    int nextPoints(SPoint* points, int count) override;
    bool getNextMove(signed char& dx, signed char& dy, int& function) override;
    void reset() override;

    // The last coordinate of the walk, or null.
    CStitchCoord* getLastStitch();
    // Inserts inactive jumps until no step exceeds maxStep on either axis; with bridgeStopLayers
    // every later stop layer first starts with a jump to where the one before ended.
    void splitLongStitches(int maxStep, bool bridgeStopLayers);
    // Inserts inactive jumps between a and b, its successor, until no step between them exceeds
    // maxStep on either axis, as splitLongStitches does; false when the pool gave out.
    static bool splitStep(int maxStep, CStitchCoord* a, CStitchCoord* b);
    // The same, adding the jumps it inserted to inserted.
    static bool splitStep(int maxStep, CStitchCoord* a, CStitchCoord* b, std::uint64_t& inserted);
    // Removes every inactive coordinate: undoes splitLongStitches.
    void removeInsertedStitches();
    // Marks the last design stitch before a long run of jumps as automatic trim, or with enable
    // false turns every automatic trim back into a design stitch.
    void markAutomaticTrims(bool enable);
    // Removes the inserted coordinates, then maps every coordinate. Scale factors not above 0 are
    // a fatal error.
    void transform(const UEPI::CTransformation& transformation);
    // Maps every coordinate of the walk, inserted ones included, in single precision.
    void mapCoordinates(const UEPI::CTransformation& transformation);
    // The matrix only moves (in single precision).
    static bool isTranslation(const UEPI::CTransformation& transformation);

private:
    // Moves the cursor on; true when it left its stop layer.
    bool advance();
    // Calls visit(layer, head) for each list of the walk; layer is null for a lone coordinate list.
    template <class Visit>
    void forEachList(Visit visit);
    UEPI::IStitchCoord* show(CStitchCoord* coordinate);

    CDesign* m_design = nullptr;
    CStitchCoord* m_cursor = nullptr;
    CStopLayer* m_layer = nullptr;
    CDesign* m_startDesign = nullptr;
    CStitchCoord* m_startCoord = nullptr;
    CStopLayer* m_startLayer = nullptr;
    CStitchWrapper m_wrapper;
};

} // namespace UEPExp
