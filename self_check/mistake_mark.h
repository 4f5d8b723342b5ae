#pragma once

#include <QColor>
#include <QIcon>
#include <QRect>

class QPainter;

// How a wrong cell or field is shown: a red frame and a mark inside it, so that colour is never
// the only cue.
namespace self_check {

inline const QColor kMistakeColour(200, 0, 0);

// A red disc with a white exclamation mark, fitted into `area`.
void PaintMistakeMark(QPainter& painter, const QRect& area);

// The same mark as an icon, for a line edit's trailing action: one icon for every mark.
const QIcon& MistakeIcon();

}  // namespace self_check
