#include "toolkit/message_boxes.h"

#include "toolkit/application.h"
#include "toolkit/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>

#include <exception>

namespace toolkit {
namespace {

// Qt would centre a box on its parent; ours always stand in the middle of the screen.
class CentredMessageBox : public QMessageBox {
  public:
    CentredMessageBox(Icon icon, const QString& title, const QString& text)
        : QMessageBox(icon, title, text, QMessageBox::Ok, QApplication::activeWindow()) {
        setTextFormat(Qt::PlainText);
        ShowWithoutCarriageReturns(text);
        ShareTheOkButtonsIcon();
    }

  private:
    // Qt gives every box's OK button an icon of its own, and Qt 6.4's pixmap cache keeps a key
    // for every icon it has drawn even after it has dropped the pixmap: a quarter of a kilobyte
    // for each box, without end. One icon for all the boxes draws from one cache entry.
    void ShareTheOkButtonsIcon() {
        QAbstractButton* ok = button(QMessageBox::Ok);
        if (!ok) {
            return;
        }
        // Never destroyed: a pixmap must not outlive the application object.
        static const QIcon* const shared = new QIcon(ok->icon());
        ok->setIcon(*shared);
    }

    // Qt lays a CR out as a line break of its own, so an LF CR pair would show an empty line.
    // The box keeps the message as given (text()); the label on screen shows it without them.
    void ShowWithoutCarriageReturns(const QString& text) {
        auto* given = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!given || !text.contains(QLatin1String("\n\r"))) {
            return;
        }
        auto* shown =
            new QLabel(QString(text).replace(QLatin1String("\n\r"), QLatin1String("\n")), this);
        shown->setTextFormat(Qt::PlainText);
        shown->setWordWrap(given->wordWrap());
        shown->setAlignment(given->alignment());
        shown->setTextInteractionFlags(given->textInteractionFlags());
        shown->setContentsMargins(given->contentsMargins());
        delete layout()->replaceWidget(given, shown);
        given->hide();
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        CentreOnScreen(this);
    }
};

void ShowModal(QMessageBox::Icon icon, const QString& title, const QString& text) {
    CentredMessageBox box(icon, title, text);
    box.exec();
}

}  // namespace

void ShowWarning(const QString& message) {
    // Titled in English on purpose, like the error text, while the messages are not.
    ShowModal(QMessageBox::Warning, QStringLiteral("Warning"), message);
}

void ShowError(const QString& message) {
    ShowModal(QMessageBox::Critical, ApplicationTitle(), message + QLatin1Char('.'));
}

bool AskToGoOn(const QString& question) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Так"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ні"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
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
