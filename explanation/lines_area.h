#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace explanation {

// The lines under the tabs, scrolled when they would take more than half of the height they
// share with the tabs (its parent's), so that a table or a drawing keeps the other half.
class LinesArea : public QScrollArea {
  public:
    explicit LinesArea(QWidget* parent);

    QVBoxLayout* Column() const { return column_; }

    bool hasHeightForWidth() const override { return true; }
    // The lines' whole height at that width.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* lines_;
    QVBoxLayout* column_;
};

}  // namespace explanation
