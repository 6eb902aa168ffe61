#pragma once
// The builder's steps that do not depend on the form of a screen file: a picture provider by the
// window's picture rule, a setting by keyword on a widget, a deck's maximum, the knob bindings and
// the adding of a finished widget to its parent. Only the builder includes this header; the widget
// framework's own method names live here and in the builder alone.
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenLayout.h"

#include <cstdint>
#include <string>

namespace UIF {
class CUIFWidget;
class IUIFActionCB;
class IUIFBitmapProvider;
class CUIFPresentationModel;
class CUIFPictureName;
} // namespace UIF

namespace UICI {
class IMIEMapAction;
class IUIAction;
} // namespace UICI

namespace UICTalix0 {

// How a picture is drawn transparent: white (the default), another colour, or not at all.
struct ScreenPictureRule {
    enum Kind : std::uint8_t { white, colour, opaque };
    Kind kind = white;
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
};

// The picture's provider (no reference taken for the caller): with `shared`, the one listed for
// the name when it is drawn with white transparent; otherwise, and always for another
// transparency, a new one of its own, so that no window decides for another.
UIF::IUIFBitmapProvider* screenPicture(const UIF::CUIFPictureName& name, const ScreenPictureRule& rule, bool shared);

// The process's provider of the name (no reference taken for the caller) with the rule's
// transparent colour set, white or another colour: a factory of a window's picture table. Every
// widget that shows the name takes the colour set last.
UIF::IUIFBitmapProvider* screenSharedPicture(const char* name, const ScreenPictureRule& rule);

// Whether the installed picture source has the picture; true without a source (nothing to ask).
// A window that shares its pictures leaves a picture that its skin lacks empty (the rest of the
// look is drawn): the missing name is traced at Warning once for the process, not at each build
// or drawing.
bool screenPictureInSkin(const std::string& name);

// A number of a screen file as a float or an int, limited to what the type holds (files are
// outside input: a number out of range must not be undefined behaviour).
float screenFloat(double number);
std::int32_t screenInt(double number);

// The action factory's name of an action kind that the factory makes (sendMsg: "SendMsg" ...);
// null for the other kinds.
const char* screenFactoryActionName(ScreenCallKind kind);

// The keyword of a setup action that the window's name table answers by the keyword's own name,
// with the written arguments as texts: "incParam" (the alter-parameter factory's steps of one or
// two parameters), "saveParams" and "restoreParams" (the save/restore object's actions); null
// for the other kinds. An incParam that the table does not answer is the factory's
// IncrementParameter.
const char* screenWindowKeyword(ScreenCallKind kind);

// The name-table entry of the text-entry model that the text keys (`addText "x"`, `backspace`,
// `clearText`) act on.
inline constexpr const char* kScreenTextModelName = "textModel";
bool screenIsTextKey(ScreenCallKind kind);

// Whether the call is bound to the window's name table: a W: name, or a model by class name
// (a name-table entry of that name that makes a new object per binding).
bool screenCallIsNamed(ScreenCallKind kind);

// The id of a parameter of the dictionary written by name, as vec() and bmpOf() take them; -1
// for a name the dictionary does not know.
std::int32_t screenParameterId(const std::string& name);

// The relation of a widget to the parent it joins, which the parent's kind decides.
enum class ScreenJoin : std::uint8_t { child, card, item };
ScreenJoin screenJoinFor(UIF::CUIFWidget& parent);
// Adds the finished widget to the parent by the parent's relation (screenJoinFor of the parent,
// which a build asks once per parent): as a child (drawing requested), a card or an item. Only an
// action button can be a list's row; another widget of a list joins it as a plain child, a fixed
// cell.
void screenJoin(UIF::CUIFWidget& parent, ScreenJoin join, UIF::CUIFWidget& widget);

// A setting of the Actions column that the widget takes at once (`selectMode 2`, `noWrap`,
// `range a..b`), from its first two numbers. False (with an Error trace naming the setting) for
// a setting the widget cannot take; the settings that wire widgets together are no such setting.
bool screenSetting(UIF::CUIFWidget& widget, ScreenSettingKind kind, float first, float second);
// `deck+k`: the deck's value model's maximum becomes its minimum + k. A widget that is no deck is
// traced and left.
void screenDeckMaximum(UIF::CUIFWidget& widget, int cards);

// The knob map's actions (no reference taken for the caller): bind the knob to a value model or
// a parameter adapter (null for a model that is neither, traced), or to an action, and undo the
// knob's newest binding.
UICI::IUIAction* screenKnobPush(UICI::IMIEMapAction& map, int knob, UIF::CUIFPresentationModel* model, float first,
                                float second);
UICI::IUIAction* screenKnobPushAction(UICI::IMIEMapAction& map, int knob, UICI::IUIAction* action, float factor);
UICI::IUIAction* screenKnobPop(UICI::IMIEMapAction& map, int knob);

} // namespace UICTalix0
