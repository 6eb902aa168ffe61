#include "framework/statecharts/FwStateMachine.h"

#include "framework/OSSI/CountingAllocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// root
// +-- A (default A1)
// |   +-- A1
// |   +-- A2 (default A2a)
// |       +-- A2a
// |       +-- A2b
// +-- B
// Every state notes its entry ("+A") and exit ("-A") in the log.
class Tree {
public:
    enum Id { kA, kA1, kA2, kA2a, kA2b, kB };

    Tree()
    {
        a.setDefault(&a1);
        a2.setDefault(&a2a);
        root.setDefault(&a);
        root.enterDefault();
        log.clear();
    }

    FwState* state(Id id)
    {
        FwState* states[] = {&a, &a1, &a2, &a2a, &a2b, &b};
        return states[id];
    }

    void act() { log.push_back("act"); }

    std::vector<std::string> log;
    bool open = false; // what a guard may look at

    FWK::CRootState root;
    FWK::COrState<Tree> a{this, &root, actions<kA>()};
    FWK::CLeaf<Tree> a1{this, &a, &root, actions<kA1>()};
    FWK::COrState<Tree> a2{this, &a, actions<kA2>()};
    FWK::CLeaf<Tree> a2a{this, &a2, &root, actions<kA2a>()};
    FWK::CLeaf<Tree> a2b{this, &a2, &root, actions<kA2b>()};
    FWK::CLeaf<Tree> b{this, &root, &root, actions<kB>()};

private:
    static constexpr const char* kNames[] = {"A", "A1", "A2", "A2a", "A2b", "B"};

    template <Id id>
    void entered()
    {
        log.push_back(std::string("+") + kNames[id]);
    }
    template <Id id>
    void left()
    {
        log.push_back(std::string("-") + kNames[id]);
    }
    template <Id id>
    static FWK::CStateActions<Tree> actions()
    {
        return {nullptr, &Tree::entered<id>, &Tree::left<id>};
    }
};

using Id = Tree::Id;

} // namespace

TEST(FwStateMachine, TransitionLeavesUpToTheCommonAncestorAndEntersDownToTheTarget)
{
    struct Case {
        const char* name;
        Id from;
        Id to;
        std::vector<std::string> log;
        Id leaf; // the active leaf afterwards
    };
    const Case cases[] = {
        {"leaf to a leaf of the root", Id::kA1, Id::kB, {"-A1", "-A", "+B"}, Id::kB},
        {"down two levels", Id::kB, Id::kA2b, {"-B", "+A", "+A2", "+A2b"}, Id::kA2b},
        {"to a sibling's child", Id::kA1, Id::kA2b, {"-A1", "+A2", "+A2b"}, Id::kA2b},
        {"up and across", Id::kA2a, Id::kA1, {"-A2a", "-A2", "+A1"}, Id::kA1},
        {"between siblings", Id::kA2a, Id::kA2b, {"-A2a", "+A2b"}, Id::kA2b},
        {"self transition", Id::kA2a, Id::kA2a, {"-A2a", "+A2a"}, Id::kA2a},
        {"to a composite: its default", Id::kA1, Id::kA2, {"-A1", "+A2", "+A2a"}, Id::kA2a},
        {"to an active composite: left and entered again",
         Id::kA2b,
         Id::kA,
         {"-A2b", "-A2", "-A", "+A", "+A1"},
         Id::kA1},
        {"from a leaf of the root to a composite", Id::kB, Id::kA, {"-B", "+A", "+A1"}, Id::kA1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        FWK::changeState(&tree.root, tree.state(c.from));
        tree.log.clear();

        FWK::changeState(&tree.root, tree.state(c.to));

        EXPECT_EQ(tree.log, c.log);
        EXPECT_EQ(tree.root.getActiveLeaf(), tree.state(c.leaf));
        EXPECT_TRUE(tree.state(c.leaf)->isActive());
        for (FwState* state = tree.state(c.leaf); state->getParent() != nullptr; state = state->getParent()) {
            EXPECT_EQ(state->getParent()->getSubState(), state) << "the active chain runs from the root to the leaf";
        }
    }
}

TEST(FwStateMachine, ALeafsValueIsItsRowsAndAnyOtherLeafHasTheFallback)
{
    Tree tree;
    const std::pair<const FwState*, int> leaves[] = {{&tree.a1, 1}, {&tree.a2b, 2}};
    struct Case {
        Id leaf;
        int value;
    };
    for (const Case c : {Case{Id::kA1, 1}, Case{Id::kA2b, 2}, Case{Id::kB, 0}, Case{Id::kA2a, 0}}) {
        FWK::changeState(&tree.root, tree.state(c.leaf));
        EXPECT_EQ(FWK::valueOfLeaf(tree.root.getActiveLeaf(), leaves, 0), c.value) << c.leaf;
    }
}

TEST(FwStateMachine, TheRootAsTargetLeavesEverythingAndEntersItsDefault)
{
    Tree tree;
    FWK::changeState(&tree.root, &tree.a2b);
    tree.log.clear();
    FWK::changeState(&tree.root, &tree.root);
    EXPECT_EQ(tree.log, (std::vector<std::string>{"-A2b", "-A2", "-A", "+A", "+A1"}));
    EXPECT_EQ(tree.root.getActiveLeaf(), &tree.a1);
}

TEST(FwStateMachine, StateChangeAllocatesNothing)
{
    Tree tree;
    tree.log.reserve(64);
    const Id route[] = {Id::kB, Id::kA2b, Id::kA1, Id::kA2a, Id::kA2a, Id::kA, Id::kB};
    const std::uint64_t before = OSSI::getAllocationCount();
    for (Id to : route) {
        FWK::changeState(&tree.root, tree.state(to));
    }
    EXPECT_EQ(OSSI::getAllocationCount() - before, 0u);
    EXPECT_EQ(tree.root.getActiveLeaf(), &tree.b);
}

// The root keeps naming its last active leaf after the whole chart was left; a transition to that
// leaf's sibling must not leave it a second time.
TEST(FwStateMachine, ALeafOfAChartThatWasLeftIsNotLeftAgain)
{
    Tree tree;
    FWK::changeState(&tree.root, &tree.a2a);
    tree.root.exitState();
    tree.log.clear();
    ASSERT_EQ(tree.root.getActiveLeaf(), &tree.a2a);

    FWK::changeState(&tree.root, &tree.a2b);

    EXPECT_EQ(tree.log, (std::vector<std::string>{"+A", "+A2", "+A2b"}));
    EXPECT_EQ(tree.root.getActiveLeaf(), &tree.a2b);
}

namespace {

// An owner whose leaves are named classes, as the machine's statecharts write them.
struct Ring {
    void entered() { log.push_back("+"); }
    void left() { log.push_back("-"); }
    std::vector<std::string> log;
};

class NamedLeaf final : public FWK::CLeaf<Ring> {
public:
    NamedLeaf(Ring* owner, FWK::CRootState* root) : CLeaf(owner, root, root, {nullptr, &Ring::entered, &Ring::left}) {}
};

} // namespace

// A target handed over in its own class (a leaf, a named leaf, a composite) takes the same way as
// one handed over as a plain state: the leaf's entry runs, and the chain of active states holds.
TEST(FwStateMachine, ATargetOfItsOwnClassIsEnteredLikeAPlainState)
{
    Tree tree;
    FWK::CLeaf<Tree>* b = &tree.b;
    FWK::COrState<Tree>* a2 = &tree.a2;
    FWK::changeState(&tree.root, b);
    FWK::changeState(&tree.root, b);
    FWK::changeState(&tree.root, &tree.a2b);
    FWK::changeState(&tree.root, &tree.a2a);
    FWK::changeState(&tree.root, a2);
    EXPECT_EQ(tree.log, (std::vector<std::string>{"-A1", "-A", "+B", "-B", "+B", "-B", "+A", "+A2", "+A2b", "-A2b",
                                                  "+A2a", "-A2a", "-A2", "+A2", "+A2a"}));
    EXPECT_EQ(tree.root.getActiveLeaf(), &tree.a2a);

    Ring ring;
    FWK::CRootState root;
    NamedLeaf one(&ring, &root);
    NamedLeaf two(&ring, &root);
    root.setDefault(&one);
    root.enterDefault();
    FWK::changeState(&root, &two);
    FWK::changeState(&root, &one);
    FWK::changeState(&root, &one);
    EXPECT_EQ(ring.log, (std::vector<std::string>{"+", "-", "+", "-", "+", "-", "+"}));
    EXPECT_EQ(root.getActiveLeaf(), &one);
    EXPECT_EQ(root.getSubState(), &one);
    EXPECT_FALSE(two.isActive());
}

namespace {

// A gate: a press in idle passes at once while the gate is open, else waits for it; a release
// passes in either leaf and ends in idle (from idle too, leaving and re-entering it). Every entry,
// exit and action is logged.
class Gate {
public:
    enum Event : std::int32_t { press = 1, release, opened, unknown };

    struct Chart {
        explicit Chart(Gate* gate)
            : idle(gate, &root, &root, {&Gate::onEvent, &Gate::enteredIdle, &Gate::leftIdle}),
              waiting(gate, &root, &root, {&Gate::onEvent, &Gate::enteredWaiting, &Gate::leftWaiting})
        {
            root.setDefault(&idle);
        }
        FWK::CRootState root;
        FWK::CLeaf<Gate> idle;
        FWK::CLeaf<Gate> waiting;
        const FWK::CTransition<Gate> table[5] = {
            {&idle, press, &Gate::isOpen, &Gate::pass},       {&idle, press, nullptr, nullptr, &waiting},
            {&idle, release, nullptr, &Gate::pass, &idle},    {&waiting, opened, &Gate::isOpen, &Gate::pass, &idle},
            {&waiting, release, nullptr, &Gate::pass, &idle},
        };
    };

    Gate() { m_chart.root.enterDefault(); }

    std::int32_t take(Event event) { return m_chart.root.getActiveLeaf()->takeEvent(event); }
    bool inWaiting() const { return m_chart.root.getActiveLeaf() == &m_chart.waiting; }

    bool open = false;
    std::vector<std::string> log;

private:
    std::int32_t onEvent(std::int32_t eventId)
    {
        return FWK::takeTransition(*this, &m_chart.root, m_chart.table, eventId);
    }
    bool isOpen() const { return open; }
    void pass() { log.push_back("pass"); }
    void enteredIdle() { log.push_back("+idle"); }
    void leftIdle() { log.push_back("-idle"); }
    void enteredWaiting() { log.push_back("+waiting"); }
    void leftWaiting() { log.push_back("-waiting"); }

    Chart m_chart{this};
};

} // namespace

// The first row that matches the active leaf, the event and the guard is taken; its action runs
// between the exit of the source and the entry of the target; an internal row leaves nothing, a
// self row leaves and re-enters.
TEST(FwStateMachine, ATransitionTableTakesTheFirstMatchingRow)
{
    struct Step {
        Gate::Event event;
        bool open;
        std::int32_t consumed;
        std::vector<std::string> log;
        bool waiting; // afterwards
    };
    const Step steps[] = {
        {Gate::press, true, 1, {"pass"}, false},
        {Gate::opened, true, 0, {}, false},
        {Gate::unknown, true, 0, {}, false},
        {Gate::press, false, 1, {"-idle", "+waiting"}, true},
        {Gate::press, false, 0, {}, true},
        {Gate::opened, false, 0, {}, true},
        {Gate::opened, true, 1, {"-waiting", "pass", "+idle"}, false},
        {Gate::release, false, 1, {"-idle", "pass", "+idle"}, false},
        {Gate::press, false, 1, {"-idle", "+waiting"}, true},
        {Gate::release, false, 1, {"-waiting", "pass", "+idle"}, false},
    };
    Gate gate;
    gate.log.clear();
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        gate.open = step.open;
        gate.log.clear();
        EXPECT_EQ(gate.take(step.event), step.consumed);
        EXPECT_EQ(gate.log, step.log);
        EXPECT_EQ(gate.inWaiting(), step.waiting);
    }
}

// A row of a composite matches while the active leaf lies below its source, after the rows met
// before it; a source that holds its target is left and entered again; a composite target is
// entered by default after the action.
TEST(FwStateMachine, ARowOfACompositeMatchesInEachOfItsSubstates)
{
    struct Case {
        Id from;
        std::int32_t eventId;
        std::int32_t consumed;
        std::vector<std::string> log;
        Id leaf;
    };
    const Case cases[] = {
        {Id::kA2b, 1, 1, {"-A2b", "-A2", "-A", "act", "+A", "+A1"}, Id::kA1},
        {Id::kA1, 1, 1, {"-A1", "-A", "act", "+A", "+A2", "+A2a"}, Id::kA2a},
        {Id::kA2a, 2, 1, {"act"}, Id::kA2a},
        {Id::kB, 1, 0, {}, Id::kB},
        {Id::kA2b, 3, 1, {"-A2b", "-A2", "-A", "act", "+B"}, Id::kB},
        {Id::kA2a, 3, 1, {"-A2a", "-A2", "-A", "+A", "+A2", "+A2b"}, Id::kA2b},
        {Id::kA2a, 4, 1, {"-A2a", "-A2", "+A2", "+A2b"}, Id::kA2b},
    };
    for (const Case& c : cases) {
        Tree tree;
        const FWK::CTransition<Tree> table[] = {
            {&tree.a2b, 3, nullptr, &Tree::act, &tree.b}, {&tree.a2, 1, nullptr, &Tree::act, &tree.a},
            {&tree.a, 1, nullptr, &Tree::act, &tree.a2},  {&tree.a, 2, nullptr, &Tree::act},
            {&tree.a, 3, nullptr, nullptr, &tree.a2b},    {&tree.a2, 4, nullptr, nullptr, &tree.a2b},
        };
        FWK::changeState(&tree.root, tree.state(c.from));
        tree.log.clear();
        EXPECT_EQ(FWK::takeTransition(tree, &tree.root, table, c.eventId), c.consumed);
        EXPECT_EQ(tree.log, c.log);
        EXPECT_EQ(tree.root.getActiveLeaf(), tree.state(c.leaf));
    }
}

// A row's guard and action may be member functions of the owner or functions that take it (a
// lambda without captures); either kind is checked and run at the same point of the transition.
TEST(FwStateMachine, ARowsGuardAndActionMayBeFunctionsOfTheOwner)
{
    struct Case {
        const char* name;
        bool open;
        std::vector<std::string> log;
        Id leaf;
    };
    const Case cases[] = {
        {"the function guard holds: its row", true, {"-A1", "-A", "function", "+B"}, Id::kB},
        {"the function guard fails: the member action's row", false, {"-A1", "act", "+A2", "+A2a"}, Id::kA2a},
    };
    for (const Case& c : cases) {
        Tree tree;
        tree.open = c.open;
        const FWK::CTransition<Tree> table[] = {
            {&tree.a1, 1, [](Tree& t) { return t.open; }, [](Tree& t) { t.log.push_back("function"); }, &tree.b},
            {&tree.a1, 1, nullptr, &Tree::act, &tree.a2},
        };
        EXPECT_EQ(FWK::takeTransition(tree, &tree.root, table, 1), 1) << c.name;
        EXPECT_EQ(tree.log, c.log) << c.name;
        EXPECT_EQ(tree.root.getActiveLeaf(), tree.state(c.leaf)) << c.name;
    }
}
