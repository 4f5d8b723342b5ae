/*
 * Keeps its own copy of the working and the colours, so that the checkbox can redraw without the
 * owner's help. Draw refreshes the spoken description at once but lays the staircase out only when
 * the page is visible; otherwise drawn_ stays false and showEvent finishes the work. The ending is
 * stored nowhere but in the checkbox.
 */
#include "staircase/staircase_page.h"

#include "staircase/staircase_view.h"
#include "toolkit/message_boxes.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace staircase {

StaircasePage::StaircasePage(QWidget* parent)
    : QWidget(parent),
      area_(new StaircaseScrollArea(this)),
      shortEnding_(new QCheckBox(QStringLiteral("Закінчити, коли частка менша за основу"), this)) {
    shortEnding_->setObjectName(QStringLiteral("shortEndingBox"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area_, 1);
    column->addWidget(shortEnding_);
    connect(shortEnding_, &QCheckBox::toggled, this, [this] {
        toolkit::RunGuarded([this] {
            Draw();
            if (OnEndingChanged) {
                OnEndingChanged(Ending());
            }
        });
    });
}

void StaircasePage::Show(const conversion::Working& working, ColourOf colourOf,
                         conversion::StaircaseEnding ending) {
    working_ = working;
    colourOf_ = std::move(colourOf);
    // Without the blocker a changed box would emit toggled and draw once more. The box is set
    // before Draw, which reads the ending back from it.
    const QSignalBlocker quiet(shortEnding_);
    shortEnding_->setChecked(ending == conversion::StaircaseEnding::Short);
    Draw();
}

conversion::StaircaseEnding StaircasePage::Ending() const {
    return shortEnding_->isChecked() ? conversion::StaircaseEnding::Short
                                     : conversion::StaircaseEnding::Full;
}

void StaircasePage::Draw() {
    area_->View()->Describe(working_, Ending());
    // Cleared first, so that a hidden page showing an older drawing is laid out again when it next
    // appears.
    drawn_ = false;
    if (isVisible()) {
        DrawNow();
    }
}

void StaircasePage::DrawNow() {
    area_->View()->Show(working_, colourOf_, Ending());
    drawn_ = true;
}

QSize StaircasePage::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    if (!drawn_) {
        // A division takes about two lines of the drawing's font, and the digits and the
        // result below them two more.
        const int rows = static_cast<int>(working_.rows.size());
        // With 5 divisions this is 14 lines of text.
        const int drawing = (2 * rows + 4) * area_->fontMetrics().lineSpacing();
        hint.setHeight(std::max(hint.height(), drawing + shortEnding_->sizeHint().height()));
    }
    return hint;
}

void StaircasePage::showEvent(QShowEvent* event) {
    // A page that is hidden and shown again unchanged keeps its layout.
    if (!drawn_) {
        toolkit::RunGuarded([this] { DrawNow(); });
    }
    QWidget::showEvent(event);
}

}  // namespace staircase
