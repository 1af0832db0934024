/*
 * Writes the version constant once at start; without a Label nothing happens.
 */
#include "screens/VersionChecker.h"

#include "engine/Graphics.h"
#include "screens/CurrentBundleVersion.h"

namespace pb {

void VersionChecker::Start() {
    if (auto* label = GetComponent<Label>()) label->text = CurrentBundleVersion::version;
}

}  // namespace pb
