// The 3D-looking preview table of the start screens: 64 raised blocks in perspective, the far
// rows smaller and closer together, each with its floor picture, arrow and ball.
#pragma once

#include "platform/Types.h"

namespace pb {

class LevelPreviewTable;
class SnappingStrip;

namespace layout {

inline constexpr Vec2 TABLE_CENTRE{0, 150};
// The table's cells as seen from in front and above: a row's scale and the height of its centre.
float PreviewRowScale(int row);
float PreviewRowY(int row);

LevelPreviewTable* AddPreviewTable();

}  // namespace layout
}  // namespace pb
