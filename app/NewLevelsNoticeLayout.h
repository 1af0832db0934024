// The new-levels notice the cloud controller copies when levels were published since the last
// one: a green button with the count, over a shaded band, just under the menu screens' top
// buttons, where it covers none of their controls.
#pragma once

namespace pb {

class GameObject;

// The template, kept across screens; the controller keeps it as its newLevelsCountTemplate.
GameObject* MakeNewLevelsNoticeTemplate();

}  // namespace pb
