#include "toolkit/message_boxes.h"

#include "toolkit/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <exception>

namespace toolkit {
namespace {

// Qt would centre a box on its parent; ours always stand in the middle of the screen.
class CentredMessageBox : public QMessageBox {
  public:
    CentredMessageBox(Icon icon, const QString& title, const QString& text)
        : QMessageBox(icon, title, text, QMessageBox::Ok, QApplication::activeWindow()) {
        setTextFormat(Qt::PlainText);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
        if (where) {
            QRect frame = frameGeometry();
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

void ShowModal(QMessageBox::Icon icon, const QString& title, const QString& text) {
    CentredMessageBox box(icon, title, text);
    box.exec();
}

}  // namespace

void ShowWarning(const QString& message) {
    ShowModal(QMessageBox::Warning, QStringLiteral("Warning"), message);
}

void ShowError(const QString& message) {
    ShowModal(QMessageBox::Critical, ApplicationTitle(), message + QLatin1Char('.'));
}

void RunGuarded(const std::function<void()>& handler) noexcept {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& failure) {
        ShowError(QString::fromUtf8(failure.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown failure"));
    }
}

}  // namespace toolkit
