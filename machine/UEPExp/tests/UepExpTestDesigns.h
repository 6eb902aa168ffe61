#pragma once
// For tests: designs built from tables of coordinates, and their lists written out as text.
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"

#include <sstream>
#include <string>
#include <vector>

namespace ueptest {

struct Point {
    float x;
    float y;
    int function = 0;
};
using Layer = std::vector<Point>;

inline UEPExp::CStopLayer* makeLayer(const Layer& points)
{
    auto* layer = new UEPExp::CStopLayer;
    UEPExp::CStitchCoord* last = nullptr;
    for (const Point& p : points) {
        UEPExp::CStitchCoord* c = UEPExp::CStitchCoord::create();
        c->x = p.x;
        c->y = p.y;
        c->setFunction(static_cast<std::uint8_t>(p.function));
        last = layer->append(last, c);
    }
    return layer;
}

// Owned by the caller.
inline UEPExp::CDesign* makeDesign(const std::vector<Layer>& layers)
{
    auto* design = new UEPExp::CDesign;
    for (const Layer& points : layers) {
        design->appendLayer(makeLayer(points));
    }
    return design;
}

// "x,y" per coordinate, "f<function>" after a function other than 0, "*" after an inactive one.
inline std::string describe(const UEPExp::CStopLayer& layer)
{
    std::ostringstream text;
    for (const UEPExp::CStitchCoord* c = layer.first; c != nullptr; c = c->next) {
        text << (c == layer.first ? "" : " ") << c->x << "," << c->y;
        if (c->getFunction() != 0) {
            text << "f" << int(c->getFunction());
        }
        if (!c->isActive()) {
            text << "*";
        }
    }
    return text.str();
}

} // namespace ueptest
