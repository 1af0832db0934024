/*
 * Counts the won levels once at start, from index 0 up to the set total; 37 wins of 100 read
 * 37/100.
 */
#include "progress/NormalLevelsCompleted.h"

#include <string>

#include "engine/Graphics.h"
#include "progress/GameDataManagement.h"

namespace pb {

void NormalLevelsCompleted::Start() {
    text = GetComponent<Label>();
    int done = 0;
    for (int i = 0; i < currentNumberOfLevels; ++i) done += GameDataManagement::IsLevelNormalModeComplete(i);
    if (text) text->text = std::to_string(done) + "/" + std::to_string(currentNumberOfLevels);
}

}  // namespace pb
