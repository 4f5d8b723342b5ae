#include "explanation/lines_area.h"

#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace explanation {

namespace {

// A widget's hint from a layout of wrapped lines is their height at the hint's width, which the
// scroll area asks whenever it is resized: every line laid out once more at a width it never has.
class Lines : public QWidget {
  public:
    QSize sizeHint() const override { return layout()->sizeHint(); }
};

}  // namespace

LinesArea::LinesArea(QWidget* parent)
    : QScrollArea(parent), lines_(new Lines), column_(new QVBoxLayout(lines_)) {
    setObjectName(QStringLiteral("lines"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

// With the scroll bar shown, at the width beside it, where the lines are laid out already.
int LinesArea::heightForWidth(int width) const {
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        width -= verticalScrollBar()->sizeHint().width();
    }
    return column_->hasHeightForWidth() ? column_->totalHeightForWidth(width)
                                        : column_->totalSizeHint().height();
}

// The lines' own hints, a line of text each: the height at the width the lines get is
// heightForWidth's. Asked here (a layout's total hint asks it too, at the hint's width), it
// laid every line out once more at a width the lines never have.
QSize LinesArea::sizeHint() const {
    return column_->sizeHint();
}

// Left to itself, the area asks at every resize how tall the lines would be beside a scroll
// bar, which lays every line out once more at a width it is not shown at. The bar is shown only
// where the lines do not fit, asked at the width they have now: with the bar, beside it
// (narrower, they are as tall or taller than at the whole width); without it, at the whole
// width. Decided before the area lays its viewport out for the new size.
bool LinesArea::event(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const bool fits = heightForWidth(size.width()) <= size.height();
        const Qt::ScrollBarPolicy bar = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
        // Set again unchanged, the policy still lays the area's viewport and bars out.
        if (bar != verticalScrollBarPolicy()) {
            setVerticalScrollBarPolicy(bar);
        }
    }
    return QScrollArea::event(event);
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
