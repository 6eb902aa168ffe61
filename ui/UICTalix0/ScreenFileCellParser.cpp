// The screen-file reader's cell parser: a model or an action of a cell as a call record, by the
// table of call forms (the word, the kind and the letters of the arguments each form takes).
#include "ui/UICTalix0/ScreenFileParsing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace UICTalix0::sfr {

// ---- The cell parser -----------------------------------------------------------------------

namespace {

// Turns the tokens of one model or action into a CScreenCall and hands back the index under which
// it was stored. call() picks the reading by the form of the word: the P: and W: prefixes first,
// then a multiplier, then the table and last, for a model, a class name. callArgs() reads
// arguments by a table signature, nameArgs() those of W: and class names, which have no signature
// here; both go back into call() for nested calls. A nested call is therefore stored before the
// call that holds it. A failure is passed up as false, and the outer record is then not stored.
struct CallForm {
    // Compared whole and by case, so `Inc` does not match `inc`; in a model's place it is then
    // tried as a class name.
    std::string_view word;
    ScreenCallKind kind;
    bool model;       // a model form; else an action
    const char* args; // nullptr: no parentheses; "" : empty parentheses allowed
};

// Argument letters: M model, A action, N number, T text, W word, V value (number, text or word),
// R node, X model or node, K model or number, ? the rest is optional, + the last repeats.
constexpr CallForm kCallForms[] = {
    {"inc", ScreenCallKind::incremented, true, "MK"},
    {"max", ScreenCallKind::maximum, true, "MN"},
    {"sel", ScreenCallKind::selected, true, "MN"},
    {"vs", ScreenCallKind::valueState, true, "MM"},
    {"either", ScreenCallKind::either, true, "MK"},
    {"numtext", ScreenCallKind::numericText, true, "MTN"},
    {"vec", ScreenCallKind::vectorParam, true, "VWT"},
    {"bmpOf", ScreenCallKind::paramBitmap, true, "WT"},
    {"pct", ScreenCallKind::percentage, true, "M"},
    {"scroll", ScreenCallKind::scroll, true, "R"},
    {"debug", ScreenCallKind::debug, true, nullptr},
    {"languages", ScreenCallKind::languages, true, nullptr},
    {"themes", ScreenCallKind::themes, true, nullptr},
    {"deck", ScreenCallKind::deckModel, true, "R"},
    {"card", ScreenCallKind::card, false, "RN"},
    {"set", ScreenCallKind::set, false, "XV"},
    {"runMode", ScreenCallKind::runMode, false, "VV"},
    {"previousRunMode", ScreenCallKind::previousRunMode, false, nullptr},
    {"knob", ScreenCallKind::knob, false, "NXNN"},
    {"knobOff", ScreenCallKind::knobOff, false, "N"},
    {"knobAction", ScreenCallKind::knobAction, false, "NAN"},
    {"after", ScreenCallKind::after, false, "NA"},
    {"stopTimed", ScreenCallKind::stopTimed, false, nullptr},
    {"press", ScreenCallKind::press, false, "R"},
    {"favourite", ScreenCallKind::favourite, false, "N"},
    {"unfavourite", ScreenCallKind::unfavourite, false, nullptr},
    {"addText", ScreenCallKind::addText, false, nullptr}, // addText "x": see call()
    {"backspace", ScreenCallKind::backspace, false, nullptr},
    {"clearText", ScreenCallKind::clearText, false, nullptr},
    {"textDone", ScreenCallKind::textDone, false, nullptr},
    {"close", ScreenCallKind::close, false, nullptr},
    {"sendMsg", ScreenCallKind::sendMsg, false, "TT"},
    {"cmd", ScreenCallKind::cmd, false, "T"},
    {"incParam", ScreenCallKind::incParam, false, "WN?WN"},
    {"setParam", ScreenCallKind::setParam, false, "WV"},
    {"editParam", ScreenCallKind::editParam, false, "W"},
    {"saveParams", ScreenCallKind::saveParams, false, "W+"},
    {"restoreParams", ScreenCallKind::restoreParams, false, nullptr},
    {"snapshot", ScreenCallKind::snapshot, false, "M"},
    {"writeSnapshot", ScreenCallKind::writeSnapshot, false, "M"},
    {"deleteAll", ScreenCallKind::deleteAll, false, "M"},
    {"reset", ScreenCallKind::reset, false, "M"},
};

} // namespace

// With allowScope a `::` may join the parts of a name: in `A::B` the ':' at 1 is accepted because
// another stands at 2 and some character at 3. A single ':', a trailing `::` and an empty text are
// refused.
bool sfrIdentifier(const std::string& text, bool allowScope)
{
    if (text.empty() || !sfrWordStart(text[0])) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((sfrAlpha(c) || sfrDigit(c)) || c == '_') {
            continue;
        }
        if (allowScope && c == ':' && i + 1 < text.size() && text[i + 1] == ':' && i + 2 < text.size()) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

namespace {

// Null means that the word is no form, which callers use to try other readings. The pointer goes
// into the constant table, so it stays valid however long it is kept.
const CallForm* sfrFindForm(const std::string& word)
{
    for (const auto& form : kCallForms) {
        if (word == form.word) {
            return &form;
        }
    }
    return nullptr;
}

} // namespace

bool sfrStartsWith(const std::string& text, const char* prefix)
{
    // A backward search from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

namespace {

// `x2(M)`, `x0.5(M)`: the factor of a multiplied model, when the word is one.
bool sfrMultiplier(const std::string& word, double& factor)
{
    // `x0.5` leaves `0.5` after the first letter and gives the factor 0.5. A bare `x` is too short
    // and stays an ordinary word.
    return word.size() > 1 && word[0] == 'x' && sfrParseDouble(word.substr(1), factor);
}

} // namespace

// On success the cursor stands behind the call and index names the stored record. On failure this
// call leaves its index as it was, so callers must not use it after false.
bool CellParser::call(Ctx ctx, std::int32_t& index, int depth)
{
    const Token& token = peek();
    // Nested arguments come in with depth + 1, so a cell of endlessly nested calls ends in an
    // error instead of using up the stack.
    if (depth > kMaxDepth) {
        return fail(token, "calls nested too deeply");
    }
    const char* wanted = ctx == Ctx::model ? "a model" : "an action";
    if (token.type != Tok::word) {
        return fail(token, std::string(wanted) + " expected" + found());
    }
    const std::string& word = token.text; // the tokens stay while the parser lives
    CScreenCall record;
    record.line = line();
    record.column = column(token);

    if (sfrStartsWith(word, "P:")) {
        if (ctx != Ctx::model) {
            return fail(token, "'" + word + "' is a model, not an action");
        }
        record.kind = ScreenCallKind::param;
        record.name = word.substr(2);
        std::int64_t id = 0;
        // The name is an identifier or a whole number from 0 to 32767. The parsed id serves only
        // as the range check: for `P:40` the record keeps the text "40".
        if (!sfrIdentifier(record.name, false) && !sfrParseInt(record.name, 0, 32767, id)) {
            return fail(token, "'" + word + "' names no parameter");
        }
        next();
        index = store(std::move(record));
        return true;
    }
    // A W: name is accepted as a model and as an action alike; the record is of the same kind in
    // both cases.
    if (sfrStartsWith(word, "W:")) {
        record.kind = ScreenCallKind::window;
        record.name = word.substr(2);
        if (!sfrIdentifier(record.name, false)) {
            return fail(token, "'" + word + "' is no window name");
        }
        next();
        if (!nameArgs(record, depth)) {
            return false;
        }
        index = store(std::move(record));
        return true;
    }
    double factor = 0.0;
    // Must come before the class names, because `x2` is a valid identifier too. Without a '('
    // behind it the word is no multiplier and goes on to the later readings.
    if (ctx == Ctx::model && isPunct("(", 1) && sfrMultiplier(word, factor)) {
        record.kind = ScreenCallKind::multiplied;
        next();
        next();
        CScreenArg f;
        f.type = CScreenArg::Type::number;
        f.number = factor;
        f.text = word.substr(1);
        // The factor goes in ahead of the model: `x2(P:a)` ends with two arguments, the number 2
        // (text "2") and the call P:a.
        record.args.push_back(f);
        if (!callArgs("M", record, depth) || !expectPunct(")")) {
            return false;
        }
        index = store(std::move(record));
        return true;
    }
    // The table comes before class names, so a class that shares its name with a form cannot be
    // reached. `close` in a model's place is reported as an action, not tried as a class.
    if (const CallForm* form = sfrFindForm(word)) {
        if (form->model != (ctx == Ctx::model)) {
            return fail(token, "'" + word + "' is " + (form->model ? "a model" : "an action") + ", not " +
                                   (ctx == Ctx::model ? "a model" : "an action"));
        }
        record.kind = form->kind;
        next();
        // Has to be tested before the null signature: the table gives addText no parentheses, yet
        // a text must follow the word.
        if (form->kind == ScreenCallKind::addText) {
            CScreenArg arg;
            if (!text(arg)) {
                return false;
            }
            record.args.push_back(std::move(arg));
        } else if (form->args == nullptr) {
            // Catches `close(1)` here, where the message can name the word, instead of leaving the
            // '(' to the caller.
            if (isPunct("(")) {
                return fail(peek(), "'" + word + "' takes no arguments");
            }
        } else {
            if (!expectPunct("(") || !callArgs(form->args, record, depth) || !expectPunct(")")) {
                return false;
            }
        }
        index = store(std::move(record));
        return true;
    }
    // Only a model has this fallback, and only here may a name hold `::`. An unknown word in an
    // action's place ends in the error below.
    if (ctx == Ctx::model && sfrIdentifier(word, true)) {
        // A model by class name, with the arguments of its constructor when it takes any.
        record.kind = ScreenCallKind::byClass;
        record.name = word;
        next();
        if (!nameArgs(record, depth)) {
            return false;
        }
        index = store(std::move(record));
        return true;
    }
    return fail(token, std::string("unknown ") + (ctx == Ctx::model ? "model" : "action") + " '" + word + "'");
}

namespace {

// Looks ahead without consuming anything. A class name is not recognised, since nothing tells it
// from a node's name; where both may stand, it is read as a node.
bool sfrIsModelStart(const CellParser& parser)
{
    const Token& token = parser.peek();
    if (token.type != Tok::word) {
        return false;
    }
    if (sfrStartsWith(token.text, "P:") || sfrStartsWith(token.text, "W:")) {
        return true;
    }
    const CallForm* form = sfrFindForm(token.text);
    double factor = 0.0;
    return (form != nullptr && form->model) || (parser.isPunct("(", 1) && sfrMultiplier(token.text, factor));
}

} // namespace

// The parentheses may be left out, but once '(' is there at least one argument is read. No count
// or type is checked against the name, because no signature is known for it.
bool CellParser::nameArgs(CScreenCall& record, int depth)
{
    if (!isPunct("(")) {
        return true;
    }
    next();
    while (true) {
        CScreenArg arg;
        const Token& at = peek();
        const CallForm* form = at.type == Tok::word ? sfrFindForm(at.text) : nullptr;
        // A table word counts as a call only with '(' behind it: in `W:f(close)` the word is a
        // plain value, in `W:f(pct(P:a))` it starts a nested model.
        const bool nested = at.type == Tok::word && (sfrStartsWith(at.text, "P:") || sfrStartsWith(at.text, "W:") ||
                                                     (isPunct("(", 1) && form != nullptr));
        if (nested) {
            // A model, or an action form given to the name as an action.
            arg.type = CScreenArg::Type::call;
            // P: and W: words are in no table entry, so form is null for them and they are read as
            // models.
            arg.action = form != nullptr && !form->model;
            if (!call(arg.action ? Ctx::action : Ctx::model, arg.index, depth + 1)) {
                return false;
            }
        } else if (!value(arg)) {
            return false;
        }
        record.args.push_back(std::move(arg));
        if (isPunct(",")) {
            next();
            continue;
        }
        break;
    }
    return expectPunct(")");
}

// The caller consumes the parentheses; this reads what stands between them, with a comma before
// each letter but the first. "WN?WN" on `a,1` stops at the second W because no comma follows, and
// on `a,1,b,2` yields four arguments.
bool CellParser::callArgs(const std::string& signature, CScreenCall& record, int depth)
{
    bool optional = false;
    bool first = true;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        char letter = signature[i];
        if (letter == '?') {
            optional = true;
            continue;
        }
        if (letter == '+') {
            // The letter before repeats while commas follow.
            if (!isPunct(",")) {
                break;
            }
            next();
            letter = signature[i - 1];
            // Steps back so that the loop's ++i lands on the '+' again: with "W+", i runs 1, 0, 1,
            // and each further comma brings another word until one is missing. The '+' must never
            // be the first letter of a signature.
            --i;
        } else {
            if (!first) {
                if (optional && !isPunct(",")) {
                    break;
                }
                if (!expectPunct(",")) {
                    return false;
                }
            }
            first = false;
        }
        CScreenArg arg;
        bool ok = true;
        switch (letter) {
        case 'M':
        case 'A':
            arg.type = CScreenArg::Type::call;
            ok = call(letter == 'M' ? Ctx::model : Ctx::action, arg.index, depth + 1);
            break;
        case 'N':
            arg.type = CScreenArg::Type::number;
            // The text is copied before number() moves the cursor on, so the argument keeps both
            // the written form and the value.
            arg.text = peek().text;
            ok = number(arg.number);
            break;
        case 'T':
            ok = text(arg);
            break;
        case 'W':
            ok = word(arg);
            break;
        case 'V':
            ok = value(arg);
            break;
        case 'R':
            ok = nodeRef(arg);
            break;
        case 'X':
            // The model test comes first, as a form such as `sel` would otherwise be taken for a
            // node.
            if (sfrIsModelStart(*this)) {
                arg.type = CScreenArg::Type::call;
                ok = call(Ctx::model, arg.index, depth + 1);
            } else {
                ok = nodeRef(arg);
            }
            break;
        case 'K':
            // The token type alone decides here: in `inc(P:a,2)` the 2 is stored as a number,
            // while any other token must start a model.
            if (peek().type == Tok::number) {
                arg.type = CScreenArg::Type::number;
                arg.text = peek().text;
                ok = number(arg.number);
            } else {
                arg.type = CScreenArg::Type::call;
                ok = call(Ctx::model, arg.index, depth + 1);
            }
            break;
        default:
            ok = false;
            break;
        }
        if (!ok) {
            return false;
        }
        record.args.push_back(std::move(arg));
    }
    return true;
}

} // namespace UICTalix0::sfr
