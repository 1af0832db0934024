/*
 * Shapes the text once, at start; text given to the label later is not shaped.
 */
#include "screens/ArabicLabelFix.h"

#include "engine/Graphics.h"
#include "platform/Platform.h"
#include "platform/TextShaper.h"

namespace pb {

void ArabicLabelFix::Start() {
    label = GetComponent<Label>();
    if (label && Platform().textShaper) label->text = Platform().textShaper->Shape(label->text);
}

}  // namespace pb
