// The control window's logic without a window: what Set sends for each item type and what the
// item window notes about it, the value label, the cascade of new windows, positions and
// visibility kept in the registry store, the list of controls, the board that takes what the
// Windows UI thread posts and tells whether there is anything new to draw, and the mailbox's
// wake-up of the window.
#include "emulator/PFGWin32/CCascade.h"
#include "emulator/PFGWin32/CControlBoard.h"
#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/COperatingItemControl.h"
#include "emulator/PFGWin32/COperatingItemList.h"
#include "platform/RegistryStore.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

using PFGWin32::CCascade;
using PFGWin32::CControlBoard;
using PFGWin32::CControlMailbox;
using PFGWin32::COperatingItemControl;
using PFGWin32::COperatingItemList;
using PFGWin32::ItemDescription;
using PFGWin32::Position;

// Records each change in order instead of sending it, so a test can check how often Set sent as
// well as what it sent. It must outlive the last applyInput() of the control it is given to.
class Sink : public PFGWin32::IChangeSink {
public:
    void sendChange(const std::string& itemId, double value) override { sent.emplace_back(itemId, value); }
    std::vector<std::pair<std::string, double>> sent;
};

// The default item has factor 1 and the range 0 to 1, so an entered number within the range is
// sent unchanged. The initial value is 0.0.
ItemDescription item(const std::string& id, std::uint32_t type, double factor = 1.0, double rangeMin = 0.0,
                     double rangeMax = 1.0)
{
    return {id, type, "the " + id, 0.0, factor, rangeMin, rangeMax, "mm"};
}

// Walks one entry through the whole path of Set: the text goes into the field, applyInput() reads
// its leading number, divides it by the factor, converts it by the item type and passes it to the
// sink. The note is written in the units shown. With factor 100 and the range -0.5 to 0.5, "75"
// becomes 0.75, is limited to 0.5, and the note names -50.000 to 50.000.
TEST(ControlLogic, SetSendsTheEnteredNumberConvertedByTheItemType)
{
    struct Case {
        const char* what;
        std::uint32_t type;
        double factor;
        double rangeMin, rangeMax;
        const char* text;
        double sent;
        const char* note; // what the item window says about it
    };
    // Two cases worth tracing: "-20" with factor -10 is 2, so 1 is sent, and the range 0 to 1 is
    // noted as -10 to 0 because multiplying by a negative factor swaps its ends. Of the long text
    // the first 29 characters count, a 1 and 28 zeros, which is 1e28.
    const Case cases[] = {
        {"floating above its range", 1, 1.0, 0.0, 1.0, "2.5", 1.0, "outside 0.000 to 1.000: set to 1.000"},
        {"floating below its range", 1, 1.0, 0.0, 1.0, "-3", 0.0, "outside 0.000 to 1.000: set to 0.000"},
        {"floating within, divided by the factor", 1, 100.0, 0.0, 1.0, "50", 0.5, ""},
        {"floating at the edge of its range", 1, 100.0, 0.0, 1.0, "100", 1.0, ""},
        {"floating range in the units shown", 1, 100.0, -0.5, 0.5, "75", 0.5,
         "outside -50.000 to 50.000: set to 50.000"},
        {"a negative factor turns the range round", 1, -10.0, 0.0, 1.0, "-20", 1.0,
         "outside -10.000 to 0.000: set to -10.000"},
        {"round below 0", 2, 1.0, 0.0, 1.0, "-0.25", 0.75, ""},
        {"round above 1", 2, 1.0, 0.0, 1.0, "1.25", 0.25, ""},
        {"round of a whole turn", 2, 1.0, 0.0, 1.0, "-2", 0.0, ""},
        {"binary not 0", 0, 1.0, 0.0, 1.0, "5", 1.0, ""},
        {"binary 0", 0, 1.0, 0.0, 1.0, "0", 0.0, ""},
        {"leading number only", 1, 1.0, 0.0, 10.0, "  3.5e0 mm", 3.5, ""},
        {"no hexadecimal form", 1, 1.0, 0.0, 100.0, "0x10", 0.0, ""},
        {"a longer text is cut at 29 characters", 1, 1.0, 0.0, 1e40, "1000000000000000000000000000099", 1e28, ""},
        {"a long range is noted in the exponent form", 1, 1.0, 0.0, 1e20, "-1", 0.0,
         "outside 0.000 to 1.000e+020: set to 0.000"},
    };
    // Each case has a control and a sink of its own, so no note or sent value carries over to the
    // next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto control = COperatingItemControl::create(item("X", c.type, c.factor, c.rangeMin, c.rangeMax));
        Sink sink;
        control->setChangeSink(&sink);
        control->setInputText(c.text);
        EXPECT_TRUE(control->applyInput());
        // An assertion, because sent[0] is read next and must exist.
        ASSERT_EQ(sink.sent.size(), 1u);
        EXPECT_EQ(sink.sent[0].first, "X");
        EXPECT_DOUBLE_EQ(sink.sent[0].second, c.sent);
        EXPECT_EQ(control->getInputNote(), c.note);
    }
}

// Set has two separate refusals: the text has no leading number, or the number does not give a
// finite value. In both, applyInput() returns false and the sink gets nothing.
TEST(ControlLogic, SetRefusesATextWithoutANumberAndAValueThatIsNotFiniteAndSaysSo)
{
    struct Case {
        const char* what;
        std::uint32_t type;
        double factor;
        const char* text;
        const char* note;
    };
    constexpr const char* kNoNumber = "not a number: nothing set";
    constexpr const char* kNotFinite = "no finite value: nothing set";
    // "inf" would be a number to strtod, but here it counts as a word. 1 divided by factor 0 is
    // infinite, and 0 divided by 0 is not a number. "-1e999" reads as minus infinity, so the
    // finite check has to come before the limiting, which would otherwise turn it into the range's
    // 0.
    const Case cases[] = {
        {"an empty field", 1, 1.0, "", kNoNumber},
        {"a word", 0, 1.0, "on", kNoNumber},
        {"the infinity word", 0, 1.0, "inf", kNoNumber},
        {"a sign and a point without digits", 1, 1.0, " -.e5", kNoNumber},
        {"a round item with factor 0", 2, 0.0, "1", kNotFinite},
        {"a floating item with factor 0 and 0 entered", 1, 0.0, "0", kNotFinite},
        {"a round item beyond the double range", 2, 1.0, "1e999", kNotFinite},
        {"a floating item beyond the double range, not limited to its range", 1, 1.0, "-1e999", kNotFinite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto control = COperatingItemControl::create(item("X", c.type, c.factor));
        Sink sink;
        control->setChangeSink(&sink);
        control->setInputText(c.text);
        EXPECT_FALSE(control->applyInput());
        EXPECT_TRUE(sink.sent.empty());
        EXPECT_EQ(control->getInputNote(), c.note);
    }
}

// Follows the life of a note: setValue() and formatValue() leave it alone, while inputEdited() and
// setInputText() clear it, and applyInput() puts the result of the new Set in its place.
TEST(ControlLogic, TheNoteOfASetStaysUntilTheNextEdit)
{
    auto control = COperatingItemControl::create(item("X", 1, 1.0, 0.0, 1.0));
    Sink sink;
    control->setChangeSink(&sink);
    // Leaves a fresh note on the control for each part below. The lambda returns nothing because
    // ASSERT_FALSE needs a void function, and a failure leaves only the lambda, not the test.
    const auto refuse = [&] {
        control->setInputText("x");
        control->applyInput();
        ASSERT_FALSE(control->getInputNote().empty());
    };

    refuse();
    control->setValue(0.5);
    control->formatValue();
    EXPECT_FALSE(control->getInputNote().empty()) << "a value report is no edit";
    control->inputEdited();
    EXPECT_EQ(control->getInputNote(), "") << "the user typed";

    refuse();
    control->setInputText("0.5");
    EXPECT_EQ(control->getInputNote(), "") << "a text put into the field";

    refuse();
    control->setInputText("2");
    control->applyInput();
    EXPECT_EQ(control->getInputNote(), "outside 0.000 to 1.000: set to 1.000") << "the newer Set's note";
    control->setInputText("0.25");
    control->applyInput();
    EXPECT_EQ(control->getInputNote(), "") << "a Set that sent the entry";
    // The two are the limited "2", sent as 1, and "0.25". The refusals sent nothing, and "0.5" was
    // put into the field without a Set.
    EXPECT_EQ(sink.sent.size(), 2u);
}

// The control keeps the value as reported and applies the factor only when it formats the label:
// 0.5 times 100 gives "50.000", padded on the left to eight characters. Eight is the least width,
// not the greatest, since the exponent form may be longer.
TEST(ControlLogic, TheValueLabelShowsTheValueTimesTheFactorInEightCharactersAndFitsAnyValue)
{
    auto control = COperatingItemControl::create(item("X", 1, 100.0));
    control->setValue(0.5);
    EXPECT_STREQ(control->formatValue(), "  50.000");
    control->setValue(-0.123456);
    EXPECT_STREQ(control->formatValue(), " -12.346");
    // 1e300 times 100 is 1e302, which would take over 300 digits in the fixed form, so the label
    // changes to the exponent form.
    control->setValue(1e300);
    EXPECT_STREQ(control->formatValue(), "1.000e+302") << "too long for the label as %8.3lf";
    // The exponent has three digits, as everywhere in the machine's number texts.
    control->setValue(-1e30);
    EXPECT_STREQ(control->formatValue(), "-1.000e+032");
    control->setValue(-std::numeric_limits<double>::max());
    EXPECT_STREQ(control->formatValue(), "    -inf") << "times 100 it overflows";
    control->setValue(std::nan(""));
    // Only the letters are looked for, since the C library may print a sign before them.
    EXPECT_NE(std::strstr(control->formatValue(), "nan"), nullptr);
}

// next() returns the current place and then moves on: by 50 after next(false), which places a
// window, and by just 25 after next(true), which reports that a window grew. The places below
// follow from these two steps and the limit near the bottom.
TEST(ControlLogic, TheCascadeFillsColumns150ApartAndRestartsNear80PixelsFromTheBottom)
{
    // The limit is 300 - 80 = 220. After the window at 200 the next y would be 250, so the sixth
    // window starts the column at x 150.
    CCascade cascade(300); // a new column once y reaches 220
    std::vector<Position> placed;
    for (int i = 0; i < 6; ++i) {
        placed.push_back(cascade.next(false));
    }
    EXPECT_EQ(placed, (std::vector<Position>{{0, 0}, {0, 50}, {0, 100}, {0, 150}, {0, 200}, {150, 0}}));

    // A window that grew for its input moves the next one 25 further, except at a column's top.
    CCascade grown(300);
    // The first call moves the place to 50. The next(true) after it returns that place and adds
    // 25, so the following window stands at 75.
    EXPECT_EQ(grown.next(false), (Position{0, 0}));
    grown.next(true);
    EXPECT_EQ(grown.next(false), (Position{0, 75}));
    grown.next(true);
    // From 75 the place went to 125, and the growth moved it to 150.
    EXPECT_EQ(grown.next(false), (Position{0, 150}));
    EXPECT_EQ(grown.next(true), (Position{0, 200})) << "225 is within 80 of 300: a new column";
    // At y 0 the growth adds nothing, so this call leaves the place where it was and the next
    // window gets the same (150, 0).
    EXPECT_EQ(grown.next(true), (Position{150, 0}));
    EXPECT_EQ(grown.next(false), (Position{150, 0})) << "nothing added at the top of a column";
    EXPECT_EQ(grown.next(false), (Position{150, 50}));

    // Within a width of 400 (the host window left of the list) two columns fit; the third starts
    // the columns again at the left, 25 further right and down, and so on.
    CCascade bounded(300, 400);
    // Seventeen places reach into the second layer: five at x 0, five at x 150, four at x 25 with
    // y from 25 to 175, and three at x 175.
    std::vector<Position> layered;
    for (int i = 0; i < 17; ++i) {
        layered.push_back(bounded.next(false));
    }
    EXPECT_EQ(layered[5], (Position{150, 0}));
    EXPECT_EQ(layered[10], (Position{25, 25})) << "x 300 leaves no room for a column of 150 in 400";
    EXPECT_EQ(layered[11], (Position{25, 75}));
    // The layer's columns hold four windows, not five: after y 175 comes 225, which is past the
    // limit of 220.
    EXPECT_EQ(layered[14], (Position{175, 25})) << "the layer's next column starts at its own top";
    // The rule behind the layers: no window may reach beyond the width given to the cascade.
    for (const Position& at : layered) {
        EXPECT_LE(at.x + CCascade::kColumnWidth, 400) << at.x;
    }
    // The 17th window stood at (175, 125), which makes 175 the current place. The growth moves it
    // to 200, still below 220, so the column goes on.
    EXPECT_EQ(bounded.next(true), (Position{175, 175}));
    EXPECT_EQ(bounded.next(false), (Position{175, 200})) << "a grown window below the layer's top adds 25";
}

// A registry store in a fresh temporary folder, and boards over it.
class ControlBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X characters, so it needs a string of its
        // own that may be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-pfg-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        store = std::make_unique<platform::RegistryStore>(file());
    }
    void TearDown() override
    {
        // The store goes before the folder that holds its file.
        store.reset();
        std::error_code error;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(m_folder, error);
    }
    std::string file() const { return m_folder + "/registry.txt"; }

    // Hands the controls to a board as the Windows UI thread does.
    void post(CControlBoard& board, const std::vector<ItemDescription>& items)
    {
        // All items of one call travel in one mail, in the order given. That order decides their
        // places in the cascade.
        CControlMailbox mailbox;
        for (const ItemDescription& each : items) {
            mailbox.postCreate(COperatingItemControl::create(each));
        }
        CControlMailbox::Mail mail = mailbox.take();
        board.take(mail);
    }

    // The raw form of a stored value. The bytes mean something only when the status is ok.
    struct Stored {
        platform::RegStatus status;
        std::uint32_t type = 0;
        std::vector<std::uint8_t> bytes;
    };
    // Queries twice: without a buffer the store only tells the type and the length, then the bytes
    // are read into a buffer of that size. This shows the length as stored, which matters for the
    // visibility, a DWORD of a single byte.
    Stored stored(const std::string& itemId, const char* name)
    {
        const std::string key = std::string(COperatingItemControl::kItemsKey) + "\\" + itemId;
        Stored result;
        std::uint32_t length = 0;
        result.status = store->queryValue(key, name, &result.type, nullptr, &length);
        result.bytes.resize(length);
        if (result.status == platform::RegStatus::ok) {
            store->queryValue(key, name, &result.type, result.bytes.data(), &length);
        }
        return result;
    }
    // Writes a value under the item's key with any type and length, so a test can also plant
    // shapes the control itself does not write.
    void put(const std::string& itemId, const char* name, std::uint32_t type, std::vector<std::uint8_t> bytes)
    {
        const std::string key = std::string(COperatingItemControl::kItemsKey) + "\\" + itemId;
        ASSERT_EQ(store->createKey(key), platform::RegStatus::ok);
        ASSERT_EQ(store->setValue(key, name, type, bytes.data(), static_cast<std::uint32_t>(bytes.size())),
                  platform::RegStatus::ok);
    }

    std::unique_ptr<platform::RegistryStore> store;

private:
    std::string m_folder;
};

// Two orders meet here: the cascade follows the order of arrival, so B gets (0, 0) and A gets (0,
// 50), while the list is sorted by title, so index 0 is A and index 1 is B.
TEST_F(ControlBoard, ANewItemIsHiddenAtTheNextCascadePositionUntilItIsSelectedInTheList)
{
    CControlBoard board(*store, 700);
    post(board, {item("B", 1), item("A", 0)});
    COperatingItemControl* a = board.find("A");
    COperatingItemControl* b = board.find("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->isShown());
    EXPECT_FALSE(b->isShown());
    EXPECT_EQ(b->getWindowPosition(), (Position{0, 0}));
    EXPECT_EQ(a->getWindowPosition(), (Position{0, 50}));
    // Taking a control only reads its visibility; nothing is written before applySelection().
    EXPECT_EQ(stored("A", COperatingItemControl::kVisibleValue).status, platform::RegStatus::notFound);

    COperatingItemList& list = board.getList();
    ASSERT_EQ(list.getEntries().size(), 2u);
    EXPECT_EQ(list.getEntries()[0].title, "A") << "sorted by title";
    EXPECT_FALSE(list.getEntries()[0].selected);
    // click() changes just the selection in the list. The windows and the stored values change
    // with applySelection().
    list.click(0, COperatingItemList::Click::single);
    list.applySelection();
    EXPECT_TRUE(a->isShown());
    EXPECT_FALSE(b->isShown());
    const Stored visible = stored("A", COperatingItemControl::kVisibleValue);
    EXPECT_EQ(visible.type, platform::kRegDword);
    EXPECT_EQ(visible.bytes, (std::vector<std::uint8_t>{1})) << "a DWORD with one byte of data";
    // The visibility of an entry that stays hidden is written too, as 0.
    EXPECT_EQ(stored("B", COperatingItemControl::kVisibleValue).bytes, (std::vector<std::uint8_t>{0}));

    // A toggle leaves the other entries as they are, so both are shown now; the single click
    // further down drops A again.
    list.click(1, COperatingItemList::Click::toggle);
    list.applySelection();
    EXPECT_TRUE(a->isShown());
    EXPECT_TRUE(b->isShown());
    list.click(1, COperatingItemList::Click::single);
    list.applySelection();
    EXPECT_FALSE(a->isShown());
    EXPECT_TRUE(b->isShown());
}

// The first board stores A's position and visibility, and a second board over a newly opened store
// has to find them. B has no stored position and shows that the defaults still apply beside them.
TEST_F(ControlBoard, AStoredPositionAndVisibilityAreUsedOnTheNextRun)
{
    {
        CControlBoard board(*store, 700);
        post(board, {item("A", 1), item("B", 1)});
        board.find("A")->storePosition({420, 133});
        board.getList().click(0, COperatingItemList::Click::single);
        board.getList().applySelection();
    }
    // The first board has ended by now, because it works on the store replaced here. The new store
    // reads the same file, so what is checked below has passed through the file.
    store = std::make_unique<platform::RegistryStore>(file());
    const Stored x = stored("A", COperatingItemControl::kXValue);
    EXPECT_EQ(x.type, platform::kRegDword);
    // Lowest byte first: 164 + 1 * 256 = 420.
    EXPECT_EQ(x.bytes, (std::vector<std::uint8_t>{164, 1, 0, 0}));

    CControlBoard board(*store, 700);
    post(board, {item("A", 1), item("B", 1)});
    EXPECT_EQ(board.find("A")->getWindowPosition(), (Position{420, 133}));
    EXPECT_TRUE(board.find("A")->isShown());
    EXPECT_TRUE(board.getList().getEntries()[0].selected);
    EXPECT_EQ(board.find("B")->getWindowPosition(), (Position{0, 50})) << "A took its cascade place all the same";
    EXPECT_FALSE(board.find("B")->isShown());
}

// Each value is judged on its own, by its type and its length, and a rejected one does not affect
// the others: A loses its stored x but keeps its y, and B loses its visibility but keeps its x.
TEST_F(ControlBoard, StoredValuesOfAnotherShapeAreIgnoredAndTheDefaultsApply)
{
    put("A", COperatingItemControl::kVisibleValue, platform::kRegSz, {'1', 0});
    put("A", COperatingItemControl::kXValue, platform::kRegBinary, {1, 1, 0, 0});
    put("A", COperatingItemControl::kYValue, platform::kRegDword, {7, 0, 0, 0});
    put("B", COperatingItemControl::kVisibleValue, platform::kRegDword, {1, 0, 0, 0}); // 4 bytes, not 1
    // These bytes are 0xFFFFFFF6, which is -10 as a signed number. Positions are signed, so a
    // window may lie partly off the left edge.
    put("B", COperatingItemControl::kXValue, platform::kRegDword, {0xF6, 0xFF, 0xFF, 0xFF});
    CControlBoard board(*store, 700);
    post(board, {item("A", 1), item("B", 1)});
    EXPECT_FALSE(board.find("A")->isShown());
    // x comes from the cascade because the stored one is binary, and y is the stored 7.
    EXPECT_EQ(board.find("A")->getWindowPosition(), (Position{0, 7}));
    EXPECT_FALSE(board.find("B")->isShown());
    EXPECT_EQ(board.find("B")->getWindowPosition(), (Position{-10, 50})) << "left of the screen's edge";
}

// One mail holds controls, an enabled input and values together. The board has to make the
// controls first, or the input and the value would find no item to go to.
TEST_F(ControlBoard, TakesControlsBeforeTheirInputsAndValuesAndKeepsTheLatestValue)
{
    CControlBoard board(*store, 700);
    CControlMailbox mailbox;
    mailbox.postCreate(COperatingItemControl::create(item("A", 1, 10.0)));
    mailbox.postValue("A", 0.25);
    mailbox.postEnableInput("A");
    // Replaces the 0.25 posted above: the mailbox keeps one value for each item, so the board sees
    // only 0.5, shown as 5.000 with factor 10.
    mailbox.postValue("A", 0.5);
    mailbox.postCreate(COperatingItemControl::create(item("B", 0)));
    CControlMailbox::Mail mail = mailbox.take();
    board.take(mail);
    ASSERT_NE(board.find("A"), nullptr);
    EXPECT_TRUE(board.find("A")->isInputEnabled());
    EXPECT_FALSE(board.find("B")->isInputEnabled());
    EXPECT_EQ(board.find("A")->getValue(), 0.5);
    EXPECT_STREQ(board.find("A")->formatValue(), "   5.000");
    // A's input was posted before B, so the place had already moved from 50 to 75 when B was
    // placed.
    EXPECT_EQ(board.find("B")->getWindowPosition(), (Position{0, 75})) << "A grew for its input";

    // take() empties the mailbox, so a second one brings nothing.
    CControlMailbox::Mail empty = mailbox.take();
    EXPECT_TRUE(empty.posted.empty());
    EXPECT_TRUE(empty.values.empty());
}

// The result of take() decides whether the window draws again. For a value the question is whether
// the label of a shown item reads differently, not whether the number differs.
TEST_F(ControlBoard, TakeTellsWhetherWhatIsShownChanged)
{
    // One byte of 1 is the stored form of a visible window, so A is shown from the start without a
    // click in the list.
    put("A", COperatingItemControl::kVisibleValue, platform::kRegDword, {1});
    CControlBoard board(*store, 700);
    CControlMailbox mailbox;
    const auto take = [&] {
        CControlMailbox::Mail mail = mailbox.take();
        return board.take(mail);
    };
    mailbox.postCreate(COperatingItemControl::create(item("A", 1, 1.0, 0.0, 10.0)));
    mailbox.postCreate(COperatingItemControl::create(item("B", 1)));
    EXPECT_TRUE(take()) << "new controls";
    ASSERT_TRUE(board.find("A")->isShown());
    ASSERT_FALSE(board.find("B")->isShown());
    EXPECT_FALSE(take()) << "nothing posted";

    struct Step {
        const char* what;
        const char* itemId;
        double value;
        bool changed;
    };
    // The order counts, as each step starts from the value the one before left. 0.0001 is no
    // change because the label has three decimals and still reads 0.000.
    const Step steps[] = {
        {"the value A shows already", "A", 0.0, false},  {"a change below what the label shows", "A", 0.0001, false},
        {"a new value of a shown item", "A", 0.5, true}, {"the same report again", "A", 0.5, false},
        {"a value of a hidden item", "B", 0.75, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        mailbox.postValue(step.itemId, step.value);
        EXPECT_EQ(take(), step.changed);
    }
    // Reads the text that take() has formatted, without formatting it again.
    EXPECT_STREQ(board.find("A")->getValueText(), "   0.500");
    EXPECT_EQ(board.find("B")->getValue(), 0.75) << "kept for when it is shown";

    mailbox.postEnableInput("B");
    EXPECT_TRUE(take()) << "an input, even of a hidden item: its place in the cascade moved";
}

// Checks the rule for waking: the first post into an empty mailbox calls the hook, further posts
// do not until take() has emptied it, and a request to quit counts as news as well.
TEST(ControlMailbox, APostFromAnotherThreadWakesTheWindowThreadOncePerBatch)
{
    CControlMailbox mailbox;
    // Atomic because posts come from more than one thread.
    std::atomic<int> hooked{0};
    mailbox.setWakeHook([&hooked] { ++hooked; });
    std::atomic<bool> waiting{false};
    // A plain bool is enough: it is read only after the thread that writes it has been joined.
    bool woken = false;
    std::thread window([&] {
        waiting = true;
        woken = mailbox.waitForNews(kvdtest::kWaitBound);
    });
    // The flag is set just before the wait, so a post may still come first. The result is the
    // same, since news already there ends the wait at once.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return waiting.load(); }));
    std::thread reporter([&] {
        for (int i = 0; i < 100; ++i) {
            mailbox.postValue("A", i);
        }
    });
    reporter.join();
    window.join();
    EXPECT_TRUE(woken);
    EXPECT_EQ(hooked.load(), 1) << "one wake for the burst";
    EXPECT_TRUE(mailbox.waitForNews(std::chrono::milliseconds(0))) << "still there until taken";
    // Values are kept by item, so of the hundred posts the last one is left.
    EXPECT_EQ(mailbox.take().values.at("A"), 99);
    EXPECT_FALSE(mailbox.waitForNews(std::chrono::milliseconds(0)));

    mailbox.postEnableInput("A");
    EXPECT_EQ(hooked.load(), 2) << "the first post after a take";
    mailbox.take();
    mailbox.setWakeHook({});
    mailbox.postEnableInput("A");
    EXPECT_EQ(hooked.load(), 2) << "the hook was removed";
    // Empties the mailbox again; otherwise the wait below would end through this post and not
    // through the request to quit.
    mailbox.take();

    // The request to end wakes a waiting window thread too.
    mailbox.setWakeHook([&hooked] { ++hooked; });
    waiting = false;
    std::thread ending([&] {
        waiting = true;
        woken = mailbox.waitForNews(kvdtest::kWaitBound);
    });
    ASSERT_TRUE(kvdtest::waitUntil([&] { return waiting.load(); }));
    mailbox.requestQuit();
    ending.join();
    EXPECT_TRUE(woken);
    EXPECT_TRUE(mailbox.isQuitRequested());
    EXPECT_EQ(hooked.load(), 3);
}

// EXPECT_EXIT runs the statement in a child process, so the fatal error does not end the tests,
// and checks both the exit code and the text on stderr. Type 3 is the first one past the valid
// range.
TEST(ControlLogicDeathTest, AnItemTypeOutsideZeroToTwoIsAFatalError)
{
    EXPECT_EXIT(COperatingItemControl::create(item("X", 3)), ::testing::ExitedWithCode(3), "Assertion failed");
}

TEST(ControlList, ShiftSelectsTheRangeFromTheLastClickedEntry)
{
    // Owns the controls for the whole test, since the list holds bare pointers to them.
    std::vector<std::unique_ptr<COperatingItemControl>> controls;
    COperatingItemList list;
    for (const char* id : {"d", "b", "a", "c", "e"}) {
        controls.push_back(COperatingItemControl::create(item(id, 1)));
        list.addControl(controls.back().get(), false);
    }
    // The entries are sorted as a, b, c, d, e, so this click selects b and makes index 1 the
    // anchor.
    list.click(1, COperatingItemList::Click::single);
    list.click(3, COperatingItemList::Click::range);
    // One character for each entry, the title when it is selected and a dash when not, so a single
    // comparison covers the whole selection.
    std::string selected;
    for (const auto& entry : list.getEntries()) {
        selected += entry.selected ? entry.title : "-";
    }
    EXPECT_EQ(selected, "-bcd-");
    // A range click does not move the anchor and replaces the earlier range. From index 1 back to
    // 0 it selects a and b; had the anchor moved to 3, a to d would be selected.
    list.click(0, COperatingItemList::Click::range);
    selected.clear();
    for (const auto& entry : list.getEntries()) {
        selected += entry.selected ? entry.title : "-";
    }
    EXPECT_EQ(selected, "ab---") << "from the same anchor";
    list.click(7, COperatingItemList::Click::single); // past the end: nothing
}

} // namespace
