#pragma once
// A stitch iterator over a private list of coordinates that its user appends, for stitches the UI
// builds itself. It owns its coordinates. It has no moves: getNextMove is a fatal error. Thread:
// its user's. Lives while a CIteratorAccess handle holds it.
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"

#include <list>

namespace UEPI {

class CSimpleStitchIterator : public IStitchIterator {
public:
    // One appended coordinate. isLast means "not a stop", unlike a design's coordinates.
    class CStitchCoord : public IStitchCoord {
    public:
        CStitchCoord(int function, float x, float y) : m_function(function), m_x(x), m_y(y) {}
        bool isStitch() override;
        int getFunction() override { return m_function; }
        void getPosition(float& x, float& y) override;
        bool isLast() override;
        bool isTrim() override;

    private:
        int m_function;
        float m_x;
        float m_y;
    };

    CSimpleStitchIterator();
    ~CSimpleStitchIterator() override;
    CSimpleStitchIterator(const CSimpleStitchIterator&) = delete;
    CSimpleStitchIterator& operator=(const CSimpleStitchIterator&) = delete;

    // Adds a coordinate at the end and puts the cursor back on the first one.
    void append(float x, float y, int function);

    void destroySelf() override { delete this; }
    int getCount() override { return static_cast<int>(m_coordinates.size()); }
    IStitchCoord* current() override;
    IStitchCoord* next() override;
    [[noreturn]] bool getNextMove(signed char& dx, signed char& dy, int& function) override;
    void reset() override { m_cursor = m_coordinates.begin(); }

private:
    std::list<CStitchCoord*> m_coordinates;
    std::list<CStitchCoord*>::iterator m_cursor;
};

} // namespace UEPI
