#pragma once
// Makes UI actions by name from literal arguments, for the builder of the generated screens: each
// action class enters its name and creator once at start-up; a screen's table names the action and
// gives its arguments as texts. A creator answers null for arguments it cannot use (after an Error
// trace that names them).
// Thread: registration at start-up; create on the UI thread. The table is read without a lock.
#include <string>
#include <string_view>
#include <vector>

namespace UICI {

class IUIAction;

class CUIActionFactory {
public:
    using Arguments = std::vector<std::string>;
    // A new action (no reference taken for the caller), or null.
    using Creator = IUIAction* (*)(const Arguments& arguments);

    // A second registration of a name replaces the first; a null creator is a programming error
    // (assertion).
    static void registerCreator(const std::string& name, Creator creator);
    // Whether the name has a creator.
    static bool isRegistered(std::string_view name);
    // The creator's action; null for a name without creator (traced as an Error) and when the
    // creator refuses the arguments.
    static IUIAction* create(std::string_view name, const Arguments& arguments);
    // Forgets every creator (for the end of a test).
    static void clear();
};

} // namespace UICI
