// The completion popup of "Semi Gameplay": the score counts up while up to three gold balls pop
// in, one for every win, a second from 10000 points and a third from 15000; then the rest of
// the popup pops in with a shimmer. Its answers: the next level, the same level again in
// challenge mode, or back to the level map (the community screen after a community level).
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace pb {

class AudioSource;
class Label;
class LevelInfo;
struct SharedInt;

class ClearedScript : public Component<ClearedScript> {
public:
    static constexpr double BALL_WAIT = 0.3;
    static constexpr float BALL_TIME = 1;
    static constexpr int SECOND_BALL_SCORE = 10000;
    static constexpr int THIRD_BALL_SCORE = 15000;
    static constexpr double COUNT_WAIT = 1;
    static constexpr float COUNT_TIME = 2;
    static constexpr double LAST_BALL_WAIT = 0.5;

    static ClearedScript* Instance;

    // --- set with the screen ---
    GameObject* goldBall1 = nullptr;  // each with a child effect "Star Particles"
    GameObject* goldBall2 = nullptr;
    GameObject* goldBall3 = nullptr;
    std::string goldBall1Sound, goldBall2Sound, goldBall3Sound;
    std::string shimmer;
    GameObject* others = nullptr;  // the rest of the popup's content
    Label* scoreText = nullptr;
    SharedInt* numberOfMoves = nullptr;  // moves of the play just won
    // The level just won and its final score (read at every step of the reveal), from whoever
    // plays the level.
    std::function<const LevelInfo*()> playedLevel;
    std::function<int()> finalScore;

    void ClassicLevelComplete(int score);
    void NextLevel();
    void Close();
    void TryChallengeMode();
    void RemoveFromScreen();
    void ScoreTweenOnUpdateCallBack(int newValue);
    Routine PopGoldBalls(double duration);

    void Awake() override;
    void OnDestroy() override;
    const MessageTable* Messages() const override;  // "Close", reached by the back key

private:
    int FinalScore() const { return finalScore ? finalScore() : 0; }
    void PopBall(GameObject* ball, const std::string& sound);
    AudioSource* Sound();
};

}  // namespace pb
