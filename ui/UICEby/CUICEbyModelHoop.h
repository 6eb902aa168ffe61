#pragma once
// The embroidery hoop model: its value is the selected hoop index. There is one per process, made
// by the embroidery UI; until then getInstance answers null. This least form keeps only the
// single instance; the hoop's detection and moves come with the embroidery UI.
// Thread: the UI thread.
#include "ui/UIF/models/CUIFDefaultValueModel.h"

namespace UICEby {

class CUICEbyModelHoop : public UIF::CUIFDefaultValueModel {
public:
    // Becomes the single instance; a second one is a fatal error.
    CUICEbyModelHoop();
    // Forgets the single instance.
    ~CUICEbyModelHoop() override;

    // The single instance, or null before it is made.
    static CUICEbyModelHoop* getInstance();
};

} // namespace UICEby
