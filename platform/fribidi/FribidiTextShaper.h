// The text shaper on FriBidi: each line is put in drawing order by the Unicode bidirectional
// algorithm, with Arabic letters in their joined presentation forms (lam-alef as one ligature)
// and brackets mirrored inside right-to-left runs. Left-to-right text comes back unchanged.
//
// Lines are shaped one by one, so a label's line breaks stay where they were; a line that the
// renderer later wraps wraps in drawing order.
#pragma once

#include "platform/TextShaper.h"

namespace pb {

class FribidiTextShaper : public TextShaper {
public:
    std::string Shape(const std::string& utf8) const override;
};

}  // namespace pb
