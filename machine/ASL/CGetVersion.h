#pragma once
// One of the foot's firmware versions: the class-wide letter 'E' (application), 'B' (bootloader)
// or 'H' (hardware revision), answered with a letter and 4 characters. The reply's letter, not the
// one sent, chooses the field that stores the text.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CTextRequest.h"

namespace ASL {

class CGetVersion : public CTextRequest {
public:
    CGetVersion(CZRLReader* reader, CZRLWriter* writer) : CTextRequest(reader, writer, "CGetVersion", 4, 100) {}

    // The letter of every later execution, of every object of the class.
    static void setCommandLetter(char letter) { s_letter = letter; }
    static char getCommandLetter() { return s_letter; }

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;

protected:
    bool accepts(char letter) const override { return letter == 'E' || letter == 'B' || letter == 'H'; }
    void store(char letter, const char* text) override;

private:
    static char s_letter;
};

} // namespace ASL
