#pragma once
// The counted handle through which a confirmation token is passed (by value) and kept: each
// handle holds one reference; an empty handle holds nothing.
// Thread: any, as the token's count is locked; one handle object must not be changed by two
// threads at once.
namespace UICI {

class CUIConfirmationToken;

class CUIConfirmationTokenHandle {
public:
    CUIConfirmationTokenHandle() = default;
    // Takes a reference on the token when it is not null.
    CUIConfirmationTokenHandle(CUIConfirmationToken* token);
    CUIConfirmationTokenHandle(const CUIConfirmationTokenHandle& other);
    CUIConfirmationTokenHandle& operator=(const CUIConfirmationTokenHandle& other);
    ~CUIConfirmationTokenHandle();

    // Releases the token (which may complete it) and becomes empty.
    void reset();

    bool isNull() const { return m_token == nullptr; }
    CUIConfirmationToken* get() const { return m_token; }

private:
    CUIConfirmationToken* m_token = nullptr;
};

} // namespace UICI
