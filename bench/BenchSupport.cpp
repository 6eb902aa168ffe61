#include "bench/BenchSupport.h"

#include "bench/BenchSummary.h"
#include "framework/OSSI/CountingAllocator.h"

#include <vector>

namespace kvdbench {

namespace {

bool g_smoke = false;

std::vector<Figure>& figures()
{
    static std::vector<Figure> all;
    return all;
}

} // namespace

bool smoke()
{
    return g_smoke;
}

void setSmoke(bool on)
{
    g_smoke = on;
}

bool addFigure(const Figure& figure)
{
    figures().push_back(figure);
    return true;
}

const std::vector<Figure>& allFigures()
{
    return figures();
}

std::uint64_t allocationCount()
{
    return OSSI::getAllocationCount();
}

} // namespace kvdbench
