// Marks where a screen shows adverts. It does nothing: every advert goes through AdsSettings.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class AdsController : public Component<AdsController> {};

}  // namespace pb
