#pragma once
// The factory of the element-tree editor's edit commands by name. This form knows no command yet.
// One instance per process, made on first use by the stitch-pattern manager. Thread: the sewing
// controller's.
namespace USP {

class CEditCommandFactory {
public:
    static void createInstance();
    static CEditCommandFactory* getInstance();
    static void destroyInstance();

private:
    CEditCommandFactory() = default;
};

} // namespace USP
