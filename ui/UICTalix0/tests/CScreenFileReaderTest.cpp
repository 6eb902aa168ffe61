// The screen-file reader: good files read into the layout the builder takes (tree, cells, looks,
// models, actions, settings, references, header, components), and bad files refused with their
// file, line and column.
#include "ui/UICTalix0/CScreenFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace UICTalix0;

// The result is stored in the caller's keep because the returned reference points into the layout
// that keep owns. It stays valid as long as keep lives and isn't given another result, so a test
// that reads two files needs two of them.
const CScreenLayout& srRead(const std::string& text, CScreenReadResult& keep, const char* file = "t.scr")
{
    keep = CScreenFileReader::read(text, file);
    // A fatal ASSERT can't be used in a function that returns a value, so a refused file is
    // recorded here and the test runs on. That is why callers repeat the check with
    // ASSERT_TRUE(keep) before they index into the layout.
    EXPECT_TRUE(keep) << keep.error.text();
    // Static, because a reference to it is returned after a refused file and has to outlive the
    // call.
    static const CScreenLayout empty;
    return keep ? *keep.layout : empty;
}

// Nodes, actions and arguments hold calls as indexes into layout.calls(), with a negative index
// for no call. A negative index or one past the end is recorded as a failure and answered with an
// empty call, so the caller's next expectations fail in the ordinary way instead of reading
// outside the vector.
const CScreenCall& srCall(const CScreenLayout& layout, std::int32_t index)
{
    static const CScreenCall none;
    if (index < 0 || static_cast<std::size_t>(index) >= layout.calls().size()) {
        ADD_FAILURE() << "no call " << index;
        return none;
    }
    return layout.calls()[static_cast<std::size_t>(index)];
}

// Follows a nested call, such as the P:12 in x10(P:12), from an argument to its entry in
// layout.calls(). The argument type is checked as well because the same index field points into
// refs() when the argument is a node.
const CScreenCall& srArgCall(const CScreenLayout& layout, const CScreenCall& call, std::size_t arg)
{
    EXPECT_LT(arg, call.args.size());
    if (arg >= call.args.size()) {
        // The expectation above doesn't return, so the missing argument must be caught again here.
        // Index -1 makes srCall hand back its empty call, at the price of a second failure
        // message.
        return srCall(layout, -1);
    }
    EXPECT_EQ(call.args[arg].type, CScreenArg::Type::call);
    return srCall(layout, call.args[arg].index);
}

// Rows of the system-mode pop-up's screen file that use most cell forms of a numbered table.
const char* const kSrNumbered = R"(# The system-mode pop-up, in part.
window CUIWinSystemMode
base IUIWinSystemMode   # the window's base
form content
picture SWGBACKGROUND opaque
picture KNOBSTITCHWIDTH transparent 255,0,255
picture LOCKED transparent 255,255,255
look L:bar = N: st2 fill 128,128,128

| No. | Parent | Class | x, y, w, h | Name | Help | Card | Look | Binding |
|---|---|---|---|---|---|---|---|---|
| 1 |  | panel* | 0, 0, 480, 272 | "_background" |  |  | N: SWGBACKGROUND(opaque) |  |
| 2 | 1 | card deck* | 0,0,480,272 | "default" |  |  | N: - | selectMode 1; name MainDeck |
| 3 | 2 (card) | panel | 0,0,480,272 |  |  | 139 | N: ANIMATION_100 |  |
| 4 | 2 (card) | panel* | 0,0,480,272 |  |  | 151 | N: fill 0,0,0 LOCKED |  |
| 5 | 4 | card deck* | 338,244,50,27 |  |  |  | plain | cycle 22 |
| 6 | 5 (card) | panel | 0,0,50,27 |  |  |  | N: T "eco" f4 c(255,255,255,89) |  |
| 7 | 5 (card) | panel (id 1) (style 0x4002) | -12,0,50,27 |  |  |  | N: - |  |
| 8 | 2 (card) | list* | 5,2,470,227 | list |  |  |  | scrollStep 6; scrollBack(10); scrollFwd(MainDeck) |
| 9 | 8 (item) | action button | 0,36,470,36 |  |  |  | N: st4 fill 192,192,192 T2 model f4 pos(0,7,1,0,1) + model pos(0,4,1,0,1) \| S: st6 fill 0,255,255/7 \| N: T2 model c(-) | feedback 1 |
| 10 | 1 | action button | 307,3,38,36 | "scroll" | "w0326" |  | L:bar \| D: + SCROLL_UP_DISABLED~t(0,0,0) | click→card(2,1); click->close |
)";

// Row No. n of the table is nodes[n - 1], since the numbers start at 1 and no row is left out. The
// expectations below use these zero-based indexes, so No. 10 is nodes[9].
TEST(CScreenFileReader, ReadsANumberedTableWithItsHeaderAndLooks)
{
    CScreenReadResult keep;
    const CScreenLayout& layout = srRead(kSrNumbered, keep, "CUIWinSystemMode/window.scr");
    ASSERT_TRUE(keep);
    EXPECT_EQ(layout.file(), "CUIWinSystemMode/window.scr");
    EXPECT_EQ(layout.windowClass(), "CUIWinSystemMode");
    EXPECT_EQ(layout.base(), "IUIWinSystemMode");
    EXPECT_EQ(layout.form(), ScreenForm::content);
    // The text has no 'pictures' line, which is what sets this flag in the tests further down.
    EXPECT_FALSE(layout.picturesShared());

    // Header pictures: opaque, another colour, and white written out.
    ASSERT_EQ(layout.pictures().size(), 3u);
    EXPECT_EQ(layout.findPicture("SWGBACKGROUND")->transparency, ScreenTransparency::opaque);
    const CScreenPicture* knob = layout.findPicture("KNOBSTITCHWIDTH");
    ASSERT_NE(knob, nullptr);
    // 255,0,255 is kept as a colour of its own, while LOCKED's 255,255,255 is folded into the
    // white kind although it was written out in the same form.
    EXPECT_EQ(knob->transparency, ScreenTransparency::colour);
    EXPECT_EQ(knob->colour.r, 255);
    EXPECT_EQ(knob->colour.g, 0);
    EXPECT_EQ(layout.findPicture("LOCKED")->transparency, ScreenTransparency::white);
    // The look is declared as L:bar, but it is stored and found without the prefix.
    ASSERT_NE(layout.findLook("bar"), nullptr);

    // The tree in pre-order, with children in the order of adding.
    const auto& nodes = layout.nodes();
    ASSERT_EQ(nodes.size(), 10u);
    // Parents are node indexes, not row numbers, and -1 marks the root. Row 6 names parent 5, so
    // nodes[5].parent is 4. The mark (card) or (item) after a parent number doesn't change the
    // index.
    const std::vector<std::int32_t> parents = {-1, 0, 1, 1, 3, 4, 4, 1, 7, 0};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i].parent, parents[i]);
        // The key is the row's number as text, so messages and references can use what the file's
        // author wrote.
        EXPECT_EQ(nodes[i].key, std::to_string(i + 1));
    }
    // Rows 2 and 10 name parent 1. Row 10 comes after the whole subtree of row 2 and still becomes
    // the root's second child.
    EXPECT_EQ(nodes[0].children, (std::vector<std::int32_t>{1, 9}));
    EXPECT_EQ(nodes[1].children, (std::vector<std::int32_t>{2, 3, 7}));
    EXPECT_EQ(nodes[1].kind, ScreenNodeKind::cardDeck);
    EXPECT_STREQ(screenWidgetClass(nodes[7].kind), "CUIFList");

    // Cells of the row: '*', id and style, negative x, base name, help, card value, name.
    EXPECT_TRUE(nodes[0].keepsStatusFlag);
    EXPECT_FALSE(nodes[2].keepsStatusFlag);
    EXPECT_EQ(nodes[6].id, 1);
    // The style is written in hexadecimal inside the Class cell, next to the id, and both are
    // taken off before the class is looked up.
    EXPECT_EQ(nodes[6].style, 0x4002u);
    EXPECT_EQ(nodes[6].rect.x, -12);
    EXPECT_EQ(nodes[6].rect.w, 50);
    EXPECT_EQ(nodes[0].baseName, "_background");
    // This name is written without quotes in the table, the one on row 1 with them. Both forms
    // give the bare text.
    EXPECT_EQ(nodes[7].baseName, "list");
    EXPECT_EQ(nodes[9].help, "w0326");
    EXPECT_TRUE(nodes[3].hasCardValue);
    EXPECT_EQ(nodes[3].cardValue, 151);
    // An empty Card cell is told apart from a written value by its own flag, so a card value of 0
    // would not be mistaken for none.
    EXPECT_FALSE(nodes[4].hasCardValue);
    EXPECT_EQ(nodes[1].name, "MainDeck");
    // The lookup returns the node's index, here 1 for row No. 2.
    EXPECT_EQ(layout.findName("MainDeck"), 1);
    // The row writes two entries, 'selectMode 1; name MainDeck', but a name goes into the node's
    // own field and not into the settings, so one setting is left.
    ASSERT_EQ(nodes[1].settings.size(), 1u);
    EXPECT_EQ(nodes[1].settings[0].kind, ScreenSettingKind::selectMode);
    EXPECT_EQ(nodes[1].settings[0].args[0].number, 1.0);

    // Looks: opaque picture, text with font and alpha colour, placements and their defaults.
    const CScreenLook& background = layout.looks()[static_cast<std::size_t>(nodes[0].look)];
    ASSERT_EQ(background.steps.size(), 1u);
    EXPECT_EQ(background.steps[0].items[0].kind, ScreenLookItemKind::picture1);
    EXPECT_EQ(background.steps[0].items[0].transparency, ScreenTransparency::opaque);
    // In T "eco" f4 c(255,255,255,89) the font and the colour belong to the text before them and
    // make no items of their own. The fourth colour number is the alpha.
    const CScreenLookItem& eco = layout.looks()[static_cast<std::size_t>(nodes[5].look)].steps[0].items[0];
    EXPECT_EQ(eco.kind, ScreenLookItemKind::text1);
    EXPECT_EQ(eco.name, "eco");
    EXPECT_EQ(eco.font, 4);
    EXPECT_EQ(eco.colour.r, 255);
    EXPECT_EQ(eco.colour.a, 89);
    EXPECT_TRUE(eco.placement.flag); // a text's default placement (1,0,1,0,1)
    EXPECT_EQ(nodes[7].look, -1);

    // States in written order, a state twice, pictures and texts from the model, c(-).
    const CScreenLook& item = layout.looks()[static_cast<std::size_t>(nodes[8].look)];
    // The cell is written N, S, N, with the bars escaped as \| so that they don't end the table
    // cell. The second N stays a step of its own and isn't merged into the first, because the
    // order of steps is part of the look. N gives state 0 and S state 2.
    ASSERT_EQ(item.steps.size(), 3u);
    EXPECT_EQ(item.steps[0].state, 0);
    EXPECT_EQ(item.steps[1].state, 2);
    EXPECT_EQ(item.steps[2].state, 0);
    const auto& normal = item.steps[0].items;
    // Four items come from st4, fill, T2 model and + model. The f4 and the two pos(...) parts are
    // folded into the text and the picture they follow.
    ASSERT_EQ(normal.size(), 4u);
    EXPECT_EQ(normal[0].kind, ScreenLookItemKind::frameStyle);
    EXPECT_EQ(normal[0].value, 4);
    EXPECT_EQ(normal[1].kind, ScreenLookItemKind::fill);
    EXPECT_EQ(normal[2].kind, ScreenLookItemKind::text2);
    EXPECT_TRUE(normal[2].fromModel);
    // pos(0,7,1,0,1) fills the placement in the order written, so h is 0 and ho is 7.
    EXPECT_EQ(normal[2].placement.h, 0);
    EXPECT_EQ(normal[2].placement.ho, 7);
    EXPECT_EQ(normal[3].kind, ScreenLookItemKind::picture2);
    EXPECT_TRUE(normal[3].fromModel);
    // The last number of pos(0,4,1,0,1) sets the flag. A picture without pos would have it false,
    // so this shows that the written placement replaces the default.
    EXPECT_TRUE(normal[3].placement.flag);
    // In 'fill 0,255,255/7' the number after the slash is the alpha. The fill is items[1] because
    // st6 comes before it in the same step.
    EXPECT_EQ(item.steps[1].items[1].colour.a, 7);
    // c(-) leaves the text with a colour marked as not valid, which is different from a colour of
    // 0,0,0.
    EXPECT_FALSE(item.steps[2].items[0].colourValid);

    // A named look, then a state; a picture with its own transparent colour.
    const CScreenLook& scroll = layout.looks()[static_cast<std::size_t>(nodes[9].look)];
    ASSERT_EQ(scroll.steps.size(), 2u);
    // A named look takes a place among the steps with a special state value, so its position
    // relative to the states is kept. Here L:bar comes before the D step. The name is stored and
    // isn't expanded into the look's own items.
    EXPECT_EQ(scroll.steps[0].state, CScreenLookStep::kNamedLook);
    EXPECT_EQ(scroll.steps[0].lookName, "bar");
    EXPECT_EQ(scroll.steps[1].state, 1);
    EXPECT_EQ(scroll.steps[1].items[0].name, "SCROLL_UP_DISABLED");
    // The ~t(0,0,0) after a picture name gives that one use its own transparent colour, although
    // the picture has no line in the header.
    EXPECT_EQ(scroll.steps[1].items[0].transparency, ScreenTransparency::colour);
    EXPECT_FALSE(scroll.steps[1].items[0].placement.flag); // a picture's default (1,0,1,0,0)

    // Actions in written order, both arrows; references to a later row and by name.
    ASSERT_EQ(nodes[9].actions.size(), 2u);
    // The row writes click→card(2,1) and click->close, so both spellings of the arrow must give
    // the same kind of action.
    const CScreenCall& card = srCall(layout, nodes[9].actions[0].call);
    EXPECT_EQ(card.kind, ScreenCallKind::card);
    ASSERT_EQ(card.args.size(), 2u);
    EXPECT_EQ(card.args[0].type, CScreenArg::Type::node);
    // A node argument doesn't hold the node's index itself. It points to an entry in refs(), and
    // that entry's node is the target: card(2,1) leads through the reference to row No. 2, which
    // is index 1.
    EXPECT_EQ(layout.refs()[static_cast<std::size_t>(card.args[0].index)].node, 1);
    EXPECT_EQ(card.args[1].number, 1.0);
    EXPECT_EQ(srCall(layout, nodes[9].actions[1].call).kind, ScreenCallKind::close);
    const auto& listSettings = nodes[7].settings;
    ASSERT_EQ(listSettings.size(), 3u);
    // Row 8 refers to row 10, which the reader hasn't met at that point. References must therefore
    // be settled once the table's rows are known, and resolving them row by row would break this
    // line.
    const CScreenRef& back = layout.refs()[static_cast<std::size_t>(listSettings[1].args[0].index)];
    EXPECT_FALSE(back.byName);
    EXPECT_EQ(back.node, 9);
    const CScreenRef& named = layout.refs()[static_cast<std::size_t>(listSettings[2].args[0].index)];
    // byName tells how the reference was written. The target is resolved to an index in both
    // cases, so MainDeck ends at node 1 just as the number 2 would.
    EXPECT_TRUE(named.byName);
    EXPECT_EQ(named.node, 1);
}

// A dotted table with every model form, action keyword and setting.
const char* const kSrDotted = R"(pictures shared
| Node | Kind | Rect | Help | Model | Look | Actions and settings |
|------|------|------|------|-------|------|----------------------|
| 0 | panel* | 0,0,480,272 | | | N: DIALOG | base _background; show→runMode(Setup, Idle); hide→W:getApplyAndSaveAction |
| 0.1 | card deck* | 0,0,480,272 | | W:busy | plain | deck+2; selectMode 2; runOnce 3; nextButton(0.2); prevButton(0.3); name Pages |
| 0.1.1 | panel | 0,0,480,272 | w0001 | P:SEW_SPEED_LIMIT | nost | cardValue -4 |
| 0.1.2 | value button | 0,0,10,10 | | x10(P:12) | | step 0.5; noWrap; mode 2; selectValue 3; timer 500; enabledBy(sel(W:patternSelectionType,1)) |
| 0.1.3 | bar graph | 0,0,10,10 | | numtext(inc(P:SEW_X,-2),"%.1f",0.1) | | markers; range -10..10; follower 1; showDefault; interactive; overlay; scrolled; beyondEdge; cropped |
| 0.2 | action button | 0,0,10,10 | | max(W:m,1) | | click→set(P:A,1); click→set(Pages,0); click→knob(1,P:SEW_SCALE_X,380,0.025); hide→knobOff(1) |
| 0.3 | action button | 0,0,10,10 | | vs(W:a,W:b) | | click→after(300,press(0.2)); click→stopTimed; click→favourite(3); click→unfavourite |
| 0.4 | action button | 0,0,10,10 | | either(W:a,0) | | click→addText "x"; click→backspace; click→clearText; click→textDone; up→previousRunMode |
| 0.5 | action button | 0,0,10,10 | | vec(KVD_NEEDLE_AVAILABLE_NAMES,KVD_NEEDLE_NAME,"needle_") | | down→sendMsg("PARI::CMsgPARClearParameterLayer","<Layer>2</Layer>"); move→cmd("a.xml") |
| 0.6 | action button | 0,0,10,10 | | bmpOf(KVD_NEEDLE_NAME,"needle_") | | click→knobAction(2,W:transform(7),1.5); click→W:setFilter(SEW_PATTERN_IS_UPPERCASE_CHARACTER=1) |
| 0.7 | action button | 0,0,10,10 | | pct(P:SEW_BALANCE_Y) | | click→incParam(A,1,B,-1); click→incParam(A,2); click→setParam(A,"x"); click→editParam(A) |
| 0.8 | action button | 0,0,10,10 | | debug | | click→saveParams(A,B,C); click→restoreParams; click→snapshot(W:log); click→writeSnapshot(W:log) |
| 0.9 | action button | 0,0,10,10 | | UICUtil::CUIModelParams | | click→deleteAll(W:catalog); click→reset(W:resetModel); click→W:ctl(3) |
| 0.10 | list* | 0,0,10,10 | | languages | | scrollStep 2; pageBack(0.10); pageNext(0.10) |
| 0.11 | help panel | 0,0,10,10 | | scroll(0.11) | | page "sewing.htm"; historyBack(0.2); historyFwd(0.3) |
| 0.12 | panel | 0,0,10,10 | | themes | | feedback 2; cycle 4 |
| 0.13 | file Cards | | | | | |
| 0.14 | component SettingRow(P=KVD_DISPLAY_BRIGHTNESS, HELP="w4744") | 69,23,400,50 | | | | but 0.1.look={N: BRIGHTNESS; S: X}; drop 0.2; cardValue 5 |
)";

// A picture table keeps every line in its order, a name listed twice included.
TEST(CScreenFileReader, APictureTableKeepsItsLinesInOrderWithANameTwice)
{
    // The line 'pictures table' comes first and changes the rules for the lines after it: a second
    // STORE is taken, while the refusal cases below show that an ordinary header rejects a picture
    // listed twice. It also turns on the shared flag.
    CScreenReadResult keep;
    const CScreenLayout& layout = srRead("pictures table\npicture STORE\npicture MEMORYSTICK transparent 255,0,0\n"
                                         "picture STORE transparent 255,0,0\n",
                                         keep);
    ASSERT_TRUE(keep) << keep.error.message;
    EXPECT_TRUE(layout.picturesTable());
    EXPECT_TRUE(layout.picturesShared());
    ASSERT_EQ(layout.pictures().size(), 3u);
    EXPECT_EQ(layout.pictures()[0].name, "STORE");
    // A picture line without a transparency means white.
    EXPECT_EQ(layout.pictures()[0].transparency, ScreenTransparency::white);
    // The second STORE stays at its own index with its own colour and doesn't overwrite the first,
    // so code that walks the list by position sees three lines.
    EXPECT_EQ(layout.pictures()[2].name, "STORE");
    EXPECT_EQ(layout.pictures()[2].transparency, ScreenTransparency::colour);
    EXPECT_EQ(layout.pictures()[2].colour.r, 255);
    EXPECT_EQ(layout.pictures()[2].colour.g, 0);
}

TEST(CScreenFileReader, ReadsEveryModelActionAndSettingOfADottedTable)
{
    CScreenReadResult keep;
    const CScreenLayout& layout = srRead(kSrDotted, keep);
    ASSERT_TRUE(keep);
    EXPECT_TRUE(layout.picturesShared());
    // The form may stay unset because the text has no 'window' line. With one, a missing form is
    // refused.
    EXPECT_EQ(layout.form(), ScreenForm::unset);
    const auto& nodes = layout.nodes();
    ASSERT_EQ(nodes.size(), 18u);
    // Key parts are compared as numbers: 0.10 follows 0.9 as the tenth child, where a comparison
    // of texts would put it after 0.1.
    EXPECT_EQ(nodes[0].children.size(), 14u);
    EXPECT_EQ(nodes[1].children, (std::vector<std::int32_t>{2, 3, 4}));
    // This table has no Name and no Card column, so the base name comes from 'base _background'
    // and the card value from 'cardValue -4' in the last column. The fields filled are the same.
    EXPECT_EQ(nodes[0].baseName, "_background");
    EXPECT_EQ(nodes[2].help, "w0001");
    EXPECT_EQ(nodes[2].cardValue, -4);
    // 'nost' is written without a state in front and still lands in the first step. It is an item
    // of its own and differs from a look that says nothing about the frame style.
    EXPECT_EQ(layout.looks()[static_cast<std::size_t>(nodes[2].look)].steps[0].items[0].kind,
              ScreenLookItemKind::noFrameStyle);

    // Actions of the root: a run mode by names, a window action.
    ASSERT_EQ(nodes[0].actions.size(), 2u);
    EXPECT_EQ(nodes[0].actions[0].trigger, ScreenTrigger::show);
    const CScreenCall& runMode = srCall(layout, nodes[0].actions[0].call);
    EXPECT_EQ(runMode.kind, ScreenCallKind::runMode);
    ASSERT_EQ(runMode.args.size(), 2u);
    EXPECT_EQ(runMode.args[0].text, "Setup");
    EXPECT_EQ(runMode.args[1].text, "Idle");
    EXPECT_EQ(nodes[0].actions[1].trigger, ScreenTrigger::hide);
    // The W: prefix is what makes it a window action. It isn't kept in the name.
    EXPECT_EQ(srCall(layout, nodes[0].actions[1].call).name, "getApplyAndSaveAction");

    // Settings of the deck in written order.
    const std::vector<ScreenSettingKind> deckSettings = {ScreenSettingKind::deckMax, ScreenSettingKind::selectMode,
                                                         ScreenSettingKind::runOnce, ScreenSettingKind::nextButton,
                                                         ScreenSettingKind::prevButton};
    // Fatal, since the loop below indexes the node's settings by the expected count.
    ASSERT_EQ(nodes[1].settings.size(), deckSettings.size());
    for (std::size_t i = 0; i < deckSettings.size(); ++i) {
        EXPECT_EQ(nodes[1].settings[i].kind, deckSettings[i]) << i;
    }
    // 'deck+2' is one word with its number attached and becomes deckMax with the argument 2.
    EXPECT_EQ(nodes[1].settings[0].args[0].number, 2.0);
    // nextButton(0.2) points forward past the deck's three cards to index 5.
    EXPECT_EQ(layout.refs()[static_cast<std::size_t>(nodes[1].settings[3].args[0].index)].node, 5);

    // Model forms, nested.
    const CScreenCall& param = srCall(layout, nodes[2].model);
    EXPECT_EQ(param.kind, ScreenCallKind::param);
    EXPECT_EQ(param.name, "SEW_SPEED_LIMIT");
    const CScreenCall& multiplied = srCall(layout, nodes[3].model);
    EXPECT_EQ(multiplied.kind, ScreenCallKind::multiplied);
    // The digits of the keyword x10 become the first argument, so the model being multiplied is
    // the second. The parameter name in P:12 stays the text "12", even though it looks like a
    // number.
    EXPECT_EQ(multiplied.args[0].number, 10.0);
    EXPECT_EQ(srArgCall(layout, multiplied, 1).name, "12");
    const CScreenCall& numtext = srCall(layout, nodes[4].model);
    EXPECT_EQ(numtext.kind, ScreenCallKind::numericText);
    ASSERT_EQ(numtext.args.size(), 3u);
    // numtext(inc(P:SEW_X,-2),"%.1f",0.1) nests two deep: the inner call has its own entry in
    // calls(), reached through the outer one's first argument. The format text is kept without its
    // quotes.
    const CScreenCall& inc = srArgCall(layout, numtext, 0);
    EXPECT_EQ(inc.kind, ScreenCallKind::incremented);
    EXPECT_EQ(inc.args[1].number, -2.0);
    EXPECT_EQ(numtext.args[1].text, "%.1f");
    EXPECT_DOUBLE_EQ(numtext.args[2].number, 0.1);
    // A setting can hold a model too. enabledBy is the last entry of row 0.1.2, and its argument
    // is an index into the same list of calls that the Model column uses.
    const CScreenCall& enabled = srCall(layout, nodes[3].settings.back().args[0].index);
    EXPECT_EQ(enabled.kind, ScreenCallKind::selected);
    EXPECT_EQ(srArgCall(layout, enabled, 0).name, "patternSelectionType");
    // Pairs of a node index and the kind its Model cell must give. They start at 5, which is row
    // 0.2.
    const std::vector<std::pair<std::size_t, ScreenCallKind>> models = {
        {5, ScreenCallKind::maximum},     {6, ScreenCallKind::valueState},  {7, ScreenCallKind::either},
        {8, ScreenCallKind::vectorParam}, {9, ScreenCallKind::paramBitmap}, {10, ScreenCallKind::percentage},
        {11, ScreenCallKind::debug},      {12, ScreenCallKind::byClass},    {13, ScreenCallKind::languages},
        {14, ScreenCallKind::scroll},     {15, ScreenCallKind::themes},
    };
    for (const auto& [node, kind] : models) {
        EXPECT_EQ(srCall(layout, nodes[node].model).kind, kind) << node;
    }
    // A bare class name is a model of the kind byClass and keeps its namespace.
    EXPECT_EQ(srCall(layout, nodes[12].model).name, "UICUtil::CUIModelParams");
    EXPECT_EQ(srCall(layout, nodes[8].model).args[2].text, "needle_");

    // Every action keyword, in written order per row.
    const std::vector<std::pair<std::size_t, std::vector<ScreenCallKind>>> actions = {
        {5, {ScreenCallKind::set, ScreenCallKind::set, ScreenCallKind::knob, ScreenCallKind::knobOff}},
        {6, {ScreenCallKind::after, ScreenCallKind::stopTimed, ScreenCallKind::favourite, ScreenCallKind::unfavourite}},
        {7,
         {ScreenCallKind::addText, ScreenCallKind::backspace, ScreenCallKind::clearText, ScreenCallKind::textDone,
          ScreenCallKind::previousRunMode}},
        {8, {ScreenCallKind::sendMsg, ScreenCallKind::cmd}},
        {9, {ScreenCallKind::knobAction, ScreenCallKind::window}},
        {10, {ScreenCallKind::incParam, ScreenCallKind::incParam, ScreenCallKind::setParam, ScreenCallKind::editParam}},
        {11,
         {ScreenCallKind::saveParams, ScreenCallKind::restoreParams, ScreenCallKind::snapshot,
          ScreenCallKind::writeSnapshot}},
        {12, {ScreenCallKind::deleteAll, ScreenCallKind::reset, ScreenCallKind::window}},
    };
    for (const auto& [node, kinds] : actions) {
        // An action dropped by the reader would otherwise make the inner loop read past the node's
        // actions.
        ASSERT_EQ(nodes[node].actions.size(), kinds.size()) << node;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(srCall(layout, nodes[node].actions[i].call).kind, kinds[i]) << node << "/" << i;
        }
    }
    const CScreenCall& setModel = srCall(layout, nodes[5].actions[0].call);
    // The same keyword takes two sorts of target: set(P:A,1) has a model as its first argument,
    // set(Pages,0) a node. Pages is recognised as the name given to the deck in row 0.1.
    EXPECT_EQ(setModel.args[0].type, CScreenArg::Type::call);
    const CScreenCall& setDeck = srCall(layout, nodes[5].actions[1].call);
    EXPECT_EQ(setDeck.args[0].type, CScreenArg::Type::node);
    EXPECT_DOUBLE_EQ(srCall(layout, nodes[5].actions[2].call).args[3].number, 0.025);
    EXPECT_EQ(nodes[5].actions[3].trigger, ScreenTrigger::hide);
    const CScreenCall& after = srCall(layout, nodes[6].actions[0].call);
    // after(300,press(0.2)) holds a whole action as its second argument, stored as a call like a
    // nested model.
    EXPECT_EQ(srArgCall(layout, after, 1).kind, ScreenCallKind::press);
    EXPECT_EQ(srCall(layout, nodes[7].actions[0].call).args[0].text, "x");
    EXPECT_EQ(nodes[7].actions[4].trigger, ScreenTrigger::up);
    const CScreenCall& send = srCall(layout, nodes[8].actions[0].call);
    EXPECT_EQ(nodes[8].actions[0].trigger, ScreenTrigger::down);
    EXPECT_EQ(send.args[0].text, "PARI::CMsgPARClearParameterLayer");
    EXPECT_EQ(send.args[1].text, "<Layer>2</Layer>");
    EXPECT_EQ(nodes[8].actions[1].trigger, ScreenTrigger::move);
    const CScreenCall& knobAction = srCall(layout, nodes[9].actions[0].call);
    // knobAction(2,W:transform(7),1.5) shows a window name as a nested argument between two
    // numbers.
    EXPECT_EQ(srArgCall(layout, knobAction, 1).name, "transform");
    const CScreenCall& filter = srCall(layout, nodes[9].actions[1].call);
    EXPECT_EQ(filter.name, "setFilter");
    ASSERT_EQ(filter.args.size(), 1u);
    // An argument written as KEY=1 keeps both sides. The value is compared as the text "1", not as
    // a number.
    EXPECT_EQ(filter.args[0].key, "SEW_PATTERN_IS_UPPERCASE_CHARACTER");
    EXPECT_EQ(filter.args[0].text, "1");
    // Names and amounts stay in one flat list, so incParam(A,1,B,-1) has four arguments and not
    // two pairs. The next action, incParam(A,2), has two.
    EXPECT_EQ(srCall(layout, nodes[10].actions[0].call).args.size(), 4u);
    EXPECT_EQ(srCall(layout, nodes[10].actions[1].call).args.size(), 2u);
    EXPECT_EQ(srCall(layout, nodes[11].actions[0].call).args.size(), 3u);
    EXPECT_EQ(srCall(layout, nodes[12].actions[2].call).args[0].number, 3.0);

    // The same check for settings. Flags such as noWrap or markers stand without arguments and
    // keep their place between settings that have some.
    const std::vector<std::pair<std::size_t, std::vector<ScreenSettingKind>>> settings = {
        {3,
         {ScreenSettingKind::step, ScreenSettingKind::noWrap, ScreenSettingKind::mode, ScreenSettingKind::selectValue,
          ScreenSettingKind::timer, ScreenSettingKind::enabledBy}},
        {4,
         {ScreenSettingKind::markers, ScreenSettingKind::range, ScreenSettingKind::follower,
          ScreenSettingKind::showDefault, ScreenSettingKind::interactive, ScreenSettingKind::overlay,
          ScreenSettingKind::scrolled, ScreenSettingKind::beyondEdge, ScreenSettingKind::cropped}},
        {13, {ScreenSettingKind::scrollStep, ScreenSettingKind::pageBack, ScreenSettingKind::pageNext}},
        {14, {ScreenSettingKind::page, ScreenSettingKind::historyBack, ScreenSettingKind::historyFwd}},
        {15, {ScreenSettingKind::feedback, ScreenSettingKind::cycle}},
    };
    for (const auto& [node, kinds] : settings) {
        ASSERT_EQ(nodes[node].settings.size(), kinds.size()) << node;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(nodes[node].settings[i].kind, kinds[i]) << node << "/" << i;
        }
    }
    // 'range -10..10' splits at the two dots into two numbers, and the minus sign stays with the
    // first.
    EXPECT_EQ(nodes[4].settings[1].args[0].number, -10.0);
    EXPECT_EQ(nodes[4].settings[1].args[1].number, 10.0);
    EXPECT_EQ(nodes[14].settings[0].args[0].text, "sewing.htm");

    // A file row and a component row with its bindings, changes and drops.
    EXPECT_EQ(nodes[16].kind, ScreenNodeKind::file);
    EXPECT_EQ(nodes[16].ref, "Cards");
    // A file row may leave its rectangle empty. For a panel the same empty cell is refused, as the
    // table of bad cases shows.
    EXPECT_FALSE(nodes[16].hasRect);
    EXPECT_EQ(layout.fileNodes(), (std::vector<std::int32_t>{16}));
    // The text defines no component SettingRow and the file is read all the same. The use is
    // stored as written, and its binding to a component is left to readComponentUse.
    const CScreenNode& use = nodes[17];
    EXPECT_EQ(use.kind, ScreenNodeKind::component);
    EXPECT_EQ(use.ref, "SettingRow");
    ASSERT_EQ(use.componentArgs.size(), 2u);
    EXPECT_EQ(use.componentArgs[0].name, "P");
    EXPECT_EQ(use.componentArgs[0].value, "KVD_DISPLAY_BRIGHTNESS");
    // The quotes are part of the stored value because it is put into the component's cells as text
    // before they are read. Without them the cell would no longer hold a quoted text.
    EXPECT_EQ(use.componentArgs[1].value, "\"w4744\"");
    // In 'but 0.1.look={N: BRIGHTNESS; S: X}; drop 0.2' the braces keep the inner semicolon from
    // ending the entry. The target splits at its last dot into the key 0.1 and the column look.
    ASSERT_EQ(use.overrides.size(), 1u);
    EXPECT_EQ(use.overrides[0].key, "0.1");
    EXPECT_EQ(use.overrides[0].columnName, "look");
    EXPECT_EQ(use.overrides[0].text, "N: BRIGHTNESS; S: X");
    EXPECT_EQ(use.drops, (std::vector<std::string>{"0.2"}));
    // A component row takes plain entries beside its changes and drops.
    EXPECT_EQ(use.cardValue, 5);
}

// Quoted texts become ISO 8859-1 bytes; a character reference stays for the drawing to resolve.
TEST(CScreenFileReader, ConvertsQuotedTextsToIso88591)
{
    CScreenReadResult keep;
    const CScreenLayout& layout = srRead("| Node | Kind | Rect | Look |\n"
                                         "| 0 | panel | 0,0,1,1 | N: T \"Grüße \\\"&#8364;\\\" ÿ\" |\n",
                                         keep);
    ASSERT_TRUE(keep);
    const CScreenLookItem& text = layout.looks()[0].steps[0].items[0];
    // The literal is cut in two after \xDF because a hexadecimal escape takes in as many hex
    // digits as follow, and the 'e' of the word is one. The bytes are FC for ü, DF for ß and FF
    // for ÿ, the highest character the set has.
    EXPECT_EQ(text.name, "Gr\xFC\xDF"
                         "e \"&#8364;\" \xFF");
}

// A model by class name takes its constructor's arguments as a W: name does: values and models.
TEST(CScreenFileReader, AWindowNameTakesModelsAndActionsAsArgumentsEachReadInItsOwnKind)
{
    // The nested calls look alike in both cells, so what decides is where they stand: arguments of
    // W:stack in the Model cell are read as models, those of W:onReselect after an arrow as
    // actions.
    CScreenReadResult keep;
    const CScreenLayout& layout =
        srRead("| Node | Kind | Rect | Model | Actions and settings |\n"
               "| 0 | card deck | 0,0,1,1 | W:stack(sel(P:A,0)) | show→W:onReselect(set(0,1), card(0,0), 2) |\n",
               keep);
    ASSERT_TRUE(keep);
    const CScreenNode& node = layout.nodes()[0];
    const CScreenCall& model = srCall(layout, node.model);
    ASSERT_EQ(model.args.size(), 1u);
    // The flag tells a nested action from a nested model, which the type 'call' alone doesn't
    // show. The actions below expect it to be true.
    EXPECT_FALSE(model.args[0].action);
    EXPECT_EQ(srArgCall(layout, model, 0).kind, ScreenCallKind::selected);
    ASSERT_EQ(node.actions.size(), 1u);
    const CScreenCall& action = srCall(layout, node.actions[0].call);
    ASSERT_EQ(action.args.size(), 3u);
    EXPECT_TRUE(action.args[0].action);
    EXPECT_EQ(srArgCall(layout, action, 0).kind, ScreenCallKind::set);
    EXPECT_TRUE(action.args[1].action);
    EXPECT_EQ(srArgCall(layout, action, 1).kind, ScreenCallKind::card);
    // A number between action arguments stays a number and isn't taken for a row key, although the
    // set and card beside it use 0 as one.
    EXPECT_EQ(action.args[2].type, CScreenArg::Type::number);
    // An action form keeps its own arguments' rules.
    EXPECT_FALSE(CScreenFileReader::read("| Node | Kind | Rect | Actions and settings |\n"
                                         "| 0 | panel | 0,0,1,1 | click→W:onReselect(set(0)) |\n",
                                         "t.scr"));
}

TEST(CScreenFileReader, ReadsAClassNamedModelWithItsArguments)
{
    // Three ways to write a class: with a quoted text, with a number and a model together, and
    // with no brackets at all, which gives an empty argument list.
    CScreenReadResult keep;
    const CScreenLayout& layout = srRead("| Node | Kind | Rect | Model |\n"
                                         "| 0 | panel | 0,0,1,1 | CUIModelObservables(\"TTA-Pos\") |\n"
                                         "| 0.1 | panel | 0,0,1,1 | UICSew::CUICSewModelBalance(1, P:SEW_BALANCE_Y) |\n"
                                         "| 0.2 | panel | 0,0,1,1 | CUIModelParams |\n",
                                         keep);
    ASSERT_TRUE(keep);
    const std::vector<CScreenNode>& nodes = layout.nodes();
    const CScreenCall& observables = srCall(layout, nodes[0].model);
    EXPECT_EQ(observables.kind, ScreenCallKind::byClass);
    EXPECT_EQ(observables.name, "CUIModelObservables");
    ASSERT_EQ(observables.args.size(), 1u);
    EXPECT_EQ(observables.args[0].text, "TTA-Pos");
    const CScreenCall& balance = srCall(layout, nodes[1].model);
    EXPECT_EQ(balance.name, "UICSew::CUICSewModelBalance");
    ASSERT_EQ(balance.args.size(), 2u);
    EXPECT_EQ(balance.args[0].number, 1.0);
    // The P: argument becomes a nested call of its own, so it is followed through srArgCall and
    // not read as text.
    EXPECT_EQ(srArgCall(layout, balance, 1).name, "SEW_BALANCE_Y");
    EXPECT_TRUE(srCall(layout, nodes[2].model).args.empty());
    // An unclosed argument list is refused.
    EXPECT_FALSE(CScreenFileReader::read("| Node | Kind | Rect | Model |\n"
                                         "| 0 | panel | 0,0,1,1 | CUIModelObservables(\"x\" |\n",
                                         "t.scr"));
}

// A keyboard's cells: the key texts of addText in ISO 8859-1 (the double quote escaped, the euro
// reference as written) and a list on a deck's model by the deck's number.
TEST(CScreenFileReader, ReadsKeyTextsAndAListOnADecksModel)
{
    // The first row is No. 6, so a table needn't begin at 1. The rows that follow must count on
    // from there. Index 0 is row 6, index 3 is row 9 and index 6 is row 12.
    CScreenReadResult keep;
    const CScreenLayout& layout =
        srRead("| No. | Parent | Kind | Rect | Model | Actions and settings |\n"
               "| 6 |  | panel | 0,0,480,272 |  |  |\n"
               "| 7 | 6 | card deck | 0,46,480,167 |  | deck+5 |\n"
               "| 8 | 7 (card) | panel | 0,0,480,167 |  |  |\n"
               "| 9 | 8 | action button | 13,0,46,38 |  | click→addText \"Æ\" |\n"
               "| 10 | 8 | action button | 64,0,46,38 |  | click→addText \"&#8364;\" |\n"
               "| 11 | 8 | action button | 115,0,46,38 |  | click→addText \"\\\"\"; click→addText \"\\\\\" |\n"
               "| 12 | 6 | list | 13,217,329,52 | deck(7) |  |\n",
               keep);
    ASSERT_TRUE(keep) << keep.error.text();
    const auto& nodes = layout.nodes();
    ASSERT_EQ(nodes.size(), 7u);
    // One key to check: the node's index, which of its actions is meant, and the bytes that
    // addText must carry.
    struct Key {
        std::size_t node;
        std::size_t action;
        const char* text;
    };
    const Key keys[] = {{3, 0, "\xC6"}, {4, 0, "&#8364;"}, {5, 0, "\""}, {5, 1, "\\"}};
    for (const Key& key : keys) {
        SCOPED_TRACE(key.text);
        ASSERT_LT(key.action, nodes[key.node].actions.size());
        const CScreenCall& call = srCall(layout, nodes[key.node].actions[key.action].call);
        EXPECT_EQ(call.kind, ScreenCallKind::addText);
        ASSERT_EQ(call.args.size(), 1u);
        EXPECT_EQ(call.args[0].text, key.text);
    }
    const CScreenCall& model = srCall(layout, nodes[6].model);
    EXPECT_EQ(model.kind, ScreenCallKind::deckModel);
    ASSERT_EQ(model.args.size(), 1u);
    ASSERT_EQ(model.args[0].type, CScreenArg::Type::node);
    // deck(7) names the row by its number. The reference resolves to index 1, the second row of
    // this table.
    EXPECT_EQ(layout.refs()[static_cast<std::size_t>(model.args[0].index)].node, 1);
}

// A component keeps its table as text; each use binds its parameters, changes and drops rows.
TEST(CScreenFileReader, ReadsAComponentUseWithItsBindingsChangesAndDrops)
{
    // A component line takes the table right after it as its own, and the blank line ends that
    // table, so the next one is the file's real tree. The tables leave out the |---| line under
    // the header, which is therefore optional.
    const char* text = R"(component SettingRow(P=KVD_X, ICON=GAUGH, HELP=w0001)
| Node | Kind | Rect | Help | Model | Look | Actions and settings |
| 0 | panel* | 0,0,400,50 | | | plain | |
| 0.1 | panel | 0,0,50,50 | $HELP | | N: $ICON | |
| 0.2 | value button | 50,0,50,50 | | P:$P | | |
| 0.2.1 | panel | 0,0,5,5 | | | | |
| 0.3 | bar graph | 100,0,50,50 | | P:$P | | interactive |
| 0.4 | panel | 0,0,5,5 | | | | |
| 0.5 | panel | 0,0,5,5 | | | N: T "5 $" | |

| Node | Kind | Rect | Actions and settings |
| 0 | component SettingRow(P=SEW_SPEED_LIMIT) | 69,23,400,50 | but 0.1.Look={N: BRIGHTNESS \| S: LCD}; drop 0.2; drop 0.4 |
)";
    CScreenReadResult keep;
    const CScreenLayout& layout = srRead(text, keep, "rows.scr");
    ASSERT_TRUE(keep);
    const CScreenComponent* component = layout.findComponent("SettingRow");
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->params.size(), 3u);
    // Rows are counted as they stand in the text, before drops and before any $ parameter is
    // replaced.
    EXPECT_EQ(component->rows.size(), 7u);

    // This builds a new layout with its own nodes, looks and calls. Indexes from it must be used
    // with instance.layout and not with the layout the use came from.
    const CScreenReadResult instance = CScreenFileReader::readComponentUse(*component, layout.nodes()[0], "rows.scr");
    ASSERT_TRUE(instance) << instance.error.text();
    const auto& nodes = instance.layout->nodes();
    ASSERT_EQ(nodes.size(), 4u); // 0.2 with its child and 0.4 dropped; the others keep their keys
    // Dropping rows closes the gap in the indexes but not in the keys, so 0.3 is now nodes[2]. The
    // check for gaps between keys that an ordinary table gets can't apply to what is left.
    EXPECT_EQ(nodes[2].key, "0.3");
    EXPECT_EQ(nodes[3].key, "0.5");
    // A $ with no name after it is plain text and doesn't count as an unknown parameter.
    EXPECT_EQ(instance.layout->looks()[static_cast<std::size_t>(nodes[3].look)].steps[0].items[0].name, "5 $");
    EXPECT_EQ(nodes[0].children, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(nodes[1].help, "w0001"); // the default
    const CScreenLook& look = instance.layout->looks()[static_cast<std::size_t>(nodes[1].look)];
    // The change replaces the whole Look cell of 0.1, so the component's N: $ICON is gone together
    // with its default. The escaped bar in the use separates two states here, as in an ordinary
    // Look cell.
    ASSERT_EQ(look.steps.size(), 2u);
    EXPECT_EQ(look.steps[0].items[0].name, "BRIGHTNESS");
    EXPECT_EQ(look.steps[1].items[0].name, "LCD");
    const CScreenCall& model = instance.layout->calls()[static_cast<std::size_t>(nodes[2].model)];
    // The cell P:$P takes the value bound by the use and not the component's default KVD_X.
    EXPECT_EQ(model.name, "SEW_SPEED_LIMIT");

    // A use that names a parameter the component lacks is refused with the use's file and line.
    CScreenNode wrong = layout.nodes()[0];
    wrong.componentArgs.push_back({"NOPE", "1"});
    const CScreenReadResult refused = CScreenFileReader::readComponentUse(*component, wrong, "rows.scr", "window.scr");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error.file, "window.scr");
    EXPECT_EQ(refused.error.line, 12u);
    EXPECT_NE(refused.error.message.find("NOPE"), std::string::npos);

    // A quoted value goes in with its quotes; a value that spoils a cell is the component's fault,
    // named with the component's file and the row's line.
    CScreenNode quoted = layout.nodes()[0];
    quoted.componentArgs.push_back({"HELP", "\"w4744\""});
    const CScreenReadResult withHelp =
        CScreenFileReader::readComponentUse(*component, quoted, "rows.scr", "window.scr");
    ASSERT_TRUE(withHelp) << withHelp.error.text();
    // $HELP is replaced by "w4744" with its quotes, and reading the cell takes them off, so the
    // result has the same form as the unquoted default w0001.
    EXPECT_EQ(withHelp.layout->nodes()[1].help, "w4744");
    CScreenNode spoiling = layout.nodes()[0];
    // componentArgs[0] is P, so the cell P:$P turns into P:( in the rows that use it. The binding
    // itself is well formed, and the fault shows when the component's cell is read.
    spoiling.componentArgs[0].value = "(";
    const CScreenReadResult spoiled =
        CScreenFileReader::readComponentUse(*component, spoiling, "rows.scr", "window.scr");
    ASSERT_FALSE(spoiled);
    EXPECT_EQ(spoiled.error.file, "rows.scr");
    EXPECT_EQ(spoiled.error.line, 7u); // 0.3, as 0.2 is dropped

    // A fault in a cell the use gave is told at its place in the use's file: a look item, and a
    // reference to a row the component lacks.
    const CScreenOverride& given = layout.nodes()[0].overrides[0];
    // A replacement text for one column, with the zero-based distance from its start to the
    // character the message must point at.
    struct UseFault {
        const char* column;
        const char* text;
        std::uint32_t offset; // of the fault in the text
    };
    // In "N: st4 ~" the ~ has seven characters before it, and in "click->card(0.9,1)" the key 0.9
    // has twelve. The columns also show that a change may write Look in small letters and shorten
    // 'Actions and settings' to 'Actions'.
    for (const UseFault& f : {UseFault{"look", "N: st4 ~", 7}, UseFault{"Actions", "click->card(0.9,1)", 12}}) {
        SCOPED_TRACE(f.text);
        CScreenNode faulty = layout.nodes()[0];
        faulty.overrides[0].columnName = f.column;
        faulty.overrides[0].text = f.text;
        const CScreenReadResult result =
            CScreenFileReader::readComponentUse(*component, faulty, "rows.scr", "window.scr");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.file, "window.scr");
        EXPECT_EQ(result.error.line, given.line);
        EXPECT_EQ(result.error.column, given.column + f.offset);
    }

    // A change of a row the component lacks, and of a dropped row.
    for (const char* key : {"0.9", "0.2.1"}) {
        CScreenNode changed = layout.nodes()[0];
        changed.overrides[0].key = key;
        const CScreenReadResult result = CScreenFileReader::readComponentUse(*component, changed, "rows.scr");
        EXPECT_FALSE(result) << key;
    }
}

// The reader's refusals: each names the file, the line and the column of the fault.
struct SrBadCase {
    // A label for the trace, so a failure in the loop tells which case it came from.
    const char* what;
    std::string text;
    // Counted from 1 in the whole text.
    std::uint32_t line;
    const char* at;      // the column is that of the first occurrence on the line; nullptr: column 0
    const char* message; // a piece of the message
};

const std::string kSrHead = "| Node | Kind | Rect | Model | Look | Actions and settings |\n";
const std::string kSrRoot = "| 0 | panel* | 0,0,480,272 | | | |\n";
const std::string kSrNoHead = "| No. | Parent | Kind | Rect |\n";

// Builds one row for the six columns of kSrHead. The argument rest has to cover the last four,
// Rect to Actions, with the bars between them, and the function adds the closing one. The default
// fills the rectangle and leaves the other three cells empty.
std::string srRow(const std::string& key, const std::string& kind = "panel", const std::string& rest = "0,0,1,1 | | |")
{
    return "| " + key + " | " + kind + " | " + rest + " |\n";
}

TEST(CScreenFileReader, CardValuesTakeFractionsAndRefuseWhatIsNoNumber)
{
    CScreenReadResult keep;
    const CScreenLayout& layout = srRead(kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | | cardValue 5.5") +
                                             srRow("0.2", "panel", "0,0,1,1 | | | cardValue -1") +
                                             srRow("0.3", "panel", "0,0,1,1 | | | cardValue 200"),
                                         keep);
    ASSERT_TRUE(keep) << keep.error.message;
    // The three values have exact float forms, so they can be compared without a tolerance.
    EXPECT_EQ(layout.nodes()[1].cardValue, 5.5F);
    EXPECT_EQ(layout.nodes()[2].cardValue, -1.0F);
    EXPECT_EQ(layout.nodes()[3].cardValue, 200.0F);
    // A word and a number that is too large get the same kind of message, so the value's range is
    // checked as well as its form.
    for (const char* bad : {"cardValue nine", "cardValue 2000000000"}) {
        const CScreenReadResult refused = CScreenFileReader::read(
            kSrHead + kSrRoot + srRow("0.1", "panel", std::string("0,0,1,1 | | | ") + bad), "t.scr");
        EXPECT_FALSE(refused) << bad;
        EXPECT_NE(refused.error.message.find("card value"), std::string::npos) << refused.error.message;
    }
}

TEST(CScreenFileReader, RefusesBadFilesWithFileLineAndColumn)
{
    // Where a short mark would match too early or leave the place unclear, at carries some of the
    // text around it. In the rectangle of three numbers " | | |" points just behind the 10, where
    // a fourth number is missing. In the deeply nested calls "pct(P:A)" matches the innermost pct.
    const SrBadCase cases[] = {
        {"unknown kind", kSrHead + kSrRoot + srRow("0.1", "widget"), 3, "widget", "unknown widget kind"},
        {"unknown keyword in a cell", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | | frobnicate 3"), 3,
         "frobnicate", "unknown keyword"},
        {"unknown header keyword", "window CUIWinX\nwindows X\n", 2, "windows", "unknown keyword"},
        {"unknown action", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | | click→explode(1)"), 3, "explode",
         "unknown action"},
        {"action as a model", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | close | |"), 3, "close",
         "not a model"},
        {"unknown look item", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | N: st4 ~ | "), 3, "~",
         "unknown look item"},
        {"a font after a picture", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | N: T2 model + X f4 | "), 3,
         "f4", "follows no text"},
        {"unknown column", "| Node | Kind | Colour |\n" + srRow("0"), 1, "Colour", "unknown column"},
        {"missing parent", kSrHead + kSrRoot + srRow("0.1") + srRow("0.2.1"), 4, "0.2.1", "missing parent 0.2"},
        {"missing parent, numbered", kSrNoHead + "| 1 | | panel | 0,0,1,1 |\n| 2 | 7 | panel | 0,0,1,1 |\n", 3, "7",
         "missing parent 7"},
        {"parent after its child",
         kSrNoHead + "| 1 | | panel | 0,0,1,1 |\n| 2 | 3 | panel | 0,0,1,1 |\n| 3 | 1 | panel | 0,0,1,1 |\n", 3, "3",
         "comes after"},
        {"no parent, numbered", kSrNoHead + "| 1 | | panel | 0,0,1,1 |\n| 2 | | panel | 0,0,1,1 |\n", 3, nullptr,
         "missing parent"},
        {"second root", kSrHead + kSrRoot + srRow("1"), 3, "1", "a second root"},
        {"rows out of pre-order", kSrHead + kSrRoot + srRow("0.2") + srRow("0.1"), 3, "0.2", "0.1 expected"},
        {"a closed subtree reopened", kSrHead + kSrRoot + srRow("0.1") + srRow("0.1.1") + srRow("0.2") + srRow("0.1.2"),
         6, "0.1.2", "out of pre-order"},
        {"numbers out of order", kSrNoHead + "| 1 | | panel | 0,0,1,1 |\n| 3 | 1 | panel | 0,0,1,1 |\n", 3, "3",
         "No. 2 expected"},
        {"numbers going back after a file row",
         kSrNoHead + "| 1 | | card deck | 0,0,1,1 |\n| 2 | 1 (card) | file cards | 0,0,1,1 |\n"
                     "| 2 | 1 (card) | panel | 0,0,1,1 |\n",
         4, nullptr, "No. 3 expected"},
        {"a gap after a plain row",
         kSrNoHead + "| 1 | | card deck | 0,0,1,1 |\n| 2 | 1 (card) | panel | 0,0,1,1 |\n"
                     "| 9 | 1 (card) | panel | 0,0,1,1 |\n",
         4, "9", "No. 3 expected"},
        {"numbered subtree reopened",
         kSrNoHead + "| 1 | | panel | 0,0,1,1 |\n| 2 | 1 | panel | 0,0,1,1 |\n| 3 | 1 | panel | 0,0,1,1 |\n"
                     "| 4 | 2 | panel | 0,0,1,1 |\n",
         5, "2", "out of pre-order"},
        {"card below a panel", kSrNoHead + "| 1 | | panel | 0,0,1,1 |\n| 2 | 1 (card) | panel | 0,0,1,1 |\n", 3,
         "1 (card)", "no card deck"},
        {"duplicate name",
         kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | | name A") +
             srRow("0.2", "panel", "0,0,1,1 | | | cycle 2; name A"),
         4, "A ", "duplicate name"},
        {"rectangle with a negative size", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,-5,10 | | |"), 3, "-5",
         "bad rectangle"},
        {"rectangle of three numbers", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,10 | | |"), 3, " | | |",
         "bad rectangle"},
        {"rectangle beyond 16 bits", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,70000,1 | | |"), 3, "70000",
         "bad rectangle"},
        {"rectangle missing", kSrHead + kSrRoot + srRow("0.1", "panel", " | | |"), 3, nullptr, "bad rectangle"},
        {"character outside ISO 8859-1", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | N: T \"5 €\" |"), 3,
         "€", "outside ISO 8859-1"},
        {"malformed UTF-8", "window A\xC3(\n", 1, "\xC3", "malformed UTF-8"},
        {"cut inside a row", kSrHead + kSrRoot + "| 0.1 | panel | 0,0,", 3, nullptr, "does not end with '|'"},
        {"cut inside a text", kSrHead + kSrRoot + "| 0.1 | panel | 0,0,1,1 | | N: T \"abc |", 3, nullptr,
         "no closing quote"},
        {"cut after a component line", "component Row(P=1)\n", 1, nullptr, "ends before the table"},
        {"cut after a header row", kSrHead, 2, nullptr, "has no rows"},
        {"a file row naming a path", kSrHead + kSrRoot + srRow("0.1", "file ../x", " | | |"), 3, "..",
         "a file name expected"},
        {"a reference to no node", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | | click→card(0.9,1)"), 3,
         "0.9", "no node 0.9"},
        {"rows below a file row", kSrHead + kSrRoot + srRow("0.1", "file Cards", " | | |") + srRow("0.1.1"), 4, nullptr,
         "takes no rows"},
        {"but on a plain row", kSrHead + kSrRoot + srRow("0.1", "panel", "0,0,1,1 | | | but 0.1.look=x"), 3, "but",
         "component row"},
        {"a second table", kSrHead + kSrRoot + "\n" + kSrHead + kSrRoot, 4, nullptr, "a second table"},
        {"a row of too few cells", kSrHead + "| 0 | panel |\n", 2, nullptr, "2 cells"},
        {"a window without a form", "window CUIWinX\nbase CUIBase\n", 1, nullptr, "no 'form' line"},
        {"a second form", "form content\nform inplace\n", 2, "form", "a second 'form'"},
        {"a picture listed twice", "picture A opaque\npicture A\n", 2, "A", "listed twice"},
        {"an opaque picture in a picture table", "pictures table\npicture A opaque\n", 2, "opaque", "are transparent"},
        {"a picture table after its pictures", "picture A\npictures table\n", 2, nullptr, "must come before"},
        {"calls nested too deeply",
         kSrHead + kSrRoot +
             srRow(
                 "0.1", "panel",
                 "0,0,1,1 | pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(pct(P:A)))))))))))))))))) | |"),
         3, "pct(P:A)", "nested too deeply"},
        {"a component whose table is bad",
         "component Row(P=1)\n" + kSrHead + srRow("0", "panel", "0,0,1,1 | | | cycle $Q"), 3, "$Q",
         "unknown component parameter"},
        {"a whole number expected", kSrHead + kSrRoot + srRow("0.1", "card deck", "0,0,1,1 | | | selectMode 4"), 3,
         "4 |", "whole number from 0 to 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CScreenReadResult result = CScreenFileReader::read(c.text, "CUIWinX/bad.scr");
        // Fatal, so a bad file that is accepted ends the whole test, and the cases after it don't
        // run until that one is mended.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.file, "CUIWinX/bad.scr");
        EXPECT_EQ(result.error.line, c.line) << result.error.text();
        EXPECT_NE(result.error.message.find(c.message), std::string::npos) << result.error.text();
        // The expected column is worked out from the case's text and not written as a number, so a
        // case can be edited without counting again.
        std::uint32_t column = 0;
        if (c.at != nullptr) {
            std::size_t start = 0;
            for (std::uint32_t l = 1; l < c.line; ++l) {
                start = c.text.find('\n', start) + 1;
            }
            // A last line without '\n' is taken to its end too: find then gives npos, and substr
            // cuts the oversized length down to what is there.
            const std::string line = c.text.substr(start, c.text.find('\n', start) - start);
            const std::size_t offset = line.find(c.at);
            // Stops on a mark that isn't in the line, which is a mistake in the table and not in
            // the reader.
            ASSERT_NE(offset, std::string::npos);
            column = 1;
            for (std::size_t i = 0; i < offset; ++i) {
                // Columns count characters, not bytes. UTF-8 continuation bytes have the form
                // 10xxxxxx and add nothing. In the row with click→explode(1) the name starts at
                // byte offset 38, but the arrow's three bytes count once, so the column is 37 and
                // not 39.
                column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 ? 1 : 0;
            }
        }
        if (c.at != nullptr) {
            EXPECT_EQ(result.error.column, column) << result.error.text();
        }
        // rfind with position 0 can match at the start alone, so this checks that the text begins
        // with file and line, as in CUIWinX/bad.scr:3: for the first case.
        EXPECT_EQ(result.error.text().rfind("CUIWinX/bad.scr:" + std::to_string(c.line) + ":", 0), 0u);
    }
}

// A file over the bound is refused before it is read; an empty file is an empty layout.
// A `file` row of a numbered table stands for its file's rows: the row after it goes on with the
// number that follows them.
TEST(CScreenFileReader, NumbersGoOnPastTheRowsOfAFileRow)
{
    // The number may jump from 2 to 40 because row 2 is a file row. After the plain row 40 the
    // count is strict again, so 41 must follow. The bad cases hold the limits: going back after a
    // file row is refused, and so is a gap after a plain row.
    const std::string text = kSrNoHead + "| 1 | | card deck | 0,0,1,1 |\n| 2 | 1 (card) | file cards | 0,0,1,1 |\n"
                                         "| 40 | 1 (card) | panel | 0,0,1,1 |\n| 41 | 40 | panel | 0,0,1,1 |\n";
    const CScreenReadResult result = CScreenFileReader::read(text, "numbers.scr");
    ASSERT_TRUE(result) << result.error.text();
    // The file row counts as one node, and its own rows aren't added to this layout.
    ASSERT_EQ(result.layout->nodes().size(), 4U);
    EXPECT_EQ(result.layout->nodes()[2].key, "40");
    // Parent 40 is found by its key, which gives index 2. A reader that took the number less one
    // as the index would fail here.
    EXPECT_EQ(result.layout->nodes()[3].parent, 2);
}

// The two ends of the size range: one byte over the bound, and a text that holds no table.
TEST(CScreenFileReader, RefusesAnOversizedFileAndTakesAnEmptyOne)
{
    // A text of # alone would read as one comment line, so nothing but its length can be the
    // reason for the refusal.
    const std::string big(CScreenFileReader::kMaxFileSize + 1, '#');
    const CScreenReadResult refused = CScreenFileReader::read(big, "big.scr");
    ASSERT_FALSE(refused);
    // The fault belongs to the file as a whole, so the line is 0 and not a real line number.
    EXPECT_EQ(refused.error.line, 0u);

    const CScreenReadResult empty = CScreenFileReader::read("# nothing\n\n", "empty.scr");
    ASSERT_TRUE(empty) << empty.error.text();
    // A file without rows still has a layout, with an empty node list. Code that wants a root must
    // check for one first.
    EXPECT_TRUE(empty.layout->nodes().empty());
}

// Files edited on Windows: a byte-order mark, CRLF line ends, comment lines inside a table.
TEST(CScreenFileReader, ReadsCrlfLinesAByteOrderMarkAndCommentsInsideATable)
{
    // The three bytes of the mark can stand directly before 'window' because w isn't a hex digit
    // and so ends the last escape.
    const std::string text = "\xEF\xBB\xBFwindow CUIWinClock # the clock\r\nbase CUIBase\r\nform inplace\r\n\r\n"
                             "| Node | Kind | Rect |\r\n"
                             "| 0 | panel* | 0,0,800,480 |\r\n"
                             "# the hours\r\n"
                             "| 0.1 | value button | 10,10,50,50 |\r\n";
    CScreenReadResult keep;
    const CScreenLayout& layout = srRead(text, keep);
    ASSERT_TRUE(keep);
    // The keyword is recognised behind the byte-order mark, and neither the comment nor the '\r'
    // after it ends up in the class name.
    EXPECT_EQ(layout.windowClass(), "CUIWinClock");
    EXPECT_EQ(layout.form(), ScreenForm::inplace);
    ASSERT_EQ(layout.nodes().size(), 2u);
    EXPECT_EQ(layout.nodes()[1].kind, ScreenNodeKind::valueButton);
    EXPECT_EQ(layout.nodes()[1].line, 8u);
    EXPECT_EQ(layout.nodes()[0].rect.w, 800);
}

} // namespace
