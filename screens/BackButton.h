// The play screen's exit question, driven by the back key: "Are you sure you want to exit?"
// A second back press while it is open answers it with "Cancel".
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class BackButton : public Component<BackButton> {
public:
    bool popupShown = false;

    void Update() override;
    void Back();

private:
    void Cancel();
};

}  // namespace pb
