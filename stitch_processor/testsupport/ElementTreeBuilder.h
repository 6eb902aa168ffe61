#pragma once
// For tests: builds element trees in code, so that no test reads the factory catalogue. A tree
// is given as patterns of segments, each segment as its lists of action X, Y and (optionally)
// fabric-feed X values; titles are optional. The property helpers make free-standing parameters
// whose value is their DEFAULT layer, which every reader sees through the TEMP fall-through.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/CAction.h"
#include "stitch_processor/USP/elements/CCombination.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/elements/CPattern.h"
#include "stitch_processor/USP/elements/CSegment.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace usptest {

struct SegmentLists {
    std::vector<float> x;
    std::vector<float> y;
    // Missing values are 0.
    std::vector<float> ffx = {};
    std::string title = {};
};

struct PatternLists {
    std::vector<SegmentLists> segments;
    std::string title = {};
};

// A combination with the patterns, segments and actions given, each child's parent set.
inline USP::ElementPtr makeTree(const std::vector<PatternLists>& patterns, const std::string& title = "")
{
    USP::ElementPtr combination(new USP::CCombination(0.0f, 0.0f, title));
    for (const PatternLists& patternLists : patterns) {
        USP::ElementPtr pattern(new USP::CPattern(0.0f, 0.0f, patternLists.title));
        for (const SegmentLists& segmentLists : patternLists.segments) {
            USP::ElementPtr segment(new USP::CSegment(0.0f, 0.0f, segmentLists.title));
            for (std::size_t index = 0; index < segmentLists.x.size(); ++index) {
                const float y = index < segmentLists.y.size() ? segmentLists.y[index] : 0.0f;
                auto* action = new USP::CAction(segmentLists.x[index], y);
                USP::ElementPtr held(action);
                if (index < segmentLists.ffx.size()) {
                    action->setFFX(segmentLists.ffx[index]);
                }
                segment->addChild(held);
            }
            pattern->addChild(segment);
        }
        combination->addChild(pattern);
    }
    return combination;
}

// A combination of `patterns` patterns of `segments` segments of `actions` actions each, at
// X = Y = the action's index.
inline USP::ElementPtr makeUniformTree(std::size_t patterns, std::size_t segments, std::size_t actions)
{
    SegmentLists segmentLists;
    for (std::size_t index = 0; index < actions; ++index) {
        segmentLists.x.push_back(static_cast<float>(index));
        segmentLists.y.push_back(static_cast<float>(index));
    }
    PatternLists patternLists{std::vector<SegmentLists>(segments, segmentLists)};
    return makeTree(std::vector<PatternLists>(patterns, patternLists));
}

// The element at those numbers below the combination (-1: stop above that level); null when
// there is none.
inline USP::AElement* elementAt(const USP::ElementPtr& combination, std::int32_t pattern, std::int32_t segment = -1,
                                std::int32_t action = -1)
{
    USP::AElement* element = combination.get();
    for (std::int32_t index : {pattern, segment, action}) {
        if (index < 0 || element == nullptr) {
            break;
        }
        element = element->getChild(index).get();
    }
    return element;
}

// Free-standing parameters of the id with the value as DEFAULT.
inline PARI::ParameterPtr makeParameter(std::uint16_t id, float value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

inline PARI::ParameterPtr makeParameter(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

inline PARI::ParameterPtr makeParameter(std::uint16_t id, bool value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

// A new parameter of the id as the element's property; answers it.
template <class Value>
PARI::ParameterPtr setProperty(USP::AElement& element, std::uint16_t id, Value value)
{
    PARI::ParameterPtr parameter = makeParameter(id, value);
    element.setProperty(parameter);
    return parameter;
}

// Holds a child list as an embedded attribute, as an element holds its children: stitch points
// and child lists are stored inside another object, never at the top.
class ChildListHolder : public SERI::IComplexType {
public:
    const char* getName() const override { return "Holder"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CComplexAttribute attribute("Children", &children);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    USP::CElementVector children;
};

} // namespace usptest
