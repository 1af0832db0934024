/*
 * Counts the completed challenge levels once, at Start, and writes the total to the label on the
 * same object.
 */
#include "progress/ChallengeModeCounter.h"

#include <string>

#include "engine/Graphics.h"
#include "level/World.h"
#include "progress/GameDataManagement.h"

namespace pb {

void ChallengeModeCounter::Start() {
    text = GetComponent<Label>();
    auto& levels = World::Levels();
    int done = 0;
    for (int i = 0; i < currentNumberOfLevels && i < int(levels.size()); ++i)
        done += GameDataManagement::IsLevelChallengeModeComplete(levels[i]);
    // The second number is the configured one even for a shorter catalogue: 40 levels, all won,
    // show "40/100".
    if (text) text->text = std::to_string(done) + "/" + std::to_string(currentNumberOfLevels);
}

}  // namespace pb
