#pragma once
// Shared by the edit-command tests: the element-tree editor wired to the real edit-command and
// element factories and to an error log, with helpers that build argument maps, select elements
// and read the steps of a segment's actions.
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/editing/CArgument.h"
#include "stitch_processor/USP/editing/CEditCommandFactory.h"
#include "stitch_processor/USP/editing/CElementTreeEditor.h"
#include "stitch_processor/USP/tests/ErrorReportLog.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace usptest {

// An argument map from (name, value) pairs of one kind at a time: args().with("X", 2.0).
class Args {
public:
    template <class Value>
    Args& with(const std::string& name, const Value& value)
    {
        USP::putArgument(m_map, name, value);
        return *this;
    }
    operator const USP::ArgumentMap&() const { return m_map; }
    const USP::ArgumentMap& map() const { return m_map; }

private:
    USP::ArgumentMap m_map;
};

inline Args args()
{
    return Args();
}

// The editor singleton with the factories and the log; torn down with the fixture.
class EditorFixture : public ::testing::Test {
protected:
    EditorFixture()
    {
        editor = USP::CElementTreeEditor::getInstance();
        editor->setEditCommandFactory(USP::CEditCommandFactory::getInstance());
        editor->setElementFactory(elements.factory);
        editor->setErrorManager(&errors);
    }
    ~EditorFixture() override
    {
        USP::CElementTreeEditor::destroyInstance();
        USP::CEditCommandFactory::destroyInstance();
    }

    bool apply(const std::string& name, const USP::ArgumentMap& arguments = {}, bool flag = false)
    {
        return editor->applyCommand(name, arguments, flag);
    }
    // Makes the tree the edited combination and selects the element (the combination for null).
    void edit(const USP::ElementPtr& combination, USP::AElement* selected = nullptr)
    {
        editor->setCombination(combination);
        select(selected == nullptr ? combination.get() : selected);
    }
    void select(USP::AElement* element)
    {
        ASSERT_TRUE(apply("select element", args().with("SelectElement", USP::ElementPtr(element))));
    }
    // The reports since the last call, emptied.
    std::vector<std::string> takeReports()
    {
        std::vector<std::string> reports;
        reports.swap(errors.reports);
        return reports;
    }

    ErrorReportLog errors;
    ElementFactoryScope elements;
    USP::CElementTreeEditor* editor = nullptr;
};

using Step = std::pair<float, float>;

// The (X, Y) steps of the element's children.
inline std::vector<Step> stepsOf(const USP::AElement& parent)
{
    std::vector<Step> steps;
    for (std::int32_t index = 0; index < parent.getChildCount(); ++index) {
        const USP::ElementPtr child = parent.getChild(index);
        steps.emplace_back(child->getX(), child->getY());
    }
    return steps;
}

// The (FFX, Y) pairs of the element's children.
inline std::vector<Step> feedsOf(const USP::AElement& parent)
{
    std::vector<Step> steps;
    for (std::int32_t index = 0; index < parent.getChildCount(); ++index) {
        const USP::ElementPtr child = parent.getChild(index);
        steps.emplace_back(child->getFFX(), child->getY());
    }
    return steps;
}

// Steps equal within the float storage.
inline void expectSteps(const std::vector<Step>& actual, const std::vector<Step>& expected, float tolerance = 1e-5f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < actual.size(); ++index) {
        SCOPED_TRACE("child " + std::to_string(index));
        EXPECT_NEAR(actual[index].first, expected[index].first, tolerance);
        EXPECT_NEAR(actual[index].second, expected[index].second, tolerance);
    }
}

} // namespace usptest
