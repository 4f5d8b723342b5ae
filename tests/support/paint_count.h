#pragma once

#include <QEvent>
#include <QObject>

namespace testing_support {

// Counts the paint events of the widgets it is installed on as an event filter.
class PaintCount : public QObject {
  public:
    int painted = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

}  // namespace testing_support
