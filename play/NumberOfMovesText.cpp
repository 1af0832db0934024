#include "play/NumberOfMovesText.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Tween.h"
#include "layout/GameEvent.h"
#include "layout/ScreenNames.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace pb {

float NumberOfMovesText::CrackPitch(int m, int b) {
    if (m == b) return 1.3f;
    if (m == b - 1) return 1.0f;
    if (m == b - 2) return 0.97f;
    return 0;
}

void NumberOfMovesText::OnCloned(const CloneMap& map) {
    number = map.MapBehaviour(number);
    image = map.MapBehaviour(image);
    sparks = map.MapBehaviour(sparks);
    audioSource = map.MapBehaviour(audioSource);
}

void NumberOfMovesText::Start() {
    number = GetComponent<Label>();
    if (movesCounter) movesCounter->Value = 0;
    // The play mode is the player's choice on the start screen; showing the moves leaves it be.
    if (levelNumber) levelNumber->Value = RunTimeValues::currentLevel;
    levelBestMoves = BestMovesOfSelectedLevel();
    if (audioSource) audioSource->volume = 0.5f;
}

// The list may not be loaded yet, or the index may point past it (stepping past the last
// level): the best count then reads as unknown.
int NumberOfMovesText::BestMovesOfSelectedLevel() const {
    if (!levelList || !levelList->levels || !levelNumber) return 0;
    int index = levelNumber->Value;
    if (index < 0 || index >= int(levelList->levels->size())) return 0;
    return (*levelList->levels)[index].moves;
}

void NumberOfMovesText::Update() {
    int m = movesCounter ? movesCounter->Value : 0;
    if (OnEditorScreen()) {
        if (number) number->text = std::to_string(m);
        if (image) image->sprite.clear();
        return;
    }
    int b = BestMovesOfSelectedLevel();
    if (m == 0) particlesPlayed = false;  // a restart arms the effect again
    if (m > b) {
        if (number) number->text = std::to_string(m);
        if (image) image->sprite = goldBall;
        if (!particlesPlayed) Shatter();
    } else {
        if (m != previousMovesCount)
            if (float pitch = CrackPitch(m, b); pitch > 0) Crack(pitch);
        if (number) number->text = std::to_string(m) + "/" + std::to_string(levelBestMoves);
        if (image) image->sprite = gem;
    }
    previousMovesCount = m;
    previousLevelNumber = levelNumber ? levelNumber->Value : 0;
}

void NumberOfMovesText::Shatter() {
    if (sparks) sparks->Play();
    ShakeCamera();
    if (image) {
        image->SetAlpha(0);
        Tweens::Fade(image, 1, 0.5f);
    }
    if (Camera* camera = Camera::main()) {
        // The punch runs on the effect zoom: the camera's own zoom is refitted to the window
        // and the board every frame.
        Ref<Camera> cam = camera;
        Tweens::Value(SHATTER_ZOOM, 1.f, 0.25f, [cam](float z) {
            if (cam) cam->effectZoom = z;
        }).SetLink(camera);
    }
    if (audioSource) audioSource->pitch = 1;  // a crack may have left it raised
    PlayRandom(shatterClips);
    particlesPlayed = true;
}

void NumberOfMovesText::Crack(float pitch) {
    if (audioSource) audioSource->pitch = pitch;
    PlayRandom(crackClips);
    ShakeCamera();
    if (image)
        Tweens::ShakePosition(image->gameObject(), 0.5f, Vec3(2.f * strength, 2.f * strength, 0), 2 * vibrato);
}

void NumberOfMovesText::ShakeCamera() {
    if (Camera* camera = Camera::main())
        Tweens::ShakePosition(camera->gameObject(), 0.5f, Vec3(float(strength), float(strength), 0), vibrato);
}

void NumberOfMovesText::PlayRandom(const std::vector<std::string>& clips) {
    if (!audioSource || clips.empty()) return;
    Random* random = Platform().random;
    int index = random ? random->Range(0, int(clips.size())) : 0;
    audioSource->PlayOneShot(clips[index]);
}

}  // namespace pb
