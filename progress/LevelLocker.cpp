#include "progress/LevelLocker.h"

#include "progress/GameDataManagement.h"
#include "progress/LevelBoxScript.h"

namespace pb {

std::vector<Ref<LevelBoxScript>> LevelLocker::levelBoxes;

void LevelLocker::Start() {
    auto boxes = levelBoxes;  // locking a box may change the list
    for (auto& box : boxes)
        if (box && GameDataManagement::IsLevelLocked(box->XmlLevelID)) box->LockLevel();
}

}  // namespace pb
