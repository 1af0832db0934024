// The same preparation as ArabicLabelFix, under the name the older screens use.
#pragma once

#include "screens/ArabicLabelFix.h"

namespace pb {

class FixArabicTextLabel : public Component<FixArabicTextLabel, ArabicLabelFix> {};

}  // namespace pb
