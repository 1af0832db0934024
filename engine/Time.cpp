/*
 * Passes each call on to the engine that is current at that moment, so the class holds no clock of
 * its own.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace pb {

double Time::time() { return Engine::Current().time; }
float Time::deltaTime() { return Engine::Current().deltaTime; }
double Time::unscaledTime() { return Engine::Current().unscaledTime; }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime; }
float Time::timeScale() { return Engine::Current().timeScale; }
// A negative scale is stored as 0, which pauses game time.
void Time::SetTimeScale(float scale) { Engine::Current().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return Engine::Current().FrameCount(); }

}  // namespace pb
