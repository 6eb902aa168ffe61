// The models and actions that a storage-device catalog hands the screens, over a logic device that
// answers when the test says so: row texts (names without extension, numbers), the thumbnail
// cache of the process, the selected row, the free-space gauge, the go-to-parent button, the
// device buttons, the entry and filter indicators, the folder-name lookup and the lookup of all of
// them by accessor name.
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "ui/UICUtil/catalog/CUICatalogLookup.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include "framework/BTI/CByteArray.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIStorageDeviceCatalog;
using Row = CUIStorageDeviceCatalog::CNodePresentationModel;

constexpr std::uint16_t kSdmScaleX = 215; // a float property

// A thumbnail property whose bytes the decoder does not take for a picture: the row still keeps
// the provider it made.
PARI::ParameterPtr sdmThumbnail()
{
    PARI::ParameterPtr parameter(new PARI::CParameter(CUIStorageDeviceCatalog::kPropertyThumbnail));
    auto bytes = std::make_unique<BTI::CByteArray>();
    bytes->attach(new std::uint8_t[5]{'j', 'p', 'g', 1, 2}, 5);
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::move(bytes))));
    return parameter;
}

std::string sdmText(UIF::CUIFModel* model)
{
    UIF::IUIFTextProvider* provider = model != nullptr ? model->getTextProvider() : nullptr;
    const char* text = provider != nullptr ? provider->getText() : nullptr;
    return text != nullptr ? text : "<none>";
}

// A device manager that hands out no device: the test hands the catalog its device. It answers an
// empty name at once with no device.
class SdmDeviceMGR : public SDDI::IDeviceMGR {
public:
    std::uint32_t getDefaultPriority() const override { return 20; }
    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) override
    {
        // Any other name stays unanswered, which leaves the catalog waiting until the test calls
        // receiveDevice() itself. The null check comes first because *name reads through the
        // pointer.
        if (name != nullptr && *name == '\0') {
            callback->deviceNotificationReceiveDevice(nullptr);
        }
    }
    void getKnownDevices(SDDI::IDeviceNotificationCB*) override {}
    void registerDevice(SDDI::ILogicDeviceProvider*) override {}
    void registerNotificationCB(SDDI::IDeviceNotificationCB*) override {}
    void unregisterDevice(SDDI::ILogicDeviceProvider*) override {}
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB*) override {}
};

// A catalog over the fake device "Fake": root "Fake" with the entries "Design.exp" (a float 2.5),
// "A.bc" (a long 7, help text) and "Rose.exp" (thumbnail), the folder "Home" (labelled "My
// designs") holding "Sub" holding "Deeper".
class SdmCatalog : public uicutiltest::CatalogFixture {
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        // The manager has to be in place before a test brings the catalog up, because opening a
        // device asks it. TearDown removes it with deleteInstance().
        SDDI::IDeviceMGR::setInstance(new SdmDeviceMGR);
        // The tree is built before any catalog exists. The folders are kept as members so that a
        // test can open one directly and compare the current folder by identity.
        root = pcctest::makeRoot("Fake");
        auto& factory = pcctest::factoryOf(root);
        PCC::CatalogEntryPtr design = factory.createEntry("Design.exp");
        PARI::ParameterPtr scale(new PARI::CParameter(kSdmScaleX, PARI::VariantPtr(new PARI::CVariant(2.5F))));
        design->setProperty(scale);
        PCC::CatalogEntryPtr letter = factory.createEntry("A.bc");
        letter->setProperty(pcctest::longProperty(CUIStorageDeviceCatalog::kPropertyNodeIndex, 7));
        letter->setProperty(pcctest::stringProperty(CUIStorageDeviceCatalog::kPropertyHelp, "about A"));
        // Rose.exp is the only entry with a thumbnail, and it has no index or scale; the tests on
        // missing texts depend on that.
        factory.createEntry("Rose.exp")->setProperty(sdmThumbnail());
        home = factory.createFolder("Home");
        home->setProperty(pcctest::stringProperty(CUIStorageDeviceCatalog::kPropertyFeatureLabel, "My designs"));
        sub = pcctest::factoryOf(home).createFolder("Sub");
        deeper = pcctest::factoryOf(sub).createFolder("Deeper");
    }
    void TearDown() override
    {
        // The base fixture comes down while the manager is still installed; then the manager goes,
        // and the folder handles are let go last, from the deepest up to the root.
        CatalogFixture::TearDown();
        SDDI::IDeviceMGR::deleteInstance();
        deeper = nullptr;
        sub = nullptr;
        home = nullptr;
        root = nullptr;
    }
    // Plays the device's side by hand, one answer at a time. openDevice() only asks the manager,
    // which stays silent; receiveDevice() then delivers the fake device, and only after the next
    // settle() is there a client to hand the root folder to. Swapping the steps or leaving out a
    // settle() would answer a question not yet asked. It ends with the root shown and the catalog
    // idle.
    void openFake()
    {
        bringCatalogUp();
        ASSERT_TRUE(onUi([&] { catalog->openDevice(kFake, PARI::ParameterConstPtr(), false); }));
        ASSERT_TRUE(settle());
        catalog->receiveDevice(&device);
        ASSERT_TRUE(settle());
        device.client()->logicDeviceReceiveFolder(root);
        ASSERT_EQ(state(), "idleCatalog");
    }
    // Opens the folder directly, whether or not it is a child of the one shown: a test goes from
    // the root straight to Deeper.
    void showFolder(const PCC::CatalogFolderPtr& folder)
    {
        ASSERT_TRUE(onUi([&] { catalog->openFolder(folder); }));
        ASSERT_TRUE(settle());
    }

    // One pointer for opening the device and for asking for its button. Device buttons compare the
    // address of the name and not its letters, so a second "Fake" would not do.
    static constexpr const char* kFake = "Fake";
    uicutiltest::CatalogFakeDevice device{"Fake"};
    PCC::CatalogFolderPtr root;
    PCC::CatalogFolderPtr home;
    PCC::CatalogFolderPtr sub;
    PCC::CatalogFolderPtr deeper;
};

TEST_F(SdmCatalog, RowsShowNamesWithoutExtensionNumbersAndHelpTexts)
{
    openFake();
    struct Case {
        const char* name;
        std::int32_t property;
        const char* text;
    };
    // Each case sets the text property for its kind of node and reads one row. The float 2.5 is
    // shown with two decimals as "2.50". A property that the node lacks, and the property -1, give
    // no text. The extension .exp is dropped from a name, while .bc stays.
    const std::vector<Case> cases = {
        {"Design.exp", CUIStorageDeviceCatalog::kPropertyNodeName, "Design"},
        {"A.bc", CUIStorageDeviceCatalog::kPropertyNodeName, "A.bc"},
        {"Home", CUIStorageDeviceCatalog::kPropertyNodeName, "Home"},
        // A label in the current language: as written while no language archive is installed.
        {"Home", CUIStorageDeviceCatalog::kPropertyFeatureLabel, "My designs"},
        {"Design.exp", kSdmScaleX, "2.50"},
        {"A.bc", CUIStorageDeviceCatalog::kPropertyNodeIndex, "7"},
        {"Design.exp", CUIStorageDeviceCatalog::kPropertyNodeIndex, "<none>"},
        {"A.bc", -1, "<none>"},
    };
    ASSERT_TRUE(onUi([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.property));
            const bool folder = std::string(c.name) == "Home";
            if (folder) {
                catalog->setFolderTextProperty(c.property);
            } else {
                catalog->setEntryTextProperty(c.property);
            }
            // The new text property is taken up by rebuilding the rows, so the row has to be
            // fetched after this call. It is looked up by name, as the test sets no sort order to
            // rely on.
            catalog->rebuildList();
            UIF::CUIFPresentationModel* row = catalog->entryForValue(static_cast<float>(catalog->indexOfName(c.name)));
            EXPECT_EQ(sdmText(row), c.text);
            // Folders are active, entries not; the help text is the node's.
            EXPECT_EQ(row->isActive(), folder);
            EXPECT_STREQ(row->getHelpPage(), std::string(c.name) == "A.bc" ? "about A" : nullptr);
        }
    }));
    // The name rule on its own: ".exp" is kept whole, since cutting it would leave nothing, and a
    // name of 120 characters without extension comes back at full length.
    EXPECT_EQ(Row::displayName("Rose.exp"), "Rose");
    EXPECT_EQ(Row::displayName(".exp"), ".exp");
    EXPECT_EQ(Row::displayName(std::string(120, 'x')), std::string(120, 'x'));
}

// With names for entries without thumbnail, such an entry shows its name where its text property
// has none; an entry with a thumbnail keeps its property text and a folder its label.
TEST_F(SdmCatalog, NamesWithoutThumbnailStandInForEntriesOnly)
{
    openFake();
    ASSERT_TRUE(onUi([&] {
        catalog->setNameWithoutThumbnail(true);
        // The index is a property that only A.bc has, with the value 7. Its row is still expected
        // to show "A.bc", so the name takes the place of an existing property text too. Rose.exp
        // has a thumbnail and no index, so it is left with no text.
        catalog->setEntryTextProperty(CUIStorageDeviceCatalog::kPropertyNodeIndex);
        catalog->setFolderTextProperty(CUIStorageDeviceCatalog::kPropertyFeatureLabel);
        catalog->rebuildList();
        const auto textOf = [&](const char* name) {
            return sdmText(catalog->entryForValue(static_cast<float>(catalog->indexOfName(name))));
        };
        EXPECT_EQ(textOf("Design.exp"), "Design");
        EXPECT_EQ(textOf("A.bc"), "A.bc");
        EXPECT_EQ(textOf("Rose.exp"), "<none>");
        EXPECT_EQ(textOf("Home"), "My designs");
    }));
}

TEST_F(SdmCatalog, TheSelectedRowShowsTheRowOfTheCatalogsValueAndTheFolderModelTheFolder)
{
    openFake();
    ASSERT_TRUE(onUi([&] {
        CUIStorageDeviceCatalog::CSelectedNodePresentationModel* selected = catalog->getSelectedNodeModel();
        // Nothing is selected after opening, so there is no row to borrow a text from. Once the
        // value is set, the same model object answers with that row's text and help page, with no
        // settle() between.
        EXPECT_EQ(sdmText(selected), "<none>");
        catalog->setValue(static_cast<float>(catalog->indexOfName("A.bc")));
        EXPECT_EQ(sdmText(selected), "A.bc");
        EXPECT_STREQ(selected->getHelpPage(), "about A");
        EXPECT_EQ(sdmText(catalog->getSelectedFolderModel()), "Fake");
    }));
    showFolder(home);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(sdmText(catalog->getSelectedFolderModel()), "Home"); }));
}

TEST_F(SdmCatalog, TheThumbnailCacheKeepsTheNewest45AndADroppedRowDecodesAgain)
{
    openFake();
    ASSERT_TRUE(onUi([&] {
        // The cache belongs to the process, so rows outside this test may already have pairs in
        // it. The count is noted here and expected again at the end.
        const std::size_t before = Row::cachedThumbnails();
        const PCC::CatalogNodePtr rose = catalog->findEntryByName("Rose.exp");
        std::vector<Row*> rows;
        // 46 rows over one and the same node, one more than the cache holds. They still take a
        // place each, so a pair belongs to the row and not to the node.
        for (std::int32_t i = 0; i < 46; ++i) {
            auto* row = new Row(catalog, rose, i, nullptr, false, CUIStorageDeviceCatalog::kPropertyNodeName);
            // The test owns these rows through this reference; the catalog's list does not know
            // them.
            row->addRef();
            rows.push_back(row);
        }
        UIF::IUIFBitmapProvider* first = rows[0]->getBitmapProvider();
        ASSERT_NE(first, nullptr);
        // Asked again, the row answers its cached provider.
        EXPECT_EQ(rows[0]->getBitmapProvider(), first);
        // Row 0 already has its pair, and rows 1 to 45 add 45 more. That makes 46 for 45 places,
        // so the oldest pair, the one of row 0, is dropped.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            ASSERT_NE(rows[i]->getBitmapProvider(), nullptr);
        }
        EXPECT_EQ(Row::cachedThumbnails(), Row::kThumbnailCacheSize);
        // The first row's pair went with the 46th: it decodes anew, which drops the second's.
        UIF::IUIFBitmapProvider* again = rows[0]->getBitmapProvider();
        // Only the new pointer is compared from here on. The one in first belongs to the dropped
        // pair and must not be used any more.
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Row::cachedThumbnails(), Row::kThumbnailCacheSize);
        EXPECT_EQ(rows[0]->getBitmapProvider(), again);
        // Releasing the last reference removes a row together with its pair, which brings the
        // count back to where it started.
        for (Row* row : rows) {
            row->release();
        }
        EXPECT_EQ(Row::cachedThumbnails(), before);
        // An entry without thumbnail has none; with the name flag it shows its name.
        auto* plain = new Row(catalog, catalog->findEntryByName("Design.exp"), 0, nullptr, true, kSdmScaleX);
        plain->addRef();
        EXPECT_EQ(plain->getBitmapProvider(), nullptr);
        // Design.exp does have the scale 2.5 that this row is told to show, but the name flag wins
        // because there is no thumbnail.
        EXPECT_EQ(sdmText(plain), "Design");
        plain->release();
    }));
}

TEST_F(SdmCatalog, TheFreeSpaceGaugeComputesOnceUntilInvalidatedAndIsZeroWithoutDevice)
{
    bringCatalogUp();
    ASSERT_TRUE(onUi([&] {
        // Reading the gauge before any device is there gives 0, and it reports itself active in
        // that state. With a device it no longer does.
        EXPECT_EQ(catalog->getFreeSpaceModel()->getValue(), 0.0F);
        EXPECT_TRUE(catalog->getFreeSpaceModel()->isActive());
    }));
    // The steps of openFake() are written out, because the catalog is already up and the gauge had
    // to be read before the device came.
    ASSERT_TRUE(onUi([&] { catalog->openDevice(kFake, PARI::ParameterConstPtr(), false); }));
    ASSERT_TRUE(settle());
    catalog->receiveDevice(&device);
    ASSERT_TRUE(settle());
    device.client()->logicDeviceReceiveFolder(root);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage* gauge = catalog->getFreeSpaceModel();
        // The gauge keeps a computed value, so without this call the reading could be an older
        // one. The next getValue() computes 50 * 100 / 200 = 25.
        gauge->invalidate();
        // The fake device offers 50 of 200.
        EXPECT_EQ(gauge->getValue(), 25.0F);
        EXPECT_FALSE(gauge->isActive());
        EXPECT_FALSE(gauge->isEnabled());
        EXPECT_EQ(gauge->getMaximum(), 100.0F);
    }));
}

TEST_F(SdmCatalog, GoToParentCountsAncestorsAndAtTheRootOpensTheEmptyParent)
{
    openFake();
    showFolder(home);
    showFolder(sub);
    ASSERT_TRUE(onUi([&] {
        // Sub lies below Home, which lies below the root, so there are two ancestors. Setting the
        // value to 1 goes up a single step, to Home.
        EXPECT_EQ(catalog->getGoToParentModel()->getValue(), 2.0F);
        EXPECT_TRUE(catalog->getGoToParentModel()->isVisible());
        catalog->getGoToParentModel()->setValue(1.0F);
    }));
    // The change of folder is carried out after setValue() has returned, so the result can only be
    // checked after settling, in a new onUi() block.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(catalog->getCurrentFolder().get(), home.get());
        // Back in Home, Sub's row is selected.
        EXPECT_EQ(catalog->getSelectedIndex(), catalog->indexOfName("Sub"));
    }));
    showFolder(root);
    ASSERT_TRUE(onUi([&] {
        // The root has no ancestor, so the count is 0 and the button is hidden. Setting its value
        // still works and opens the root's null parent, which leaves the catalog with no current
        // folder and no entries.
        EXPECT_EQ(catalog->getGoToParentModel()->getValue(), 0.0F);
        EXPECT_FALSE(catalog->getGoToParentModel()->isVisible());
        catalog->getGoToParentModel()->setValue(1.0F);
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(catalog->getCurrentFolder().isNull());
        EXPECT_EQ(catalog->getEntryCount(), 0);
        EXPECT_FALSE(catalog->getHasEntriesModel()->isVisible());
    }));
}

TEST_F(SdmCatalog, DeviceButtonsAreSelectedForTheSameTextObjectOnly)
{
    openFake();
    ASSERT_TRUE(onUi([&] {
        // A static array has storage of its own, so its address differs from kFake although the
        // letters are equal. That is what makes the two buttons differ.
        static const char kEqualText[] = "Fake";
        CUIStorageDeviceCatalog::CModelDeviceState* same = catalog->getDeviceStateModel(kFake);
        CUIStorageDeviceCatalog::CModelDeviceState* equal = catalog->getDeviceStateModel(kEqualText);
        EXPECT_NE(same, equal);
        // The models are kept by name pointer: the same pointer gives the same model again, an
        // equal text elsewhere gives another one.
        EXPECT_EQ(catalog->getDeviceStateModel(kFake), same);
        EXPECT_TRUE(same->isSelected());
        EXPECT_FALSE(equal->isSelected());
        // Not being selected does not disable a button; the user can still choose that device.
        EXPECT_TRUE(equal->isEnabled());
        EXPECT_EQ(sdmText(equal), "Fake");
    }));
}

TEST_F(SdmCatalog, EntryAndFilterIndicatorsCountTheFolderAndFollowItsChanges)
{
    openFake();
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(catalog->getHasEntriesModel()->isVisible());
        EXPECT_TRUE(catalog->getHasEntriesModel()->isEnabled());
        // The filter counts the entries of the current folder that carry an equal property. Only
        // A.bc has index 7, so one model gives 1 and is visible, and the other gives 0 and is
        // disabled.
        CUIStorageDeviceCatalog::CModelFilterResult* sevens =
            catalog->getFilterResultModel(pcctest::longProperty(CUIStorageDeviceCatalog::kPropertyNodeIndex, 7));
        CUIStorageDeviceCatalog::CModelFilterResult* nines =
            catalog->getFilterResultModel(pcctest::longProperty(CUIStorageDeviceCatalog::kPropertyNodeIndex, 9));
        EXPECT_EQ(sevens->getValue(), 1.0F);
        EXPECT_TRUE(sevens->isVisible());
        EXPECT_EQ(nines->getValue(), 0.0F);
        EXPECT_FALSE(nines->isEnabled());
        // The count is kept until the list is rebuilt.
        auto& factory = pcctest::factoryOf(root);
        // The entry is added to the folder behind the catalog's back, so the indicator still says
        // 1. Only rebuildList() drops the kept count and tells the observers, and then A.bc and
        // B.bc make 2.
        factory.createEntry("B.bc")->setProperty(pcctest::longProperty(CUIStorageDeviceCatalog::kPropertyNodeIndex, 7));
        EXPECT_EQ(sevens->getValue(), 1.0F);
        uicutiltest::CountingObserver observer;
        sevens->addObserver(&observer);
        catalog->rebuildList();
        EXPECT_EQ(observer.count, 1);
        EXPECT_EQ(sevens->getValue(), 2.0F);
        sevens->removeObserver(&observer);
    }));
    // Deeper is empty, so the indicator goes out as soon as that folder is shown.
    showFolder(deeper);
    ASSERT_TRUE(onUi([&] { EXPECT_FALSE(catalog->getHasEntriesModel()->isVisible()); }));
}

TEST_F(SdmCatalog, TheFolderNameLookupFindsTheTopLevelFolderIgnoringCase)
{
    openFake();
    CUIStorageDeviceCatalog::CModelFolderNameLookup* top = nullptr;
    CUIStorageDeviceCatalog::CModelFolderNameLookup* own = nullptr;
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        // The value is the position of a folder's name in the comma-separated list, or -1 if it is
        // not there. With true the name looked up is that of the top-level folder above the
        // current one, with false that of the current folder itself. At the root the first finds
        // nothing, while "fake" matches the root Fake at position 2.
        top = catalog->createFolderNameLookup("Quilt,Home", true);
        top->addRef();
        own = catalog->createFolderNameLookup("quilt,deeper,fake", false);
        own->addRef();
        top->addObserver(&observer);
        EXPECT_EQ(top->getValue(), -1.0F) << "the root's own name is neither";
        EXPECT_EQ(own->getValue(), 2.0F);
        // The maximum is the number of names and not the last position: two names give 2, although
        // the highest match is 1.
        EXPECT_EQ(top->getMaximum(), 2.0F);
        EXPECT_EQ(top->getMinimum(), -1.0F);
    }));
    showFolder(home);
    showFolder(sub);
    showFolder(deeper);
    ASSERT_TRUE(onUi([&] {
        // In Deeper both give 1 for different reasons: the top-level folder is still Home, second
        // in its list, and Deeper itself is second in the other list.
        EXPECT_EQ(top->getValue(), 1.0F);
        EXPECT_EQ(own->getValue(), 1.0F);
        EXPECT_GT(observer.count, 0) << "it follows the catalog";
        // The observer leaves before the references are released, while the model surely still
        // exists.
        top->removeObserver(&observer);
        top->release();
        own->release();
    }));
}

TEST_F(SdmCatalog, ScreensReachTheModelsAndActionsByAccessorName)
{
    openFake();
    ASSERT_TRUE(onUi([&] {
        using UICUtil::CUICatalogLookup;
        // The lookup has to return the catalog's own objects, so that a screen and the code
        // calling the accessor share one state.
        EXPECT_EQ(CUICatalogLookup::lookup(*catalog, "getGoToParentModel"), catalog->getGoToParentModel());
        EXPECT_EQ(CUICatalogLookup::lookup(*catalog, "getFreeSpaceModel"), catalog->getFreeSpaceModel());
        EXPECT_EQ(CUICatalogLookup::lookup(*catalog, "getHasEntriesModel"), catalog->getHasEntriesModel());
        EXPECT_EQ(CUICatalogLookup::lookup(*catalog, "getSelectedNodeModel"), catalog->getSelectedNodeModel());
        EXPECT_EQ(CUICatalogLookup::lookup(*catalog, "getSelectedFolderModel"), catalog->getSelectedFolderModel());
        // Each malformed text gives null and creates nothing: an empty argument, a missing closing
        // bracket, a flag of 2, a number followed by a letter, and an unknown name.
        for (const char* wrong : {"getDeviceStateModel()", "getDeviceStateModel(Fake", "createFolderNameLookup(2,A)",
                                  "createActionChangeFolderProperty(7x)", "nothing"}) {
            EXPECT_EQ(CUICatalogLookup::lookup(*catalog, wrong), nullptr) << wrong;
        }
        // A button and the action that opens its device name one text object.
        auto* button = static_cast<CUIStorageDeviceCatalog::CModelDeviceState*>(
            CUICatalogLookup::lookup(*catalog, "getDeviceStateModel(Other)"));
        ASSERT_NE(button, nullptr);
        // Buttons compare name pointers, so the text cut out of the accessor string has to be
        // replaced by one shared copy. Otherwise the button for Other would not light up after the
        // action has opened it.
        EXPECT_EQ(button->getDeviceName(), CUICatalogLookup::internDeviceName("Other"));
        EXPECT_FALSE(button->isSelected());
        UIF::IUIFReferenceCounted* open = CUICatalogLookup::lookup(*catalog, "createActionOpenDevice(Other)");
        ASSERT_NE(open, nullptr);
        // Holds the action during execute() and lets it go afterwards. The casts are unchecked and
        // are right only because this accessor name yields an action.
        open->addRef();
        static_cast<UICI::IUIAction*>(static_cast<UIF::IUIFActionCB*>(open))->execute(0.0F);
        open->release();
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        using UICUtil::CUICatalogLookup;
        // The manager gives no answer for Other, yet its button is selected: the device asked for
        // counts, not one that has arrived.
        EXPECT_TRUE(static_cast<CUIStorageDeviceCatalog::CModelDeviceState*>(
                        CUICatalogLookup::lookup(*catalog, "getDeviceStateModel(Other)"))
                        ->isSelected());
        // The flag 0 asks for the current folder's own name, and Fake stands at position 1 of the
        // list. The result would be 1 if the old root were still shown; -1 proves that opening
        // another device has cleared the folder.
        UIF::IUIFReferenceCounted* lookup = CUICatalogLookup::lookup(*catalog, "createFolderNameLookup(0,x,Fake)");
        ASSERT_NE(lookup, nullptr);
        lookup->addRef();
        EXPECT_EQ(static_cast<UIF::CUIFValueModel*>(lookup)->getValue(), -1.0F) << "the other device shows no folder";
        lookup->release();
    }));
}

} // namespace
