#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace testing_support {

struct SeenBox {
    QString title;
    QMessageBox::Icon icon;
    QString text;
    QStringList buttons;
    bool modal;
    QRect frame;
};

// Records every message box the program shows, in order, and dismisses each with a real click
// on its button once it is on screen. A box still up after the timeout fails the test run
// instead of hanging it.
class BoxWatcher : public QObject {
  public:
    explicit BoxWatcher(int timeoutMs = 10000);
    ~BoxWatcher() override;

    const QList<SeenBox>& Boxes() const { return boxes_; }
    QStringList Texts() const;
    void Clear() { boxes_.clear(); }
    // Called while a box is on screen, before it is dismissed (for checks that need it shown).
    std::function<void(QMessageBox&)> WhileShown;
    bool TimedOut() const { return timedOut_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Dismiss(QPointer<QMessageBox> box);
    void CheckForStuckBox();

    QList<SeenBox> boxes_;
    QTimer watchdog_;
    QPointer<QWidget> lastModal_;
    QElapsedTimer modalSince_;
    int timeoutMs_;
    bool timedOut_ = false;
};

}  // namespace testing_support
