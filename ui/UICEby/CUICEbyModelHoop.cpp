#include "ui/UICEby/CUICEbyModelHoop.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICEby {

namespace {

CUICEbyModelHoop* s_ebyHoopModel = nullptr;

} // namespace

CUICEbyModelHoop::CUICEbyModelHoop()
{
    TCSI_ASSERT(s_ebyHoopModel == nullptr);
    s_ebyHoopModel = this;
}

CUICEbyModelHoop::~CUICEbyModelHoop()
{
    if (s_ebyHoopModel == this) {
        s_ebyHoopModel = nullptr;
    }
}

CUICEbyModelHoop* CUICEbyModelHoop::getInstance()
{
    return s_ebyHoopModel;
}

} // namespace UICEby
