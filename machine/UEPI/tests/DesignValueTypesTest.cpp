// The value types and handles of the design interfaces: rectangles, transformations, the
// recalculation settings, iterator handles and the manager's singleton.
#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/CIteratorAccess.h"
#include "machine/UEPI/CRecalculationSettings.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IUepMGR.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using UEPI::CDesignRect;
using UEPI::CTransformation;

std::pair<double, double> apply(const CTransformation& t, double x, double y)
{
    return {t.a * x + t.b * y + t.tx, t.c * x + t.d * y + t.ty};
}

TEST(DesignRect, MeasuresBothEndsAndTruncatesTheCentre)
{
    struct Case {
        CDesignRect rect;
        int width, height, centerX, centerY;
        bool empty;
    };
    const std::vector<Case> cases = {
        {CDesignRect(10, 50, 30, 20), 21, 31, 20, 35, false},
        {CDesignRect(0, 0, 0, 0), 1, 1, 0, 0, true},
        {CDesignRect(-7, 0, 0, -4), 8, 5, -3, -2, false}, // centres truncate toward zero
        {CDesignRect(5, 5, 5, 5), 1, 1, 5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                        << c.rect.bottom);
        EXPECT_EQ(c.rect.getWidth(), c.width);
        EXPECT_EQ(c.rect.getHeight(), c.height);
        EXPECT_EQ(c.rect.getCenterX(), c.centerX);
        EXPECT_EQ(c.rect.getCenterY(), c.centerY);
        EXPECT_EQ(c.rect.isEmpty(), c.empty);
    }
}

TEST(DesignRect, UnitesIntersectsAndOffsets)
{
    CDesignRect rect(0, 10, 10, 0);
    const CDesignRect united = rect.unite(CDesignRect(-5, 3, 2, -8));
    EXPECT_EQ(united.left, -5);
    EXPECT_EQ(united.right, 10);
    EXPECT_EQ(united.bottom, -8);
    EXPECT_EQ(united.top, 10);
    EXPECT_EQ(rect.left, -5) << "unite widens the rectangle itself";

    const CDesignRect box(0, 10, 10, 0);
    EXPECT_TRUE(box.intersects(CDesignRect(10, 20, 20, 10))) << "touching corners intersect";
    EXPECT_FALSE(box.intersects(CDesignRect(11, 5, 20, 0)));
    EXPECT_FALSE(box.intersects(CDesignRect(0, 20, 10, 11)));
    EXPECT_FALSE(box.intersects(CDesignRect(-9, 5, -1, 0)));
    EXPECT_FALSE(box.intersects(CDesignRect(0, -1, 10, -9)));

    CDesignRect moved(1, 4, 3, 2);
    moved.offset(10, -20);
    EXPECT_EQ(moved.left, 11);
    EXPECT_EQ(moved.right, 13);
    EXPECT_EQ(moved.bottom, -18);
    EXPECT_EQ(moved.top, -16);
    moved.clear();
    EXPECT_TRUE(moved.isEmpty());
}

TEST(Transformation, MirrorsAboutALineAndKeepsTheScaleFactors)
{
    CTransformation t;
    t.mirror(100, 0, true, false);
    EXPECT_EQ(apply(t, 120, 7), std::make_pair(80.0, 7.0));
    EXPECT_EQ(t.scaleX, 1.0);
    EXPECT_EQ(t.scaleY, 1.0);

    CTransformation both;
    both.translate(5, 5);
    both.mirror(10, 20, true, true);
    // Mirrored first, then mapped as before.
    EXPECT_EQ(apply(both, 12, 25), std::make_pair(13.0, 20.0));

    CTransformation none;
    none.translate(3, 4);
    none.mirror(10, 20, false, false);
    EXPECT_EQ(apply(none, 0, 0), std::make_pair(3.0, 4.0));
}

TEST(Transformation, ScaleRecordsOnlyPositiveFactors)
{
    CTransformation t;
    t.translate(10, 10);
    t.scale(2, 0);
    EXPECT_EQ(t.scaleX, 2.0);
    EXPECT_EQ(t.scaleY, 1.0) << "a zero factor is not recorded";
    EXPECT_EQ(t.c, 0.0);
    EXPECT_EQ(t.d, 0.0) << "but it still flattens the y row";
    EXPECT_EQ(t.ty, 0.0);
    EXPECT_EQ(apply(t, 3, 9), std::make_pair(26.0, 0.0));

    CTransformation mirrored;
    mirrored.scale(-1.5, 1.0);
    EXPECT_EQ(mirrored.scaleX, 1.0);
    EXPECT_EQ(mirrored.a, -1.5);
}

TEST(Transformation, InvertsAndMultipliesInOrder)
{
    CTransformation singular;
    singular.scale(2, 2);
    singular.b = 4;
    singular.c = 1; // a·d − b·c = 4 − 4 = 0
    singular.tx = 7;
    const CTransformation before = singular;
    singular.invert();
    EXPECT_EQ(singular.a, before.a);
    EXPECT_EQ(singular.b, before.b);
    EXPECT_EQ(singular.tx, before.tx);
    EXPECT_EQ(singular.scaleX, 2.0) << "a singular matrix stays with its factors";

    CTransformation t;
    t.scale(2, 4);
    t.translate(6, -8);
    CTransformation inverse = t;
    inverse.invert();
    EXPECT_EQ(inverse.scaleX, 1.0);
    EXPECT_EQ(apply(inverse, 26, 32), std::make_pair(10.0, 10.0));

    // other first, then this: scale after translation.
    CTransformation scaleThen;
    scaleThen.scale(2, 2);
    CTransformation shift;
    shift.translate(1, 1);
    shift.scaleX = 3;
    scaleThen.multiply(shift);
    EXPECT_EQ(apply(scaleThen, 0, 0), std::make_pair(2.0, 2.0));
    EXPECT_EQ(scaleThen.scaleX, 6.0);

    CTransformation rotated;
    rotated.rotate(10, 0, 90);
    const auto [x, y] = apply(rotated, 20, 0);
    EXPECT_NEAR(x, 10.0, 1e-9);
    EXPECT_NEAR(y, 10.0, 1e-9);
}

TEST(RecalculationSettings, NeedRecalculationOnlyWhenNotApplied)
{
    struct Case {
        bool valueEnabled;
        float factor;
        bool applied;
        bool needed;
    };
    for (const Case& c : std::vector<Case>{{false, 1.0F, false, false},
                                           {true, 1.0F, false, true},
                                           {false, 1.5F, false, true},
                                           {true, 2.0F, true, false}}) {
        UEPI::CRecalculationSettings settings;
        settings.valueEnabled = c.valueEnabled;
        settings.factor = c.factor;
        settings.applied = c.applied;
        EXPECT_EQ(settings.needsRecalculation(), c.needed) << c.valueEnabled << " " << c.factor << " " << c.applied;
        EXPECT_EQ(settings.effectiveValue(), c.valueEnabled ? 8.0F : 0.0F);
    }
}

// Counts its deletions.
class CountedIterator : public UEPI::IStitchIterator {
public:
    explicit CountedIterator(int& deletions) : m_deletions(deletions) {}
    void destroySelf() override
    {
        ++m_deletions;
        delete this;
    }
    int getCount() override { return 0; }
    UEPI::IStitchCoord* current() override { return nullptr; }
    UEPI::IStitchCoord* next() override { return nullptr; }
    bool getNextMove(signed char&, signed char&, int&) override { return false; }
    void reset() override {}

private:
    int& m_deletions;
};

using StitchHandle = UEPI::CIteratorAccess<UEPI::IStitchIterator*>;

TEST(IteratorAccess, DeletesTheIteratorOnceWithTheLastHandle)
{
    int deletions = 0;
    auto* iterator = new CountedIterator(deletions);
    {
        auto first = std::make_unique<StitchHandle>();
        first->setIterator(iterator);
        auto second = std::make_unique<StitchHandle>(*first);
        auto third = std::make_unique<StitchHandle>();
        *third = *second;
        EXPECT_EQ(iterator->getRefCount(), 3);
        first->setIterator(iterator);
        EXPECT_EQ(iterator->getRefCount(), 3) << "the iterator already held is not counted again";
        first.reset();
        second.reset();
        EXPECT_EQ(deletions, 0);
        third.reset();
        EXPECT_EQ(deletions, 1);
    }
    EXPECT_EQ(deletions, 1);

    int replaced = 0;
    StitchHandle handle;
    handle.setIterator(new CountedIterator(replaced));
    handle.setIterator(new CountedIterator(deletions));
    EXPECT_EQ(replaced, 1) << "a new iterator releases the one held before";
    handle.setIterator(nullptr);
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(IteratorAccessDeathTest, ReleaseWithoutAReferenceStops)
{
    int deletions = 0;
    EXPECT_DEATH(
        {
            CountedIterator counted(deletions);
            counted.release();
        },
        "IRCIterator.cpp:43");
}

class NoManager : public UEPI::IUepMGR {
public:
    UEPI::ICombinedDesign* getCombinedDesign() override { return nullptr; }
    UEPI::ICombinedDesign* createCombinedDesign() override { return nullptr; }
};

TEST(UepManagerDeathTest, RefusesANullOrASecondManager)
{
    EXPECT_DEATH(UEPI::IUepMGR::setInstance(nullptr), "IUepMGR.cpp:70");
    EXPECT_DEATH(
        {
            UEPI::IUepMGR::setInstance(new NoManager);
            UEPI::IUepMGR::setInstance(new NoManager);
        },
        "IUepMGR.cpp:70");
    UEPI::IUepMGR::setInstance(new NoManager);
    EXPECT_FALSE(UEPI::IUepMGR::getInstance()->queryFlag(1));
    EXPECT_FALSE(UEPI::IUepMGR::getInstance()->queryName("x"));
    UEPI::IUepMGR::destroyInstance();
    EXPECT_EQ(UEPI::IUepMGR::getInstance(), nullptr);
    UEPI::IUepMGR::destroyInstance();
}

} // namespace
