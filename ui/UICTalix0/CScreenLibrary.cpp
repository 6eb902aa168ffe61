#include "ui/UICTalix0/CScreenLibrary.h"

#include "framework/SYMI/RunModes.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "gui_kit/core/GkThing.h"
#include "platform/FactoryFiles.h"
#include "platform/AheadThread.h"
#include "ui/UICI/CUIActionFactory.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICTalix0/CScreenBuilder.h"
#include "ui/UICTalix0/CScreenFileReader.h"
#include "ui/UICTalix0/ScreenBuildSteps.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

namespace UICTalix0 {

namespace {

// The forms of an on-screen keyboard: its keys and the list that shares a card deck's model.
bool screenKeyboardFormIsBuilt(ScreenCallKind kind)
{
    return screenIsTextKey(kind) || kind == ScreenCallKind::deckModel;
}

// Whether the builder makes the call kind; the rest are refused at load.
bool screenCallIsBuilt(ScreenCallKind kind)
{
    switch (kind) {
    case ScreenCallKind::param:
    case ScreenCallKind::window:
    case ScreenCallKind::multiplied:
    case ScreenCallKind::incremented:
    case ScreenCallKind::maximum:
    case ScreenCallKind::selected:
    case ScreenCallKind::valueState:
    case ScreenCallKind::either:
    case ScreenCallKind::numericText:
    case ScreenCallKind::vectorParam:
    case ScreenCallKind::paramBitmap:
    case ScreenCallKind::percentage:
    case ScreenCallKind::byClass:
    case ScreenCallKind::debug:
    case ScreenCallKind::scroll:
    case ScreenCallKind::languages:
    case ScreenCallKind::themes:
    case ScreenCallKind::card:
    case ScreenCallKind::set:
    case ScreenCallKind::knob:
    case ScreenCallKind::knobOff:
    case ScreenCallKind::knobAction:
    case ScreenCallKind::close:
    case ScreenCallKind::after:
    case ScreenCallKind::stopTimed:
    case ScreenCallKind::press:
    case ScreenCallKind::favourite:
    case ScreenCallKind::unfavourite:
    case ScreenCallKind::saveParams:
    case ScreenCallKind::restoreParams:
    case ScreenCallKind::snapshot:
    case ScreenCallKind::writeSnapshot:
    case ScreenCallKind::deleteAll:
    case ScreenCallKind::reset:
        return true;
    default:
        return screenKeyboardFormIsBuilt(kind) || screenFactoryActionName(kind) != nullptr;
    }
}

// An argument as the accessors and the action factory read it.
std::string screenArgText(const CScreenArg& arg)
{
    if (arg.type != CScreenArg::Type::number) {
        // `KEY=VALUE` reaches the accessor whole.
        return arg.key.empty() ? arg.text : arg.key + "=" + arg.text;
    }
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, arg.number);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// `runMode(Setup, Idle)`: run mode and sub-mode written by their names become their numbers; a
// name that names none stays as written, and the action refuses it at load.
void screenRunModeNumbers(std::vector<std::string>& texts)
{
    if (!texts.empty()) {
        for (std::int32_t mode = 0; mode < SYMI::eLAST_RUNMODE; ++mode) {
            if (texts[0] == SYMI::getRunModeName(mode)) {
                texts[0] = std::to_string(mode);
            }
        }
    }
    if (texts.size() > 1) {
        const std::int32_t subMode = SYMI::findSubMode(texts[1]);
        if (subMode >= 0) {
            texts[1] = std::to_string(subMode);
        }
    }
}

std::string screenPlace(const std::string& file, std::uint32_t line, std::uint32_t column)
{
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

// The trace line of a fault in a screen file.
std::string screenFaultText(const std::string& file, std::uint32_t line, std::uint32_t column,
                            const std::string& message)
{
    return "CScreenLibrary: " + screenPlace(file, line, column) + message;
}

void screenFault(const std::string& file, std::uint32_t line, std::uint32_t column, const std::string& message)
{
    g_trace.line(TCSI::kTraceError, screenFaultText(file, line, column, message));
}

// The fault of a message class that the message factory cannot make; empty when it can.
std::string screenMessageFault(const std::string& messageClass)
{
    return MSGI::IMsgFactory::getInstance()->getCreator(messageClass) ? std::string()
                                                                      : "no message class \"" + messageClass + "\"";
}

// The fault of an action that the action factory does not make of the arguments; empty when it
// makes it (an action is made once and dropped, so that its refusal comes at load).
std::string screenActionFault(const std::string& action, const std::vector<std::string>& texts)
{
    UICI::IUIAction* made = UICI::CUIActionFactory::create(action.c_str(), texts);
    if (made == nullptr) {
        return "the action " + action + " is not made";
    }
    made->addRef();
    made->release();
    return {};
}

} // namespace

// A check that a read ahead leaves to the load on the UI thread: it makes a message class's
// creator or an action, whose factories belong to that thread.
struct CScreenLibrary::CDeferredCheck {
    std::string file;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    bool message = false; // a message class's creator; else an action of the factory
    std::string name;     // the message class or the action
    std::vector<std::string> texts;

    std::string fault() const { return message ? screenMessageFault(name) : screenActionFault(name, texts); }
};

// The windows whose screens are read ahead, with the classes whose reading has begun (ahead or at
// a load) so that none is read twice, and the thread that reads them, in the host's idle class:
// the start-up's own threads do not wait for it. Declared last, the thread is joined first, when
// the library goes, after the reads still queued have run.
struct CScreenLibrary::CReadAhead {
    struct CRead {
        std::unique_ptr<CWindow> window; // null: did not load
        std::vector<CDeferredCheck> checks;
        // The faults found, traced by the load: a read ahead may run before the tracing can.
        std::vector<std::string> faults;
        bool finished = false; // false: the read failed on its way, and the load reads itself
    };
    // The read's result is written by the reading thread and read once its work has been waited for.
    struct CReading {
        std::shared_ptr<CRead> read;
        platform::AheadThread::Work work;
    };
    std::mutex lock;
    std::set<std::string, std::less<>> begun;
    std::map<std::string, CReading, std::less<>> reading;
    platform::AheadThread thread{"screen-read"};
};

// Reads, expands and binds one window's screens into a CWindow; every fault is traced with its
// place, and the window counts as not loaded when any occurred.
class CScreenLibrary::CLoader {
public:
    // With `deferred`, the checks that make a message class's creator or an action are kept
    // there instead of being made.
    CLoader(CWindow& window, const CScreenNames& names, const std::string& folder, const std::string& windowClass,
            std::vector<CDeferredCheck>* deferred = nullptr, std::vector<std::string>* faults = nullptr)
        : m_window(window), m_names(names), m_folder(folder), m_windowClass(windowClass), m_deferred(deferred),
          m_faults(faults)
    {
    }

    bool run()
    {
        const CScreenLayout* top = readFiles();
        if (top == nullptr) {
            return false;
        }
        m_window.m_form = top->form();
        m_window.m_picturesShared = top->picturesShared();
        if (top->picturesTable()) {
            m_window.m_pictureTable = top->pictures();
        }
        expand(addPart(top), 0, -1, 0, nullptr);
        if (!m_ok) {
            return false;
        }
        // Every file is read: the names are found by index from here on.
        m_window.indexNames();
        for (std::size_t part = 0; part < m_window.m_parts.size(); ++part) {
            bindPart(m_window.m_parts[part]);
        }
        markRepeatedFiles();
        return m_ok;
    }

private:
    void fail(const std::string& file, std::uint32_t line, std::uint32_t column, const std::string& message)
    {
        m_ok = false;
        if (m_faults != nullptr) {
            m_faults->push_back(screenFaultText(file, line, column, message));
        } else {
            screenFault(file, line, column, message);
        }
    }

    // Every file of the window's folder, by name without extension; the top file, or null.
    const CScreenLayout* readFiles()
    {
        const std::filesystem::path folder = std::filesystem::path(m_folder) / m_windowClass;
        std::vector<std::filesystem::path> paths;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".scr") {
                paths.push_back(entry.path());
            }
        }
        std::sort(paths.begin(), paths.end());
        const CScreenLayout* top = nullptr;
        for (const std::filesystem::path& path : paths) {
            const std::string file = m_windowClass + "/" + path.filename().string();
            std::error_code sizeError;
            const auto size = std::filesystem::file_size(path, sizeError);
            if (!sizeError && size > CScreenFileReader::kMaxFileSize) {
                // Read no further than the reader takes.
                fail(file, 0, 0,
                     "the file is longer than " + std::to_string(CScreenFileReader::kMaxFileSize) + " bytes");
                continue;
            }
            std::ifstream stream(path, std::ios::binary);
            std::ostringstream text;
            text << stream.rdbuf();
            if (!stream) {
                fail(file, 0, 0, "the file cannot be read");
                continue;
            }
            CScreenReadResult result = CScreenFileReader::read(text.str(), file);
            if (result && !CScreenFileReader::listStepsFit(*result.layout, result.error)) {
                result.layout.reset();
            }
            if (!result) {
                fail(result.error.file, result.error.line, result.error.column, result.error.message);
                continue;
            }
            const CScreenLayout* layout = keep(std::move(result.layout));
            m_files[path.stem().string()] = layout;
            if (layout->windowClass() == m_windowClass) {
                if (top != nullptr) {
                    fail(file, 1, 1, "a second file starts the window " + m_windowClass);
                }
                top = layout;
            }
        }
        if (top == nullptr && m_ok) {
            fail(m_windowClass, 0, 0, "no screen file starts the window " + m_windowClass);
        }
        if (top != nullptr && top->nodes().empty()) {
            fail(top->file(), 1, 1, "the window's file has no widget table");
        }
        return m_ok ? top : nullptr;
    }

    // The parts whose file's table the window shows in more than one place.
    void markRepeatedFiles()
    {
        std::map<std::string_view, int> uses;
        for (const CPart& part : m_window.m_parts) {
            ++uses[part.layout->file()];
        }
        for (CPart& part : m_window.m_parts) {
            part.repeated = uses[part.layout->file()] > 1;
        }
    }

    const CScreenLayout* keep(std::unique_ptr<const CScreenLayout> layout)
    {
        m_window.m_layouts.push_back(std::move(layout));
        return m_window.m_layouts.back().get();
    }

    std::int32_t addPart(const CScreenLayout* layout)
    {
        CPart part;
        part.layout = layout;
        part.nodes.assign(layout->nodes().size(), -1);
        m_window.m_parts.push_back(std::move(part));
        return static_cast<std::int32_t>(m_window.m_parts.size() - 1);
    }

    void nameNode(const CScreenLayout& layout, const CScreenNode& node, std::int32_t treeNode)
    {
        if (node.name.empty()) {
            return;
        }
        if (!m_window.m_names.emplace(node.name, treeNode).second) {
            fail(layout.file(), node.line, 1, "the name \"" + node.name + "\" is given twice in the window");
        }
    }

    // The table brought in by a `file` or component row, as a new part; -1 after a fault.
    std::int32_t partFor(const CScreenLayout& layout, const CScreenNode& row)
    {
        if (row.kind == ScreenNodeKind::file) {
            const auto found = m_files.find(row.ref);
            if (found == m_files.end() || found->second->nodes().empty()) {
                fail(layout.file(), row.line, 1, "no screen file \"" + row.ref + "\" with a widget table");
                return -1;
            }
            return addPart(found->second);
        }
        for (const auto& [name, file] : m_files) {
            if (const CScreenComponent* component = file->findComponent(row.ref)) {
                CScreenReadResult result =
                    CScreenFileReader::readComponentUse(*component, row, file->file(), layout.file());
                if (result && !CScreenFileReader::listStepsFit(*result.layout, result.error)) {
                    result.layout.reset();
                }
                if (!result) {
                    fail(result.error.file, result.error.line, result.error.column, result.error.message);
                    return -1;
                }
                return addPart(keep(std::move(result.layout)));
            }
        }
        fail(layout.file(), row.line, 1, "no component \"" + row.ref + "\"");
        return -1;
    }

    // Puts the node and its subtree in the tree below `parent`; the tree node it became, or -1.
    std::int32_t expand(std::int32_t partIndex, std::int32_t layoutNode, std::int32_t parent, int depth,
                        const CScreenNode* use)
    {
        if (m_stopped) {
            return -1;
        }
        const CScreenLayout& layout = *m_window.m_parts[static_cast<std::size_t>(partIndex)].layout;
        const CScreenNode& node = layout.nodes()[static_cast<std::size_t>(layoutNode)];
        if (m_window.m_nodes.size() >= kMaxNodes) {
            fail(layout.file(), node.line, 1, "the window has too many widgets");
            m_stopped = true;
            return -1;
        }
        std::int32_t treeNode = -1;
        if (node.kind == ScreenNodeKind::file || node.kind == ScreenNodeKind::component) {
            // A file that brings itself in, directly or round a loop, ends here.
            if (depth >= kMaxNesting) {
                fail(layout.file(), node.line, 1, "files and components nest too deep");
                m_stopped = true;
                return -1;
            }
            const std::int32_t used = partFor(layout, node);
            if (used < 0) {
                return -1;
            }
            treeNode = expand(used, 0, parent, depth + 1, &node);
        } else {
            treeNode = static_cast<std::int32_t>(m_window.m_nodes.size());
            CNode entry;
            entry.part = partIndex;
            entry.node = layoutNode;
            entry.parent = parent;
            if (use != nullptr && use->hasRect) {
                entry.useRect = true;
                entry.rect = use->rect;
            }
            m_window.m_nodes.push_back(entry);
            for (const std::int32_t child : node.children) {
                expand(partIndex, child, treeNode, depth, nullptr);
            }
        }
        m_window.m_parts[static_cast<std::size_t>(partIndex)].nodes[static_cast<std::size_t>(layoutNode)] = treeNode;
        nameNode(layout, node, treeNode);
        return treeNode;
    }

    void bindPart(CPart& part)
    {
        const CScreenLayout& layout = *part.layout;
        for (const CScreenRef& ref : layout.refs()) {
            std::int32_t treeNode = -1;
            if (ref.byName) {
                const auto found = m_window.m_names.find(ref.text);
                treeNode = found != m_window.m_names.end() ? found->second : -1;
            } else if (ref.node >= 0 && static_cast<std::size_t>(ref.node) < part.nodes.size()) {
                treeNode = part.nodes[static_cast<std::size_t>(ref.node)];
            }
            if (treeNode < 0) {
                fail(layout.file(), ref.line, ref.column, "\"" + ref.text + "\" names no widget of the window");
            }
            part.refs.push_back(treeNode);
        }
        for (const CScreenCall& call : layout.calls()) {
            std::vector<std::string> texts;
            for (const CScreenArg& arg : call.args) {
                texts.push_back(screenArgText(arg));
            }
            if (call.kind == ScreenCallKind::runMode) {
                screenRunModeNumbers(texts);
            }
            part.callNames.push_back(screenCallIsNamed(call.kind)                ? bindName(layout, call)
                                     : screenIsTextKey(call.kind)                ? bindTextModel(layout, call)
                                     : screenWindowKeyword(call.kind) != nullptr ? bindKeyword(layout, call)
                                                                                 : -1);
            bindParameterArgs(layout, call);
            part.callParams.push_back(call.kind == ScreenCallKind::param ? bindParameter(layout, call) : -1);
            checkCall(layout, call, texts, part.callNames.back() >= 0);
            part.callTexts.push_back(std::move(texts));
        }
        for (const CScreenNode& node : layout.nodes()) {
            checkUses(layout, part, node);
        }
    }

    std::int32_t bindName(const CScreenLayout& layout, const CScreenCall& call)
    {
        const std::string written = describeName(call);
        const int index = m_names.find(call.name);
        if (index < 0) {
            fail(layout.file(), call.line, call.column, "the window has no name " + written);
            return -1;
        }
        const int wanted = m_names.entry(static_cast<std::size_t>(index)).argumentCount;
        if (wanted >= 0 && static_cast<std::size_t>(wanted) != call.args.size()) {
            fail(layout.file(), call.line, call.column, written + " takes " + std::to_string(wanted) + " arguments");
        }
        return index;
    }

    // A setup keyword that the window answers under its own name; an incParam that it does not
    // answer is the action factory's (-1), the other keywords have no other maker.
    std::int32_t bindKeyword(const CScreenLayout& layout, const CScreenCall& call)
    {
        const char* keyword = screenWindowKeyword(call.kind);
        const int index = m_names.find(keyword);
        if (index < 0) {
            if (call.kind != ScreenCallKind::incParam) {
                fail(layout.file(), call.line, call.column, std::string("the window has no name ") + keyword);
            }
            return -1;
        }
        const CScreenNames::Entry entry = m_names.entry(static_cast<std::size_t>(index));
        if (entry.kind != CScreenNameKind::action) {
            fail(layout.file(), call.line, call.column, std::string(keyword) + " is no action");
            return -1;
        }
        if (entry.argumentCount >= 0 && static_cast<std::size_t>(entry.argumentCount) != call.args.size()) {
            fail(layout.file(), call.line, call.column,
                 std::string(keyword) + " takes " + std::to_string(entry.argumentCount) + " arguments");
        }
        // The parameters named: incParam's first and third words, every word of saveParams.
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            const bool named = call.kind == ScreenCallKind::saveParams || i % 2 == 0;
            if (named && screenParameterId(call.args[i].text) < 0) {
                fail(layout.file(), call.line, call.column, "no parameter " + call.args[i].text);
            }
        }
        return index;
    }

    // A W: name as written, or a class name.
    static std::string describeName(const CScreenCall& call)
    {
        return call.kind == ScreenCallKind::window ? "W:" + call.name : call.name;
    }

    // The parameter names that vec() and bmpOf() take as their first words, and saveParams() as
    // all of them.
    void bindParameterArgs(const CScreenLayout& layout, const CScreenCall& call)
    {
        const std::size_t count = call.kind == ScreenCallKind::vectorParam   ? 2
                                  : call.kind == ScreenCallKind::paramBitmap ? 1
                                  : call.kind == ScreenCallKind::saveParams  ? call.args.size()
                                                                             : 0;
        for (std::size_t i = 0; i < count && i < call.args.size(); ++i) {
            // vec("a,b,c",...) lists its entries itself instead of naming a vector parameter.
            const bool fixedList =
                call.kind == ScreenCallKind::vectorParam && i == 0 && call.args[i].type == CScreenArg::Type::text;
            if (!fixedList && screenParameterId(call.args[i].text) < 0) {
                fail(layout.file(), call.line, call.column, "no parameter " + call.args[i].text);
            }
        }
    }

    // The text keys act on the window's text-entry model.
    std::int32_t bindTextModel(const CScreenLayout& layout, const CScreenCall& call)
    {
        const int index = m_names.find(kScreenTextModelName);
        if (index < 0 || m_names.entry(static_cast<std::size_t>(index)).kind != CScreenNameKind::model) {
            fail(layout.file(), call.line, call.column,
                 std::string("a text key needs the window's model W:") + kScreenTextModelName);
            return -1;
        }
        return index;
    }

    // deck(N) is the model of a list only, and N must be a card deck: the list takes the deck's
    // value model once the tree stands.
    void checkDeckModel(const CScreenLayout& layout, const CPart& part, const CScreenNode& node)
    {
        if (node.model < 0 || static_cast<std::size_t>(node.model) >= layout.calls().size()) {
            return;
        }
        const CScreenCall& call = layout.calls()[static_cast<std::size_t>(node.model)];
        if (call.kind != ScreenCallKind::deckModel || call.args.empty()) {
            return;
        }
        if (node.kind != ScreenNodeKind::list) {
            fail(layout.file(), call.line, call.column, "deck() is the model of a list only");
            return;
        }
        const CScreenArg& deck = call.args.front();
        const std::int32_t treeNode = deck.index >= 0 && static_cast<std::size_t>(deck.index) < part.refs.size()
                                          ? part.refs[static_cast<std::size_t>(deck.index)]
                                          : -1;
        if (treeNode < 0) {
            return; // traced when the reference was bound
        }
        const CScreenNode& named = m_window.layoutNode(m_window.m_nodes[static_cast<std::size_t>(treeNode)]);
        if (named.kind != ScreenNodeKind::cardDeck) {
            const std::string& written = layout.refs()[static_cast<std::size_t>(deck.index)].text;
            fail(layout.file(), call.line, call.column, "\"" + written + "\" names no card deck");
        }
    }

    std::int32_t bindParameter(const CScreenLayout& layout, const CScreenCall& call)
    {
        std::int32_t id = -1;
        const char* first = call.name.data();
        const char* last = first + call.name.size();
        const auto [end, error] = std::from_chars(first, last, id);
        if (call.name.empty() || error != std::errc() || end != last) {
            id = PARI::CParamInfo::getId(call.name.c_str());
        }
        if (id < 0 || id > PARI::CParameter::kMaxId ||
            PARI::CParamInfo::getType(static_cast<std::int16_t>(id)) == PARI::CVariant::eEmpty) {
            fail(layout.file(), call.line, call.column, "no parameter P:" + call.name);
            return -1;
        }
        return id;
    }

    // The kinds the builder does not make, message classes, and the action factory's arguments
    // (an action is made once and dropped, so that its refusal comes at load).
    void checkCall(const CScreenLayout& layout, const CScreenCall& call, const std::vector<std::string>& texts,
                   bool windowAnswers)
    {
        if (!screenCallIsBuilt(call.kind)) {
            fail(layout.file(), call.line, call.column, "this builder makes no \"" + describe(call) + "\"");
            return;
        }
        CDeferredCheck check;
        check.file = layout.file();
        check.line = call.line;
        check.column = call.column;
        if (call.kind == ScreenCallKind::sendMsg && !texts.empty()) {
            check.message = true;
            check.name = texts[0];
        } else if (const char* action = windowAnswers ? nullptr : screenFactoryActionName(call.kind)) {
            // A keyword the window answers is asked at each build; its accessor checks the
            // arguments.
            check.name = action;
            check.texts = texts;
        } else {
            return;
        }
        if (m_deferred != nullptr) {
            m_deferred->push_back(std::move(check));
        } else if (const std::string fault = check.fault(); !fault.empty()) {
            fail(check.file, check.line, check.column, fault);
        }
    }

    // A W: name used as a widget's model must answer a model, one used as an action an action.
    void checkUses(const CScreenLayout& layout, const CPart& part, const CScreenNode& node)
    {
        const auto check = [&](std::int32_t call, CScreenNameKind wanted, const char* use) {
            if (call < 0 || static_cast<std::size_t>(call) >= part.callNames.size()) {
                return;
            }
            const std::int32_t name = part.callNames[static_cast<std::size_t>(call)];
            const CScreenCall& written = layout.calls()[static_cast<std::size_t>(call)];
            // A text key's name is the model it acts on, checked when it was bound.
            if (name >= 0 && screenCallIsNamed(written.kind) &&
                m_names.entry(static_cast<std::size_t>(name)).kind != wanted) {
                fail(layout.file(), written.line, written.column, describeName(written) + " is no " + use);
            }
        };
        check(node.model, CScreenNameKind::model, "model");
        checkDeckModel(layout, part, node);
        if (node.look >= 0 && static_cast<std::size_t>(node.look) < layout.looks().size()) {
            for (const CScreenLookStep& step : layout.looks()[static_cast<std::size_t>(node.look)].steps) {
                if (step.state == CScreenLookStep::kNamedLook && m_window.findLook(part, step.lookName) == nullptr) {
                    fail(layout.file(), node.line, 1, "no look L:" + step.lookName);
                }
            }
        }
        for (const CScreenAction& action : node.actions) {
            check(action.call, CScreenNameKind::action, "action");
        }
        for (const CScreenSetting& setting : node.settings) {
            if (setting.kind != ScreenSettingKind::enabledBy) {
                continue;
            }
            if (node.kind != ScreenNodeKind::actionButton && node.kind != ScreenNodeKind::valueButton) {
                fail(layout.file(), setting.line, setting.column, "enabledBy belongs on a button");
            } else if (!setting.args.empty() && setting.args[0].type == CScreenArg::Type::call) {
                check(setting.args[0].index, CScreenNameKind::model, "model");
            }
        }
    }

    static std::string describe(const CScreenCall& call)
    {
        return call.name.empty() ? "call of kind " + std::to_string(static_cast<int>(call.kind)) : call.name;
    }

    CWindow& m_window;
    const CScreenNames& m_names;
    const std::string& m_folder;
    const std::string& m_windowClass;
    std::vector<CDeferredCheck>* m_deferred;
    std::vector<std::string>* m_faults;
    std::map<std::string, const CScreenLayout*, std::less<>> m_files;
    bool m_ok = true;
    // A bound was passed (a loop of files, too many widgets): nothing more is expanded.
    bool m_stopped = false;
};

const CScreenNode& CScreenLibrary::CWindow::layoutNode(const CNode& node) const
{
    return m_parts[static_cast<std::size_t>(node.part)].layout->nodes()[static_cast<std::size_t>(node.node)];
}

namespace {

const CScreenLook* screenNamedLookOf(const CScreenLayout& layout, const std::string& name)
{
    const CScreenNamedLook* named = layout.findLook(name);
    if (named == nullptr || named->look < 0 || static_cast<std::size_t>(named->look) >= layout.looks().size()) {
        return nullptr;
    }
    return &layout.looks()[static_cast<std::size_t>(named->look)];
}

} // namespace

void CScreenLibrary::CWindow::indexNames()
{
    m_pictureIndex.clear();
    m_lookIndex.clear();
    for (const auto& layout : m_layouts) {
        for (const CScreenPicture& picture : layout->pictures()) {
            m_pictureIndex.try_emplace(picture.name, &picture);
        }
        for (const CScreenNamedLook& named : layout->namedLooks()) {
            if (const CScreenLook* look = screenNamedLookOf(*layout, named.name)) {
                m_lookIndex.try_emplace(named.name, look);
            }
        }
    }
    // Every build asks for the named looks of the steps and the picture lines and names of the
    // items it applies: found here once.
    for (const auto& layout : m_layouts) {
        for (const CScreenLook& look : layout->looks()) {
            for (const CScreenLookStep& step : look.steps) {
                if (step.state == CScreenLookStep::kNamedLook) {
                    step.home = layout.get();
                    step.named = findLookOf(*layout, step.lookName);
                }
                for (const CScreenLookItem& item : step.items) {
                    const bool picture =
                        item.kind == ScreenLookItemKind::picture1 || item.kind == ScreenLookItemKind::picture2;
                    if (picture && !item.name.empty()) {
                        item.home = layout.get();
                        item.line = findPictureOf(*layout, item.name);
                        item.pictureName = UIF::CUIFPictureName(item.name);
                    }
                }
            }
        }
    }
}

const CScreenPicture* CScreenLibrary::CWindow::findItemPicture(const CPart& part, const CScreenLookItem& item) const
{
    if (item.home == part.layout && item.home != nullptr) {
        return item.line;
    }
    return findPicture(part, item.name);
}

const CScreenPicture* CScreenLibrary::CWindow::findPicture(const CPart& part, const std::string& name) const
{
    return findPictureOf(*part.layout, name);
}

const CScreenPicture* CScreenLibrary::CWindow::findPictureOf(const CScreenLayout& layout, const std::string& name) const
{
    if (const CScreenPicture* own = layout.findPicture(name)) {
        return own;
    }
    const auto found = m_pictureIndex.find(name);
    return found != m_pictureIndex.end() ? found->second : nullptr;
}

const CScreenLook* CScreenLibrary::CWindow::findLook(const CPart& part, const std::string& name) const
{
    return findLookOf(*part.layout, name);
}

const CScreenLook* CScreenLibrary::CWindow::findLookOf(const CScreenLayout& layout, const std::string& name) const
{
    if (const CScreenLook* own = screenNamedLookOf(layout, name)) {
        return own;
    }
    const auto found = m_lookIndex.find(name);
    return found != m_lookIndex.end() ? found->second : nullptr;
}

CScreenLibrary::CScreenLibrary(std::string folder)
    : m_folder(std::move(folder)), m_readAhead(std::make_unique<CReadAhead>())
{
}

// The reads ahead still running end first: the read-ahead's thread is joined.
CScreenLibrary::~CScreenLibrary() = default;

CScreenLibrary& CScreenLibrary::instance()
{
    static CScreenLibrary library((std::filesystem::path(platform::factoryDataFolder()) / "screens").string());
    return library;
}

void CScreenLibrary::preload(const std::string& windowClass, const CScreenNames& names)
{
    const std::lock_guard<std::mutex> guard(m_readAhead->lock);
    if (!m_readAhead->begun.insert(windowClass).second) {
        return;
    }
    auto result = std::make_shared<CReadAhead::CRead>();
    // The work keeps copies: the caller's class name and names need not outlive the call. The
    // window counts as read only once its loader has run to its end.
    auto read = [result, folder = m_folder, windowClass, names] {
        auto window = std::make_unique<CWindow>();
        CLoader loader(*window, names, folder, windowClass, &result->checks, &result->faults);
        if (loader.run()) {
            result->window = std::move(window);
        }
        result->finished = true;
    };
    CReadAhead::CReading reading{result, m_readAhead->thread.post(std::move(read))};
    if (!reading.work.queued()) {
        // No thread to be had: the first load reads the screens itself.
        m_readAhead->begun.erase(windowClass);
        return;
    }
    m_readAhead->reading.emplace(windowClass, std::move(reading));
}

const CScreenLibrary::CWindow* CScreenLibrary::load(const std::string& windowClass, const CScreenNames& names)
{
    const auto found = m_windows.find(windowClass);
    if (found != m_windows.end()) {
        return found->second.get();
    }
    CReadAhead::CReading ahead;
    {
        const std::lock_guard<std::mutex> guard(m_readAhead->lock);
        m_readAhead->begun.insert(windowClass);
        const auto reading = m_readAhead->reading.find(windowClass);
        if (reading != m_readAhead->reading.end()) {
            ahead = std::move(reading->second);
            m_readAhead->reading.erase(reading);
        }
    }
    std::unique_ptr<CWindow> window;
    bool loaded = false;
    if (ahead.read != nullptr) {
        ahead.work.wait();
        if (!ahead.read->finished) {
            ahead.read.reset();
        }
    }
    if (ahead.read != nullptr) {
        CReadAhead::CRead& read = *ahead.read;
        window = std::move(read.window);
        loaded = window != nullptr;
        for (const std::string& fault : read.faults) {
            g_trace.line(TCSI::kTraceError, fault);
        }
        for (const CDeferredCheck& check : read.checks) {
            if (const std::string fault = check.fault(); !fault.empty()) {
                screenFault(check.file, check.line, check.column, fault);
                loaded = false;
            }
        }
    } else {
        window = std::make_unique<CWindow>();
        CLoader loader(*window, names, m_folder, windowClass);
        loaded = loader.run();
    }
    if (!loaded) {
        g_trace.line(TCSI::kTraceError, "CScreenLibrary: the screens of " + windowClass +
                                            " do not load; it shows an empty "
                                            "background");
        window.reset();
    }
    return m_windows.emplace(windowClass, std::move(window)).first->second.get();
}

UIF::CUIFWidget* CScreenLibrary::build(const std::string& windowClass, const CScreenNames& names,
                                       UICI::IUIWinAdapter& adapter)
{
    if (const CWindow* window = load(windowClass, names)) {
        if (UIF::CUIFWidget* root = CScreenBuilder::build(*window, CScreenContext{&adapter, names})) {
            return root;
        }
    }
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    auto* root =
        new UIF::CUIFPanel(0, 0, static_cast<std::uint16_t>(size.width), static_cast<std::uint16_t>(size.height), 0, 0);
    root->setBitmapBaseName("_background");
    return root;
}

bool CScreenLibrary::buildInPlace(const std::string& windowClass, const CScreenNames& names,
                                  UICI::IUIWinAdapter& adapter, GkThing& parent, UIF::CUIFWidget*& root)
{
    if (root != nullptr) {
        return false;
    }
    root = build(windowClass, names, adapter);
    root->centerOn(&parent);
    parent.Add(root, true);
    return true;
}

} // namespace UICTalix0
