#pragma once
// One screen file as data: the window header, the named looks, the pictures, the components and
// the widget table as flat nodes in pre-order, every cell already parsed (models and actions as
// small call records, looks as ordered items), so that nobody downstream reads the text again.
// Made only by CScreenFileReader and immutable afterwards; any thread may read a finished layout.
#include "ui/UIF/looks/CUIFPictureName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace UICTalix0 {

class CScreenFileReader;
class CScreenLayout;
struct CScreenLook;
struct CScreenPicture;

// An RGB colour with the alpha byte that the widget framework keeps beside it (0 unless given).
struct CScreenColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// A placement of a picture or text: horizontal mode and offset, vertical mode and offset, flag.
struct CScreenPlacement {
    std::int16_t h = 1;
    std::int16_t ho = 0;
    std::int16_t v = 1;
    std::int16_t vo = 0;
    bool flag = false;
};

struct CScreenRect {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t w = 0;
    std::int16_t h = 0;
};

// The transparent colour of a picture: unspecified (the header's `picture` line or white),
// white, none at all, or another colour.
enum class ScreenTransparency : std::uint8_t { unspecified, white, opaque, colour };

// ---- Models and actions --------------------------------------------------------------------

// What a call record is. The model forms and the action keywords share one list, since a `W:`
// name can be either and only the window's name table knows which.
enum class ScreenCallKind : std::uint8_t {
    // Model forms.
    param,       // P:NAME or P:<id>            name = parameter name or decimal id
    window,      // W:name or W:name(args)       name = the name in the window's table
    multiplied,  // xF(M)                        args: F, M
    incremented, // inc(M,k)                     args: M, k (number or model)
    maximum,     // max(M,f)                     args: M, f
    selected,    // sel(M,0|1)                   args: M, flag
    valueState,  // vs(M1,M2)                    args: M1, M2
    either,      // either(M1,M2|0)              args: M1, M2 (number 0: no second model)
    numericText, // numtext(M,"fmt",q)           args: M, format, q
    vectorParam, // vec(LIST,TARGET,"base")      args: list parameter, target parameter, base
    paramBitmap, // bmpOf(NAME,"base")           args: parameter, base
    percentage,  // pct(M)                       args: M
    scroll,      // scroll(N)                    args: node reference
    debug,       // debug
    languages,   // languages
    themes,      // themes
    deckModel,   // deck(N)                      args: card-deck reference; a list's model, set after the tree
    byClass,     // Class or Class(args): the window's name of a model class, name = class name
    // Actions.
    card,    // card(N,k)                    args: deck reference, k
    set,     // set(M,v)                     args: M, v
    runMode, // runMode(r,s)                 args: run mode, sub-mode (names or numbers)
    previousRunMode,
    knob,       // knob(k,M,a,b)                args: k, M (or a node: its own model), a, b
    knobOff,    // knobOff(k)                   args: k
    knobAction, // knobAction(k,A,f)            args: k, action, f
    after,      // after(ms,A)                  args: ms, action
    stopTimed,
    press,     // press(B)                     args: button reference
    favourite, // favourite(k)
    unfavourite,
    addText, // addText "x"                  args: text
    backspace,
    clearText,
    textDone,
    close,      // the window's close action
    sendMsg,    // sendMsg("Class","body")      args: class, body
    cmd,        // cmd("xml")                   args: command text
    incParam,   // incParam(NAME,step[,NAME2,step2])
    setParam,   // setParam(NAME,v)
    editParam,  // editParam(NAME)
    saveParams, // saveParams(NAME,...)
    restoreParams,
    snapshot,      // snapshot(M)
    writeSnapshot, // writeSnapshot(M)
    deleteAll,     // deleteAll(M)
    reset,         // reset(M)
};

// One argument of a call or a setting.
struct CScreenArg {
    enum class Type : std::uint8_t {
        number, // number
        text,   // a quoted text (ISO 8859-1 bytes) in text
        name,   // a bare word in text; `KEY=VALUE` gives key and text
        call,   // a model or action: index into CScreenLayout::calls()
        node,   // a node reference: see CScreenRef, index into CScreenLayout::refs()
    };
    Type type = Type::number;
    double number = 0.0;
    std::string text;
    std::string key;
    std::int32_t index = -1;
    // A call argument of a W: name read as an action (else as a model).
    bool action = false;
};

struct CScreenCall {
    ScreenCallKind kind = ScreenCallKind::byClass;
    std::string name; // the W: name, the P: name or id, the class name; empty otherwise
    std::vector<CScreenArg> args;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

// A reference to a node: a key of this file's table (dotted path or No.), resolved to `node`
// when the table holds it, or a window-wide `name X`, which the library resolves.
struct CScreenRef {
    std::string text;       // as written
    bool byName = false;    // a window-wide name, not a key
    std::int32_t node = -1; // index into nodes() when the key lies in this file's table
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

// ---- Looks ---------------------------------------------------------------------------------

enum class ScreenLookItemKind : std::uint8_t {
    plain,        // frame style 1 and nothing else (`plain`, `-`)
    noFrameStyle, // `nost`: the frame style is not set
    frameStyle,   // `stK`                         value = K
    fill,         // `fill r,g,b[/a]`              colour
    line,         // `line r,g,b[/a]`              colour
    picture1,     // `NAME` / `none`               name (empty: no provider), transparency, placement
    picture2,     // `+ NAME` / `+ none` / `+ model`  name (empty: no provider; fromModel for `+ model`)
    text1,        // `T "text"` / `T model`        text or fromModel, font, colour, placement
    text2,        // `T2 "text"` / `T2 model`
};

struct CScreenLookItem {
    ScreenLookItemKind kind = ScreenLookItemKind::plain;
    std::int32_t value = 0;  // frame style
    CScreenColour colour;    // fill, line, text colour
    bool colourValid = true; // texts: false for `c(-)`
    std::string name;        // picture name; text (ISO 8859-1) for fixed texts
    bool fromModel = false;  // `+ model`, `T model`, `T2 model`
    std::int32_t font = 0;   // texts: `fK`
    ScreenTransparency transparency = ScreenTransparency::unspecified;
    CScreenColour transparent;  // with ScreenTransparency::colour
    CScreenPlacement placement; // defaults: pictures (1,0,1,0,0), texts (1,0,1,0,1)
    // Pictures, found once when the window is read: the layout the item was read in, the picture
    // line that its name finds from there, and the name as the picture providers keep it.
    mutable const CScreenLayout* home = nullptr;
    mutable const CScreenPicture* line = nullptr;
    mutable UIF::CUIFPictureName pictureName;
};

// One step of a look, applied in written order: the items of one visual state (0 N, 1 D, 2 S,
// 3 SD, 4 A, 5 AD), or a named look (`L:name`, state kNamedLook) applied in its place.
struct CScreenLookStep {
    static constexpr std::int8_t kNamedLook = -1;
    std::int8_t state = 0;
    std::string lookName; // with kNamedLook: the name after "L:"
    std::vector<CScreenLookItem> items;
    // With kNamedLook, found once when the window is read: the layout the step was read in and
    // the look that its name finds from there.
    mutable const CScreenLayout* home = nullptr;
    mutable const CScreenLook* named = nullptr;
};

struct CScreenLook {
    std::vector<CScreenLookStep> steps;
};

// ---- Nodes ---------------------------------------------------------------------------------

enum class ScreenNodeKind : std::uint8_t {
    panel,        // UIF::CUIFPanel
    cardDeck,     // UIF::CUIFCardDeck
    actionButton, // UIF::CUIFActionButton
    valueButton,  // UIF::CUIFValueButton
    list,         // UIF::CUIFList
    barGraph,     // UIF::CUIFBarGraph
    helpPanel,    // UIF::CUIFHTMLPanel
    component,    // a use of a component: ref = its name
    file,         // another file's table: ref = its name (no extension, no path)
};

// The framework class name of a widget kind ("CUIFPanel" ...); empty for component and file.
const char* screenWidgetClass(ScreenNodeKind kind);

enum class ScreenTrigger : std::uint8_t { click, show, hide, up, down, move };

struct CScreenAction {
    ScreenTrigger trigger = ScreenTrigger::click;
    std::int32_t call = -1; // index into calls()
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

enum class ScreenSettingKind : std::uint8_t {
    enabledBy,   // enabledBy(M)        args: model
    feedback,    // feedback k
    mode,        // mode k
    selectValue, // selectValue v
    step,        // step s
    noWrap,
    selectMode,  // selectMode k
    deckMax,     // deck+k
    cycle,       // cycle k
    runOnce,     // runOnce k
    nextButton,  // nextButton(B)       args: node
    prevButton,  // prevButton(B)
    scrollBack,  // scrollBack(B)
    scrollFwd,   // scrollFwd(B)
    scrollStep,  // scrollStep k
    page,        // page "name"
    historyBack, // historyBack(B)
    historyFwd,  // historyFwd(B)
    pageBack,    // pageBack(L)         args: list node
    pageNext,    // pageNext(L)
    markers,
    range,    // range a..b          args: a, b
    follower, // follower k
    showDefault,
    interactive,
    timer,      // timer ms
    overlay,    // overlay: the widget lies over its siblings on purpose (no effect on the widget;
                // the screens' data audit takes its overlaps as meant)
    scrolled,   // scrolled: the window moves the widget in its frame by a scroll model that it
                // binds itself (no effect on the widget; the audit takes its overhang as meant)
    beyondEdge, // beyondEdge: the widget lies past its parent's edge on purpose (no effect on the
                // widget; the audit takes it as meant, and reports the mark where it is not so)
    cropped,    // cropped: the widget shows a part of a larger picture on purpose (no effect on
                // the widget; the audit takes the cut-off as meant, and reports the mark where
                // the widget cuts off none of its pictures)
};

struct CScreenSetting {
    ScreenSettingKind kind = ScreenSettingKind::noWrap;
    std::vector<CScreenArg> args;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

// A component row's change of one cell of the component's table: `but KEY.col=TEXT`.
struct CScreenOverride {
    std::string key;        // node key in the component's table
    std::string columnName; // a header of the component's table, compared without case
    std::string text;       // the new cell, unparsed: it is read with the use
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

struct CScreenBinding {
    std::string name;
    std::string value;
};

struct CScreenNode {
    ScreenNodeKind kind = ScreenNodeKind::panel;
    std::string ref;                           // component or file name
    std::vector<CScreenBinding> componentArgs; // component(P=v,...), in written order
    std::vector<CScreenOverride> overrides;    // but KEY.col=...
    std::vector<std::string> drops;            // drop KEY

    std::string key;              // the Node or No. cell
    std::string name;             // `name X`; empty for none
    bool keepsStatusFlag = false; // `*`: status 0x8000 stays set
    std::int32_t id = 0;          // `(id k)`
    std::uint32_t style = 0;      // `(style 0x..)`
    bool hasRect = false;
    CScreenRect rect;
    std::string baseName; // Name column or `base NAME`
    std::string help;     // Help column
    bool hasCardValue = false;
    float cardValue = 0.0F;               // Card column or `cardValue v` (5.5 occurs)
    std::int32_t model = -1;              // index into calls(); -1: the widget's own default model
    std::int32_t look = -1;               // index into looks(); -1: no look
    std::vector<CScreenSetting> settings; // written order
    std::vector<CScreenAction> actions;   // written order

    std::int32_t parent = -1;           // index into nodes(); -1 for the root
    std::vector<std::int32_t> children; // indices, in the order of adding (cards, items)
    std::uint32_t line = 0;
};

// ---- Header --------------------------------------------------------------------------------

enum class ScreenForm : std::uint8_t { unset, inplace, content };

struct CScreenPicture {
    std::string name;
    ScreenTransparency transparency = ScreenTransparency::white;
    CScreenColour colour; // with ScreenTransparency::colour
    std::uint32_t line = 0;
};

struct CScreenNamedLook {
    std::string name;       // without "L:"
    std::int32_t look = -1; // index into looks()
    std::uint32_t line = 0;
};

// A component's table, kept as text: its uses bind `$P` and apply `but`/`drop` before it is read
// (CScreenFileReader::readComponentUse). The reader checks it once with the defaults.
struct CScreenComponentCell {
    std::string text;
    std::uint32_t column = 0;
};

struct CScreenComponentRow {
    std::vector<CScreenComponentCell> cells; // one per header column
    std::uint32_t line = 0;
};

struct CScreenComponent {
    std::string name;
    std::vector<CScreenBinding> params; // name and default, in written order
    std::vector<std::string> header;    // the table's header cells
    std::vector<CScreenComponentRow> rows;
    std::uint32_t line = 0;
};

struct CScreenNamedNode {
    std::string name;
    std::int32_t node = -1;
};

// The immutable result of reading one screen file.
// The content numbers of the looks (see CScreenLayout::lookContent).
std::vector<std::uint32_t> screenLookContents(const std::vector<CScreenLook>& looks);

class CScreenLayout {
public:
    const std::string& file() const { return m_file; }
    const std::string& windowClass() const { return m_windowClass; }
    const std::string& base() const { return m_base; }
    ScreenForm form() const { return m_form; }
    bool picturesShared() const { return m_picturesShared; }
    // `pictures table`: the pictures are shared, and the `picture` lines are the window's picture
    // table, which every build resolves in their order before its rows (a name may come twice).
    bool picturesTable() const { return m_picturesTable; }

    const std::vector<CScreenPicture>& pictures() const { return m_pictures; }
    const std::vector<CScreenNamedLook>& namedLooks() const { return m_namedLooks; }
    const std::vector<CScreenComponent>& components() const { return m_components; }

    // The widget table in pre-order; empty when the file has none. nodes()[0] is the root.
    const std::vector<CScreenNode>& nodes() const { return m_nodes; }
    const std::vector<CScreenCall>& calls() const { return m_calls; }
    const std::vector<CScreenLook>& looks() const { return m_looks; }
    // A number for the content of looks()[index]: two looks of the file have the same number
    // exactly when they have the same steps and items, so that a build can make the aspects of
    // such looks once.
    std::uint32_t lookContent(std::size_t index) const { return m_lookContents[index]; }
    const std::vector<CScreenRef>& refs() const { return m_refs; }
    // The `name X` entries, in table order.
    const std::vector<CScreenNamedNode>& names() const { return m_names; }
    // The nodes of kind file, in table order.
    const std::vector<std::int32_t>& fileNodes() const { return m_fileNodes; }

    // Lookups; nullptr or -1 when absent.
    const CScreenPicture* findPicture(const std::string& name) const;
    const CScreenNamedLook* findLook(const std::string& name) const;
    const CScreenComponent* findComponent(const std::string& name) const;
    std::int32_t findNode(const std::string& key) const;
    std::int32_t findName(const std::string& name) const;

private:
    friend class CScreenFileReader;
    // Fills the indexes of pictures and named looks by name, once the file is read: a window of
    // many files finds its pictures and looks at every build.
    void indexNames();

    std::string m_file;
    std::string m_windowClass;
    std::string m_base;
    ScreenForm m_form = ScreenForm::unset;
    bool m_picturesShared = false;
    bool m_picturesTable = false;
    std::vector<CScreenPicture> m_pictures;
    std::vector<CScreenNamedLook> m_namedLooks;
    std::vector<CScreenComponent> m_components;
    std::vector<CScreenNode> m_nodes;
    std::vector<CScreenCall> m_calls;
    std::vector<CScreenLook> m_looks;
    std::vector<std::uint32_t> m_lookContents;
    // The first picture line and named look of each name, by name (see indexNames).
    std::unordered_map<std::string, std::uint32_t> m_pictureIndex;
    std::unordered_map<std::string, std::uint32_t> m_namedLookIndex;
    std::vector<CScreenRef> m_refs;
    std::vector<CScreenNamedNode> m_names;
    std::vector<std::int32_t> m_fileNodes;
};

} // namespace UICTalix0
