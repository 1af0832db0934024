// The editor's row of the community levels: every level of the community store, read once
// when the row is made; a tap puts that level on the board to edit. The store answers on its
// worker thread; the buttons are made on the main loop.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/LevelList.h"

namespace pb {

class LevelInfo;

class CloudDataFetcher : public Component<CloudDataFetcher, LevelList> {
public:
    static constexpr const char* LOADING = "Loading the community levels...";
    static constexpr const char* NONE_YET = "Nobody has published a level yet";
    static constexpr const char* NOT_READ = "The community levels could not be loaded";

    std::vector<std::shared_ptr<LevelInfo>> levels;

    void LoadLevel(const std::string& title);

    void Start() override;
    void OnDestroy() override;
    const MessageTable* Messages() const override;  // "LoadLevel"

private:
    struct Shared;
    // The levels read, or nothing when the read failed.
    void Show(std::optional<std::vector<std::shared_ptr<LevelInfo>>> read);
    std::shared_ptr<Shared> shared_;
};

}  // namespace pb
