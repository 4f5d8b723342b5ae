#include "explanation/lines_area.h"

#include <QEvent>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace explanation {

LinesArea::LinesArea(QWidget* parent)
    : QScrollArea(parent), lines_(new QWidget), column_(new QVBoxLayout(lines_)) {
    setObjectName(QStringLiteral("lines"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Window);
    column_->setContentsMargins(0, 0, 0, 0);
    setWidget(lines_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (parent) {
        parent->installEventFilter(this);
    }
}

int LinesArea::heightForWidth(int width) const {
    return column_->hasHeightForWidth() ? column_->totalHeightForWidth(width)
                                        : column_->totalSizeHint().height();
}

QSize LinesArea::sizeHint() const {
    const QSize lines = column_->totalSizeHint();
    return {lines.width(), heightForWidth(width() > 0 ? width() : lines.width())};
}

bool LinesArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        const QLayout* shared = parentWidget()->layout();
        const int spacing = shared ? std::max(0, shared->spacing()) : 0;
        setMaximumHeight(std::max(1, (parentWidget()->height() - spacing) / 2));
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace explanation
