#include "self_check/mistake_mark.h"

#include <QPainter>
#include <QPixmap>

namespace self_check {

void PaintMistakeMark(QPainter& painter, const QRect& area) {
    const int side = std::min(area.width(), area.height());
    if (side <= 4) {
        return;
    }
    const QRectF disc(area.x() + (area.width() - side) / 2.0,
                      area.y() + (area.height() - side) / 2.0, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMistakeColour);
    painter.drawEllipse(disc);
    // Drawn rather than typed, so that it needs no glyph from whatever face is installed.
    painter.setBrush(Qt::white);
    const qreal stroke = side / 6.0;
    const qreal x = disc.center().x() - stroke / 2;
    painter.drawRect(QRectF(x, disc.top() + side * 0.18, stroke, side * 0.42));
    painter.drawEllipse(QRectF(x, disc.top() + side * 0.68, stroke, stroke));
    painter.restore();
}

namespace {

QIcon PaintedMistakeIcon() {
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        PaintMistakeMark(painter, pixmap.rect());
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

// Qt's pixmap cache keeps a key for every icon it has drawn, so an icon made for each mark
// would grow memory with every wrong answer; all the marks draw from this one. Never
// destroyed: a pixmap must not outlive the application object.
const QIcon& MistakeIcon() {
    static const QIcon* const shared = new QIcon(PaintedMistakeIcon());
    return *shared;
}

}  // namespace self_check
