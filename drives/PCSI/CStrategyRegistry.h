#pragma once
// The strategies of one family of the presser-foot pressure control (pressure controller,
// pressure setting, fabric thickness), by name. The start-up registers them; the presser-foot
// components look them up. The registry owns its strategies. Thread: any; one lock per family.
#include "messaging/TCSI/assertionFailed.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace PCSI {

template <class Strategy>
class CStrategyRegistry {
public:
    // A null strategy or a name already taken is a fatal error.
    static void registerStrategy(const std::string& name, std::unique_ptr<Strategy> strategy)
    {
        TCSI_ASSERT(strategy != nullptr);
        std::lock_guard lock(mutex());
        bool added = table().emplace(name, std::move(strategy)).second;
        TCSI_ASSERT(added);
    }
    // The strategy of that name, or null.
    static Strategy* find(const std::string& name)
    {
        std::lock_guard lock(mutex());
        auto found = table().find(name);
        return found != table().end() ? found->second.get() : nullptr;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::map<std::string, std::unique_ptr<Strategy>>& table()
    {
        static std::map<std::string, std::unique_ptr<Strategy>> instance;
        return instance;
    }
};

} // namespace PCSI
