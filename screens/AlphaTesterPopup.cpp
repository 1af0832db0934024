/*
 * Asks the testers' question through the shared ModalPanel, at most once a run. The static flag
 * outlives the component, so starting the screen again does not repeat the question.
 */
#include "screens/AlphaTesterPopup.h"

#include "platform/Links.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "screens/ModalPanel.h"

namespace pb {

bool AlphaTesterPopup::showDiscordPopup = true;

std::string AlphaTesterPopup::Question(const std::string& link) {
    return "Help us test pushball! Join the testers' channel in our community chat for new levels "
           "before anyone else:\n" + link;
}

Routine AlphaTesterPopup::Invite() {
    co_await WaitForSeconds(0.02);
    std::string link = Platform().settings ? Platform().settings->Get(LINK_SETTING) : "";
    if (!showDiscordPopup || link.empty()) co_return;
    ModalPanel* panel = ModalPanel::Instance();
    if (!panel) co_return;
    // Cleared only once a link and a panel are found; until then a later start tries again.
    showDiscordPopup = false;

    ModalPanelDetails details;
    details.question = Question(link);
    // The link is copied into the action, which runs after this routine has ended. Joining leaves
    // the panel open.
    details.button1Details = EventButtonDetails{"Join Channel", "", [link] { OpenLink(link); }};
    details.button2Details = EventButtonDetails{"Close", "", [] {
                                                    if (ModalPanel* p = ModalPanel::Instance()) p->ClosePanel();
                                                }, 1, false, SFX::Back};
    panel->NewChoice(details);
}

}  // namespace pb
