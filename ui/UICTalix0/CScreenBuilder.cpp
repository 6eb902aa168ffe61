#include "ui/UICTalix0/CScreenBuilder.h"

#include "ui/UIF/widgets/CUIFClickable.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/CUIActionFactory.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/IMIEMapAction.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICTalix0/ScreenBuildSteps.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/pictures/CUILanguageTextProvider.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/models/CUIModelResetToFactory.h"
#include "ui/UICUtil/models/CUIModelModifiedPercentage.h"
#include "ui/UICUtil/models/CUIModelVectorParam.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactoryModels.h"
#include "ui/UICUtil/services/CUIFavoriteFunction.h"
#include "ui/UIF/actions/CUIFActionSelectValue.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFSimpleBitmapProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/models/CUIFIncrementedValueModel.h"
#include "ui/UIF/models/CUIFMaxValueModel.h"
#include "ui/UIF/models/CUIFMultipleSelectedPresentationModel.h"
#include "ui/UIF/models/CUIFMultipliedValueModel.h"
#include "ui/UIF/models/CUIFNumericTextPresentationModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/models/CUIFSelectedValueModel.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/CUIFValueStateModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/widgets/UIFCreateWidget.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace UICTalix0 {

namespace {

constexpr std::uint16_t kScreenGroupFlag = 0x8000;
// Named looks may use named looks; deeper than this is a loop.
constexpr int kScreenLookNesting = 8;

using ScreenBuildLibrary = CScreenLibrary;

// A name as one file of the window uses it: the key of the build's lookups whose answers depend
// on the file as well (a picture, a named look). The names are the layouts' own.
using ScreenFileName = std::pair<const CScreenLayout*, std::string_view>;
struct ScreenFileNameHash {
    std::size_t operator()(const ScreenFileName& key) const noexcept
    {
        return std::hash<const void*>()(key.first) * 31U + std::hash<std::string_view>()(key.second);
    }
};

// What one build found for a picture name: whether the skin has it, the process's listed
// provider, the window's picture table's provider.
struct ScreenPictureName {
    static constexpr std::int8_t kUnknown = -1;
    static constexpr std::int8_t kLacks = 0;
    static constexpr std::int8_t kHas = 1;
    std::int8_t inSkin = kUnknown;
    UIF::IUIFBitmapProvider* listed = nullptr;
    UIF::IUIFBitmapProvider* table = nullptr;
};

// A step of the wiring after the tree: a `card()` action, or a setting that joins two widgets.
struct ScreenWire {
    std::int32_t treeNode = -1;
    const CScreenLibrary::CPart* part = nullptr;
    const CScreenCall* call = nullptr; // card(N,k), or a list's model deck(N)
    ScreenTrigger trigger = ScreenTrigger::click;
    const CScreenSetting* setting = nullptr; // nextButton, pageBack, page ...
};

UIF::CUIFPlacement screenPlacementOf(const CScreenPlacement& placement)
{
    return UIF::CUIFPlacement(placement.h, placement.ho, placement.v, placement.vo, placement.flag);
}

// `languages` and `themes`: a new list model of the installed bitmap-stream factory (the caller
// owns it); null without a factory.
UIF::CUIFValueModel* screenSkinChoiceModel(ScreenCallKind kind)
{
    UIF::IUIFBitmapStreamFactory* factory = UIF::IUIFBitmapStreamFactory::getInstance();
    if (factory == nullptr) {
        return nullptr;
    }
    return kind == ScreenCallKind::languages ? factory->createLanguageModel() : factory->createThemeModel();
}

UIF::CUIFColor screenColourOf(const CScreenColour& colour)
{
    return UIF::CUIFColor(colour.r, colour.g, colour.b, colour.a);
}

// `press(B)`: runs the click actions of button B, which is found once the tree stands (B may come
// later in the table). The target belongs to the same tree as the widget that holds the action, and
// goes with it.
class ScreenPressAction : public UIF::IUIFActionCB {
public:
    void setTarget(UIF::CUIFWidget* target) { m_target = target; }
    void run(UIF::CUIFWidget* /*sender*/) override
    {
        if (m_target != nullptr) {
            m_target->runActions();
        }
    }

private:
    UIF::CUIFWidget* m_target = nullptr;
};

// The aspects a look gave the first widget of a part that shows it: a range of the run's list.
struct ScreenSharedLook {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// One build: the widgets by tree node, the objects held until the tree holds them, the wiring.
class ScreenBuildRun {
public:
    ScreenBuildRun(const ScreenBuildLibrary::CWindow& window, const CScreenContext& context)
        : m_window(window), m_context(context)
    {
    }
    ~ScreenBuildRun()
    {
        // What nothing took goes now.
        for (UIF::IUIFReferenceCounted* held : m_held) {
            held->release();
        }
    }
    ScreenBuildRun(const ScreenBuildRun&) = delete;
    ScreenBuildRun& operator=(const ScreenBuildRun&) = delete;

    UIF::CUIFWidget* run()
    {
        const std::vector<ScreenBuildLibrary::CNode>& nodes = m_window.nodes();
        if (nodes.empty()) {
            return nullptr;
        }
        m_map = m_context.adapter != nullptr ? m_context.adapter->getMapAction() : nullptr;
        m_widgets.assign(nodes.size(), nullptr);
        m_partLooks.resize(m_window.parts().size());
        m_joins.assign(nodes.size(), std::nullopt);
        resolvePictureTable();
        // The nodes whose subtrees are still open, root first: a node joins its parent when the
        // next node in pre-order is no longer below it.
        std::vector<std::int32_t> open;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            while (!open.empty() && open.back() != nodes[i].parent) {
                join(open.back());
                open.pop_back();
            }
            m_widgets[i] = make(static_cast<std::int32_t>(i));
            open.push_back(static_cast<std::int32_t>(i));
        }
        while (!open.empty()) {
            join(open.back());
            open.pop_back();
        }
        for (const ScreenPress& press : m_presses) {
            UIF::CUIFWidget* target = referenced(*press.part, press.call->args, 0);
            if (target == nullptr) {
                traceAt(*press.part, press.call->line, press.call->column, "press() names no widget");
            }
            press.action->setTarget(target);
        }
        for (const ScreenWire& wire : m_wires) {
            connect(wire);
        }
        return m_widgets[0];
    }

private:
    const CScreenLayout& layoutOf(const ScreenBuildLibrary::CPart& part) const { return *part.layout; }

    // The texts are the program's own (literals), or made for the record and then kept by the build.
    void traceAt(const ScreenBuildLibrary::CPart& part, std::uint32_t line, std::uint32_t column,
                 const char* text) const
    {
        traceKept(part, line, column, text);
    }
    void traceAt(const ScreenBuildLibrary::CPart& part, std::uint32_t line, std::uint32_t column,
                 std::string&& text) const
    {
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            m_tracedTexts.push_back(std::move(text));
            traceKept(part, line, column, m_tracedTexts.back());
        }
    }
    void traceKept(const ScreenBuildLibrary::CPart& part, std::uint32_t line, std::uint32_t column,
                   std::string_view text) const
    {
        if (!g_trace.isEnabled(TCSI::kTraceError)) {
            return;
        }
        // A file or component that the window shows in several places (a panel on every card)
        // has its faults at each of them: the same record, traced once per build.
        const std::string& file = part.layout->file();
        if (part.repeated && !m_traced.emplace(line, column, file, text).second) {
            return;
        }
        // One record made in one string: a window whose names bind nothing traces at many rows.
        const std::string lineText = std::to_string(line);
        const std::string columnText = std::to_string(column);
        std::string record;
        record.reserve(16 + file.size() + lineText.size() + columnText.size() + text.size() + 4);
        record.append("CScreenBuilder: ").append(file).append(":").append(lineText).append(":");
        record.append(columnText).append(": ").append(text);
        g_trace.line(TCSI::kTraceError, record);
    }

    template <class Object>
    Object* hold(Object* object)
    {
        if (object != nullptr) {
            object->addRef();
            m_held.push_back(object);
        }
        return object;
    }

    void join(std::int32_t treeNode)
    {
        const std::int32_t parent = m_window.nodes()[static_cast<std::size_t>(treeNode)].parent;
        if (parent < 0) {
            return;
        }
        UIF::CUIFWidget& parentWidget = *m_widgets[static_cast<std::size_t>(parent)];
        UIF::CUIFWidget& widget = *m_widgets[static_cast<std::size_t>(treeNode)];
        if (namesAsPageButton(parent, treeNode)) {
            // A page button the list holds is its child, not one of its entries' rows.
            parentWidget.Add(&widget, true);
            return;
        }
        screenJoin(parentWidget, joinOf(parent), widget);
    }

    // How children join the widget of the tree node, asked of the widget once per build.
    ScreenJoin joinOf(std::int32_t treeNode)
    {
        std::optional<ScreenJoin>& join = m_joins[static_cast<std::size_t>(treeNode)];
        if (!join.has_value()) {
            join = screenJoinFor(*m_widgets[static_cast<std::size_t>(treeNode)]);
        }
        return *join;
    }

    // Whether the row of `list` names `child` in one of its page-button settings.
    bool namesAsPageButton(std::int32_t list, std::int32_t child) const
    {
        const ScreenBuildLibrary::CNode& entry = m_window.nodes()[static_cast<std::size_t>(list)];
        const ScreenBuildLibrary::CPart& part = m_window.parts()[static_cast<std::size_t>(entry.part)];
        for (const CScreenSetting& setting : m_window.layoutNode(entry).settings) {
            const bool page =
                setting.kind == ScreenSettingKind::scrollBack || setting.kind == ScreenSettingKind::scrollFwd ||
                setting.kind == ScreenSettingKind::pageBack || setting.kind == ScreenSettingKind::pageNext;
            if (!page || setting.args.empty() || setting.args[0].type != CScreenArg::Type::node) {
                continue;
            }
            const std::int32_t index = setting.args[0].index;
            if (index >= 0 && static_cast<std::size_t>(index) < part.refs.size() &&
                part.refs[static_cast<std::size_t>(index)] == child) {
                return true;
            }
        }
        return false;
    }

    UIF::CUIFWidget* make(std::int32_t treeNode)
    {
        const ScreenBuildLibrary::CNode& entry = m_window.nodes()[static_cast<std::size_t>(treeNode)];
        const ScreenBuildLibrary::CPart& part = m_window.parts()[static_cast<std::size_t>(entry.part)];
        const CScreenNode& node = m_window.layoutNode(entry);
        const CScreenRect& rect = entry.useRect ? entry.rect : node.rect;
        const char* kind = screenWidgetClass(node.kind);
        const auto width = static_cast<std::uint16_t>(rect.w < 0 ? 0 : rect.w);
        const auto height = static_cast<std::uint16_t>(rect.h < 0 ? 0 : rect.h);
        // A list on a deck's model is made with its own and takes the deck's once the tree stands.
        const CScreenCall* modelCall = node.model >= 0 ? callOf(part, node.model) : nullptr;
        const bool deckModel = modelCall != nullptr && modelCall->kind == ScreenCallKind::deckModel;
        if (deckModel) {
            m_wires.push_back(ScreenWire{treeNode, &part, modelCall, ScreenTrigger::click, nullptr});
        }
        UIF::CUIFPresentationModel* model = node.model >= 0 && !deckModel ? modelOf(part, node.model) : nullptr;
        UIF::CUIFWidget* widget = createWidget(node.kind, kind, rect, width, height, model);
        if (widget == nullptr) {
            traceAt(part, node.line, 1, "the model does not fit a " + std::string(kind) + "; it shows its own");
            widget = createWidget(node.kind, kind, rect, width, height, nullptr);
        }
        if (widget != nullptr) {
            // A widget of its row's kind: how children join it follows from the kind.
            m_joins[static_cast<std::size_t>(treeNode)] = node.kind == ScreenNodeKind::cardDeck ? ScreenJoin::card
                                                          : node.kind == ScreenNodeKind::list   ? ScreenJoin::item
                                                                                                : ScreenJoin::child;
        } else {
            widget = new UIF::CUIFPanel(rect.x, rect.y, width, height, 0, 0);
        }
        // Known from here on, so that the widget's own actions can name it (`scroll(N)`).
        m_widgets[static_cast<std::size_t>(treeNode)] = widget;
        if (node.id != 0) {
            widget->setProperty("id", UIF::CUIFPropertyValue(node.id));
        }
        if (node.style != 0) {
            widget->setProperty("style", UIF::CUIFPropertyValue(static_cast<std::int32_t>(node.style)));
        }
        if (node.keepsStatusFlag) {
            widget->AddStatus(kScreenGroupFlag);
        } else {
            widget->RemoveStatus(kScreenGroupFlag);
        }
        if (!node.baseName.empty()) {
            widget->setBitmapBaseName(node.baseName.c_str());
        }
        if (!node.help.empty()) {
            widget->setHelpPage(node.help.c_str());
        }
        if (node.look >= 0 && static_cast<std::size_t>(node.look) < layoutOf(part).looks().size()) {
            applyNodeLook(*widget, part, entry.part, node.look);
        }
        if (node.hasCardValue) {
            widget->setCardValue(node.cardValue);
        }
        for (const CScreenSetting& setting : node.settings) {
            applySetting(*widget, treeNode, part, setting);
        }
        // The widget's own actions (timed, favourite) are made for it.
        m_making = widget;
        for (const CScreenAction& action : node.actions) {
            const CScreenCall* call = callOf(part, action.call);
            if (call == nullptr) {
                continue;
            }
            // card(N,k) and set(N,v) on a node name a deck that may come later in the tree.
            // set(N,v) on a widget made already that is no deck (the widget itself, as a bar
            // graph that sets its own model) runs in its written place among the actions.
            const bool onNode = call->kind == ScreenCallKind::set && !call->args.empty() &&
                                call->args[0].type == CScreenArg::Type::node;
            UIF::CUIFValueModel* own = onNode ? ownValueModel(part, call->args, 0) : nullptr;
            if (own != nullptr) {
                auto* select = hold(new UIF::CUIFActionSelectValue(own, argNumber(*call, 1)));
                attachAction(*widget, part, action.trigger, select, nullptr, action.line, action.column);
                continue;
            }
            if (call->kind == ScreenCallKind::card || onNode) {
                m_wires.push_back(ScreenWire{treeNode, &part, call, action.trigger, nullptr});
                continue;
            }
            addAction(*widget, part, action.trigger, actionOf(part, action.call), action.line, action.column);
        }
        return widget;
    }

    // A widget of the class by the framework's create function of the class, found once per
    // build and kind rather than by its name at every widget.
    UIF::CUIFWidget* createWidget(ScreenNodeKind nodeKind, const char* kind, const CScreenRect& rect,
                                  std::uint16_t width, std::uint16_t height, UIF::CUIFPresentationModel* model)
    {
        ScreenFactory& factory = m_factories[static_cast<std::size_t>(nodeKind)];
        if (!factory.known) {
            factory.create = UIF::findWidgetFactory(kind);
            factory.known = true;
        }
        if (factory.create == nullptr) {
            // An unknown kind: the framework's own answer and trace.
            return UIF::createWidget(kind, rect.x, rect.y, width, height, model);
        }
        return factory.create(rect.x, rect.y, width, height, model);
    }

    // ---- Looks ---------------------------------------------------------------------------

    // A look applied to a widget that has no aspects yet gives the same aspects at every widget
    // of the part that shows it: they are made at its first widget and shared by the others (a
    // widget that changes an aspect later copies it first). A look whose pictures are private to
    // each use is applied at every widget.
    void applyNodeLook(UIF::CUIFWidget& widget, const ScreenBuildLibrary::CPart& part, std::int32_t partIndex,
                       std::int32_t lookIndex)
    {
        const CScreenLayout& layout = layoutOf(part);
        const CScreenLook& look = layout.looks()[static_cast<std::size_t>(lookIndex)];
        if (widget.getVisualAspectCount() != 0) {
            applyLook(widget, part, look, 0);
            return;
        }
        // The part's table of its looks' contents, made at its first look.
        std::vector<std::int32_t>& byContent = m_partLooks[static_cast<std::size_t>(partIndex)];
        if (byContent.empty()) {
            byContent.assign(layout.looks().size(), kLookNotMade);
        }
        std::int32_t& made = byContent[layout.lookContent(static_cast<std::size_t>(lookIndex))];
        if (made >= 0) {
            const ScreenSharedLook& shared = m_sharedLooks[static_cast<std::size_t>(made)];
            for (std::uint32_t i = 0; i < shared.count; ++i) {
                UIF::CUIFVisualAspect* aspect = m_sharedAspects[shared.first + i];
                aspect->markShared();
                widget.setVisualAspect(aspect);
            }
            return;
        }
        m_privatePicture = false;
        applyLook(widget, part, look, 0);
        if (made == kLookPrivate || m_privatePicture) {
            made = kLookPrivate;
            return;
        }
        made = static_cast<std::int32_t>(m_sharedLooks.size());
        const ScreenSharedLook shared{static_cast<std::uint32_t>(m_sharedAspects.size()),
                                      static_cast<std::uint32_t>(widget.getVisualAspectCount())};
        m_sharedLooks.push_back(shared);
        for (std::size_t i = 0; i < widget.getVisualAspectCount(); ++i) {
            m_sharedAspects.push_back(hold(widget.getVisualAspectAt(i)));
        }
    }

    void applyLook(UIF::CUIFWidget& widget, const ScreenBuildLibrary::CPart& part, const CScreenLook& look, int depth)
    {
        for (const CScreenLookStep& step : look.steps) {
            if (step.state == CScreenLookStep::kNamedLook) {
                const CScreenLook* named = namedLook(part, step);
                if (named != nullptr && depth < kScreenLookNesting) {
                    applyLook(widget, part, *named, depth + 1);
                }
                continue;
            }
            if (step.state < UIF::CUIFVisualAspect::kNormal || step.state > UIF::CUIFVisualAspect::kActiveDisabled) {
                continue;
            }
            UIF::CUIFVisualAspect* aspect = widget.getVisualAspect(step.state);
            for (const CScreenLookItem& item : step.items) {
                applyItem(*aspect, part, item);
            }
        }
    }

    const CScreenLook* namedLook(const ScreenBuildLibrary::CPart& part, const CScreenLookStep& step)
    {
        // Found when the window was read, for a step of the part's own file.
        if (step.home == part.layout && step.home != nullptr) {
            return step.named;
        }
        const auto [known, added] = m_namedLooks.try_emplace(ScreenFileName(part.layout, step.lookName), nullptr);
        if (added) {
            known->second = m_window.findLook(part, step.lookName);
        }
        return known->second;
    }

    void applyItem(UIF::CUIFVisualAspect& aspect, const ScreenBuildLibrary::CPart& part, const CScreenLookItem& item)
    {
        switch (item.kind) {
        case ScreenLookItemKind::plain:
            aspect.frameStyle() = 1;
            return;
        case ScreenLookItemKind::noFrameStyle:
            return;
        case ScreenLookItemKind::frameStyle:
            aspect.frameStyle() = item.value;
            return;
        case ScreenLookItemKind::fill:
            aspect.fillColor() = screenColourOf(item.colour);
            return;
        case ScreenLookItemKind::line:
            aspect.frameColor() = screenColourOf(item.colour);
            return;
        case ScreenLookItemKind::picture1:
            aspect.bitmap()->set(pictureOf(part, item), screenPlacementOf(item.placement));
            return;
        case ScreenLookItemKind::picture2:
            aspect.bitmap2()->set(item.fromModel ? nullptr : pictureOf(part, item), screenPlacementOf(item.placement));
            return;
        case ScreenLookItemKind::text1:
        case ScreenLookItemKind::text2: {
            UIF::CUIFTextDescriptor* slot = item.kind == ScreenLookItemKind::text1 ? aspect.text() : aspect.text2();
            // A fixed text shows in the current language, looked up at every draw.
            UIF::IUIFTextProvider* text =
                item.fromModel ? nullptr : new UICUtil::CUILanguageTextProvider(item.name.c_str());
            const UIF::CUIFColor colour = item.colourValid ? screenColourOf(item.colour) : UIF::CUIFColor(false);
            slot->set(text, screenPlacementOf(item.placement), colour, UIF::IUIFFontProvider::getFont(item.font));
            return;
        }
        }
    }

    // The picture's provider by the window's picture rule; null for `none`.
    UIF::IUIFBitmapProvider* pictureOf(const ScreenBuildLibrary::CPart& part, const CScreenLookItem& item)
    {
        if (item.name.empty()) {
            return nullptr;
        }
        const bool shared = m_window.picturesShared();
        // A shared picture drawn as its file lists it is the same provider at every use in the
        // file: found once per build, not in the process's list at every use.
        const bool asListed = shared && item.transparency == ScreenTransparency::unspecified;
        UIF::IUIFBitmapProvider** kept = nullptr;
        if (asListed) {
            kept = &m_sharedPictures.try_emplace(ScreenFileName(part.layout, item.name), nullptr).first->second;
            if (*kept != nullptr) {
                return *kept;
            }
        }
        // A window of shared pictures keeps what it finds by name; another asks only its table.
        ScreenPictureName* byName = nullptr;
        if (shared) {
            byName = &m_pictureNames[item.name];
        } else if (const auto known =
                       m_window.pictureTable().empty() ? m_pictureNames.end() : m_pictureNames.find(item.name);
                   known != m_pictureNames.end()) {
            byName = &known->second;
        }
        if (shared && !inSkin(*byName, item.name)) {
            return remember(kept, emptyPicture());
        }
        if (item.transparency == ScreenTransparency::unspecified && byName != nullptr && byName->table != nullptr) {
            // A picture of the window's table is drawn as the table left it.
            return remember(kept, byName->table);
        }
        ScreenTransparency transparency = item.transparency;
        CScreenColour colour = item.transparent;
        if (transparency == ScreenTransparency::unspecified) {
            const CScreenPicture* listed = m_window.findItemPicture(part, item);
            transparency = listed != nullptr ? listed->transparency : ScreenTransparency::white;
            colour = listed != nullptr ? listed->colour : colour;
        }
        ScreenPictureRule rule;
        if (transparency == ScreenTransparency::opaque) {
            rule.kind = ScreenPictureRule::opaque;
        } else if (transparency == ScreenTransparency::colour &&
                   !(colour.r == 255 && colour.g == 255 && colour.b == 255)) {
            rule = ScreenPictureRule{ScreenPictureRule::colour, colour.r, colour.g, colour.b};
        }
        const bool listedProvider = shared && rule.kind == ScreenPictureRule::white;
        if (listedProvider && byName->listed != nullptr) {
            // The process's listed provider of the name, whatever file shows it.
            return remember(kept, byName->listed);
        }
        UIF::IUIFBitmapProvider* provider =
            screenPicture(item.home != nullptr ? item.pictureName : UIF::CUIFPictureName(item.name), rule, shared);
        if (listedProvider) {
            byName->listed = provider;
        }
        // Another transparency has a provider of its own at every use.
        if (!listedProvider) {
            m_privatePicture = true;
        }
        return remember(listedProvider ? kept : nullptr, provider);
    }

    // The window's picture table, each line in its order: the shared provider of the name takes
    // the line's transparent colour, so that a name listed twice keeps the later line's colour.
    void resolvePictureTable()
    {
        for (const CScreenPicture& picture : m_window.pictureTable()) {
            ScreenPictureRule rule;
            if (picture.transparency == ScreenTransparency::colour) {
                rule =
                    ScreenPictureRule{ScreenPictureRule::colour, picture.colour.r, picture.colour.g, picture.colour.b};
            }
            m_pictureNames[picture.name].table = screenSharedPicture(picture.name.c_str(), rule);
        }
    }

    // Keeps the provider as the file's shared one of the name, where it is kept.
    static UIF::IUIFBitmapProvider* remember(UIF::IUIFBitmapProvider** kept, UIF::IUIFBitmapProvider* provider)
    {
        if (kept != nullptr) {
            *kept = provider;
        }
        return provider;
    }

    // Whether the skin has the picture, asked once per name and build (a later build sees a
    // changed skin).
    static bool inSkin(ScreenPictureName& byName, const std::string& name)
    {
        if (byName.inSkin == ScreenPictureName::kUnknown) {
            byName.inSkin = screenPictureInSkin(name) ? ScreenPictureName::kHas : ScreenPictureName::kLacks;
        }
        return byName.inSkin == ScreenPictureName::kHas;
    }

    // A provider without a picture: the slot stays empty, and a second picture slot does not show
    // the model's picture in its place.
    UIF::IUIFBitmapProvider* emptyPicture()
    {
        if (m_emptyPicture == nullptr) {
            m_emptyPicture = hold(new UIF::CUIFSimpleBitmapProvider(nullptr));
        }
        return m_emptyPicture;
    }

    // ---- Settings ------------------------------------------------------------------------

    static float numberAt(const CScreenSetting& setting, std::size_t index)
    {
        return index < setting.args.size() ? screenFloat(setting.args[index].number) : 0.0F;
    }

    void applySetting(UIF::CUIFWidget& widget, std::int32_t treeNode, const ScreenBuildLibrary::CPart& part,
                      const CScreenSetting& setting)
    {
        switch (setting.kind) {
        case ScreenSettingKind::deckMax:
            screenDeckMaximum(widget, screenInt(numberAt(setting, 0)));
            return;
        case ScreenSettingKind::nextButton:
        case ScreenSettingKind::prevButton:
        case ScreenSettingKind::scrollBack:
        case ScreenSettingKind::scrollFwd:
        case ScreenSettingKind::page:
        case ScreenSettingKind::historyBack:
        case ScreenSettingKind::historyFwd:
        case ScreenSettingKind::pageBack:
        case ScreenSettingKind::pageNext:
            m_wires.push_back(ScreenWire{treeNode, &part, nullptr, ScreenTrigger::click, &setting});
            return;
        case ScreenSettingKind::overlay:
        case ScreenSettingKind::scrolled:
        case ScreenSettingKind::beyondEdge:
        case ScreenSettingKind::cropped:
            // Said for the readers of the data (and its audit): the widget changes nothing.
            return;
        case ScreenSettingKind::enabledBy: {
            // The button is enabled only while the model is enabled too.
            auto* clickable = dynamic_cast<UIF::CUIFClickable*>(&widget);
            UIF::CUIFPresentationModel* model =
                clickable != nullptr && !setting.args.empty() && setting.args[0].type == CScreenArg::Type::call
                    ? modelOf(part, setting.args[0].index)
                    : nullptr;
            if (model == nullptr) {
                traceAt(part, setting.line, setting.column, "the setting above is not taken");
                return;
            }
            clickable->setEnablingModel(model);
            return;
        }
        default:
            if (!screenSetting(widget, setting.kind, numberAt(setting, 0), numberAt(setting, 1))) {
                traceAt(part, setting.line, setting.column, "the setting above is not taken");
            }
            return;
        }
    }

    // ---- Models and actions --------------------------------------------------------------

    const CScreenCall* callOf(const ScreenBuildLibrary::CPart& part, std::int32_t call) const
    {
        const auto& calls = layoutOf(part).calls();
        return call >= 0 && static_cast<std::size_t>(call) < calls.size() ? &calls[static_cast<std::size_t>(call)]
                                                                          : nullptr;
    }

    // The argument's call (a model or action), or -1.
    static std::int32_t argCall(const CScreenCall& call, std::size_t index)
    {
        if (index >= call.args.size() || call.args[index].type != CScreenArg::Type::call) {
            return -1;
        }
        return call.args[index].index;
    }

    static float argNumber(const CScreenCall& call, std::size_t index)
    {
        return index < call.args.size() ? screenFloat(call.args[index].number) : 0.0F;
    }

    UIF::IUIFReferenceCounted* askName(const ScreenBuildLibrary::CPart& part, std::int32_t callIndex)
    {
        const std::int32_t name = part.callNames[static_cast<std::size_t>(callIndex)];
        if (name < 0) {
            return nullptr;
        }
        // The models and actions written as arguments are made first; the tree holds them.
        const CScreenCall* call = callOf(part, callIndex);
        // Most names take a few arguments or none: their objects stay on the stack.
        constexpr std::size_t kFewArguments = 4;
        std::array<UIF::IUIFReferenceCounted*, kFewArguments> few{};
        std::vector<UIF::IUIFReferenceCounted*> many;
        const std::size_t count = call != nullptr ? call->args.size() : 0;
        if (count > kFewArguments) {
            many.resize(count, nullptr);
        }
        UIF::IUIFReferenceCounted** objects = count > kFewArguments ? many.data() : few.data();
        for (std::size_t i = 0; i < count; ++i) {
            const CScreenArg& arg = call->args[i];
            if (arg.type == CScreenArg::Type::call) {
                objects[i] = arg.action ? actionOf(part, arg.index) : modelOf(part, arg.index);
            }
        }
        const CScreenArgs arguments(part.callTexts[static_cast<std::size_t>(callIndex)],
                                    std::span<UIF::IUIFReferenceCounted* const>(objects, count));
        return hold(m_context.names.get(static_cast<std::size_t>(name), arguments));
    }

    UIF::CUIFValueModel* valueModelOf(const ScreenBuildLibrary::CPart& part, std::int32_t callIndex)
    {
        UIF::CUIFPresentationModel* model = modelOf(part, callIndex);
        return model != nullptr ? model->asValueModel() : nullptr;
    }

    static UIF::CUIFPresentationModel* presentationModelOf(UIF::IUIFReferenceCounted* object)
    {
        return object != nullptr ? object->asPresentationModel() : nullptr;
    }

    // A model of the Model column or of an argument; null (traced) when it cannot be made.
    UIF::CUIFPresentationModel* modelOf(const ScreenBuildLibrary::CPart& part, std::int32_t callIndex)
    {
        const CScreenCall* call = callOf(part, callIndex);
        if (call == nullptr) {
            return nullptr;
        }
        UIF::CUIFPresentationModel* model = makeModel(part, callIndex, *call);
        if (model == nullptr) {
            traceAt(part, call->line, call->column, "the model is not made");
        }
        return model;
    }

    // The adapter's model of the parameter, asked once per build and id (the adapter answers
    // the same shared model at every use; the build holds it until the tree does).
    UIF::CUIFPresentationModel* paramModel(UICI::IUIWinAdapter& adapter, std::int32_t id)
    {
        if (id > PARI::CParameter::kMaxId) {
            return presentationModelOf(hold(adapter.lookup("param:" + std::to_string(id))));
        }
        const auto [known, added] = m_paramModels.try_emplace(id, nullptr);
        if (added) {
            known->second = hold(adapter.getParamAdapter(id));
        }
        return known->second;
    }

    UIF::CUIFPresentationModel* makeModel(const ScreenBuildLibrary::CPart& part, std::int32_t callIndex,
                                          const CScreenCall& call)
    {
        UICI::IUIWinAdapter* adapter = m_context.adapter;
        switch (call.kind) {
        case ScreenCallKind::param: {
            const std::int32_t id = part.callParams[static_cast<std::size_t>(callIndex)];
            if (adapter == nullptr || id < 0) {
                return nullptr;
            }
            return paramModel(*adapter, id);
        }
        case ScreenCallKind::window:
            return presentationModelOf(askName(part, callIndex));
        case ScreenCallKind::debug:
            return adapter != nullptr ? presentationModelOf(hold(adapter->lookup("createModelCheatVisible"))) : nullptr;
        case ScreenCallKind::languages:
        case ScreenCallKind::themes:
            return hold(screenSkinChoiceModel(call.kind));
        case ScreenCallKind::multiplied: {
            UIF::CUIFValueModel* source = valueModelOf(part, argCall(call, 1));
            return source != nullptr ? hold(new UIF::CUIFMultipliedValueModel(source, argNumber(call, 0))) : nullptr;
        }
        case ScreenCallKind::incremented: {
            UIF::CUIFValueModel* source = valueModelOf(part, argCall(call, 0));
            if (source == nullptr) {
                return nullptr;
            }
            if (argCall(call, 1) >= 0) {
                UIF::CUIFValueModel* increment = valueModelOf(part, argCall(call, 1));
                return increment != nullptr ? hold(new UIF::CUIFIncrementedValueModel(source, increment)) : nullptr;
            }
            return hold(new UIF::CUIFIncrementedValueModel(source, argNumber(call, 1)));
        }
        case ScreenCallKind::maximum: {
            UIF::CUIFValueModel* source = valueModelOf(part, argCall(call, 0));
            return source != nullptr ? hold(new UIF::CUIFMaxValueModel(source, argNumber(call, 1))) : nullptr;
        }
        case ScreenCallKind::selected: {
            UIF::CUIFPresentationModel* source = modelOf(part, argCall(call, 0));
            return source != nullptr ? hold(new UIF::CUIFSelectedValueModel(source, argNumber(call, 1) != 0.0F))
                                     : nullptr;
        }
        case ScreenCallKind::valueState: {
            UIF::CUIFValueModel* value = valueModelOf(part, argCall(call, 0));
            UIF::CUIFPresentationModel* state = modelOf(part, argCall(call, 1));
            return value != nullptr && state != nullptr ? hold(new UIF::CUIFValueStateModel(value, state)) : nullptr;
        }
        case ScreenCallKind::either: {
            UIF::CUIFPresentationModel* first = modelOf(part, argCall(call, 0));
            UIF::CUIFPresentationModel* second = argCall(call, 1) >= 0 ? modelOf(part, argCall(call, 1)) : nullptr;
            return first != nullptr ? hold(new UIF::CUIFMultipleSelectedPresentationModel(first, second)) : nullptr;
        }
        case ScreenCallKind::numericText: {
            UIF::CUIFValueModel* value = valueModelOf(part, argCall(call, 0));
            if (value == nullptr || call.args.size() < 3) {
                return nullptr;
            }
            // The format is the layout's text, which the library keeps for the process.
            return hold(
                new UIF::CUIFNumericTextPresentationModel(value, call.args[1].text.c_str(), argNumber(call, 2)));
        }
        case ScreenCallKind::scroll:
            return scrollModelOf(part, call);
        case ScreenCallKind::vectorParam: {
            if (call.args.size() != 3) {
                return nullptr;
            }
            const std::int32_t target = screenParameterId(call.args[1].text);
            if (call.args[0].type == CScreenArg::Type::text) {
                // A fixed, comma-separated list of entries.
                return target >= 0 ? hold(new UICUtil::CUIModelVectorParam(call.args[0].text.c_str(), target,
                                                                           call.args[2].text.c_str()))
                                   : nullptr;
            }
            const std::int32_t list = screenParameterId(call.args[0].text);
            return list >= 0 && target >= 0
                       ? hold(new UICUtil::CUIModelVectorParam(list, target, call.args[2].text.c_str()))
                       : nullptr;
        }
        case ScreenCallKind::paramBitmap: {
            const std::int32_t id = call.args.size() == 2 ? screenParameterId(call.args[0].text) : -1;
            return id >= 0
                       ? hold(new UICUtil::CUIBitmapStreamFactory::CModelParamToBitmap(id, call.args[1].text, nullptr))
                       : nullptr;
        }
        case ScreenCallKind::percentage: {
            // The screens show the deviation at once, without the ramp.
            UIF::CUIFValueModel* source = valueModelOf(part, argCall(call, 0));
            return source != nullptr ? hold(new UICUtil::CUIModelModifiedPercentage(source, false)) : nullptr;
        }
        case ScreenCallKind::byClass:
            return presentationModelOf(askName(part, callIndex));
        default:
            return nullptr;
        }
    }

    // `scroll(N)`: the scroll model of panel N, which is made already: the widget being made
    // itself or one before it in the table.
    UIF::CUIFPresentationModel* scrollModelOf(const ScreenBuildLibrary::CPart& part, const CScreenCall& call)
    {
        auto* panel = dynamic_cast<UIF::CUIFPanel*>(referenced(part, call.args, 0));
        return panel != nullptr ? hold(panel->getScrollModel()) : nullptr;
    }

    // An action of the Actions column or of an argument; null (traced) when it cannot be made.
    UIF::IUIFReferenceCounted* actionOf(const ScreenBuildLibrary::CPart& part, std::int32_t callIndex)
    {
        const CScreenCall* call = callOf(part, callIndex);
        if (call == nullptr) {
            return nullptr;
        }
        UIF::IUIFReferenceCounted* action = makeAction(part, callIndex, *call);
        // Without a main application nothing binds the knobs, and without a favourite-function
        // service nothing takes the favourites: no fault of the screen.
        const bool unserved = (m_map == nullptr && isKnobCall(call->kind)) ||
                              (UICUtil::CUIFavoriteFunction::getInstance() == nullptr &&
                               (call->kind == ScreenCallKind::favourite || call->kind == ScreenCallKind::unfavourite));
        if (action == nullptr && !unserved) {
            traceAt(part, call->line, call->column, "the action is not made");
        }
        return action;
    }

    static bool isKnobCall(ScreenCallKind kind)
    {
        return kind == ScreenCallKind::knob || kind == ScreenCallKind::knobOff || kind == ScreenCallKind::knobAction;
    }

    UIF::IUIFReferenceCounted* makeAction(const ScreenBuildLibrary::CPart& part, std::int32_t callIndex,
                                          const CScreenCall& call)
    {
        switch (call.kind) {
        case ScreenCallKind::window:
            return askName(part, callIndex);
        case ScreenCallKind::close:
            return m_context.adapter != nullptr ? hold(m_context.adapter->lookup("getCloseAction")) : nullptr;
        case ScreenCallKind::addText:
        case ScreenCallKind::backspace:
        case ScreenCallKind::clearText:
        case ScreenCallKind::textDone:
            return makeTextKey(part, callIndex, call);
        case ScreenCallKind::set: {
            // A model written, or (an argument of a W: name) the value model of a widget made
            // already, a card deck's included.
            UIF::CUIFValueModel* model = nullptr;
            if (!call.args.empty() && call.args[0].type == CScreenArg::Type::node) {
                UIF::CUIFCardDeck* deck = referencedDeck(part, call.args, 0);
                model = deck != nullptr ? deck->getValueModel() : widgetValueModel(referenced(part, call.args, 0));
            } else {
                model = valueModelOf(part, argCall(call, 0));
            }
            return model != nullptr ? hold(new UIF::CUIFActionSelectValue(model, argNumber(call, 1))) : nullptr;
        }
        case ScreenCallKind::knob: {
            if (m_map == nullptr) {
                // No main application: nothing binds the knobs.
                return nullptr;
            }
            // The model written, or the value model of a widget made already.
            UIF::CUIFPresentationModel* model =
                argCall(call, 1) >= 0 ? modelOf(part, argCall(call, 1)) : ownValueModel(part, call.args, 1);
            return hold(
                screenKnobPush(*m_map, screenInt(argNumber(call, 0)), model, argNumber(call, 2), argNumber(call, 3)));
        }
        case ScreenCallKind::knobOff:
            return m_map != nullptr ? hold(screenKnobPop(*m_map, screenInt(argNumber(call, 0)))) : nullptr;
        case ScreenCallKind::knobAction: {
            if (m_map == nullptr) {
                return nullptr;
            }
            auto* action = dynamic_cast<UICI::IUIAction*>(actionOf(part, argCall(call, 1)));
            return hold(screenKnobPushAction(*m_map, screenInt(argNumber(call, 0)), action, argNumber(call, 2)));
        }
        case ScreenCallKind::after: {
            // The widget keeps one timed action; a second `after` on it replaces the first.
            UIF::IUIFReferenceCounted* made = actionOf(part, argCall(call, 1));
            UIF::IUIFActionCB* action = made != nullptr ? made->asActionCB() : nullptr;
            if (action == nullptr || m_making == nullptr) {
                return nullptr;
            }
            return hold(m_making->createTimedAction(screenInt(argNumber(call, 0)), 0, action));
        }
        case ScreenCallKind::stopTimed:
            return m_making != nullptr ? hold(m_making->createStopTimedAction()) : nullptr;
        case ScreenCallKind::press: {
            auto* press = hold(new ScreenPressAction);
            m_presses.push_back(ScreenPress{press, &part, &call});
            return press;
        }
        case ScreenCallKind::favourite:
            return m_making != nullptr ? hold(UICUtil::CUIFavoriteFunction::createActionRegisterWidget(
                                             screenInt(argNumber(call, 0)), m_making))
                                       : nullptr;
        case ScreenCallKind::unfavourite:
            return m_making != nullptr ? hold(UICUtil::CUIFavoriteFunction::createActionUnregisterWidget(m_making))
                                       : nullptr;
        case ScreenCallKind::snapshot:
        case ScreenCallKind::writeSnapshot:
        case ScreenCallKind::deleteAll:
        case ScreenCallKind::reset:
            return makeModelAction(part, call);
        default:
            break;
        }
        if (screenWindowKeyword(call.kind) != nullptr && part.callNames[static_cast<std::size_t>(callIndex)] >= 0) {
            return askName(part, callIndex);
        }
        if (const char* name = screenFactoryActionName(call.kind)) {
            return hold(UICI::CUIActionFactory::create(name, part.callTexts[static_cast<std::size_t>(callIndex)]));
        }
        return nullptr;
    }

    // The setup keywords that act on their model argument: the trace log's snapshot and its
    // write to the memory stick, a storage catalog's delete-all, the reset-to-factory model's
    // reset. Null when the model is none of these.
    UIF::IUIFReferenceCounted* makeModelAction(const ScreenBuildLibrary::CPart& part, const CScreenCall& call)
    {
        UIF::CUIFPresentationModel* model = modelOf(part, argCall(call, 0));
        switch (call.kind) {
        case ScreenCallKind::snapshot:
        case ScreenCallKind::writeSnapshot: {
            auto* log = dynamic_cast<UICUtil::CUITraceLog*>(model);
            if (log == nullptr) {
                return nullptr;
            }
            return hold(call.kind == ScreenCallKind::snapshot ? log->getDoSnapshotAction()
                                                              : log->getWriteSnapshotToUSBStickAction());
        }
        case ScreenCallKind::deleteAll: {
            auto* catalog = dynamic_cast<UICUtil::CUIStorageDeviceCatalog*>(model);
            return catalog != nullptr ? hold(catalog->createActionDeleteAllEntries()) : nullptr;
        }
        default: {
            auto* scope = dynamic_cast<UICUtil::CUIModelResetToFactory*>(model);
            return scope != nullptr ? hold(scope->getAction()) : nullptr;
        }
        }
    }

    // A key of the window's text-entry model. The text of `addText` is the layout's, which lives
    // as long as the library (the process's library: the whole run), so the action may point to it.
    UIF::IUIFReferenceCounted* makeTextKey(const ScreenBuildLibrary::CPart& part, std::int32_t callIndex,
                                           const CScreenCall& call)
    {
        const std::int32_t name = part.callNames[static_cast<std::size_t>(callIndex)];
        if (name < 0) {
            return nullptr;
        }
        UIF::IUIFReferenceCounted* named = hold(m_context.names.get(static_cast<std::size_t>(name), CScreenArgs()));
        auto* model = dynamic_cast<UICUtil::CUIModelText*>(named);
        if (model == nullptr) {
            return nullptr;
        }
        switch (call.kind) {
        case ScreenCallKind::addText:
            return call.args.empty() ? nullptr : hold(model->createActionAddText(call.args[0].text.c_str()));
        case ScreenCallKind::backspace:
            return hold(model->createActionBackSpace());
        case ScreenCallKind::textDone:
            return hold(model->createActionFinished());
        default:
            return hold(model->createActionClear());
        }
    }

    void addAction(UIF::CUIFWidget& widget, const ScreenBuildLibrary::CPart& part, ScreenTrigger trigger,
                   UIF::IUIFReferenceCounted* made, std::uint32_t line, std::uint32_t column)
    {
        if (made == nullptr) {
            return;
        }
        UIF::IUIFActionCB* action = made->asActionCB();
        // A widget list takes a plain action: the positional form is asked only where it counts
        // (a pen trigger, or a made object that is no plain action).
        const bool listTrigger =
            trigger == ScreenTrigger::click || trigger == ScreenTrigger::show || trigger == ScreenTrigger::hide;
        auto* positional = listTrigger && action != nullptr ? nullptr : made->asActionPosCB();
        if (action == nullptr && positional == nullptr) {
            traceAt(part, line, column, "the name answers no action");
            return;
        }
        attachAction(widget, part, trigger, action, positional, line, column);
    }

    // The action (or its positional form, where the trigger takes one) on the widget's list of
    // the trigger.
    void attachAction(UIF::CUIFWidget& widget, const ScreenBuildLibrary::CPart& part, ScreenTrigger trigger,
                      UIF::IUIFActionCB* action, UIF::IUIFActionPosCB* positional, std::uint32_t line,
                      std::uint32_t column)
    {
        switch (trigger) {
        case ScreenTrigger::click:
        case ScreenTrigger::show:
        case ScreenTrigger::hide:
            if (action == nullptr) {
                traceAt(part, line, column, "the action runs on no widget list");
                return;
            }
            if (trigger == ScreenTrigger::click) {
                widget.addActionCB(action);
            } else if (trigger == ScreenTrigger::show) {
                widget.addShowActionCB(action);
            } else {
                widget.addHideActionCB(action);
            }
            return;
        case ScreenTrigger::down:
            positional != nullptr ? widget.addPenDownCB(positional) : widget.addPenDownActionCB(action);
            return;
        case ScreenTrigger::up:
            positional != nullptr ? widget.addPenUpCB(positional) : widget.addPenUpActionCB(action);
            return;
        case ScreenTrigger::move:
            if (positional == nullptr) {
                traceAt(part, line, column, "a move action must take the pen's position");
                return;
            }
            widget.addPenMoveCB(positional);
            return;
        }
    }

    // ---- Wiring --------------------------------------------------------------------------

    UIF::CUIFWidget* referenced(const ScreenBuildLibrary::CPart& part, const std::vector<CScreenArg>& args,
                                std::size_t index)
    {
        if (index >= args.size() || args[index].type != CScreenArg::Type::node || args[index].index < 0 ||
            static_cast<std::size_t>(args[index].index) >= part.refs.size()) {
            return nullptr;
        }
        const std::int32_t treeNode = part.refs[static_cast<std::size_t>(args[index].index)];
        return treeNode >= 0 ? m_widgets[static_cast<std::size_t>(treeNode)] : nullptr;
    }

    // The card deck that the argument names, or null: a widget made of a deck's row is one
    // (its children join it as cards), one of another row is none.
    UIF::CUIFCardDeck* referencedDeck(const ScreenBuildLibrary::CPart& part, const std::vector<CScreenArg>& args,
                                      std::size_t index)
    {
        UIF::CUIFWidget* widget = referenced(part, args, index);
        if (widget == nullptr) {
            return nullptr;
        }
        const std::int32_t treeNode = part.refs[static_cast<std::size_t>(args[index].index)];
        const std::optional<ScreenJoin>& join = m_joins[static_cast<std::size_t>(treeNode)];
        if (join.has_value()) {
            return *join == ScreenJoin::card ? static_cast<UIF::CUIFCardDeck*>(widget) : nullptr;
        }
        return dynamic_cast<UIF::CUIFCardDeck*>(widget);
    }

    // The value model of the widget that the argument names, when that widget is made already
    // and is no card deck (a deck's set() waits for the wiring, as its cards may come later).
    UIF::CUIFValueModel* ownValueModel(const ScreenBuildLibrary::CPart& part, const std::vector<CScreenArg>& args,
                                       std::size_t index)
    {
        return referencedDeck(part, args, index) != nullptr ? nullptr : widgetValueModel(referenced(part, args, index));
    }

    // The widget's presentation model as a value model, or null.
    static UIF::CUIFValueModel* widgetValueModel(UIF::CUIFWidget* widget)
    {
        UIF::CUIFPresentationModel* model = widget != nullptr ? widget->getPresentationModel() : nullptr;
        return model != nullptr ? model->asValueModel() : nullptr;
    }

    void connect(const ScreenWire& wire)
    {
        UIF::CUIFWidget& widget = *m_widgets[static_cast<std::size_t>(wire.treeNode)];
        const ScreenBuildLibrary::CPart& part = *wire.part;
        if (wire.call != nullptr && wire.call->kind == ScreenCallKind::deckModel) {
            shareDeckModel(widget, part, *wire.call);
            return;
        }
        if (wire.call != nullptr) {
            UIF::CUIFCardDeck* deck = referencedDeck(part, wire.call->args, 0);
            if (deck == nullptr || deck->getValueModel() == nullptr) {
                traceAt(part, wire.call->line, wire.call->column, "card() names no card deck");
                return;
            }
            UIF::CUIFValueModel* model = deck->getValueModel();
            // card() counts from the deck's first value; set() gives the value itself.
            const float value = wire.call->kind == ScreenCallKind::set ? argNumber(*wire.call, 1)
                                                                       : model->getMinimum() + argNumber(*wire.call, 1);
            auto* select = hold(new UIF::CUIFActionSelectValue(model, value));
            attachAction(widget, part, wire.trigger, select, nullptr, wire.call->line, wire.call->column);
            return;
        }
        const CScreenSetting& setting = *wire.setting;
        if (!connectSetting(widget, part, setting)) {
            traceAt(part, setting.line, setting.column, "the setting joins widgets of the wrong kinds");
        }
    }

    // The list takes the deck's value model: one model selects the card and the list's entry.
    void shareDeckModel(UIF::CUIFWidget& widget, const ScreenBuildLibrary::CPart& part, const CScreenCall& call)
    {
        auto* list = dynamic_cast<UIF::CUIFList*>(&widget);
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(referenced(part, call.args, 0));
        if (list == nullptr || deck == nullptr || deck->getValueModel() == nullptr) {
            traceAt(part, call.line, call.column, "deck() joins no list to a card deck");
            return;
        }
        list->setModel(deck->getValueModel());
    }

    bool connectSetting(UIF::CUIFWidget& widget, const ScreenBuildLibrary::CPart& part, const CScreenSetting& setting)
    {
        UIF::CUIFWidget* other = referenced(part, setting.args, 0);
        switch (setting.kind) {
        case ScreenSettingKind::nextButton:
        case ScreenSettingKind::prevButton: {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(&widget);
            if (deck == nullptr || other == nullptr) {
                return false;
            }
            setting.kind == ScreenSettingKind::nextButton ? deck->setNextButton(other) : deck->setPreviousButton(other);
            return true;
        }
        case ScreenSettingKind::scrollBack:
        case ScreenSettingKind::scrollFwd:
        case ScreenSettingKind::pageBack:
        case ScreenSettingKind::pageNext: {
            // The button's row names the list, or the list's row names the button. scrollBack and
            // pageNext show the later entries, scrollFwd and pageBack the earlier ones.
            auto* list = dynamic_cast<UIF::CUIFList*>(other);
            UIF::CUIFWidget* button = &widget;
            if (list == nullptr && other != nullptr) {
                list = dynamic_cast<UIF::CUIFList*>(&widget);
                button = other;
            }
            if (list == nullptr || dynamic_cast<UIF::CUIFList*>(button) != nullptr) {
                return false;
            }
            const bool later =
                setting.kind == ScreenSettingKind::scrollBack || setting.kind == ScreenSettingKind::pageNext;
            later ? list->setNextPageButton(button) : list->setPreviousPageButton(button);
            return true;
        }
        case ScreenSettingKind::historyBack:
        case ScreenSettingKind::historyFwd: {
            auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(&widget);
            if (panel == nullptr || other == nullptr) {
                return false;
            }
            setting.kind == ScreenSettingKind::historyBack ? panel->setHistoryPreviousButton(other)
                                                           : panel->setHistoryNextButton(other);
            return true;
        }
        case ScreenSettingKind::page: {
            auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(&widget);
            if (panel == nullptr || setting.args.empty()) {
                return false;
            }
            panel->loadPage(setting.args[0].text, true);
            return true;
        }
        default:
            return false;
        }
    }

    const ScreenBuildLibrary::CWindow& m_window;
    const CScreenContext& m_context;
    UICI::IMIEMapAction* m_map = nullptr;
    std::vector<UIF::CUIFWidget*> m_widgets;
    std::vector<std::optional<ScreenJoin>> m_joins; // by tree node, once asked
    std::vector<ScreenWire> m_wires;
    // The press actions made, whose buttons are found once the tree stands.
    struct ScreenPress {
        ScreenPressAction* action;
        const ScreenBuildLibrary::CPart* part;
        const CScreenCall* call;
    };
    std::vector<ScreenPress> m_presses;
    // The widget whose actions are being made.
    UIF::CUIFWidget* m_making = nullptr;
    std::vector<UIF::IUIFReferenceCounted*> m_held;
    // The framework's create functions by widget kind, once asked.
    struct ScreenFactory {
        bool known = false;
        UIF::WidgetFactory create = nullptr;
    };
    std::array<ScreenFactory, static_cast<std::size_t>(ScreenNodeKind::file) + 1> m_factories{};
    // The faults of repeated files traced by this build: line, column, file (the layouts' own
    // name) and text.
    mutable std::set<std::tuple<std::uint32_t, std::uint32_t, std::string_view, std::string_view>> m_traced;
    mutable std::deque<std::string> m_tracedTexts;
    // The names are the layouts' and the library's.
    std::unordered_map<std::string_view, ScreenPictureName> m_pictureNames;
    // The shared pictures of the build by file and name (null until found); the names are the
    // layouts' own.
    std::unordered_map<ScreenFileName, UIF::IUIFBitmapProvider*, ScreenFileNameHash> m_sharedPictures;
    // The named looks by file and name, as the file sees them (its own named looks first): found
    // once per build, not among the window's files at every widget that uses one.
    std::unordered_map<ScreenFileName, const CScreenLook*, ScreenFileNameHash> m_namedLooks;
    UIF::IUIFBitmapProvider* m_emptyPicture = nullptr;
    // The parameters' models by id, as the adapter answered them.
    std::unordered_map<std::int32_t, UIF::CUIFPresentationModel*> m_paramModels;
    // The looks made once and shared (see applyNodeLook): per part and look content the index
    // into m_sharedLooks, or one of the marks; each shared look's aspects in m_sharedAspects.
    static constexpr std::int32_t kLookNotMade = -1;
    static constexpr std::int32_t kLookPrivate = -2;
    std::vector<std::vector<std::int32_t>> m_partLooks;
    std::vector<ScreenSharedLook> m_sharedLooks;
    std::vector<UIF::CUIFVisualAspect*> m_sharedAspects;
    // Set when a look's picture got a provider of its own for that use.
    bool m_privatePicture = false;
};

} // namespace

UIF::CUIFWidget* CScreenBuilder::build(const CScreenLibrary::CWindow& window, const CScreenContext& context)
{
    ScreenBuildRun run(window, context);
    return run.run();
}

} // namespace UICTalix0
