// Every window, card and page of the factory screens can be reached by a user, or is one of the few
// that only the machine opens. The test reads every screen file of the factory data set and walks
// them from the desktop window (the simulation window) and the sewing screen, the machine's first
// mode: the cards a deck shows first, every card that a control's action selects (on click, press,
// release, show, hide or a knob), every run mode that a control or a console key enters (through
// the factory key-code map and the functions the sub-applications bind), and every card of a deck
// whose model the machine drives (its card follows the machine's state, as the embroidery steps
// do). A window, card or page that no path reaches fails the test unless its table below says why.
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CScreenFileReader.h"
#include "ui/UICTalix0/CScreenLayout.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using UICTalix0::CScreenArg;
using UICTalix0::CScreenCall;
using UICTalix0::CScreenFileReader;
using UICTalix0::CScreenLayout;
using UICTalix0::CScreenNode;
using UICTalix0::ScreenCallKind;
using UICTalix0::ScreenNodeKind;
using UICTalix0::ScreenSettingKind;

// The window each run mode shows (the sub-applications' windows).
const std::map<std::string, std::string> kRunModeWindows = {
    {"0", "CUIWinSewing"},     {"Sewing", "CUIWinSewing"},
    {"1", "CUIWinEmbroidery"}, {"Embroidery", "CUIWinEmbroidery"},
    {"2", "CUIWinService"},    {"Service", "CUIWinService"},
    {"3", "CUIWinSetup"},      {"Setup", "CUIWinSetup"},
    {"6", "CUIWinZRL"},        {"StitchRegulator", "CUIWinZRL"},
};

// What a console key's virtual function opens in the sub-application that is current: the run
// modes that the sub-applications bind to their functions, the help key's context help, the
// sewing advice and the tutorial card of the sewing window.
struct FunctionTarget {
    int function;
    const char* window;
    const char* card; // "file:key" of a card in the window, or empty for the window itself
};
constexpr FunctionTarget kFunctionTargets[] = {
    {18, "CUIWinSetup", ""},
    {46, "CUIWinSetup", ""},
    {21, "CUIWinSewing", ""},
    {22, "CUIWinEmbroidery", ""},
    {39, "CWinContextHelp", ""},
    {38, "CUICSewWinVentoria", ""},
    {19, "CUIWinSewing", "CUIWinSewing:0.1.1.1.2"},
};

// Windows that the machine opens on an event, not a control: the user reaches them by what causes
// the event (a script, a sensor of the simulation window, a counter, a fault).
struct MachineOpened {
    const char* window;
    const char* cause;
};
constexpr MachineOpened kMachineOpened[] = {
    {"CUIWinWelcome", "the start, before the first mode"},
    {"CUIWinSystemMode", "a sub-mode with a page of its own (cut thread, machine state)"},
    {"CUIWinExceptions", "a reported exception"},
    {"CUIWinMaintenance", "the lubrication or service interval passed"},
    {"CUIWinViolatedConditions", "a condition that a start finds violated"},
    {"CUIWinMsgBox", "a component asks for a message box"},
    {"CUIWinClock", "the alarm, or a script that runs the clock"},
    {"CUIWinBobbinWinderSpeed", "the bobbin-winder switch of the simulation window"},
    {"CUIWinEmbroiderySelectHoop", "the embroidery controller's hoop selection"},
    {"CUIWinZRL", "the stitch-regulator foot attached: the machine enters the run mode StitchRegulator"},
};

// Cards that no control selects and no machine state shows, as the screens' tables give them:
// they are built and only a script or a later screen that selects them shows them.
struct Unreached {
    const char* card; // "window/file:key"
    const char* why;
};
constexpr Unreached kUnreached[] = {
    {"CUIWinEmbroidery/card06editdesign:0.1.3", "the rotated view: the window's lines select only the first two cards"},
    {"CUIWinEmbroidery/card06editdesign:0.1.4", "the needle and stitch-plate card of the design-editing deck"},
    {"CUIWinService/CUIWinService:19", "menu card 1, chapter 7: the main menu has no tile for it"},
    {"CUIWinService/CUIWinService:24", "menu card 6, the first script page"},
    {"CUIWinService/CUIWinService:25", "menu card 7, the second script page"},
    {"CUIWinService/CUIWinService:26", "menu card 8, \"Not Yet Implemented!\""},
    {"CUIWinSetup/CUIWinSetup:0.1.1.1.1.1.5",
     "main deck card 5, the embroidery settings: the menu has no button for it"},
    {"CUIWinSetup/CUIWinSetup:0.1.1.1.1.1.9", "main deck card 9, the test scripts"},
    {"CUIWinSetup/card07reset:0.1.4", "reset card 4: the menu offers the sewing reset and the personal programs only"},
    {"CUIWinSetup/card07reset:0.1.6", "reset card 6"},
    {"CUIWinSetup/card07reset:0.1.8", "reset card 8"},
    {"CUIWinSetup/card07reset:0.1.9", "reset card 9"},
    {"CUIWinSetup/card07reset:0.1.10", "reset card 10, the rejection of the paired wireless foot controls"},
    {"CUIWinSetup/card17service:0.1.4", "service deck card 4, the same page as card 3"},
    {"CUIWinSetup/card17service:0.1.5", "service deck card 5"},
    {"CUIWinZRL/CUIWinZRL:0.1.1.1.1.1.2", "the needle-position page of the stitch-regulator window"},
};

// One screen file's layout and the window folder it belongs to.
struct ScreenFile {
    std::string window;
    std::string name; // without extension
    std::unique_ptr<const CScreenLayout> layout;
};

// A node of a layout: the layout owns the node, the index finds it.
struct Unit {
    const CScreenLayout* layout;
    std::int32_t node;
    bool operator<(const Unit& other) const
    {
        return layout != other.layout ? layout < other.layout : node < other.node;
    }
};

class ScreenGraph {
public:
    // Reads every screen file of every window folder; the failures are added to errors.
    void read(const fs::path& folder, std::vector<std::string>& errors)
    {
        for (const auto& windowFolder : fs::directory_iterator(folder)) {
            if (!windowFolder.is_directory()) {
                continue;
            }
            const std::string window = windowFolder.path().filename().string();
            for (const auto& file : fs::directory_iterator(windowFolder.path())) {
                if (file.path().extension() != ".scr") {
                    continue;
                }
                std::ifstream in(file.path());
                std::stringstream text;
                text << in.rdbuf();
                UICTalix0::CScreenReadResult read = CScreenFileReader::read(text.str(), file.path().string());
                if (!read) {
                    errors.push_back(read.error.text());
                    continue;
                }
                ScreenFile screen{window, file.path().stem().string(), std::move(read.layout)};
                m_byName[{window, screen.name}] = screen.layout.get();
                m_windowOf[screen.layout.get()] = window;
                m_files.push_back(std::move(screen));
            }
        }
        // A window's top file has its name.
        for (const ScreenFile& file : m_files) {
            if (file.name == file.window) {
                m_windows[file.window] = file.layout.get();
            }
        }
        // The decks whose cards a control selects; the others the window's code selects.
        for (const ScreenFile& file : m_files) {
            for (const CScreenCall& call : file.layout->calls()) {
                if ((call.kind == ScreenCallKind::card || call.kind == ScreenCallKind::set) && !call.args.empty()) {
                    const Unit deck = resolve(*file.layout, call.args[0]);
                    if (deck.layout != nullptr) {
                        m_selectedDecks.insert(deck);
                    }
                }
            }
        }
    }

    // The key codes of the factory key-code map that fire a function alone, with the function.
    void readKeyMap(const fs::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        const std::regex entry(R"(<ActivationOnPressed>1 </ActivationOnPressed>\s*<KeyCode><e>(\d+) </e></KeyCode>\s*)"
                               R"(<VirtualFunctionCode>(\d+) </VirtualFunctionCode>)");
        for (std::sregex_iterator it(all.begin(), all.end(), entry), end; it != end; ++it) {
            m_keyFunctions[std::stoi((*it)[1])] = std::stoi((*it)[2]);
        }
    }

    const std::map<std::string, const CScreenLayout*>& windows() const { return m_windows; }

    void reachWindow(const std::string& window)
    {
        const auto found = m_windows.find(window);
        if (found != m_windows.end()) {
            reach({found->second, 0});
        } else {
            m_missingWindows.insert(window);
        }
    }

    // Walks from what is reached so far until nothing new is found.
    void walk()
    {
        while (!m_queue.empty()) {
            const Unit unit = m_queue.front();
            m_queue.pop_front();
            visit(unit);
        }
    }

    bool reachedWindow(const std::string& window) const
    {
        const auto found = m_windows.find(window);
        return found != m_windows.end() && m_reached.count({found->second, 0}) != 0;
    }

    // Every card (a child of a deck) that is not reached, as "window/file:key".
    std::vector<std::string> unreachedCards() const
    {
        std::vector<std::string> cards;
        for (const ScreenFile& file : m_files) {
            const std::vector<CScreenNode>& nodes = file.layout->nodes();
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const CScreenNode& node = nodes[i];
                if (node.parent < 0 || nodes[static_cast<std::size_t>(node.parent)].kind != ScreenNodeKind::cardDeck) {
                    continue;
                }
                const Unit unit{file.layout.get(), static_cast<std::int32_t>(i)};
                // A card of a deck that is not shown is counted with the deck's own card.
                if (!m_reached.count(unit) && m_reached.count({file.layout.get(), node.parent})) {
                    cards.push_back(file.window + "/" + file.name + ":" + node.key);
                }
            }
        }
        return cards;
    }

    // Files that no other file includes and nothing reaches.
    std::vector<std::string> unreachedFiles() const
    {
        std::vector<std::string> files;
        std::set<std::pair<std::string, std::string>> included;
        for (const ScreenFile& file : m_files) {
            for (const CScreenNode& node : file.layout->nodes()) {
                if (node.kind == ScreenNodeKind::file) {
                    included.insert({file.window, node.ref});
                }
            }
        }
        for (const ScreenFile& file : m_files) {
            if (!m_reachedFiles.count(file.layout.get()) && !file.layout->nodes().empty() &&
                !included.count({file.window, file.name})) {
                files.push_back(file.window + "/" + file.name);
            }
        }
        return files;
    }

    const std::set<std::string>& missingWindows() const { return m_missingWindows; }

private:
    void reach(const Unit& unit)
    {
        if (unit.layout == nullptr || unit.node < 0 ||
            static_cast<std::size_t>(unit.node) >= unit.layout->nodes().size()) {
            return;
        }
        if (m_reached.insert(unit).second) {
            m_queue.push_back(unit);
        }
    }

    const CScreenLayout* fileOf(const std::string& window, const std::string& name) const
    {
        const auto found = m_byName.find({window, name});
        return found != m_byName.end() ? found->second : nullptr;
    }

    // A deck's card of the value k: the child at k, or in select mode 1 the child whose card value
    // is k (a card value elsewhere is a drawing mode, not the card's place).
    static std::int32_t cardOf(const CScreenLayout& layout, const CScreenNode& deck, double k)
    {
        bool byValue = false;
        for (const auto& setting : deck.settings) {
            if (setting.kind == ScreenSettingKind::selectMode && !setting.args.empty() && setting.args[0].number == 1) {
                byValue = true;
            }
        }
        if (byValue) {
            for (std::int32_t child : deck.children) {
                const CScreenNode& card = layout.nodes()[static_cast<std::size_t>(child)];
                if (card.hasCardValue && card.cardValue == static_cast<float>(k)) {
                    return child;
                }
            }
            return -1;
        }
        const auto index = static_cast<std::size_t>(k);
        return k >= 0 && index < deck.children.size() ? deck.children[index] : -1;
    }

    // The node that a reference of the layout names: a key of its table, or a window-wide name.
    Unit resolve(const CScreenLayout& layout, const CScreenArg& arg) const
    {
        if (arg.type != CScreenArg::Type::node || arg.index < 0) {
            return {nullptr, -1};
        }
        const auto& ref = layout.refs()[static_cast<std::size_t>(arg.index)];
        if (ref.node >= 0) {
            return {&layout, ref.node};
        }
        const std::string& window = m_windowOf.at(&layout);
        for (const ScreenFile& file : m_files) {
            if (file.window != window) {
                continue;
            }
            const std::int32_t named = file.layout->findName(ref.text);
            if (named >= 0) {
                return {file.layout.get(), named};
            }
        }
        return {nullptr, -1};
    }

    static std::string argText(const CScreenArg& arg)
    {
        if (arg.type == CScreenArg::Type::number) {
            return std::to_string(static_cast<int>(arg.number));
        }
        return arg.text;
    }

    void runCall(const CScreenLayout& layout, std::int32_t index)
    {
        if (index < 0) {
            return;
        }
        const CScreenCall& call = layout.calls()[static_cast<std::size_t>(index)];
        // Actions given to other actions (a knob's, a delayed one) run too.
        for (const CScreenArg& arg : call.args) {
            if (arg.type == CScreenArg::Type::call) {
                runCall(layout, arg.index);
            }
        }
        switch (call.kind) {
        case ScreenCallKind::card:
            if (call.args.size() >= 2) {
                const Unit deck = resolve(layout, call.args[0]);
                if (deck.layout != nullptr) {
                    const CScreenNode& node = deck.layout->nodes()[static_cast<std::size_t>(deck.node)];
                    reach({deck.layout, cardOf(*deck.layout, node, call.args[1].number)});
                }
            }
            break;
        case ScreenCallKind::set:
            // A deck's own value set: that card.
            if (call.args.size() >= 2 && call.args[0].type == CScreenArg::Type::node) {
                const Unit deck = resolve(layout, call.args[0]);
                if (deck.layout != nullptr) {
                    const CScreenNode& node = deck.layout->nodes()[static_cast<std::size_t>(deck.node)];
                    if (node.kind == ScreenNodeKind::cardDeck) {
                        reach({deck.layout, cardOf(*deck.layout, node, call.args[1].number)});
                    }
                }
            }
            break;
        case ScreenCallKind::runMode:
            if (!call.args.empty()) {
                enterRunMode(argText(call.args[0]));
            }
            break;
        case ScreenCallKind::window:
            if (call.name == "enterRunMode" && !call.args.empty()) {
                enterRunMode(argText(call.args[0]));
            } else if (call.name == "key" && call.args.size() >= 2 && call.args[1].number != 0) {
                pressKey(static_cast<int>(call.args[0].number));
            }
            break;
        default:
            break;
        }
    }

    void enterRunMode(const std::string& mode)
    {
        const auto found = kRunModeWindows.find(mode);
        if (found != kRunModeWindows.end()) {
            reachWindow(found->second);
        }
    }

    void pressKey(int key)
    {
        const auto function = m_keyFunctions.find(key);
        if (function == m_keyFunctions.end()) {
            return;
        }
        for (const FunctionTarget& target : kFunctionTargets) {
            if (target.function != function->second) {
                continue;
            }
            reachWindow(target.window);
            const std::string card = target.card;
            const std::size_t colon = card.find(':');
            if (colon != std::string::npos) {
                if (const CScreenLayout* layout = fileOf(target.window, card.substr(0, colon))) {
                    reach({layout, layout->findNode(card.substr(colon + 1))});
                }
            }
        }
    }

    // A deck whose card the machine chooses: it has a model of its own (the controller's step, a
    // sub-mode, a parameter), or it cycles by itself (an animation). A deck that no control
    // selects is chosen by its window's code (a message box's kind, a violated condition).
    static bool machineDriven(const CScreenNode& deck)
    {
        if (deck.model >= 0) {
            return true;
        }
        for (const auto& setting : deck.settings) {
            if (setting.kind == ScreenSettingKind::cycle || setting.kind == ScreenSettingKind::runOnce) {
                return true;
            }
        }
        return false;
    }

    void visit(const Unit& unit)
    {
        const CScreenLayout& layout = *unit.layout;
        m_reachedFiles.insert(&layout);
        const CScreenNode& node = layout.nodes()[static_cast<std::size_t>(unit.node)];
        if (node.kind == ScreenNodeKind::file) {
            reach({fileOf(m_windowOf.at(&layout), node.ref), 0});
        }
        if (node.kind == ScreenNodeKind::component) {
            reachComponent(layout, node);
        }
        if (node.kind == ScreenNodeKind::cardDeck) {
            if (machineDriven(node) || !m_selectedDecks.count(unit)) {
                for (std::int32_t child : node.children) {
                    reach({&layout, child});
                }
            } else if (!node.children.empty()) {
                // The deck shows its first card until something selects another.
                reach({&layout, node.children.front()});
            }
        } else {
            for (std::int32_t child : node.children) {
                reach({&layout, child});
            }
        }
        for (const auto& action : node.actions) {
            runCall(layout, action.call);
        }
        for (const auto& setting : node.settings) {
            for (const CScreenArg& arg : setting.args) {
                if (arg.type == CScreenArg::Type::call) {
                    runCall(layout, arg.index);
                }
            }
        }
    }

    // A component's use is its own small table, read with the use's arguments.
    void reachComponent(const CScreenLayout& layout, const CScreenNode& use)
    {
        const std::string& window = m_windowOf.at(&layout);
        for (const ScreenFile& file : m_files) {
            if (file.window != window) {
                continue;
            }
            if (const auto* component = file.layout->findComponent(use.ref)) {
                UICTalix0::CScreenReadResult read =
                    CScreenFileReader::readComponentUse(*component, use, file.layout->file(), layout.file());
                if (!read) {
                    return;
                }
                const CScreenLayout* made = read.layout.get();
                m_windowOf[made] = window;
                m_components.push_back(std::move(read.layout));
                reach({made, 0});
                return;
            }
        }
    }

    std::vector<ScreenFile> m_files;
    std::vector<std::unique_ptr<const CScreenLayout>> m_components;
    std::map<std::pair<std::string, std::string>, const CScreenLayout*> m_byName;
    std::map<const CScreenLayout*, std::string> m_windowOf;
    std::map<std::string, const CScreenLayout*> m_windows;
    std::map<int, int> m_keyFunctions;
    std::set<Unit> m_reached;
    std::set<Unit> m_selectedDecks;
    std::set<const CScreenLayout*> m_reachedFiles;
    std::deque<Unit> m_queue;
    std::set<std::string> m_missingWindows;
};

TEST(ScreenReachability, EveryWindowCardAndPageIsReachedOrSaidToBeNot)
{
    ScreenGraph graph;
    std::vector<std::string> errors;
    graph.read(fs::path(kvdtest::factoryDataDir()) / "screens", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    graph.readKeyMap(fs::path(kvdtest::factoryDataDir()) / "V" / "Config" / "Machine" / "VFM" / "KeyCodeMap1.xml");
    ASSERT_FALSE(graph.windows().empty());

    // The desktop window and the first mode's screen; then the windows the machine opens.
    graph.reachWindow("CUIWinSimulation");
    graph.reachWindow("CUIWinSewing");
    graph.walk();
    // The run modes and windows that the console keys and the touches lead to from sewing.
    for (const char* window : {"CUIWinSetup", "CUIWinEmbroidery", "CUICSewWinVentoria", "CWinContextHelp"}) {
        EXPECT_TRUE(graph.reachedWindow(window)) << window << " is not reached from the sewing screen";
    }
    for (const MachineOpened& opened : kMachineOpened) {
        EXPECT_FALSE(graph.reachedWindow(opened.window)) << opened.window << " is reached by a control: drop it";
        graph.reachWindow(opened.window);
    }
    graph.walk();
    EXPECT_TRUE(graph.missingWindows().empty()) << *graph.missingWindows().begin();

    for (const auto& [window, layout] : graph.windows()) {
        EXPECT_TRUE(graph.reachedWindow(window)) << window << " is reached by no control and no key";
    }
    std::set<std::string> allowed;
    for (const Unreached& unreached : kUnreached) {
        allowed.insert(unreached.card);
    }
    std::set<std::string> unreached;
    for (const std::string& card : graph.unreachedCards()) {
        unreached.insert(card);
        EXPECT_EQ(allowed.count(card), 1U) << card << " is reached by no control, key or machine state";
    }
    for (const std::string& file : graph.unreachedFiles()) {
        unreached.insert(file);
        EXPECT_EQ(allowed.count(file), 1U) << file << " is reached by no control, key or machine state";
    }
    for (const std::string& card : allowed) {
        EXPECT_EQ(unreached.count(card), 1U) << card << " is reached now: drop it from the table";
    }
}

} // namespace
