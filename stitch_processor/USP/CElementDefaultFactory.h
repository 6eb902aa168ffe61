#pragma once
// The factory of the default properties of each element level. This form holds no defaults yet.
// One instance per process, made on first use by the stitch-pattern manager. Thread: the sewing
// controller's.
namespace USP {

class CElementDefaultFactory {
public:
    static void createInstance();
    static CElementDefaultFactory* getInstance();
    static void destroyInstance();

private:
    CElementDefaultFactory() = default;
};

} // namespace USP
