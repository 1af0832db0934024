// The editor's browser of the built-in catalogue: a row of buttons, one per catalogue level,
// numbered as the player knows them; a tap puts that level on the board to edit.
#pragma once

#include <string>
#include <vector>

#include "editor/LevelList.h"

namespace pb {

class LevelInfo;

class GoogleSpreadsheetDataFetcher : public Component<GoogleSpreadsheetDataFetcher, LevelList> {
public:
    static GoogleSpreadsheetDataFetcher* Instance;
    static std::vector<LevelInfo> levels;  // the list shown

    // Shows `newLevels` in the browser of Instance.
    static void GetLevels(const std::vector<LevelInfo>& newLevels);
    void LoadLevel(const std::string& title);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const MessageTable* Messages() const override;  // "LoadLevel"

private:
    void Fill();
};

}  // namespace pb
