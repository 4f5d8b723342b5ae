#include "toolkit/controls.h"

#include "toolkit/message_boxes.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

namespace toolkit {
namespace {

// A plain top-level QWidget is announced as a filler; screen readers announce a window's title
// only for a frame. The form is known by its type, whatever its class is called.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<Form*>(object)) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

QFont UiFont(int pixelHeight, bool bold) {
    // The classic face is rarely installed; Liberation Sans has Arial's metrics and Cyrillic.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void FocusFromProgram(QWidget* control) {
    control->setFocus(Qt::OtherFocusReason);
}

Form::Form() {
    static const bool accessibleAsWindow = (QAccessible::installFactory(FormAccessible), true);
    Q_UNUSED(accessibleAsWindow);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(UiFont(11, false));
}

void SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void CentreOnScreen(QWidget* window) {
    const QScreen* where = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (where) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void Form::ShowCentred() {
    show();
    // Only a shown window knows its frame; centring it before would miss by half the frame.
    CentreOnScreen(this);
}

Label::Label(QWidget* parent, const QString& text) : QLabel(text, parent) {
    setFocusPolicy(Qt::NoFocus);
}

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    // User edits arrive here; the program's own SetText fires after Qt has finished.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!settingText_) {
            FireChange();
        }
    });
}

void Edit::SetText(const QString& newText) {
    if (Replace(newText)) {
        FireChange();
    }
}

void Edit::DropLastCharacter() {
    if (DropLastCharacterQuietly()) {
        FireChange();
    }
}

// The change event that follows may run a handler that drops a character again, nested, as
// deep as the field is long: the texts live in these frames, which end before it starts.
bool Edit::Replace(const QString& newText) {
    if (newText == text()) {
        return false;
    }
    settingText_ = true;
    setText(newText);
    settingText_ = false;
    return true;
}

bool Edit::DropLastCharacterQuietly() {
    QString shorter = text();
    if (shorter.isEmpty()) {
        return false;
    }
    // A character outside the Basic Multilingual Plane is two UTF-16 units; half of one would
    // leave a text that is not valid.
    const bool pair = shorter.size() >= 2 && shorter.back().isLowSurrogate() &&
                      shorter.at(shorter.size() - 2).isHighSurrogate();
    shorter.chop(pair ? 2 : 1);
    return Replace(shorter);
}

void Edit::PutCaretAtEnd() {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            selectAll();
            break;
        default:
            break;
    }
}

void Edit::FireChange() {
    RunGuarded(OnChange);
}

Button::Button(QWidget* parent, const QString& text) : QPushButton(text, parent) {
    // Qt's auto-default buttons turn default whenever they hold the focus; Enter is ours instead.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { RunGuarded(OnClick); });
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

void Memo::Clear() {
    clear();
}

void Memo::AppendLine(const QString& line) {
    appendPlainText(line);
}

void Memo::InsertLine(int index, const QString& line) {
    const QTextBlock block = document()->findBlockByNumber(index);
    QTextCursor cursor(document());
    if (block.isValid()) {
        cursor.setPosition(block.position());
        cursor.insertText(line + QLatin1Char('\n'));
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText((document()->isEmpty() ? QString() : QStringLiteral("\n")) + line);
    }
    PutCaretAtStartOf(document()->findBlockByNumber(index));
}

void Memo::DeleteLine(int index) {
    const QTextBlock block = document()->findBlockByNumber(index);
    if (!block.isValid()) {
        return;
    }
    QTextCursor cursor(document());
    if (block.next().isValid()) {
        cursor.setPosition(block.position());
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else if (block.previous().isValid()) {
        // The last line takes the line break before it along.
        cursor.setPosition(block.previous().position() + block.previous().length() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    } else {
        cursor.select(QTextCursor::Document);
    }
    cursor.removeSelectedText();
    const QTextBlock at = document()->findBlockByNumber(index);
    PutCaretAtStartOf(at.isValid() ? at : document()->lastBlock());
}

int Memo::LineCount() const {
    return document()->isEmpty() ? 0 : document()->blockCount();
}

QString Memo::Line(int index) const {
    return document()->findBlockByNumber(index).text();
}

void Memo::PutCaretAtStartOf(const QTextBlock& block) {
    QTextCursor caret = textCursor();
    caret.setPosition(block.position());
    // Setting the caret also scrolls it into view.
    setTextCursor(caret);
}

}  // namespace toolkit
