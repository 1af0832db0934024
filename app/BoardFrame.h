// Keeps the board whole between the interface above it and the interface below it, whatever
// the window's shape and wherever the top bar rests (it moves down under a banner advert): each
// frame the camera is zoomed and placed so the board's cells sit centred in the room between
// the two, at their own size when they fit and smaller only when they must.
//
// The room is read from the pictures and texts the pieces above and below draw, where their
// layout puts them: their scale animations (a button's press, a control growing in) leave the
// board still, and pieces added to them later are made room for as well.
//
// It sits on the object that carries the camera, so the camera's own shakes still play
// inside the frame.
#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class FitCamera;
class LevelBuilder;

class BoardFrame : public Component<BoardFrame> {
public:
    LevelBuilder* board = nullptr;
    FitCamera* fit = nullptr;            // the camera's fit to the window, which takes the zoom
    std::vector<GameObject*> above;      // the board stays below everything these draw
    std::vector<GameObject*> below;      // and above everything these draw
    float margin = 16;                   // design units kept clear above and below the board
    float sideMargin = 8;                // and at the window's sides

    void LateUpdate() override;
};

}  // namespace pb
