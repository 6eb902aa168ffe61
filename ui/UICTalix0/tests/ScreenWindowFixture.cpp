/*
 * Runs screen windows against the model fixture and looks into what they load and build. The kit,
 * the screen library and the resources are created, used and destroyed inside onUi(), and each
 * input is followed by settleWithKit(), so that a test sees the state after messages have gone
 * both ways. ParameterRequests keeps a running list of requests and saves, and builtWidget() finds
 * the widget that belongs to a row of a layout file.
 */
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"

#include <functional>

#include "io/KICI/CMsgKICActivateLED.h"
#include "io/WFCI/CMsgWFCRejectAllFeetControls.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <filesystem>

namespace screentest {

ScreenResources screenResources(const UICTalix0::CScreenLibrary::CWindow& loaded)
{
    ScreenResources found;
    // A look's pictures, and those of the named looks it uses (a file of components only is no
    // part of its own: its looks count where its components use them).
    std::function<void(const UICTalix0::CScreenLibrary::CPart&, const UICTalix0::CScreenLook&, int)> collect =
        [&](const UICTalix0::CScreenLibrary::CPart& part, const UICTalix0::CScreenLook& look, int depth) {
            for (const UICTalix0::CScreenLookStep& step : look.steps) {
                if (step.state == UICTalix0::CScreenLookStep::kNamedLook) {
                    const UICTalix0::CScreenLook* named = loaded.findLook(part, step.lookName);
                    // The depth limit ends looks that name each other in a circle: a part's own
                    // look is depth 0, and named looks are followed down to depth 8. A name that
                    // is not found is passed over.
                    if (named != nullptr && depth < 8) {
                        collect(part, *named, depth + 1);
                    }
                    continue;
                }
                for (const UICTalix0::CScreenLookItem& item : step.items) {
                    const bool picture = item.kind == UICTalix0::ScreenLookItemKind::picture1 ||
                                         item.kind == UICTalix0::ScreenLookItemKind::picture2;
                    // Only a picture name written in the layout counts; an item marked fromModel
                    // or without a name adds nothing.
                    if (picture && !item.fromModel && !item.name.empty()) {
                        found.pictures.insert(item.name);
                    }
                }
            }
        };
    for (const UICTalix0::CScreenLibrary::CPart& part : loaded.parts()) {
        for (const UICTalix0::CScreenLook& look : part.layout->looks()) {
            collect(part, look, 0);
        }
        for (const UICTalix0::CScreenNode& node : part.layout->nodes()) {
            if (!node.help.empty()) {
                found.helpPages.insert(node.help);
            }
        }
        found.namesUsed.insert(part.callNames.begin(), part.callNames.end());
    }
    return found;
}

ParameterRequests::ParameterRequests(std::initializer_list<std::uint16_t> ids)
{
    for (std::uint16_t id : ids) {
        registerParameter(id, true);
    }
}

void ParameterRequests::onRequest(const PARI::ParameterConstPtr& parameter)
{
    // Read from the temporary layer. For id 17 the entry is 17="on" for a string, 17=5 for a
    // scalar, and 17=? for a null value or another type.
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    std::string shown = "?";
    if (!value.isNull() && value->isString()) {
        shown = "\"" + value->getString() + "\"";
    } else if (!value.isNull() && value->isScalar()) {
        shown = std::to_string(value->getLong());
    }
    // The mutex guards m_heard and m_taken, as handlers append while a test reads. The value's
    // text is made before the lock is taken.
    std::lock_guard lock(m_mutex);
    m_heard.push_back(std::to_string(parameter->getId()) + "=" + shown);
}

void ParameterRequests::onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*)
{
    std::lock_guard lock(m_mutex);
    // Goes into the same list as the requests, so a test can check that a save came after the
    // changes.
    m_heard.emplace_back("save");
}

std::vector<std::string> ParameterRequests::heard()
{
    std::lock_guard lock(m_mutex);
    return m_heard;
}

std::vector<std::string> ParameterRequests::since()
{
    std::lock_guard lock(m_mutex);
    // m_taken is the index of the first entry not yet handed out: with 5 heard and 3 taken this
    // returns entries 3 and 4 and moves the mark to 5. heard() leaves the mark alone.
    std::vector<std::string> later(m_heard.begin() + static_cast<std::ptrdiff_t>(m_taken), m_heard.end());
    m_taken = m_heard.size();
    return later;
}

std::set<std::string> factoryArchive(const char* archive)
{
    return zipMemberNames((std::filesystem::path(kvdtest::factoryDataDir()) / "work" / archive).string());
}

ScreenWindowFixture::ScreenWindowFixture() = default;

ScreenWindowFixture::~ScreenWindowFixture() = default;

void ScreenWindowFixture::SetUp()
{
    uicutiltest::ModelFixture::SetUp();
    // Subscribed before any window exists, so that m_bus can hear what the screens send from the
    // start.
    bus.subscribeMsgHandler(&m_bus, 0);
    // The actions the screens make by name, as the UI application registers them.
    UICUtil::registerUIActions();
    // The messages the screens send by class name.
    PARI::CMsgPARSaveParameterSettings::registerClass();
    KICI::CMsgKICActivateLED::registerClass();
    EBYI::CMsgEBYMoveToDefinedPosition::registerClass();
    CCVI::CMsgCCVConditionItemViolated::registerClass();
    // The setup's reset page forgets the paired wireless foot controls.
    WFCI::CMsgWFCRejectAllFeetControls::registerClass();
    m_resources.openFiles("screenwindow");
    ASSERT_TRUE(onUi([this] {
        kit = std::make_unique<ScreenKit>();
        m_resources.start(ui, false);
        // A fatal assertion inside start() only leaves start() itself, so the failure is asked for
        // here before the library is made.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        library = std::make_unique<UICTalix0::CScreenLibrary>(
            (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_resources.started());
}

void ScreenWindowFixture::TearDown()
{
    // EXPECT rather than ASSERT, so that the unsubscribing and the base class's teardown follow
    // even when this step fails.
    EXPECT_TRUE(onUi([this] {
        // The kit is missing when SetUp() failed early. Otherwise its queue is emptied once more
        // before the kit goes, and the resources stop only after kit and library are gone.
        if (kit != nullptr) {
            kit->run();
        }
        kit.reset();
        library.reset();
        m_resources.stop();
    }));
    bus.unsubscribeMsgHandler(&m_bus);
    uicutiltest::ModelFixture::TearDown();
    m_resources.closeFiles();
}

void ScreenWindowFixture::announce(const PARI::ParameterConstPtr& parameter)
{
    // A failed ASSERT leaves only this method; the calling test goes on unless it checks for fatal
    // failures itself.
    ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
    ASSERT_TRUE(settleWithKit());
}

void ScreenWindowFixture::ticks(int count)
{
    ASSERT_TRUE(onUi([&] { kit->ticks(count); }));
    ASSERT_TRUE(settleWithKit());
}

void ScreenWindowFixture::touch(std::int16_t x, std::int16_t y)
{
    ASSERT_TRUE(onUi([&] { kit->touch(x, y); }));
    ASSERT_TRUE(settleWithKit());
}

bool ScreenWindowFixture::settleWithKit()
{
    // What the deliveries queued for the kit (a window closed, destroyed later), then what the
    // kit's handling sent in turn (a hidden root's messages).
    return settle() && onUi([this] { kit->run(); }) && settle();
}

gktest::Picture ScreenWindowFixture::picture()
{
    gktest::Picture shown;
    // ASSERT cannot be used in a function that returns a value. On failure the caller gets a
    // default-constructed picture.
    EXPECT_TRUE(onUi([&] { shown = kit->picture(); }));
    return shown;
}

namespace {

// The widget kind the framework gives each kind of row.
int builtWidgetKind(UICTalix0::ScreenNodeKind kind)
{
    switch (kind) {
    case UICTalix0::ScreenNodeKind::cardDeck:
        return UIF::CUIFWidget::kKindCardDeck;
    case UICTalix0::ScreenNodeKind::actionButton:
        return UIF::CUIFWidget::kKindActionButton;
    case UICTalix0::ScreenNodeKind::valueButton:
        return UIF::CUIFWidget::kKindValueButton;
    case UICTalix0::ScreenNodeKind::barGraph:
        return UIF::CUIFWidget::kKindBarGraph;
    case UICTalix0::ScreenNodeKind::list:
        return UIF::CUIFWidget::kKindList;
    // Other kinds are looked for as panels; a row kind that gets a widget kind of its own needs a
    // case here, or its rows find no widget.
    default:
        return UIF::CUIFWidget::kKindPanel;
    }
}

void builtWidgetMatch(const UICTalix0::CScreenLibrary::CWindow& screens,
                      const std::vector<std::vector<std::size_t>>& children, std::size_t node, UIF::CUIFWidget* widget,
                      std::vector<UIF::CUIFWidget*>& byNode)
{
    // Walks the layout tree and the widget tree side by side. A row without a matching widget
    // keeps nullptr, and so do the rows below it, since the descent goes only through matches.
    byNode[node] = widget;
    const std::vector<std::size_t>& mine = children[node];
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) {
        // Cards are paired by index, without comparing kind or rectangle; surplus rows or cards
        // stay unpaired.
        for (std::size_t i = 0; i < mine.size() && i < deck->cardCount(); ++i) {
            builtWidgetMatch(screens, children, mine[i], deck->cardWidget(i), byNode);
        }
        return;
    }
    std::vector<UIF::CUIFWidget*> free;
    for (GkThing* child = widget->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* own = dynamic_cast<UIF::CUIFWidget*>(child)) {
            // Inserting at the front reverses the sibling order: A, B, C becomes C, B, A. Among
            // widgets of equal kind and rectangle, the first row therefore takes the last sibling.
            free.insert(free.begin(), own);
        }
    }
    for (std::size_t index : mine) {
        const UICTalix0::CScreenLibrary::CNode& treeNode = screens.nodes()[index];
        const UICTalix0::CScreenNode& row = screens.layoutNode(treeNode);
        // A node may carry its own rectangle, which then replaces the row's.
        const UICTalix0::CScreenRect& rect = treeNode.useRect ? treeNode.rect : row.rect;
        for (auto it = free.begin(); it != free.end(); ++it) {
            const GkPosition at = (*it)->getPosition();
            if ((*it)->getWidgetKind() == builtWidgetKind(row.kind) && at.x == rect.x && at.y == rect.y &&
                (*it)->getWidth() == rect.w && (*it)->getHeight() == rect.h) {
                UIF::CUIFWidget* found = *it;
                // A matched widget is taken out, so that two identical rows get two different
                // widgets. Erasing invalidates the iterator, hence the copy before it and the
                // break after.
                free.erase(it);
                builtWidgetMatch(screens, children, index, found, byNode);
                break;
            }
        }
    }
}

} // namespace

UIF::CUIFWidget* builtWidget(const UICTalix0::CScreenLibrary::CWindow& screens, UIF::CUIFWidget* root,
                             const std::string& file, const std::string& key, int nth)
{
    if (root == nullptr) {
        return nullptr;
    }
    std::vector<std::vector<std::size_t>> children(screens.nodes().size());
    // Node 0 is the root and has no parent to enter. Parents 0, 0, 1 for nodes 1 to 3 give node 0
    // the children 1 and 2, and node 1 the child 3.
    for (std::size_t i = 1; i < screens.nodes().size(); ++i) {
        children[static_cast<std::size_t>(screens.nodes()[i].parent)].push_back(i);
    }
    std::vector<UIF::CUIFWidget*> tree(screens.nodes().size(), nullptr);
    builtWidgetMatch(screens, children, 0, root, tree);
    // The leading slash makes the whole file name count: Main matches x/Main.scr but not
    // x/OldMain.scr.
    const std::string suffix = "/" + file + ".scr";
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const UICTalix0::CScreenLibrary::CNode& node = screens.nodes()[i];
        const std::string& name = screens.parts()[static_cast<std::size_t>(node.part)].layout->file();
        const bool inFile =
            name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        // nth counts from 0 in node order and is lowered only when file and key match, as it
        // stands last in the condition. With nth 1 the first match lowers it to 0 and the second
        // is returned. Rows without a widget count too, so the result can be nullptr although the
        // row exists.
        if (inFile && screens.layoutNode(node).key == key && nth-- == 0) {
            return tree[i];
        }
    }
    return nullptr;
}

} // namespace screentest
