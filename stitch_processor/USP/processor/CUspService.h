#pragma once
// Package-internal: the process-wide single instance of one of the package's services (the
// factories, the error manager and table, the processor, the editor and the packer), made on
// first request and deleted by destroyInstance, after which the next request makes a new one
// (the machine never destroys them; tests start from fresh ones). A service derives from
// CUspService<itself> and befriends it when its constructor is private. Thread: the sewing
// controller's, or the start-up before it runs; no locks.
namespace USP {

template <class T>
class CUspService {
public:
    static void createInstance()
    {
        if (s_instance == nullptr) {
            s_instance = new T;
        }
    }
    static T* getInstance()
    {
        createInstance();
        return s_instance;
    }
    // The instance when there is one, without making it.
    static T* existingInstance() { return s_instance; }
    static void destroyInstance()
    {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

protected:
    CUspService() = default;
    ~CUspService() = default;

    // For a service deleted other than by destroyInstance (the tree packer, which the global
    // class factory hands out): the next request makes a new instance instead of reaching a
    // deleted one.
    static void forgetInstance(const T* instance)
    {
        if (s_instance == instance) {
            s_instance = nullptr;
        }
    }

private:
    static inline T* s_instance = nullptr;
};

} // namespace USP
