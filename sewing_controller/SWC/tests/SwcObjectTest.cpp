// The sewing controller's object base: owners delete what they own through one list.
#include "sewing_controller/SWC/core/ASwcObject.h"

#include "sewing_controller/SWC/core/ISewingController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes its own deletion in a shared log.
class LoggedObject : public SWC::ASwcObject {
public:
    LoggedObject(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    ~LoggedObject() override { m_log.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(ASwcObject, DeletingOwnedObjectsSkipsEmptyPlacesKeepsTheOrderAndEmptiesTheList)
{
    std::vector<std::string> log;
    std::vector<SWC::ASwcObject*> owned = {new LoggedObject("first", log), nullptr, new LoggedObject("second", log),
                                           nullptr};
    SWC::deleteOwnedObjects(owned);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(owned.empty());

    SWC::deleteOwnedObjects(owned); // an empty list stays empty
    EXPECT_TRUE(owned.empty());
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
