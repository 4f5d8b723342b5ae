#include "window/form1.h"

#include "conversion/conversion.h"
#include "conversion/tasks.h"
#include "explanation/explanation_window.h"
#include "self_check/self_check_window.h"
#include "sheet/sheet_window.h"
#include "window/texts.h"

#include <QIcon>
#include <QMenu>
#include <QShortcut>

#include <memory>
#include <optional>

TForm1* Form1 = nullptr;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
const QColor kOlive(128, 128, 0);
const QColor kRed(255, 0, 0);

// 8 pt and 10 pt at 96 dpi.
constexpr int kSmall = 11;
constexpr int kLarge = 13;

// The client area that the classic frame leaves of a 461 x 214 window.
constexpr QSize kClientSize(453, 187);

// Each character a check drops runs the check again, nested: this bounds the depth of that
// chain, so that it fits the smallest usual stack. A longer paste is cut to it, as Qt cuts.
constexpr int kLongestInput = 1024;

void Style(QWidget* control, QRect geometry, int pixelHeight, bool bold, QColor colour,
           QPalette::ColorRole role) {
    control->setGeometry(geometry);
    control->setFont(toolkit::UiFont(pixelHeight, bold));
    if (colour.isValid()) {
        QPalette colours = control->palette();
        colours.setColor(role, colour);
        control->setPalette(colours);
    }
}

void StyleLabel(toolkit::Label* label, QRect geometry, int pixelHeight, bool bold, QColor colour) {
    Style(label, geometry, pixelHeight, bold, colour, QPalette::WindowText);
}

void StyleField(QWidget* field, QRect geometry, int pixelHeight, bool bold, QColor colour) {
    Style(field, geometry, pixelHeight, bold, colour, QPalette::Text);
}

// The 16-pixel image is the classic 16-colour icon; the larger ones redraw it for high-DPI
// screens and task switchers instead of letting it be scaled up.
QIcon WindowIcon() {
    QIcon icon(QStringLiteral(":/numbase/icon-16.xpm"));
    for (const char* size : {"32", "48"}) {
        icon.addFile(QStringLiteral(":/numbase/icon-%1.png").arg(QLatin1String(size)));
    }
    return icon;
}

std::optional<std::int32_t> ValueOf(const toolkit::Edit& field) {
    return conversion::ParseIntegerText(field.Text().toStdString());
}

}  // namespace

TForm1::TForm1() {
    setWindowTitle(QStringLiteral("Переведення чисел з 10-ої системи числення в довільну"));
    // The resources are compiled into a static library, which nothing else would pull in.
    Q_INIT_RESOURCE(window);
    setWindowIcon(WindowIcon());
    resize(kClientSize);
    CreateControls();
    SetTabOrder();
    SetAccessibleNames();
    BindEvents();
    WireExplanation();
    BindSelfCheckKey();
    BindSheetKey();
}

void TForm1::CreateControls() {
    Label1 = new toolkit::Label(this, QStringLiteral("Введіть десяткове число"));
    StyleLabel(Label1, {16, 7, 187, 16}, kLarge, true, kNavy);
    Edit1 = new toolkit::Edit(this);
    StyleField(Edit1, {16, 23, 249, 21}, kSmall, true, kNavy);
    Edit1->setMaxLength(kLongestInput);
    Label2 = new toolkit::Label(this, QStringLiteral("Введіть систему числення"));
    StyleLabel(Label2, {16, 60, 197, 16}, kLarge, true, kNavy);
    Edit3 = new toolkit::Edit(this);
    StyleField(Edit3, {224, 58, 41, 21}, kSmall, true, kNavy);
    Edit3->setMaxLength(kLongestInput);
    Label3 = new toolkit::Label(this, QStringLiteral("Результат переведення"));
    StyleLabel(Label3, {16, 91, 182, 16}, kLarge, true, kMaroon);
    Edit2 = new toolkit::Edit(this);
    StyleField(Edit2, {16, 107, 249, 21}, kSmall, true, kRed);
    Button1 = new toolkit::Button(this, QStringLiteral("Результат"));
    Style(Button1, {17, 144, 81, 33}, kSmall, true, QColor(), QPalette::ButtonText);
    Button1->setEnabled(false);
    Button2 = new toolkit::Button(this, QStringLiteral("Чистити"));
    Style(Button2, {100, 144, 82, 33}, kSmall, true, QColor(), QPalette::ButtonText);
    Button3 = new toolkit::Button(this, QStringLiteral("Вихід"));
    Style(Button3, {184, 144, 81, 33}, kSmall, true, QColor(), QPalette::ButtonText);
    Label4 = new toolkit::Label(this, QStringLiteral("Результат послідовного ділення"));
    StyleLabel(Label4, {280, 8, 163, 13}, kSmall, false, kOlive);
    Memo1 = new toolkit::Memo(this);
    StyleField(Memo1, {296, 24, 137, 153}, kSmall, false, kOlive);
}

void TForm1::SetTabOrder() {
    toolkit::SetTabOrder({Edit1, Edit3, Edit2, Button1, Memo1, Button2, Button3});
}

// A screen reader names each field by the caption beside it.
void TForm1::SetAccessibleNames() {
    const std::pair<toolkit::Label*, QWidget*> captions[] = {
        {Label1, Edit1}, {Label2, Edit3}, {Label3, Edit2}, {Label4, Memo1}};
    for (const auto& [label, field] : captions) {
        label->setBuddy(field);
        field->setAccessibleName(label->text());
    }
}

void TForm1::BindEvents() {
    Edit1->OnChange = [this] { Edit1Change(); };
    Edit3->OnChange = [this] { Edit3Change(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
}

bool TForm1::BothFieldsHoldText() const {
    return !Edit1->IsEmpty() && !Edit3->IsEmpty();
}

// A failing check always drops the last character, wherever the offending one stands; the
// nested run then checks the shorter text. Kept on purpose: an empty text fails too, so
// deleting the last character warns, and N bad characters pasted bring N + 1 warnings; a sign
// or a hexadecimal prefix typed first fails like a letter, so such numbers are pasted or get
// their sign in front afterwards.
void TForm1::Edit1Change() {
    if (!ValueOf(*Edit1)) {
        toolkit::ShowWarning(texts::kNotADigitInNumber);
        Edit1->DropLastCharacter();
        Edit1->PutCaretAtEnd();
    }
    if (BothFieldsHoldText()) {
        Button1->setEnabled(true);
    }
}

// Every step reads the base anew: an earlier step or a nested run may have rewritten it.
// Kept on purpose: a lone 1 is refused at once, so bases from 10 to 19 (100 to 199, ...) are
// pasted whole or built by editing, never typed digit by digit.
void TForm1::Edit3Change() {
    if (!ValueOf(*Edit3)) {
        toolkit::ShowWarning(texts::kNotADigitInBase);
        Edit3->DropLastCharacter();
        Edit3->PutCaretAtEnd();
        Button1->setEnabled(false);
    }
    if (ValueOf(*Edit3) == 0) {
        toolkit::ShowWarning(texts::kBaseZero);
        Edit3->SetText(QStringLiteral("2"));
        toolkit::FocusFromProgram(Edit3);
        Button1->setEnabled(false);
    }
    // Of the bases without positional notation, only 1 and -1 can be left here: 0 was replaced.
    if (const auto base = ValueOf(*Edit3); base && !conversion::HasPositionalNotation(*base)) {
        toolkit::ShowWarning(texts::kBaseOne);
        Edit3->SetText(QStringLiteral("2"));
        Button1->setEnabled(false);
    }
    if (BothFieldsHoldText()) {
        Button1->setEnabled(true);
    }
}

void TForm1::Button1Click() {
    // An open explanation goes straight to the new conversion, or to its hint when this fails.
    traced_.reset();
    lastConversion_.reset();
    Memo1->Clear();
    std::int32_t number = 0;
    std::int32_t base = 0;
    conversion::TConversion result;
    try {
        number = conversion::IntegerFromText(Edit1->Text().toStdString());
        base = conversion::IntegerFromText(Edit3->Text().toStdString());
        result = conversion::ConvertBySuccessiveDivision(number, base);
    } catch (...) {
        ForgetConversion();
        throw;
    }
    for (const auto& step : result.steps) {
        Memo1->AppendLine(QString::fromStdString(conversion::FormatStepLine(step)));
    }
    Edit2->SetText(QString::fromStdString(result.digits));
    // Brings the trace back to its first line without changing it.
    Memo1->InsertLine(0, QStringLiteral("..."));
    Memo1->DeleteLine(0);
    // The focus goes to the trace on purpose, so that it can be read and scrolled at once.
    toolkit::FocusFromProgram(Memo1);
    RememberResult(number, base);
}

void TForm1::Button2Click() {
    ForgetConversion();
    Memo1->Clear();
    Edit2->SetText(QString());
    toolkit::FocusFromProgram(Edit1);
    // Disabled although both fields keep their text: the next change of either enables it.
    Button1->setEnabled(false);
}

void TForm1::Button3Click() {
    close();
}

// The explanation window: F1, an entry in the context menus of the trace and the result, and
// the trace's caret selecting the matching row.
void TForm1::WireExplanation() {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this,
            [this] { toolkit::RunGuarded([this] { ShowExplanation(); }); });
    OfferExplanationIn(Memo1, Memo1->viewport(),
                       [this] { return Memo1->createStandardContextMenu(); });
    OfferExplanationIn(Edit2, Edit2, [this] { return Edit2->createStandardContextMenu(); });
    connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        toolkit::RunGuarded([this] {
            // A conversion handed over by the self-check has no lines in the trace.
            if (explanation_ && explanation_->isVisible() && traced_ &&
                traced_ == lastConversion_) {
                explanation_->SelectStep(Memo1->textCursor().blockNumber());
            }
        });
    });
}

// Qt's own entries first, then ours.
void TForm1::OfferExplanationIn(QWidget* control, QWidget* coordinates,
                                const std::function<QMenu*()>& standardMenu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, coordinates, standardMenu](const QPoint& at) {
                toolkit::RunGuarded([&] {
                    const std::unique_ptr<QMenu> menu(standardMenu());
                    menu->addSeparator();
                    QAction* entry = menu->addAction(QStringLiteral("Пояснення"));
                    entry->setShortcut(QKeySequence(Qt::Key_F1));
                    connect(entry, &QAction::triggered, this,
                            [this] { toolkit::RunGuarded([this] { ShowExplanation(); }); });
                    menu->exec(coordinates->mapToGlobal(at));
                });
            });
}

explanation::ExplanationWindow& TForm1::Explanation() {
    if (!explanation_) {
        explanation_ = new explanation::ExplanationWindow(this);
        explanation_->OnSelfCheck = [this] { PractiseExplained(); };
        if (lastConversion_) {
            explanation_->Explain(lastConversion_->first, lastConversion_->second);
        }
    }
    return *explanation_;
}

void TForm1::ShowExplanation() {
    Explanation().Open();
}

void TForm1::ExplainConversion(std::int32_t number, std::int32_t base) {
    RememberConversion(number, base);
    Explanation().Open();
}

void TForm1::RememberResult(std::int32_t number, std::int32_t base) {
    traced_.emplace(number, base);
    RememberConversion(number, base);
}

void TForm1::RememberConversion(std::int32_t number, std::int32_t base) {
    lastConversion_.emplace(number, base);
    if (explanation_) {
        explanation_->Explain(number, base);
    }
}

void TForm1::ForgetConversion() {
    traced_.reset();
    lastConversion_.reset();
    if (explanation_) {
        explanation_->Forget();
    }
}

// A shortcut of this window only: in the self-check's table F2 edits a cell.
void TForm1::BindSelfCheckKey() {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(key, &QShortcut::activated, this,
            [this] { toolkit::RunGuarded([this] { ShowSelfCheck(); }); });
}

self_check::SelfCheckWindow& TForm1::SelfCheck() {
    if (!selfCheck_) {
        selfCheck_ = new self_check::SelfCheckWindow(this);
        selfCheck_->OnShowSolution = [this](std::int32_t number, std::int32_t base) {
            ExplainConversion(number, base);
        };
        // A task in another direction goes to the explanation's own row, not to the trace's.
        selfCheck_->OnShowTask = [this](std::int32_t number, std::int32_t from, std::int32_t to) {
            Explanation().ExplainTask(number, from, to);
            Explanation().Open();
        };
        selfCheck_->OnShowSheet = [this] { ShowSheet(); };
    }
    return *selfCheck_;
}

// The task is what the fields hold now; Result need not have run, and its answer is not shown.
void TForm1::ShowSelfCheck() {
    if (!SelfCheck().isVisible()) {
        selfCheck_->TakeTask(ValueOf(*Edit1), ValueOf(*Edit3));
    }
    selfCheck_->Open();
}

// The explanation's own task where the self-check has its topic, else the fields' task.
void TForm1::PractiseExplained() {
    const std::optional<conversion::Task> task = Explanation().ShownTask();
    const std::optional<conversion::Topic> topic =
        task ? conversion::TopicOf(task->number.base, task->toBase) : std::nullopt;
    if (!topic) {
        ShowSelfCheck();
        return;
    }
    SelfCheck().OpenTask(*topic, task->number.value, task->number.base, task->toBase);
}

// A shortcut of this window only, like F1 and F2.
void TForm1::BindSheetKey() {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(key, &QShortcut::activated, this,
            [this] { toolkit::RunGuarded([this] { ShowSheet(); }); });
}

void TForm1::ShowSheet() {
    if (!sheet_) {
        sheet_ = new sheet::SheetWindow(this);
    }
    sheet_->Open();
}
