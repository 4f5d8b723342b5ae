#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace toolkit {

// The classic UI face at a pixel height (11 px for 8 pt, 13 px for 10 pt at 96 dpi).
QFont UiFont(int pixelHeight, bool bold);

// The side windows' text heights, in pixels at 96 dpi.
// 9 pt: larger than the main window's 8 pt, for the explanation's text, read at length.
inline constexpr int kReadingTextHeight = 12;
// A drawing is looked at rather than read: a third larger than the text around it.
inline constexpr int kDrawingTextHeight = kReadingTextHeight * 4 / 3;
// 10 pt: the self-check, where the learner writes.
inline constexpr int kPracticeTextHeight = 13;
// The self-check's task, in bold above the table.
inline constexpr int kTaskTextHeight = 15;

// Gives a control the focus as the program does: an edit then selects its whole text.
void FocusFromProgram(QWidget* control);

// Tab moves through the controls in the order given (Qt 6.4 takes them only in pairs).
void SetTabOrder(std::initializer_list<QWidget*> controls);

// Moves a shown top-level window so that its frame stands in the middle of its screen.
void CentreOnScreen(QWidget* window);

// A top-level window in the button-face colour, centred on the screen when first shown.
class Form : public QWidget {
  public:
    Form();
    void ShowCentred();
};

class Label : public QLabel {
  public:
    Label(QWidget* parent, const QString& text);
};

// A single-line field whose change event runs at once after every change of its text, by the
// user or by the program, and runs nested when the handler itself changes the text.
class Edit : public QLineEdit {
  public:
    explicit Edit(QWidget* parent);

    std::function<void()> OnChange;

    QString Text() const { return text(); }
    bool IsEmpty() const { return text().isEmpty(); }
    // Setting the text it already holds changes nothing and raises no event.
    void SetText(const QString& newText);
    // Drops the last whole character (code point), never half of a surrogate pair.
    void DropLastCharacter();
    void PutCaretAtEnd();

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    bool Replace(const QString& newText);
    bool DropLastCharacterQuietly();
    void FireChange();

    bool settingText_ = false;
};

// A push button that Enter clicks while it has the focus; never a default or cancel button.
class Button : public QPushButton {
  public:
    Button(QWidget* parent, const QString& text);

    std::function<void()> OnClick;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A multi-line view addressed by lines, with both scroll bars and no wrapping.
class Memo : public QPlainTextEdit {
  public:
    explicit Memo(QWidget* parent);

    void Clear();
    void AppendLine(const QString& line);
    // Both leave the caret at the start of the line they touched, scrolled into view.
    void InsertLine(int index, const QString& line);
    void DeleteLine(int index);
    int LineCount() const;
    QString Line(int index) const;

  private:
    void PutCaretAtStartOf(const QTextBlock& block);
};

}  // namespace toolkit
