// The sewing history on the real UI thread over a fresh machine root: the list newest first up
// to the capacity, a pattern picked again moving to the front with the settings now in force,
// the file's bytes and its reading rules for damaged files, the entries' texts and pictures, the
// settings applied once per selection, the filter and the selection of a node's entry.
#include "ui/UICSew/CUICSewModelHistory.h"

#include "framework/BTI/CByteArray.h"
#include "gui_kit/screen/GkBitmap.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/tests/UicSewTestSupport.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using UICSew::CUICSewModelHistory;
using uicutiltest::tempParameter;

// These four ids are taken from the model and follow it. The ones below are plain numbers that
// also appear literally in expected strings such as "23=5", so a changed id has to be changed
// there too.
constexpr std::uint16_t kHistNumber = CUICSewModelHistory::kCombinationNumber;
constexpr std::uint16_t kHistThumbnail = CUICSewModelHistory::kThumbnail;
constexpr std::uint16_t kHistObjectId = CUICSewModelHistory::kPersistentObjectId;
constexpr std::uint16_t kHistAllowedInCombination = CUICSewModelHistory::kAllowedInCombination;
constexpr std::uint16_t kHistTension = 14;       // SEW_THREAD_TENSION, float
constexpr std::uint16_t kHistRepeatCount = 23;   // SEW_PATTERN_REPEAT_COUNT, long
constexpr std::uint16_t kHistElongation = 183;   // SEW_ELONGATION_FACTOR, long
constexpr std::uint16_t kHistFamilyIndex = 203;  // SEW_PATTERN_FAMILY_INDEX, long
constexpr std::uint16_t kHistPatternType = 59;   // SEW_PATTERN_TYPE: not kept by an entry
constexpr std::uint16_t kHistCombinationId = 17; // SEW_COMBINATION_ID: not a recorded setting

// A catalogue entry with the properties.
PCC::CatalogNodePtr histNode(const std::vector<PARI::ParameterConstPtr>& properties)
{
    PCC::CatalogNodePtr node(new PCC::CCatalogEntry("pattern"));
    for (const PARI::ParameterConstPtr& property : properties) {
        node->setProperty(property);
    }
    return node;
}

// A pattern with its persistent object id and its number.
PCC::CatalogNodePtr histPattern(std::int32_t objectId, std::int32_t number)
{
    return histNode({tempParameter(kHistObjectId, objectId), tempParameter(kHistNumber, number)});
}

// A parameter whose DEFAULT layer alone holds the value.
PARI::ParameterConstPtr histDefaultOnly(std::uint16_t id, std::int32_t value)
{
    // The value goes in through the constructor and setTempValue is not called, so the TEMP layer
    // stays empty. The history records such a parameter only for the family index.
    return PARI::ParameterConstPtr(
        PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
}

PARI::ParameterConstPtr histBytes(std::uint16_t id, const std::vector<std::uint8_t>& bytes)
{
    auto array = std::make_unique<BTI::CByteArray>();
    auto* data = new std::uint8_t[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    array->attach(data, bytes.size());
    PARI::ParameterPtr parameter(new PARI::CParameter(id));
    // The array is moved into the variant and set as the TEMP value, as a changed parameter would
    // carry it.
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::move(array))));
    return PARI::ParameterConstPtr(parameter);
}

// A tagged 32-bit raw picture of one colour.
std::vector<std::uint8_t> histRawPicture(std::uint8_t width, std::uint8_t height)
{
    // Thirteen header bytes come before four bytes per pixel, so a 3 x 2 picture has 13 + 24 = 37
    // bytes.
    std::vector<std::uint8_t> bytes = {'r', 'a', 'w', 0, 32, width, 0, height, 0, 0, 0, 0, 0};
    bytes.resize(bytes.size() + std::size_t{width} * height * 4, 0x40);
    return bytes;
}

// The binary form as the history writes it: little-endian values, no names.
class HistFile {
public:
    // Each writer returns the object, so a chained call reads in file order. The cast to unsigned
    // keeps the bit pattern of negative values: -1 becomes four bytes FF.
    HistFile& i32(std::int32_t value) { return put(static_cast<std::uint32_t>(value), 4); }
    HistFile& i16(std::int16_t value) { return put(static_cast<std::uint16_t>(value), 2); }
    HistFile& f32(float value)
    {
        // The float's bits are copied, not its value converted: 3.5F is 0x40600000 and is written
        // as 00 00 60 40.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        return put(bits, 4);
    }
    // One element of a value collection: id, type 2 and the long.
    HistFile& longValue(std::int16_t id, std::int32_t value) { return i16(id).i16(2).i32(value); }
    // Type 3 marks a float where type 2 marks a long. Either way an element takes 2 + 2 + 4 = 8
    // bytes.
    HistFile& floatValue(std::int16_t id, float value) { return i16(id).i16(3).f32(value); }
    // An entry of an object id and a number, without recorded settings.
    HistFile& pattern(std::int32_t objectId, std::int32_t number)
    {
        // The leading 2 counts the entry's values and the closing 0 its settings, 24 bytes in all.
        // The number stands before the object id, in the order the history writes them, although
        // histPattern sets them the other way round.
        return i32(2).longValue(kHistNumber, number).longValue(kHistObjectId, objectId).i32(0);
    }
    const std::string& bytes() const { return m_bytes; }

private:
    HistFile& put(std::uint32_t value, int count)
    {
        // The lowest byte goes first whatever the host's byte order: the 16-bit id 23 gives 17 00.
        for (int i = 0; i < count; ++i) {
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    std::string m_bytes;
};

// Histories and the controller are touched only inside onUi blocks, while parameters are announced
// and files replaced between those blocks. Several histories may live in one test; they share the
// file, the controller and the observer.
class SewHistory : public uicsewtest::SewFixture {
protected:
    void SetUp() override
    {
        // The root is made before the base fixture starts and is dropped after it has ended, so
        // the base runs its whole life with these machine files in place.
        root = std::make_unique<fsatest::MachineFilesRoot>("sewhistory");
        uicsewtest::SewFixture::SetUp();
        ASSERT_TRUE(onUi([this] { controller = new UICSew::CUICSewControl(nullptr); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            for (CUICSewModelHistory* history : histories) {
                // The observer is taken off first because release may drop the last reference. The
                // histories go before the controller, whose pointer they were given.
                history->removeObserver(&observer);
                history->release();
            }
            histories.clear();
            delete controller;
        }));
        uicsewtest::SewFixture::TearDown();
        root.reset();
    }

    // A new history of the capacity over the file, observed by observer (UI thread); released at
    // the end of the test.
    CUICSewModelHistory* makeHistory(std::int32_t capacity)
    {
        auto* history = new CUICSewModelHistory(controller);
        // This reference keeps the history alive across onUi blocks until TearDown releases it.
        history->addRef();
        history->setCapacity(capacity);
        history->addObserver(&observer);
        histories.push_back(history);
        return history;
    }
    // The listed entries' texts, newest first ("-" for an entry without text) (UI thread).
    static std::vector<std::string> texts(CUICSewModelHistory& history)
    {
        std::vector<std::string> listed;
        // An empty list has the maximum -1, so the loop does not run and no null entry is
        // dereferenced. Asking for the maximum also makes a history with an empty list read the
        // file, so this helper can cause a notification.
        const auto last = static_cast<int>(history.getMaximum());
        for (int index = 0; index <= last; ++index) {
            const char* text = history.entryForValue(static_cast<float>(index))->getTextProvider()->getText();
            listed.push_back(text == nullptr ? "-" : text);
        }
        return listed;
    }
    // What a new history of the capacity reads from the file.
    std::vector<std::string> reloaded(std::int32_t capacity)
    {
        std::vector<std::string> listed;
        // The call enters the UI thread itself, so the tests use it between their onUi blocks. The
        // history it makes stays in the list until TearDown, which lets a test look at it
        // afterwards through histories.back().
        EXPECT_TRUE(onUi([&] { listed = texts(*makeHistory(capacity)); }));
        return listed;
    }
    // The recorded settings of an entry as "<id>=<long value>", ascending.
    static std::vector<std::string> settings(CUICSewModelHistory& history, int index)
    {
        // The index must be that of a listed entry: the result is not checked for null before its
        // settings are read.
        auto* entry = static_cast<CUICSewModelHistory::CHistoryItem*>(history.entryForValue(static_cast<float>(index)));
        std::vector<std::string> recorded;
        PARI::CRwParamSet::Iterator at;
        entry->getHistoryValues().begin(at);
        while (entry->getHistoryValues().hasNext(at)) {
            const PARI::ParameterPtr parameter = entry->getHistoryValues().getNext(at);
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            // Values are shown as longs, so this helper suits the whole-number settings; the
            // fraction of a float such as the tension would not show.
            recorded.push_back(std::to_string(parameter->getId()) + "=" + std::to_string(value->getLong()));
        }
        return recorded;
    }
    std::filesystem::path filePath() const { return root->path() / "work" / CUICSewModelHistory::kFileName; }
    // The file's bytes; nullopt when there is none.
    std::optional<std::string> fileBytes() const
    {
        // Binary mode keeps the bytes as they are on disk, which the exact comparison with
        // HistFile needs.
        std::ifstream file(filePath(), std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void putFile(const std::string& bytes) const
    {
        root->put(std::string("work/") + CUICSewModelHistory::kFileName, bytes);
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    UICSew::CUICSewControl* controller = nullptr;
    // In order of creation, each with one reference held by the fixture. Tests reach a history
    // from an earlier block as histories[0].
    std::vector<CUICSewModelHistory*> histories;
    // Counts the notifications of all histories of the test together, so tests set it to zero
    // before the step they measure.
    uicutiltest::CountingObserver observer;
};

TEST_F(SewHistory, KeepsTheNewestPatternsUpToTheCapacityAndTheFileGivesThemBackInThatOrder)
{
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *makeHistory(3);
        // The fourth addition exceeds the capacity of 3 and pushes out the oldest entry, 11. Every
        // addition notifies once, including the one that drops an entry, which gives the count of
        // 4.
        for (std::int32_t pattern = 1; pattern <= 4; ++pattern) {
            history.addEntry(histPattern(pattern, 10 + pattern));
        }
        EXPECT_EQ(texts(history), (std::vector<std::string>{"14", "13", "12"}));
        EXPECT_EQ(history.getValue(), 0.0F) << "the newest entry is selected";
        EXPECT_EQ(observer.count, 4);
    }));
    EXPECT_EQ(reloaded(3), (std::vector<std::string>{"14", "13", "12"}));
    EXPECT_EQ(reloaded(2), (std::vector<std::string>{"14", "13"})) << "a smaller capacity reads the newest only";
}

TEST_F(SewHistory, TheFileHoldsTheVersionTheCountAndPerEntryItsPatternAndItsChangedSettings)
{
    // Recorded: a setting changed for the pattern (its TEMP layer) and always the family index.
    announce(tempParameter(kHistTension, 3.5F));
    // The family index has only a default here and is still expected in the file, unlike the
    // repeat count below.
    announce(histDefaultOnly(kHistFamilyIndex, 2));
    // Not recorded: a setting left at its default, and a parameter that is no setting.
    announce(histDefaultOnly(kHistRepeatCount, 4));
    // This value is in the TEMP layer, so only its id, which is not among the tracked ones, keeps
    // it out of the file.
    announce(tempParameter(kHistCombinationId, 9));
    ASSERT_TRUE(onUi([&] {
        makeHistory(1)->addEntry(histNode(
            {tempParameter(kHistObjectId, 7), tempParameter(kHistNumber, 12), tempParameter(kHistPatternType, 3)}));
    }));

    HistFile expected;
    expected.i32(1).i32(1);
    // The pattern type given to addEntry is missing here, and the element count is therefore 2,
    // not 3.
    expected.i32(2).longValue(kHistNumber, 12).longValue(kHistObjectId, 7);
    // Settings follow in ascending id order, 14 before 203. The file comes to 8 bytes of version
    // and count plus 20 bytes each for values and settings, 48 in all.
    expected.i32(2).floatValue(kHistTension, 3.5F).longValue(kHistFamilyIndex, 2);
    EXPECT_EQ(fileBytes(), expected.bytes());
}

TEST_F(SewHistory, APatternPickedAgainMovesToTheFrontWithTheSettingsNowInForce)
{
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *makeHistory(3);
        history.addEntry(histPattern(2, 12));
        history.addEntry(histPattern(3, 13));
        history.addEntry(histPattern(4, 14));
    }));
    announce(tempParameter(kHistRepeatCount, 5));
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *histories[0];
        observer.count = 0;
        // The list was 14, 13, 12. The entry with object id 2 is moved instead of added, so
        // nothing drops out at the full capacity, and it takes the repeat count 5 announced since
        // it was first recorded.
        history.addEntry(histPattern(2, 12));
        EXPECT_EQ(texts(history), (std::vector<std::string>{"12", "14", "13"}));
        EXPECT_EQ(settings(history, 0), (std::vector<std::string>{"23=5"}));
        EXPECT_EQ(history.getValue(), 0.0F);
        EXPECT_EQ(observer.count, 1);

        // The newest picked again: only its settings and the file change.
        history.selectEntryOfNode(histPattern(4, 14));
        // The selection is moved off index 0 first; otherwise the check below could not tell a
        // kept selection from one reset to the newest entry.
        ASSERT_EQ(history.getValue(), 1.0F);
    }));
    announce(tempParameter(kHistRepeatCount, 6));
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *histories[0];
        observer.count = 0;
        history.addEntry(histPattern(2, 12));
        EXPECT_EQ(texts(history), (std::vector<std::string>{"12", "14", "13"}));
        EXPECT_EQ(settings(history, 0), (std::vector<std::string>{"23=6"}));
        EXPECT_EQ(history.getValue(), 1.0F) << "the selection stays";
        // This must be checked before the next history is made, since that one notifies the same
        // observer when it reads the file.
        EXPECT_EQ(observer.count, 0);

        // A second history can know the repeat count 6 only from the file, which shows that the
        // file was rewritten although nobody was notified.
        CUICSewModelHistory& again = *makeHistory(3);
        EXPECT_EQ(texts(again), (std::vector<std::string>{"12", "14", "13"}));
        EXPECT_EQ(settings(again, 0), (std::vector<std::string>{"23=6"}));
    }));
}

TEST_F(SewHistory, NothingIsRecordedWithoutAPersistentObjectIdOrACapacity)
{
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *makeHistory(3);
        // Three ways to lack an id: no node at all, a node without the parameter, and a node whose
        // parameter has no value. Each leaves the list empty.
        history.addEntry(PCC::CatalogNodePtr());
        history.addEntry(histNode({tempParameter(kHistNumber, 12)}));
        history.addEntry(histNode({uicutiltest::nullParameter(kHistObjectId), tempParameter(kHistNumber, 13)}));
        EXPECT_EQ(history.getMaximum(), -1.0F);

        for (const std::int32_t capacity : {0, -4}) {
            SCOPED_TRACE(capacity);
            CUICSewModelHistory& closed = *makeHistory(capacity);
            closed.addEntry(histPattern(1, 11));
            EXPECT_EQ(closed.getMaximum(), -1.0F);
        }
        // The zero covers all three histories of this test, as they share the observer.
        EXPECT_EQ(observer.count, 0);
    }));
    EXPECT_FALSE(fileBytes().has_value()) << "nothing recorded, nothing written";
}

TEST_F(SewHistory, AnEmptyListRangesFromZeroToMinusOneAndHasNoEntries)
{
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *makeHistory(3);
        EXPECT_EQ(history.getMinimum(), 0.0F);
        EXPECT_EQ(history.getMaximum(), -1.0F);
        EXPECT_EQ(history.getValue(), -1.0F);
        // 1e20 and NaN have no int value, and casting them to int is undefined in C++. The lookup
        // is expected to answer null for them just as for a plain index outside the list.
        for (const float value : {-1.0F, 0.0F, 1.0F, 1e20F, std::nanf("")}) {
            EXPECT_EQ(history.entryForValue(value), nullptr) << value;
        }
        history.addEntry(histPattern(1, 11));
        EXPECT_NE(history.entryForValue(0.0F), nullptr);
        EXPECT_EQ(history.entryForValue(1.0F), nullptr);
    }));
}

TEST_F(SewHistory, AnEntryShowsItsNumberAsTextAndItsThumbnailAsPicture)
{
    struct Case {
        const char* what;
        std::vector<PARI::ParameterConstPtr> properties;
        const char* text; // null: no text
        int pictureWidth; // -1: no bitmap provider, 0: a provider without picture
    };
    // The width tells two cases apart: without a thumbnail parameter the entry has no bitmap
    // provider, while unreadable thumbnail bytes still give a provider, whose bitmap is null.
    const Case cases[] = {
        {"a number", {tempParameter(kHistNumber, 12)}, "12", -1},
        {"a negative number", {tempParameter(kHistNumber, -3)}, "-3", -1},
        {"no number", {}, nullptr, -1},
        {"a number without value", {uicutiltest::nullParameter(kHistNumber)}, nullptr, -1},
        {"a thumbnail", {tempParameter(kHistNumber, 5), histBytes(kHistThumbnail, histRawPicture(3, 2))}, "5", 3},
        {"a thumbnail that is no picture", {histBytes(kHistThumbnail, {'x', 'y', 'z', 1})}, nullptr, 0},
    };
    std::int32_t objectId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(onUi([&] {
            std::vector<PARI::ParameterConstPtr> properties = c.properties;
            // Each case gets its own id, from 101 on. The file still holds the former case's
            // pattern, and a repeated id would count as picking that one again.
            properties.push_back(tempParameter(kHistObjectId, ++objectId));
            CUICSewModelHistory& history = *makeHistory(1);
            history.addEntry(histNode(properties));
            UIF::CUIFPresentationModel* entry = history.entryForValue(0.0F);
            ASSERT_NE(entry, nullptr);
            UIF::IUIFTextProvider* text = entry->getTextProvider();
            ASSERT_NE(text, nullptr);
            // Comparing the pointers of two calls shows that the entry keeps its provider and does
            // not build one per call.
            EXPECT_EQ(text, entry->getTextProvider()) << "made once";
            if (c.text == nullptr) {
                EXPECT_EQ(text->getText(), nullptr);
            } else {
                EXPECT_STREQ(text->getText(), c.text);
            }
            UIF::IUIFBitmapProvider* picture = entry->getBitmapProvider();
            if (c.pictureWidth < 0) {
                EXPECT_EQ(picture, nullptr);
            } else {
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture, entry->getBitmapProvider()) << "made once";
                const GkBitmap* bitmap = picture->getBitmap();
                EXPECT_EQ(bitmap == nullptr ? 0 : bitmap->width, c.pictureWidth);
            }
        }));
    }
}

TEST_F(SewHistory, ASelectedEntrysSettingsAreRequestedOnceInAscendingOrder)
{
    announce(tempParameter(kHistElongation, 150));
    announce(tempParameter(kHistRepeatCount, 3));
    announce(histDefaultOnly(kHistFamilyIndex, 1));
    ASSERT_TRUE(onUi([&] { makeHistory(3)->addEntry(histPattern(1, 11)); }));
    // The values in force now differ from those recorded with the first pattern, so the requests
    // further down can only come from the entry.
    announce(tempParameter(kHistElongation, 80));
    announce(histDefaultOnly(kHistRepeatCount, 1));
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *histories[0];
        history.addEntry(histPattern(2, 12));
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{kHistRepeatCount, kHistElongation, kHistFamilyIndex});
        // The addition has selected the new entry at index 0, but that is not a pick by setValue,
        // so this call requests nothing.
        history.applySelectedEntry();
        observer.count = 0;
        // The second pattern has pushed the first to index 1. Picking it arms one application: the
        // first call below sends its settings and the second finds nothing left to do.
        history.setValue(1.0F);
        EXPECT_EQ(observer.count, 1);
        history.applySelectedEntry();
        history.applySelectedEntry();
    }));
    // The requests have to be delivered before they are compared.
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->requests(), (std::vector<std::string>{"23=3", "183=150", "203=1"}))
        << "the settings of the entry picked, once; none after an addition";

    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *histories[0];
        observer.count = 0;
        history.setValue(7.0F);
        EXPECT_EQ(history.getValue(), 7.0F) << "an index without entry is stored";
        EXPECT_EQ(observer.count, 1);
        history.applySelectedEntry();
    }));
    ASSERT_TRUE(settle());
    // Still the three requests from before: applying an index without an entry adds none.
    EXPECT_EQ(requests->requests().size(), 3U);
    // The request recorder was made on the UI thread and is destroyed there too.
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(SewHistory, TheFilterDisablesTheEntriesWhoseValueDiffers)
{
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *makeHistory(5);
        // Added oldest first: listed as P, Q, R, S, T.
        history.addEntry(histNode({tempParameter(kHistObjectId, 5), uicutiltest::nullParameter(kHistThumbnail)}));
        // The object ids run down from 5 to 1, so P has id 1 and T id 5. S has thumbnail bytes, T
        // a thumbnail parameter without value, R neither parameter, Q the flag false and P the
        // flag true.
        history.addEntry(histNode({tempParameter(kHistObjectId, 4), histBytes(kHistThumbnail, {1, 2, 3})}));
        history.addEntry(histNode({tempParameter(kHistObjectId, 3)}));
        history.addEntry(histNode({tempParameter(kHistObjectId, 2), tempParameter(kHistAllowedInCombination, false)}));
        history.addEntry(histNode({tempParameter(kHistObjectId, 1), tempParameter(kHistAllowedInCombination, true)}));
        const auto enabled = [&] {
            std::string flags;
            for (int index = 0; index < 5; ++index) {
                flags += history.entryForValue(static_cast<float>(index))->isEnabled() ? 'E' : '-';
            }
            return flags;
        };
        EXPECT_EQ(enabled(), "EEEEE");

        observer.count = 0;
        history.setFilterParameter(tempParameter(kHistAllowedInCombination, true));
        EXPECT_EQ(enabled(), "E-EEE") << "an entry without the parameter stays enabled";
        EXPECT_EQ(observer.count, 1);
        // For the thumbnail only whether both sides have one counts.
        history.setFilterParameter(histBytes(kHistThumbnail, {9}));
        // Filters for different parameters add up. Q stays disabled by the flag and T falls to the
        // thumbnail; S matches although its bytes 1, 2, 3 differ from the filter's 9.
        EXPECT_EQ(enabled(), "E-EE-");
        history.setFilterParameter(uicutiltest::nullParameter(kHistAllowedInCombination));
        // Only the flag's filter is gone, so Q is enabled again while T stays disabled by the
        // thumbnail filter.
        EXPECT_EQ(enabled(), "EEEE-") << "a parameter without value leaves the filter";
        history.setFilterParameter(tempParameter(kHistAllowedInCombination, false));
        EXPECT_EQ(enabled(), "-EEE-");
        history.setFilterParameter(PARI::ParameterConstPtr());
        EXPECT_EQ(enabled(), "EEEEE") << "an empty pointer clears the filter";
        // One notification for each of the five filter calls, the two that remove filters
        // included.
        EXPECT_EQ(observer.count, 5);
    }));
}

TEST_F(SewHistory, ANodeSelectsTheEntryOfItsPersistentObjectId)
{
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *makeHistory(3);
        history.addEntry(histPattern(2, 12));
        history.addEntry(histPattern(3, 13));
        history.addEntry(histPattern(4, 14));
    }));
    ASSERT_TRUE(onUi([&] {
        // A new history reads the file first.
        CUICSewModelHistory& history = *makeHistory(3);
        observer.count = 0;
        // The number 99 belongs to no entry; the object id 2 alone finds the oldest entry, at
        // index 2 of 14, 13, 12.
        history.selectEntryOfNode(histPattern(2, 99));
        EXPECT_EQ(history.getValue(), 2.0F);
        // 3.9 read as a long is 3, the id of the entry at index 1.
        history.selectEntryOfNode(histNode({tempParameter(kHistObjectId, 3.9F)}));
        EXPECT_EQ(history.getValue(), 1.0F) << "the id compared as a long";
        history.selectEntryOfNode(histPattern(8, 14));
        EXPECT_EQ(history.getValue(), -1.0F);
        // An entry is selected again first, so that the -1 expected next comes from the node
        // without an id and not from the step before.
        history.selectEntryOfNode(histPattern(4, 14));
        history.selectEntryOfNode(histNode({tempParameter(kHistNumber, 14)}));
        EXPECT_EQ(history.getValue(), -1.0F);
        history.selectEntryOfNode(PCC::CatalogNodePtr());
        EXPECT_EQ(history.getValue(), -1.0F);
        // One for the read and six for the selections. The last selection counts too, although the
        // value was already -1.
        EXPECT_EQ(observer.count, 7) << "the read, then every selection";
    }));
}

TEST_F(SewHistory, ADamagedFileGivesTheEntriesReadWholeBeforeTheDamage)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> listed;
    };
    HistFile twoOfThree;
    twoOfThree.i32(1).i32(3).pattern(1, 11).pattern(2, 12);
    HistFile cutInSecond;
    // The second entry promises two values, but the file ends after the id of the second one,
    // before its type.
    cutInSecond.i32(1).i32(2).pattern(1, 11).i32(2).longValue(kHistNumber, 12).i16(kHistObjectId);
    HistFile cutInSettings;
    cutInSettings.i32(1).i32(2).pattern(1, 11).i32(2).longValue(kHistNumber, 12).longValue(kHistObjectId, 2);
    // Both values are complete and only the long of the setting is missing. The entry is still
    // left out whole, not listed without its settings.
    cutInSettings.i32(1).i16(kHistRepeatCount).i16(2);
    HistFile withoutId;
    // This entry is well formed, so the reader can step over it and still reach 13; a missing id
    // costs one entry, not the rest of the file.
    withoutId.i32(1).i32(3).pattern(1, 11).i32(1).longValue(kHistNumber, 12).i32(0).pattern(3, 13);
    HistFile unknownType;
    unknownType.i32(1).i32(2).pattern(1, 11).i32(1).i16(kHistNumber).i16(77).i32(1).i32(0).pattern(3, 13);
    HistFile version2;
    // The content after the version would be readable, so the version number alone makes the list
    // empty.
    version2.i32(2).i32(1).pattern(1, 11);
    HistFile negativeCount;
    negativeCount.i32(1).i32(-1).pattern(1, 11);
    HistFile negativeElements;
    negativeElements.i32(1).i32(1).i32(-5).i32(0);
    HistFile extraValues;
    extraValues.i32(1)
        .i32(1)
        .i32(3)
        .longValue(kHistNumber, 11)
        .longValue(kHistObjectId, 1)
        .longValue(kHistPatternType, 4);
    // Of these two settings only the repeat count is tracked; the combination id is read past and
    // dropped, as is the pattern type among the values above.
    extraValues.i32(2).longValue(kHistCombinationId, 9).longValue(kHistRepeatCount, 2);
    const Case cases[] = {
        {"an empty file", "", {}},
        {"the version cut off", std::string("\x01\x00", 2), {}},
        {"version 2", version2.bytes(), {}},
        {"a count above the entries", twoOfThree.bytes(), {"11", "12"}},
        {"the second entry cut off", cutInSecond.bytes(), {"11"}},
        {"the second entry cut off in its settings", cutInSettings.bytes(), {"11"}},
        {"an entry without object id", withoutId.bytes(), {"11", "13"}},
        {"an unknown value type", unknownType.bytes(), {"11"}},
        {"a negative count", negativeCount.bytes(), {}},
        {"a negative element count", negativeElements.bytes(), {}},
        {"values that an entry does not keep", extraValues.bytes(), {"11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the file and is read by a new history, since one that already lists
        // entries would not read again.
        putFile(c.bytes);
        EXPECT_EQ(reloaded(5), c.listed);
    }
    ASSERT_TRUE(onUi([&] {
        // This is the history of the last case, so the case with the extra values has to stay at
        // the end of the table.
        CUICSewModelHistory& history = *histories.back();
        EXPECT_EQ(settings(history, 0), (std::vector<std::string>{"23=2"})) << "only recorded settings are kept";
        auto* entry = static_cast<CUICSewModelHistory::CHistoryItem*>(history.entryForValue(0.0F));
        EXPECT_FALSE(entry->getEntryValues().contains(kHistPatternType));
        EXPECT_EQ(entry->getObjectId(), 1);
    }));
}

TEST_F(SewHistory, TheFileIsReadWhileTheListIsEmptyAndAReadThatFindsNothingNotifiesNobody)
{
    // A version the reader refuses stands in for a file without entries; the two queries below
    // each find nothing and stay silent.
    putFile(HistFile().i32(2).bytes());
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *makeHistory(3);
        EXPECT_EQ(history.getMaximum(), -1.0F);
        EXPECT_EQ(history.getMaximum(), -1.0F);
        EXPECT_EQ(observer.count, 0);
    }));
    putFile(HistFile().i32(1).i32(1).pattern(1, 11).bytes());
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *histories[0];
        EXPECT_EQ(texts(history), (std::vector<std::string>{"11"})) << "read again at the next query";
        // The helper asks several times, but only the first query reads the file, so there is one
        // notification.
        EXPECT_EQ(observer.count, 1);
    }));
    putFile(HistFile().i32(1).i32(1).pattern(2, 12).bytes());
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *histories[0];
        EXPECT_EQ(texts(history), (std::vector<std::string>{"11"})) << "not read again once listed";
        history.addEntry(histPattern(3, 13));
        // The entry 12 put into the file meanwhile is not merged in: an addition builds on the
        // list in memory.
        EXPECT_EQ(texts(history), (std::vector<std::string>{"13", "11"}));
    }));
}

TEST_F(SewHistory, AFailedWriteKeepsTheListAndTheNextAdditionWritesItWhole)
{
    // A directory in the file's place makes opening it for writing fail.
    std::filesystem::create_directories(filePath());
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *makeHistory(3);
        history.addEntry(histPattern(1, 11));
        EXPECT_EQ(texts(history), (std::vector<std::string>{"11"}));
    }));
    // Removes the directory, which works only because it is still empty, and so frees the path for
    // the next write.
    std::filesystem::remove(filePath());
    ASSERT_TRUE(onUi([&] {
        CUICSewModelHistory& history = *histories[0];
        history.addEntry(histPattern(2, 12));
        EXPECT_EQ(texts(history), (std::vector<std::string>{"12", "11"}));
    }));
    // Entry 11 was never written by its own addition. Reading it back shows that the later write
    // stores the whole list, not just the new entry.
    EXPECT_EQ(reloaded(3), (std::vector<std::string>{"12", "11"}));
}

TEST(SewHistoryTrackedSettings, AreTheTwentyStitchSettings)
{
    const std::vector<std::int32_t> expected = {12,  13,  14,  23,  34,  37,  128, 167, 183, 203,
                                                213, 214, 215, 216, 302, 303, 304, 334, 395, 408};
    std::vector<std::int32_t> ids;
    CUICSewModelHistory::getTrackedParameterIds().toVector(ids);
    EXPECT_EQ(ids, expected);
    std::vector<std::int32_t> tracked;
    // The range starts below zero and ends well above the largest tracked id, 408, so ids wrongly
    // accepted around the set would show. Counting upwards gives the ascending order that the
    // comparison needs.
    for (std::int32_t id = -2; id < 700; ++id) {
        if (CUICSewModelHistory::isTrackedParameter(id)) {
            tracked.push_back(id);
        }
    }
    EXPECT_EQ(tracked, expected);
}

} // namespace
