// The parameter value models: the list of a string parameter's possible values from a vector
// parameter or a fixed list, with filters, the selection and the change request; and the list of
// the whole dictionary with its entry texts and the edit box.
#include "ui/UICUtil/models/CUIModelParams.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICUtil/models/CUIModelVectorParam.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/tests/BitmapProviderTestSupport.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

using uicutiltest::tempParameter;

// KVD_NEEDLE_AVAILABLE_NAMES (string vector) and KVD_NEEDLE_NAME (string); KVD_PRESSER_FOOT_NAME.
constexpr std::uint16_t kVectorParamNames = 533;
constexpr std::uint16_t kVectorParamName = 534;
constexpr std::uint16_t kVectorParamFoot = 350;

// Notes the change requests ("<id>=<value text>") and the save requests ("save") in order.
class VectorParamRequests : public partest::ChangeRequests,
                            public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    // Requests are noted for the ids named here, so a test that uses another target parameter has
    // to build its own object.
    explicit VectorParamRequests(std::initializer_list<std::uint16_t> ids)
    {
        for (std::uint16_t id : ids) {
            registerParameter(id, true);
        }
    }
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        // A change request carries the wanted value in the temporary layer. A missing value is
        // noted as an empty text and one that is not a string as "?".
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        std::string text;
        if (!value.isNull()) {
            text = value->isString() ? value->getString() : std::string("?");
        }
        note(std::to_string(parameter->getId()) + "=" + text);
    }
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override { note("save"); }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        // Swapping under the lock hands out the lines and empties the list in one step, so each
        // call returns just what came in since the previous one.
        std::vector<std::string> taken;
        taken.swap(m_heard);
        return taken;
    }

private:
    void note(const std::string& line)
    {
        // Requests arrive on another thread than the one that calls take(). The mutex is not
        // recursive, so note() must not be called with it held.
        std::lock_guard lock(m_mutex);
        m_heard.push_back(line);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

class CUIModelVectorParamTest : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        // The requests object is a message receiver, so it is made on the UI thread here and
        // destroyed there in TearDown().
        ASSERT_TRUE(onUi([this] {
            requests = std::make_unique<VectorParamRequests>(
                std::initializer_list<std::uint16_t>{kVectorParamName, kVectorParamFoot});
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            // The models go first, while the receiver and the UI thread still exist. The observer
            // is taken off before the release, because a model that others still hold would
            // otherwise keep its address.
            for (UIF::CUIFModel* model : held) {
                model->removeObserver(&observer);
                model->release();
            }
            requests.reset();
        }));
        uicutiltest::ModelFixture::TearDown();
    }
    void ui(const std::function<void()>& work)
    {
        ASSERT_TRUE(onUi(work));
        // Setting a value or announcing a parameter sends messages. Waiting here lets the tests
        // check requests and counts directly after the call.
        ASSERT_TRUE(settle());
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ui([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
    }
    // The model made on the UI thread, held and observed until the test ends.
    template <class Model>
    Model* keep(const std::function<Model*()>& make)
    {
        Model* model = nullptr;
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(onUi([&] {
            model = make();
            // This reference belongs to the fixture and is given back in TearDown(), so a test
            // must not release a kept model itself.
            model->addRef();
            model->addObserver(&observer);
            held.push_back(model);
        }));
        return model;
    }
    // The texts of the entries, by their text providers.
    static std::vector<std::string> texts(UICUtil::CUIModelVectorParam* model)
    {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < model->getEntryCount(); ++i) {
            UIF::IUIFTextProvider* provider = model->getEntry(i)->getTextProvider();
            // An entry that shows a picture has no text provider, and a placeholder marks it so
            // that positions in the list stay comparable.
            shown.push_back(provider == nullptr ? "(picture)" : provider->getText());
        }
        return shown;
    }

    std::unique_ptr<VectorParamRequests> requests;
    std::vector<UIF::CUIFModel*> held;
    // One observer serves every kept model, so its count is the sum over all of them. A test with
    // several models has to compare against an earlier count.
    uicutiltest::CountingObserver observer;
};

TEST_F(CUIModelVectorParamTest, AVectorListIsEmptyBeforeItsFirstValueAndKeepsTheBlanksOfItsElements)
{
    auto* model = keep<UICUtil::CUIModelVectorParam>(
        [] { return new UICUtil::CUIModelVectorParam(kVectorParamNames, kVectorParamName, nullptr); });
    // The maximum is the index of the last entry, so an empty list has -1, which lies below every
    // valid index.
    EXPECT_EQ(model->getMaximum(), -1.0F);
    EXPECT_EQ(model->entryForValue(0.0F), nullptr);
    ui([&] { model->setValue(0.0F); });
    EXPECT_TRUE(requests->take().empty());
    EXPECT_EQ(observer.count, 1) << "an empty list still notifies";

    announce(tempParameter(kVectorParamNames, std::vector<std::string>{"80", " 90 ", "100"}));
    EXPECT_EQ(observer.count, 2);
    EXPECT_EQ(model->getMaximum(), 2.0F);
    EXPECT_EQ(texts(model), (std::vector<std::string>{"80", " 90 ", "100"}));
    // A value is cut to its whole part to find the entry: 2.7 means entry 2, while 3.0 is already
    // past the end.
    EXPECT_EQ(model->entryForValue(2.7F), model->getEntry(2));
    EXPECT_EQ(model->entryForValue(3.0F), nullptr);
    EXPECT_EQ(model->entryForValue(0.0F), model->getEntry(0));
    // Cutting -0.5 to a whole number would give 0 and so the first entry. The sign has to be
    // checked before the fraction is dropped.
    EXPECT_EQ(model->entryForValue(-0.5F), nullptr) << "any negative value";

    // setValue(1.9) asks for the value of entry 1; outside the range nothing goes out.
    ui([&] {
        model->setValue(1.9F);
        model->setValue(3.0F);
        model->setValue(-0.5F);
    });
    // One request from three calls: 1.9 means entry 1, and its blanks are sent as they stand
    // because the receiver must get the exact element.
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"534= 90 "}));
    // All three setValue() calls notify, including the two outside the range: 2 + 3 = 5.
    EXPECT_EQ(observer.count, 5);

    // A new vector replaces every entry.
    announce(tempParameter(kVectorParamNames, std::vector<std::string>{"70"}));
    EXPECT_EQ(texts(model), (std::vector<std::string>{"70"}));
}

TEST_F(CUIModelVectorParamTest, TheSelectionIsTheFirstEntryEqualToTheCurrentValue)
{
    // Announced before the model exists, so the list has to pick up a value that was delivered
    // earlier and not wait for the next message.
    announce(tempParameter(kVectorParamNames, std::vector<std::string>{"B", "A", "C", "A"}));
    auto* model = keep<UICUtil::CUIModelVectorParam>(
        [] { return new UICUtil::CUIModelVectorParam(kVectorParamNames, kVectorParamName, nullptr); });
    EXPECT_EQ(model->getValue(), -1.0F) << "no current value";
    struct Case {
        const char* current;
        float index;
    };
    // "A" stands at 1 and 3 and the first one wins. The comparison is exact, so "a" does not match
    // "A", and a value that is not in the list gives -1.
    const Case cases[] = {{"C", 2.0F}, {"A", 1.0F}, {"D", -1.0F}, {"a", -1.0F}, {"", -1.0F}};
    for (const Case& c : cases) {
        const int before = observer.count;
        announce(tempParameter(kVectorParamName, c.current));
        EXPECT_EQ(model->getValue(), c.index) << c.current;
        // The notification does not depend on the index: from "D" to "a" it stays at -1 and the
        // observer still hears of the change.
        EXPECT_EQ(observer.count, before + 1) << "a change of the current value notifies";
    }
}

TEST_F(CUIModelVectorParamTest, FixedListsAreTrimmedAndFilteredBetweenCommas)
{
    struct Case {
        const char* filter;
        std::vector<std::string> entries;
    };
    // An entry passes if the filter contains it with a comma on each side. "5020 B" without outer
    // commas therefore lets nothing through, and ",5020," does not match "5020 A". A null or empty
    // filter lets everything through.
    const Case cases[] = {
        {nullptr, {"5020 A", "5020 B"}},
        {"", {"5020 A", "5020 B"}},
        {",5020 B,", {"5020 B"}},
        {",x,5020 A,5020 B,", {"5020 A", "5020 B"}},
        {"5020 B", {}},
        {",5020,", {}},
    };
    for (const Case& c : cases) {
        auto* model = keep<UICUtil::CUIModelVectorParam>([&] {
            // The fixed text is split at commas and trimmed at the ends of each part, so "  5020 A
            // " becomes "5020 A" and keeps its inner blank.
            return new UICUtil::CUIModelVectorParam("  5020 A ,5020 B  ", kVectorParamFoot, nullptr, c.filter);
        });
        // The null filter gets a name of its own, since streaming a null character pointer is not
        // allowed.
        EXPECT_EQ(texts(model), c.entries) << (c.filter == nullptr ? "null" : c.filter);
    }
    // A filter applies to the elements of a vector as they are.
    announce(tempParameter(kVectorParamNames, std::vector<std::string>{"A", " B", "C"}));
    // Elements of a vector are not trimmed: " B" is looked up as ", B," with its blank and found,
    // while "C" is not in the filter.
    auto* vector = keep<UICUtil::CUIModelVectorParam>(
        [] { return new UICUtil::CUIModelVectorParam(kVectorParamNames, kVectorParamName, nullptr, ",A, B,B,"); });
    EXPECT_EQ(texts(vector), (std::vector<std::string>{"A", " B"}));
}

// A list text, as the sewing controller reports a pattern's alternatives: names between commas, and
// an empty (or blank) text for none, whose list offers nothing to choose.
TEST_F(CUIModelVectorParamTest, AListTextOfAVectorParameterSplitsAtCommasAndAnEmptyOneHasNoEntries)
{
    // The presser-foot alternatives, a text parameter, and the feature string that takes the choice.
    constexpr std::uint16_t alternatives = 218;
    constexpr std::uint16_t chosen = 234;
    auto* model = keep<UICUtil::CUIModelVectorParam>(
        [] { return new UICUtil::CUIModelVectorParam(alternatives, chosen, nullptr); });
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    // Unlike the elements of a vector, the parts of a text are trimmed, so " 1C " gives "1C". A
    // text that is empty after trimming gives no entry at all, not one empty entry.
    const Case cases[] = {{"B,C", {"B", "C"}}, {"", {}}, {"  ", {}}, {" 1C ", {"1C"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        announce(tempParameter(alternatives, std::string(c.text)));
        EXPECT_EQ(texts(model), c.entries);
    }
    // Nothing to choose: no change is asked for; with names, the choice is.
    ASSERT_TRUE(
        onUi([&] { requests = std::make_unique<VectorParamRequests>(std::initializer_list<std::uint16_t>{chosen}); }));
    announce(tempParameter(alternatives, std::string("")));
    // Index 0 does not exist in an empty list, so the call must not send a request with an empty
    // value, which would wipe the chosen name.
    ui([&] { model->setValue(0.0F); });
    EXPECT_TRUE(requests->take().empty());
    announce(tempParameter(alternatives, std::string("1D,3A")));
    ui([&] { model->setValue(1.0F); });
    // Index 1 of "1D,3A" is "3A", and the request goes to 234, the target parameter, not to 218,
    // which supplied the list.
    EXPECT_EQ(requests->take(), std::vector<std::string>{"234=3A"});
}

TEST_F(CUIModelVectorParamTest, AnEntryShowsItsPictureWhenTheSkinHasItElseItsTextWithThePrefix)
{
    uiftest::BpFactory pictures;
    GkBitmap bitmap;
    // Four bytes are 2 x 2 pixels of 8 bits. The bitmap only points at them, so the vector has to
    // live until the picture is encoded.
    std::vector<std::uint8_t> pixels(4, 0xE0);
    bitmap.bitsPerPixel = 8;
    bitmap.width = 2;
    bitmap.height = 2;
    bitmap.flags = GkBitmap::kForeignPixels;
    bitmap.data = pixels.data();
    std::uint32_t size = 0;
    const auto tagged = UIF::CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size);
    // The encoded data starts with a tag of three bytes. The factory is told the type separately,
    // so it gets the bytes behind the tag, from offset 3 up to `size`.
    pictures.add("needle_80", "bmp", std::vector<std::uint8_t>(tagged.get() + 3, tagged.get() + size));

    announce(tempParameter(kVectorParamNames, std::vector<std::string>{"80", "90"}));
    // Three models over the same vector: the first has a bitmap prefix, the second also a text
    // prefix, the third neither. The bitmap name is the prefix plus the element, as in
    // "needle_80".
    auto* bitmaps = keep<UICUtil::CUIModelVectorParam>(
        [] { return new UICUtil::CUIModelVectorParam(kVectorParamNames, kVectorParamName, "needle_"); });
    auto* prefixed = keep<UICUtil::CUIModelVectorParam>([] {
        return new UICUtil::CUIModelVectorParam(kVectorParamNames, kVectorParamName, "needle_", nullptr, "Nr. ");
    });
    auto* plain = keep<UICUtil::CUIModelVectorParam>(
        [] { return new UICUtil::CUIModelVectorParam(kVectorParamNames, kVectorParamName, nullptr); });
    ASSERT_TRUE(onUi([&] {
        UIF::IUIFBitmapProvider* picture = bitmaps->getEntry(0)->getBitmapProvider();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture, UIF::CUIFLoadableBitmapProvider::getProvider("needle_80")) << "the shared provider";
        EXPECT_EQ(bitmaps->getEntry(1)->getBitmapProvider(), nullptr) << "the skin has no needle_90";
        EXPECT_EQ(texts(bitmaps), (std::vector<std::string>{"(picture)", "90"}));
        EXPECT_EQ(plain->getEntry(0)->getBitmapProvider(), nullptr) << "no bitmap prefix";

        // getText() is the element with its prefix, whereas the text provider used by texts()
        // gives the bare "90".
        EXPECT_STREQ(bitmaps->getEntry(1)->getText(), "needle_90") << "the bitmap prefix stands in for the text prefix";
        EXPECT_STREQ(prefixed->getEntry(0)->getText(), "Nr. 80");
        // With neither prefix getText() stays empty, so the element has to be read through the
        // text provider.
        EXPECT_STREQ(plain->getEntry(0)->getText(), "");
    }));
    // The providers are shared beyond a single model, so they are unloaded while `pictures` still
    // exists and none of them carries over into another test.
    ASSERT_TRUE(onUi([&] { UIF::CUIFLoadableBitmapProvider::unloadAll(); }));
}

// ---- The parameter list ------------------------------------------------------------------------

// The position of a name in the name-sorted dictionary.
float vectorParamListIndex(const char* name)
{
    for (std::int16_t i = 0; i < PARI::CParamInfo::getCount(); ++i) {
        if (std::strcmp(PARI::CParamInfo::getNameByIndex(i), name) == 0) {
            return static_cast<float>(i);
        }
    }
    // An unknown name fails the test, and -1 lies outside the list, so the caller cannot pick some
    // other parameter by accident.
    ADD_FAILURE() << name;
    return -1.0F;
}

// Stands for the generated box: notes what it offers, writes the entry into the parameter and
// answers the result the test sets.
class VectorParamBoxFactory : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox**) override
    {
        // Read before the entry is written below, so `offered` records what the box would have
        // shown on opening.
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        // The line is type, text, blank, id, "=" and value. Type 5 with a null text for parameter
        // 534 without a value gives "5 534=-".
        offered.push_back(std::to_string(type) + (text == nullptr ? "" : text) + " " +
                          std::to_string(parameter->getId()) + "=" +
                          (value.isNull() || !value->isString() ? "-" : value->getString()));
        // Written whatever the result is, also for a cancelled box. This lets the test tell
        // whether the list looks at the result before it sends.
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(entry)));
        return result;
    }
    std::vector<std::string> offered;
    std::string entry;
    std::int32_t result = UICUtil::IUIWinMsgBox::kResultConfirmed;
};

TEST_F(CUIModelVectorParamTest, TheParameterListOffersACopyInTheBoxAndSendsOnlyOnConfirmation)
{
    auto* list = keep<UICUtil::CUIModelParams>([] { return new UICUtil::CUIModelParams; });
    EXPECT_EQ(list->getMinimum(), 0.0F);
    // The list covers the whole dictionary, and its maximum is the last index, so 614 means 615
    // entries. This number changes when a parameter is added to the dictionary.
    EXPECT_EQ(list->getMaximum(), 614.0F);
    EXPECT_EQ(list->getValue(), -1.0F);
    auto* boxes = new VectorParamBoxFactory;
    UICUtil::IUIWinMsgBox::setFactory(boxes);
    const float needle = vectorParamListIndex("KVD_NEEDLE_NAME");

    // The box writes this entry even though it is cancelled next, so an empty request list proves
    // that the edited value was dropped.
    boxes->entry = "130/705";
    boxes->result = UICUtil::IUIWinMsgBox::kResultCancelled;
    ui([&] { list->setValue(needle); });
    EXPECT_EQ(boxes->offered, (std::vector<std::string>{"5 534=-"})) << "a parameter without values";
    EXPECT_TRUE(requests->take().empty()) << "a cancelled box sends nothing";

    announce(tempParameter(kVectorParamName, "90"));
    boxes->result = UICUtil::IUIWinMsgBox::kResultConfirmed;
    // The fraction is dropped, so 0.9 more still selects the same parameter.
    ui([&] { list->setValue(needle + 0.9F); });
    EXPECT_EQ(boxes->offered.back(), "5 534=90");
    // The order matters: the save request has to follow the change, or the settings would be saved
    // with the old value.
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"534=130/705", "save"}));
    // The box wrote "130/705" into the parameter it was given. The last announced one still says
    // "90", so the list did not hand out the shared object.
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getParameter(kVectorParamName)
                  ->getValue(PARI::CParameter::eTemporaryLayer, true)
                  ->getString(),
              "90")
        << "the box edited a copy";

    ui([&] {
        list->setValue(-1.0F);
        list->setValue(615.0F);
    });
    // Still the two boxes from before. `boxes` is read for the last time here, ahead of
    // deleteFactory().
    EXPECT_EQ(boxes->offered.size(), 2U) << "outside the list no box opens";
    EXPECT_EQ(list->entryForValue(615.0F), nullptr);
    EXPECT_EQ(list->entryForValue(-1.0F), nullptr);
    UICUtil::IUIWinMsgBox::deleteFactory();
}

TEST_F(CUIModelVectorParamTest, AListEntryShowsTheValueTextOfEachType)
{
    // A null text means that the expected string is built from the value itself in the loop below.
    struct Case {
        const char* name;
        PARI::ParameterConstPtr value;
        const char* text;
    };
    const std::string longText(40, 'x');
    // 16 is a float, 181 a boolean, 133 a long.
    const Case cases[] = {
        {PARI::CParamInfo::getName(16), tempParameter(16, 2.5F), "2.50"},
        {PARI::CParamInfo::getName(181), tempParameter(181, true), "true"},
        {PARI::CParamInfo::getName(133), tempParameter(133, std::int32_t{-12}), "-12"},
        {"KVD_NEEDLE_NAME", tempParameter(kVectorParamName, longText.c_str()), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"TR_UMS_SPEED", tempParameter(484, std::vector<double>{1.5, 2.0, 3.0, 4.0}), nullptr},
        {"KVD_NEEDLE_AVAILABLE_NAMES", tempParameter(kVectorParamNames, std::vector<std::string>{"ab", "cd"}), nullptr},
    };
    auto* list = keep<UICUtil::CUIModelParams>([] { return new UICUtil::CUIModelParams; });
    for (const Case& c : cases) {
        announce(c.value);
        UIF::CUIFPresentationModel* entry = nullptr;
        // "UNDEF" as a name would mean that the id is not in the dictionary, and the case would
        // test the wrong entry.
        ASSERT_NE(std::string(c.name), "UNDEF");
        ASSERT_TRUE(onUi([&] {
            entry = list->entryForValue(vectorParamListIndex(c.name));
            // The reference keeps the entry alive between the pieces of UI work, until its text
            // has been copied and it is released at the end of the loop.
            entry->addRef();
        }));
        const std::string shown = entry->getTextProvider()->getText();
        if (c.text != nullptr) {
            EXPECT_EQ(shown, c.text) << c.name;
        } else {
            std::string expected;
            c.value->getValue(PARI::CParameter::eTemporaryLayer, true)->toString(expected);
            // Vectors use the variant's own text form, cut to the same 30 characters as the string
            // of 40 above.
            EXPECT_EQ(shown, expected.substr(0, 30)) << c.name << ": the text value form, cut to 30";
        }
        ASSERT_TRUE(onUi([&] { entry->release(); }));
    }
}

TEST_F(CUIModelVectorParamTest, AListEntryFollowsItsParameterAndNamesItsLiveObjects)
{
    // SEW_COMBINATION_REWIND_IMPLIZIT_MODE is a long that no other model of the tests uses.
    const std::int32_t id = PARI::CParamInfo::getId("SEW_COMBINATION_REWIND_IMPLIZIT_MODE");
    ASSERT_GE(id, 0);
    auto* list = keep<UICUtil::CUIModelParams>([] { return new UICUtil::CUIModelParams; });
    auto* entry = keep<UIF::CUIFPresentationModel>(
        [&] { return list->entryForValue(vectorParamListIndex("SEW_COMBINATION_REWIND_IMPLIZIT_MODE")); });
    // The list hands out its entries by their base type, and the name text is reached through the
    // concrete one.
    auto* item = static_cast<UICUtil::CUIModelParams::CParamItemModel*>(entry);
    // Fetched once and read again after the announcement, so the provider itself has to follow the
    // parameter.
    UIF::IUIFTextProvider* value = entry->getTextProvider();
    EXPECT_STREQ(value->getText(), "") << "no value known";
    EXPECT_FALSE(entry->isEnabled());

    uiftest::TestWidget widget(0, 0, 100, 20);
    UIF::CUIFTextDescriptor* text = widget.getVisualAspect(0)->text();
    const auto colourAfterPrepare = [&] {
        EXPECT_TRUE(onUi([&] { entry->prepareWidget(&widget); }));
        // The top byte is masked out, so the checks compare the three colour bytes alone.
        return text->getColor().getValue() & 0x00FFFFFFU;
    };
    const int before = observer.count;
    EXPECT_EQ(colourAfterPrepare(), 0x00B4B4B4U) << "no object of the id lives";
    {
        // The object exists within this block only. It raises the instance count without
        // delivering a value, which sets the second colour apart from the first.
        const PARI::ParameterPtr alive(new PARI::CParameter(static_cast<std::uint16_t>(id)));
        EXPECT_EQ(colourAfterPrepare(), 0x00464646U) << "an object lives, without a delivered value";
    }
    announce(tempParameter(static_cast<std::uint16_t>(id), std::int32_t{-42}));
    EXPECT_STREQ(value->getText(), "-42") << "refreshed by the changed message";
    // The observer is attached to both the list and the entry, so a rise of one means that just
    // one of them notified.
    EXPECT_EQ(observer.count, before + 1);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(colourAfterPrepare(), 0U);
    EXPECT_EQ(widget.getVisualAspect(0)->text()->getProvider()->getText(), std::string(item->getNameText()));

    // The name text shows the peak once it passed 100.
    const std::string name =
        "SEW_COMBINATION_REWIND_IMPLIZIT_MODE(" + std::to_string(PARI::CParameter::getInstanceCount(id));
    // With a peak above 100 the name would already carry the "/" part, and the next check could
    // not show the short form.
    ASSERT_LE(PARI::CParameter::getPeakInstanceCount(id), 100);
    colourAfterPrepare();
    EXPECT_EQ(std::string(item->getNameText()), name + ")");
    {
        // All 150 objects live at once and die at the end of the block. The live count falls back
        // to what `name` holds, while the peak stays.
        std::vector<PARI::ParameterPtr> crowd;
        for (int i = 0; i < 150; ++i) {
            crowd.emplace_back(new PARI::CParameter(static_cast<std::uint16_t>(id)));
        }
    }
    // The name text is rebuilt when a widget is prepared, so this call has to come before the
    // check. It then reads the name, "(", the live count, "/", the peak and ")".
    colourAfterPrepare();
    EXPECT_EQ(std::string(item->getNameText()),
              name + "/" + std::to_string(PARI::CParameter::getPeakInstanceCount(id)) + ")");
}

} // namespace
