// The hoop's edges and inside test on outlines built in code, the multi-position hoop's answer, the
// stored form read back, and reads that must fail rather than reach the edge derivation.
#include "machine/HGD/CTiberHoop.h"
#include "machine/HGD/tests/HoopTestSupport.h"
#include "persistence/testsupport/TestPersistence.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using HGD::CHoop;
using HGD::CPoint;

struct InsideCase {
    int x;
    int y;
    bool inside;
};

void expectInside(const CHoop& hoop, const std::vector<InsideCase>& cases)
{
    for (const InsideCase& c : cases) {
        EXPECT_EQ(hoop.isInside(c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
        // The overload for points must agree with the one for two ints. The casts keep 16 bits, so
        // a value beyond that range is tested at a different point.
        EXPECT_EQ(hoop.isInside(CPoint(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y))), c.inside);
    }
}

TEST(HoopGeometry, ASquareAroundTheCentreGivesFourEdgesAtItsHalfSide)
{
    // Size 400 x 300 with the offset 50: the centre is (200, 200); the square's sides are run in
    // both directions, which for lines along the axes must not matter.
    CHoop hoop(5);
    hgdtest::shapeHoop(hoop, 400, 300, 50, {{100, 100}, {100, 300}, {300, 300}, {300, 100}});
    CHoop reversed(5);
    hgdtest::shapeHoop(reversed, 400, 300, 50, {{300, 100}, {300, 300}, {100, 300}, {100, 100}});
    for (CHoop* h : {&hoop, &reversed}) {
        h->rebuildEdges();
        ASSERT_EQ(h->getEdges().size(), 4U);
        for (const CHoop::SEdge& edge : h->getEdges()) {
            // Normals are scaled by 1000 and the distance is measured from the hoop's centre: half
            // a side of 100 gives 100 * 1000 = 100000. A normal along an axis has one component of
            // 1000 in size and the other 0.
            EXPECT_EQ(edge.distance, 100000);
            EXPECT_EQ(std::abs(edge.nx) + std::abs(edge.ny), 1000);
        }
        // The border belongs to the area: x = 300 is inside and 301 is outside, and the corner
        // (300, 300) is inside as well.
        expectInside(*h, {{200, 200, true},
                          {300, 200, true},
                          {301, 200, false},
                          {99, 200, false},
                          {200, 300, true},
                          {200, 301, false},
                          {200, 99, false},
                          {300, 300, true},
                          {200, 150, true}});
        EXPECT_EQ(h->getHoopNumberAt(300, 200), 5);
        EXPECT_EQ(h->getHoopNumberAt(301, 200), CHoop::kNoHoop);
    }
}

TEST(HoopGeometry, SlopingLinesRunClockwiseHoldTheAreaOnTheirInnerSide)
{
    // A diamond around the centre (100, 100), run clockwise with y upward.
    CHoop hoop(13);
    hgdtest::shapeHoop(hoop, 200, 200, 0, {{100, 200}, {200, 100}, {100, 0}, {0, 100}});
    hoop.rebuildEdges();
    ASSERT_EQ(hoop.getEdges().size(), 4U);
    // The line from (100, 200) to (200, 100): its normal points up and right, away from the centre.
    const CHoop::SEdge& upperRight = hoop.getEdges()[1];
    // 1000 divided by the square root of 2 is 707.1, kept as 707. The distance is 100 / 1.41421 =
    // 70.71, scaled to about 70710; the tolerance of 1 leaves room for rounding.
    EXPECT_EQ(upperRight.nx, 707);
    EXPECT_EQ(upperRight.ny, 707);
    EXPECT_NEAR(upperRight.distance, 70710, 1);
    // (150, 150) lies on the sloping line. From the centre it is (50, 50), which gives 50 * 707 +
    // 50 * 707 = 70700, within 70710; (151, 151) gives 72114 and is outside.
    expectInside(hoop, {{100, 100, true},
                        {150, 150, true},
                        {151, 151, false},
                        {50, 50, true},
                        {49, 49, false},
                        {150, 50, true},
                        {151, 49, false},
                        {50, 150, true},
                        {49, 151, false},
                        {0, 0, false},
                        {200, 200, false}});
}

TEST(HoopGeometry, AnEmptyOutlineHoldsNoPoint)
{
    CHoop hoop(1);
    // With no corners the helper adds no line. A test that only looks for an edge with the point
    // beyond it would find none and answer inside, so the empty outline needs its own answer.
    hgdtest::shapeHoop(hoop, 1, 1, 0, {});
    hoop.rebuildEdges();
    for (const InsideCase& c : std::vector<InsideCase>{{0, 0, false}, {1, 1, false}, {-5, 7, false}}) {
        EXPECT_FALSE(hoop.isInside(c.x, c.y));
        EXPECT_EQ(hoop.getHoopNumberAt(c.x, c.y), CHoop::kNoHoop);
    }
}

TEST(HoopGeometry, PointsFarOutsideAreOutsideWithoutOverflow)
{
    // x * nx of such points leaves 32 bits; the test must still answer outside (and not overflow).
    CHoop hoop(10);
    hgdtest::shapeHoop(hoop, 400, 400, 0, {{100, 100}, {100, 300}, {300, 300}, {300, 100}});
    hoop.rebuildEdges();
    // As 16-bit points INT_MAX becomes -1 and INT_MIN becomes 0, both still outside the square
    // that starts at 100, so the expected answers hold for both overloads.
    expectInside(hoop, {{INT_MAX, 200, false}, {INT_MIN, 200, false}, {200, INT_MAX, false}, {200, INT_MIN, false}});
    EXPECT_FALSE(hoop.isInside(INT_MIN, INT_MIN));
}

TEST(HoopGeometry, AnUnknownNumberIsAnsweredAsNoHoopEvenInside)
{
    // 3 is not a known hoop number. The inside test looks at the outline alone, while
    // getHoopNumberAt must not hand out a number the factory would refuse.
    CHoop hoop(3);
    hgdtest::shapeHoop(hoop, 400, 400, 0, {{100, 100}, {100, 300}, {300, 300}, {300, 100}});
    hoop.rebuildEdges();
    EXPECT_TRUE(hoop.isInside(200, 200));
    EXPECT_EQ(hoop.getHoopNumberAt(200, 200), CHoop::kNoHoop);
}

TEST(HoopGeometry, ADegenerateOutlineLineStopsTheEdgeDerivation)
{
    CHoop hoop(5);
    // The second line runs from (100, 100) to itself; without a length it has no normal, and the
    // derivation stops the program instead of going on.
    hgdtest::shapeHoop(hoop, 400, 400, 0, {{100, 100}, {100, 100}, {300, 300}});
    EXPECT_DEATH(hoop.rebuildEdges(), "CHoop.cpp:247");
}

// A multi-position hoop whose three positions (200 x 100 areas) lie at the offsets -90, 0 and 90
// of a 200 x 280 frame: they overlap by 10.
class MultiPositionHoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        shape(*hoop.getLowerHoop(), -90);
        shape(*hoop.getMiddleHoop(), 0);
        shape(*hoop.getUpperHoop(), 90);
        // One call on the owner also derives the edges of its three positions, which the tests
        // rely on without rebuilding each position.
        hoop.rebuildEdges();
    }
    static void shape(CHoop& position, int offset)
    {
        // The area reaches 50 to either side of the centre at 140 + offset, which gives y 0 to
        // 100, 90 to 190 and 180 to 280.
        const int low = 140 + offset - 50;
        hgdtest::shapeHoop(position, 200, 280, offset, {{0, low}, {0, low + 100}, {200, low + 100}, {200, low}});
    }

    HGD::CTiberHoop hoop{6};
};

TEST_F(MultiPositionHoop, AnswersThePositionThatHoldsAPointFromLowerToUpper)
{
    EXPECT_EQ(hoop.getLowerHoop()->getObjectId(), 7);
    EXPECT_EQ(hoop.getMiddleHoop()->getObjectId(), 9);
    EXPECT_EQ(hoop.getUpperHoop()->getObjectId(), 11);
    EXPECT_TRUE(hoop.getEdges().empty()) << "its own outline has no edges";
    struct Case {
        int y;
        std::uint16_t number;
    };
    // In the overlaps the lower position wins: 95 lies in lower and middle and gives 7, 185 lies
    // in middle and upper and gives 9. The 1 expected at 281 and -1 is kNoHoop.
    for (const Case& c : std::vector<Case>{
             {0, 7}, {95, 7}, {100, 7}, {101, 9}, {140, 9}, {185, 9}, {195, 11}, {280, 11}, {281, 1}, {-1, 1}}) {
        EXPECT_EQ(hoop.getHoopNumberAt(100, c.y), c.number) << c.y;
        EXPECT_EQ(hoop.getHoopNumberAt(CPoint(100, static_cast<std::int16_t>(c.y))), c.number) << c.y;
        EXPECT_EQ(hoop.isInside(100, c.y), c.number != CHoop::kNoHoop) << c.y;
    }
    EXPECT_EQ(hoop.getHoopNumberAt(201, 140), CHoop::kNoHoop);
}

TEST(MultiPositionNumbers, EachSeriesNamesItsPositions)
{
    struct Case {
        std::uint16_t number;
        std::uint16_t lower;
    };
    // 42 belongs to no series: the hoop keeps that number, but its positions are numbered as those
    // of hoop 6.
    for (const Case& c : std::vector<Case>{{6, 7}, {106, 107}, {206, 207}, {42, 7}}) {
        HGD::CTiberHoop hoop(c.number);
        EXPECT_EQ(hoop.getObjectId(), c.number);
        EXPECT_EQ(hoop.getLowerHoop()->getObjectId(), c.lower);
        EXPECT_EQ(hoop.getMiddleHoop()->getObjectId(), c.lower + 2);
        EXPECT_EQ(hoop.getUpperHoop()->getObjectId(), c.lower + 4);
    }
}

TEST_F(MultiPositionHoop, ReadsBackFromItsStoredFormIntoItsPositions)
{
    hoop.getOutline()->setColor(0x123456);
    hoop.getGridVertical()->addLine(new HGD::CLine(CPoint(100, 0), CPoint(100, 280)));
    hoop.getStartPoint()->setX(-3);
    hoop.getBobbinChange()->setY(17);
    const std::string text = hgdtest::writeXmlenv(hoop);

    HGD::CTiberHoop read(6);
    ASSERT_TRUE(platest::readXmlenv(read, text));
    // The edges are derived from the outlines just read, so this has to come before the questions
    // about points below.
    read.rebuildEdges();
    // Writing the read hoop again must give the same text, which covers every stored value at
    // once; the checks below name single values.
    EXPECT_EQ(hgdtest::writeXmlenv(read), text);
    EXPECT_EQ(read.getOutline()->getRed(), 0x12);
    EXPECT_EQ(read.getOutline()->getGreen(), 0x34);
    EXPECT_EQ(read.getOutline()->getBlue(), 0x56);
    EXPECT_EQ(read.getGridVertical()->getLines().size(), 1U);
    EXPECT_EQ(read.getStartPoint()->getX(), -3);
    EXPECT_EQ(read.getBobbinChange()->getY(), 17);
    EXPECT_EQ(read.getMiddleHoop()->getObjectId(), 9) << "read into the existing position";
    EXPECT_EQ(read.getUpperHoop()->getVerticalOffset(), 90);
    EXPECT_EQ(read.getHoopNumberAt(100, 20), 7);
    EXPECT_EQ(read.getHoopNumberAt(100, 250), 11);

    // Reading again replaces the lines instead of adding to them.
    ASSERT_TRUE(platest::readXmlenv(read, text));
    EXPECT_EQ(read.getLowerHoop()->getOutline()->getLines().size(), 4U);
}

// The stored form of a hoop with a square outline, with a change made to the text.
std::string squareHoopText(const std::string& from, const std::string& to)
{
    CHoop hoop(5);
    hgdtest::shapeHoop(hoop, 400, 400, 0, {{100, 100}, {100, 300}, {300, 300}, {300, 100}});
    std::string text = hgdtest::writeXmlenv(hoop);
    if (!from.empty()) {
        // Only the first match is changed. A text that is not found is recorded as a failure, and
        // replace then throws std::out_of_range because the position lies past the end.
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(HoopGeometry, ReadsThatWouldReachTheEdgeDerivationWithBadDataFail)
{
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    // An element of an unknown class or a line without length fails the read, while a point among
    // the lines does not: the remaining edges still hold the centre.
    const std::vector<Case> cases = {
        {"as written", squareHoopText("", ""), true},
        {"an outline line of another class", squareHoopText("<Element v=\"CLine\">", "<Element v=\"CCircle\">"), false},
        {"an outline line that is a point", squareHoopText("<Element v=\"CLine\">", "<Element v=\"CPoint\">"), true},
        {"an outline line whose end is its start",
         squareHoopText("<EndPoint v=\"CPoint\">\r\n<X>100 </X>\r\n<Y>300 </Y>",
                        "<EndPoint v=\"CPoint\">\r\n<X>100 </X>\r\n<Y>100 </Y>"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHoop hoop(5);
        EXPECT_EQ(platest::readXmlenv(hoop, c.text), c.read);
        // Edges are derived only after a successful read, since a bad outline would end the whole
        // test program there.
        if (c.read) {
            hoop.rebuildEdges();
            EXPECT_TRUE(hoop.isInside(200, 200));
        }
    }
    // A position of a multi-position hoop fails its owner's read the same way.
    HGD::CTiberHoop written(6);
    // Two equal corners give two lines without length, in the upper position only; that must be
    // enough to fail the read of the whole hoop.
    hgdtest::shapeHoop(*written.getUpperHoop(), 10, 10, 0, {{1, 1}, {1, 1}});
    HGD::CTiberHoop read(6);
    EXPECT_FALSE(platest::readXmlenv(read, hgdtest::writeXmlenv(written)));
}

TEST(HoopPoint, ArithmeticKeepsSixteenBits)
{
    const CPoint a(30000, -7);
    const CPoint b(10000, 3);
    // 30000 + 10000 = 40000 does not fit into 16 signed bits and wraps to 40000 - 65536 = -25536;
    // 10000 * 4 below wraps to the same value.
    EXPECT_EQ(a + b, CPoint(-25536, -4));
    EXPECT_EQ(b - a, CPoint(-20000, 10));
    EXPECT_EQ(b * 4, CPoint(-25536, 12));
    EXPECT_EQ(a / 2, CPoint(15000, -3)) << "truncates toward zero";
    EXPECT_NE(a, b);
    // The smaller of the two coordinates.
    EXPECT_EQ(a.min(), -7);
    CPoint c(1, 2);
    c.setObjectId(9);
    c = a;
    EXPECT_EQ(c, a);
    EXPECT_EQ(c.getObjectId(), 9) << "assignment takes the coordinates only";
}

} // namespace
