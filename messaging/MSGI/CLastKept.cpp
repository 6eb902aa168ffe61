#include "messaging/MSGI/CLastKept.h"

#include "framework/statecharts/FWK.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace MSGI {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<CLastKept*> kept;
};

// Never destroyed: kept values are static objects of many files, and the last of them may go
// after any other static object of the process.
Registry& registry()
{
    static auto* const instance = new Registry;
    return *instance;
}

} // namespace

CLastKept::CLastKept()
{
    Registry& all = registry();
    {
        std::lock_guard lock(all.mutex);
        all.kept.push_back(this);
    }
    FWK::addEndAction(&CLastKept::forgetAll);
}

CLastKept::~CLastKept()
{
    Registry& all = registry();
    std::lock_guard lock(all.mutex);
    all.kept.erase(std::remove(all.kept.begin(), all.kept.end(), this), all.kept.end());
}

void CLastKept::forgetAll()
{
    std::vector<CLastKept*> kept;
    {
        Registry& all = registry();
        std::lock_guard lock(all.mutex);
        kept = all.kept;
    }
    // Outside the lock: forgetting a kept message gives it back to its pool.
    for (CLastKept* value : kept) {
        value->forget();
    }
}

} // namespace MSGI
