#include "explanation/explanation_window.h"

#include "conversion/conversion.h"
#include "explanation/step_colours.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// 9 pt at 96 dpi: a size larger than the main window's, for reading at length.
constexpr int kTextHeight = 12;
// The longest table there is (2147483647 in base 2) is shown whole when the screen allows.
constexpr int kTallestTable = 31;
// Wide enough that the check and Horner's scheme of a 31-digit number take a few lines each.
constexpr int kNarrowest = 860;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString Escaped(const std::string& text) {
    return FromUtf8(text).toHtmlEscaped();
}

QString Title(std::int32_t number, std::int32_t base) {
    return QStringLiteral("Пояснення: %1 → система %2").arg(number).arg(base);
}

bool AnyAdjusted(const conversion::Working& working) {
    return std::any_of(working.rows.begin(), working.rows.end(),
                       [](const conversion::WorkingRow& row) { return row.adjusted; });
}

// Beyond base 36 the result field runs multi-character digits together.
bool HasLongDigits(const conversion::Working& working) {
    return working.base > 36 || working.base < -36;
}

// The table on screen: the division columns, the digit's place and, for a negative base that
// needed it, how the remainder was brought into range.
QStringList ScreenHeader(const conversion::Working& working) {
    QStringList header;
    for (const auto& cell : conversion::DivisionTableHeader()) {
        header << FromUtf8(cell);
    }
    header << QStringLiteral("Розряд");
    if (AnyAdjusted(working)) {
        header << QStringLiteral("Поправка");
    }
    return header;
}

QStringList ScreenCells(const conversion::WorkingRow& row, std::size_t step, bool adjustments) {
    QStringList cells;
    for (const auto& cell : conversion::DivisionTableCells(row, step)) {
        cells << FromUtf8(cell);
    }
    cells << QString::number(row.place);
    if (adjustments) {
        cells << FromUtf8(conversion::AdjustmentText(row));
    }
    return cells;
}

// The table's text as it pastes into a spreadsheet or a word processor.
QString TableHtml(const conversion::Working& working) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (const auto& cell : conversion::DivisionTableHeader()) {
        html += QStringLiteral("<th>") + Escaped(cell) + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>");
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        html += QStringLiteral("<tr>");
        for (const auto& cell : conversion::DivisionTableCells(working.rows[i], i + 1)) {
            html += QStringLiteral("<td>") + Escaped(cell) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A row's pieces in its colour; a selected row's in the selection's colours, underlined, so that
// the link shows without telling colours apart.
QString PiecesHtml(const conversion::TextPieces& pieces, const std::vector<bool>& selected,
                   const QPalette& palette) {
    QString html;
    for (const auto& piece : pieces) {
        const QString text = Escaped(piece.text);
        if (!piece.row) {
            html += text;
        } else if (*piece.row < selected.size() && selected[*piece.row]) {
            html += QStringLiteral(
                        "<span style=\"background-color:%1; color:%2; font-weight:bold; "
                        "text-decoration:underline\">%3</span>")
                        .arg(palette.color(QPalette::Highlight).name(),
                             palette.color(QPalette::HighlightedText).name(), text);
        } else {
            html += QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
                        .arg(StepColour(*piece.row).name(), text);
        }
    }
    return html;
}

// Ctrl+C copies the selected rows as tab-separated lines, as they stand on screen.
class StepTable : public QTableWidget {
  public:
    StepTable(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {}

    QSize sizeHint() const override {
        int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        for (int column = 0; column < columnCount(); ++column) {
            width += columnWidth(column);
        }
        const int rows = std::min(rowCount(), kTallestTable);
        const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                           rows * verticalHeader()->defaultSectionSize();
        return {width, height};
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            toolkit::RunGuarded([this] { CopySelectedRows(); });
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

  private:
    void CopySelectedRows() {
        QString text;
        for (int row = 0; row < rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < columnCount(); ++column) {
                const QTableWidgetItem* cell = item(row, column);
                if (cell && cell->isSelected()) {
                    cells << cell->text();
                }
            }
            if (!cells.isEmpty()) {
                text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
            }
        }
        if (!text.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
        }
    }
};

QTableWidget* BuildTable(const conversion::Working& working, QWidget* parent) {
    const bool adjustments = AnyAdjusted(working);
    const QStringList header = ScreenHeader(working);
    auto* table = new StepTable(static_cast<int>(working.rows.size()),
                                static_cast<int>(header.size()), parent);
    table->setObjectName(QStringLiteral("table"));
    table->setAccessibleName(QStringLiteral("Ділення крок за кроком"));
    table->setHorizontalHeaderLabels(header);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    // One line of text a row, with room for the selection's frame: the style's default is
    // half as tall again, and 31 rows of it would not fit a 1024-pixel screen.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    const int digitColumn = static_cast<int>(conversion::DivisionTableHeader().size()) - 1;
    QFont marked = table->font();
    marked.setBold(true);
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        const QStringList cells = ScreenCells(working.rows[i], i + 1, adjustments);
        for (int column = 0; column < cells.size(); ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            // The digit and its place carry the row's colour, as they do in the lines below.
            if (column == digitColumn || column == digitColumn + 1) {
                cell->setForeground(StepColour(i));
                cell->setFont(marked);
            }
            table->setItem(static_cast<int>(i), column, cell);
        }
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QLabel* TextLine(const QString& plain, const char* name, QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(QLatin1String(name));
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setAccessibleName(plain);
    line->setTextFormat(Qt::PlainText);
    line->setText(plain);
    return line;
}

QLabel* ColouredLine(const QString& prefix, const conversion::TextPieces& pieces, const char* name,
                     QWidget* parent) {
    QLabel* line = TextLine(prefix + FromUtf8(conversion::Joined(pieces)), name, parent);
    line->setTextFormat(Qt::RichText);
    return line;
}

const QString kDigitsPrefix = QStringLiteral("Цифри від останнього ділення до першого: ");
const QString kCheckPrefix = QStringLiteral("Перевірка: ");
const QString kHornerPrefix = QStringLiteral("Схема Горнера: ");
const QString kResultPrefix = QStringLiteral("Результат: ");

QString AdjustmentNote(std::int64_t base) {
    return QStringLiteral(
               "Основа від’ємна, тож остача має бути від 0 до %1: від’ємну остачу збільшуємо "
               "на %2, а частку — на 1 (стовпчик «Поправка»).")
        .arg(-base - 1)
        .arg(-base);
}

QString SpacedNote(const conversion::Working& working) {
    return QStringLiteral(
               "Основа більша за 36, тож кожна цифра — десяткове число, і в полі результату "
               "цифри зливаються; через пробіл: ") +
           FromUtf8(conversion::SpacedDigits(working));
}

}  // namespace

ExplanationWindow::ExplanationWindow(QWidget* owner) {
    setParent(owner, Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(toolkit::UiFont(kTextHeight, false));
    layout_ = new QVBoxLayout(this);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    closeButton_ = new toolkit::Button(this, QStringLiteral("Закрити"));
    closeButton_->setObjectName(QStringLiteral("close"));
    closeButton_->OnClick = [this] { close(); };
    buttons_->addWidget(closeButton_);
    layout_->addLayout(buttons_);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this,
            [this] { toolkit::RunGuarded([this] { close(); }); });
    if (owner) {
        owner->installEventFilter(this);
    }
    ShowHint();
}

ExplanationWindow::~ExplanationWindow() = default;

void ExplanationWindow::Explain(std::int32_t number, std::int32_t base) {
    if (!conversion::HasPositionalNotation(base)) {
        Forget();
        return;
    }
    conversion::Working working = conversion::WorkOut(number, base);
    conversion::TextPieces digits = conversion::DigitsWithPlaces(working);
    conversion::TextPieces check = conversion::PowersCheckPieces(working);
    explained_ = Explained{number, base, std::move(working), std::move(digits), std::move(check)};
    DropShownParts();
    ShowExplained();
}

void ExplanationWindow::Forget() {
    explained_.reset();
    DropShownParts();
    ShowHint();
}

void ExplanationWindow::SelectStep(int row) {
    if (table_ && row >= 0 && row < table_->rowCount()) {
        table_->selectRow(row);
        table_->scrollToItem(table_->item(row, 0));
    }
}

void ExplanationWindow::Open() {
    if (!sized_) {
        resize(ContentSize());
        PlaceBesideOwner();
        sized_ = true;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool ExplanationWindow::eventFilter(QObject* watched, QEvent* event) {
    // The owner's window is closing, and with it the program.
    if (watched == parent() && event->type() == QEvent::Close) {
        close();
    }
    return toolkit::Form::eventFilter(watched, event);
}

void ExplanationWindow::DropShownParts() {
    delete shown_;
    delete copyButton_;
    delete saveButton_;
    shown_ = nullptr;
    copyButton_ = nullptr;
    saveButton_ = nullptr;
    table_ = nullptr;
    digitsLine_ = nullptr;
    checkLine_ = nullptr;
}

void ExplanationWindow::ShowHint() {
    setWindowTitle(QStringLiteral("Пояснення"));
    QLabel* hint = TextLine(QStringLiteral("Спершу натисніть «Результат»."), "hint", this);
    hint->setAlignment(Qt::AlignCenter);
    layout_->insertWidget(0, hint, 1);
    hint->show();
    shown_ = hint;
    ReadInLayoutOrder();
}

void ExplanationWindow::ShowExplained() {
    setWindowTitle(Title(explained_->number, explained_->base));
    auto* parts = new QWidget(this);
    auto* column = new QVBoxLayout(parts);
    column->setContentsMargins(0, 0, 0, 0);
    table_ = BuildTable(explained_->working, parts);
    column->addWidget(table_, 1);
    AddTextParts(column);
    layout_->insertWidget(0, parts, 1);
    parts->show();
    shown_ = parts;
    AddButtons();
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { toolkit::RunGuarded([this] { ShowSelection(); }); });
    ShowSelection();
    // A longer working than the window was sized for makes it taller, up to the screen.
    if (sized_) {
        const int wanted = ContentSize().height();
        if (wanted > height()) {
            resize(width(), wanted);
        }
    }
}

// Below the table, one line each; a section added later (a drawing) goes after them.
void ExplanationWindow::AddTextParts(QVBoxLayout* parts) {
    const conversion::Working& working = explained_->working;
    QWidget* parent = parts->parentWidget();
    if (AnyAdjusted(working)) {
        parts->addWidget(TextLine(AdjustmentNote(working.base), "adjustment", parent));
    }
    digitsLine_ = ColouredLine(kDigitsPrefix, explained_->digits, "digits", parent);
    parts->addWidget(digitsLine_);
    parts->addWidget(TextLine(kResultPrefix + FromUtf8(working.digits), "result", parent));
    if (HasLongDigits(working)) {
        parts->addWidget(TextLine(SpacedNote(working), "spaced", parent));
    }
    checkLine_ = ColouredLine(kCheckPrefix, explained_->check, "check", parent);
    parts->addWidget(checkLine_);
    parts->addWidget(
        TextLine(kHornerPrefix + FromUtf8(conversion::HornerLine(working)), "horner", parent));
}

void ExplanationWindow::AddButtons() {
    copyButton_ = new toolkit::Button(this, QStringLiteral("Копіювати таблицю"));
    copyButton_->setObjectName(QStringLiteral("copy"));
    copyButton_->OnClick = [this] { CopyTable(); };
    saveButton_ = new toolkit::Button(this, QStringLiteral("Зберегти PDF…"));
    saveButton_->setObjectName(QStringLiteral("savePdf"));
    saveButton_->OnClick = [this] { SavePdf(); };
    buttons_->insertWidget(0, copyButton_);
    buttons_->insertWidget(1, saveButton_);
    copyButton_->show();
    saveButton_->show();
    QWidget::setTabOrder(table_, copyButton_);
    QWidget::setTabOrder(copyButton_, saveButton_);
    QWidget::setTabOrder(saveButton_, closeButton_);
    ReadInLayoutOrder();
}

// A screen reader meets the window's parts in the order they were made; the buttons, made before
// the parts above them, go to the end.
void ExplanationWindow::ReadInLayoutOrder() {
    for (QWidget* button : {static_cast<QWidget*>(copyButton_), static_cast<QWidget*>(saveButton_),
                            static_cast<QWidget*>(closeButton_)}) {
        if (button) {
            button->raise();
        }
    }
}

std::vector<bool> ExplanationWindow::SelectedRows() const {
    std::vector<bool> selected(explained_->working.rows.size(), false);
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        selected[static_cast<std::size_t>(index.row())] = true;
    }
    return selected;
}

void ExplanationWindow::ShowSelection() {
    if (!explained_ || !table_) {
        return;
    }
    const std::vector<bool> selected = SelectedRows();
    digitsLine_->setText(kDigitsPrefix.toHtmlEscaped() +
                         PiecesHtml(explained_->digits, selected, palette()));
    checkLine_->setText(kCheckPrefix.toHtmlEscaped() +
                        PiecesHtml(explained_->check, selected, palette()));
}

void ExplanationWindow::CopyTable() {
    auto* table = new QMimeData;
    table->setText(FromUtf8(conversion::DivisionTable(explained_->working)));
    table->setHtml(TableHtml(explained_->working));
    QGuiApplication::clipboard()->setMimeData(table);
}

QString ExplanationWindow::DefaultFileName() const {
    return QDir::home().filePath(
        QStringLiteral("пояснення-%1-%2.pdf").arg(explained_->number).arg(explained_->base));
}

void ExplanationWindow::SavePdf() {
    QFileDialog dialog(this, QStringLiteral("Зберегти пояснення в PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Документи PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(DefaultFileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    WritePdf(dialog.selectedFiles().constFirst());
}

// Written to a temporary file beside the target and renamed over it only when complete, so a
// failure leaves no partial file behind.
void ExplanationWindow::WritePdf(const QString& path) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QPdfWriter writer(&file);
        writer.setTitle(windowTitle());
        writer.setCreator(toolkit::ApplicationTitle());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        ExplanationDocument()->print(&writer);
        written = file.commit();
    }
    if (!written) {
        toolkit::ShowError(QStringLiteral("Не вдалося записати файл «%1»: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

// The whole explanation as one document, from which the PDF is printed; later sections are
// appended to it.
std::unique_ptr<QTextDocument> ExplanationWindow::ExplanationDocument() const {
    const conversion::Working& working = explained_->working;
    QString html = QStringLiteral("<h2>") + windowTitle().toHtmlEscaped() + QStringLiteral("</h2>");
    const bool adjustments = AnyAdjusted(working);
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    for (const QString& cell : ScreenHeader(working)) {
        html += QStringLiteral("<th>") + cell.toHtmlEscaped() + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>");
    const int digitColumn = static_cast<int>(conversion::DivisionTableHeader().size()) - 1;
    for (std::size_t i = 0; i < working.rows.size(); ++i) {
        html += QStringLiteral("<tr>");
        const QStringList cells = ScreenCells(working.rows[i], i + 1, adjustments);
        for (int column = 0; column < cells.size(); ++column) {
            const QString text = cells[column].toHtmlEscaped();
            html += column == digitColumn || column == digitColumn + 1
                        ? QStringLiteral("<td style=\"color:%1\"><b>%2</b></td>")
                              .arg(StepColour(i).name(), text)
                        : QStringLiteral("<td>") + text + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    const auto paragraph = [&html](const QString& inner) {
        html += QStringLiteral("<p>") + inner + QStringLiteral("</p>");
    };
    if (adjustments) {
        paragraph(AdjustmentNote(working.base).toHtmlEscaped());
    }
    const std::vector<bool> none;
    paragraph(kDigitsPrefix.toHtmlEscaped() + PiecesHtml(explained_->digits, none, palette()));
    paragraph((kResultPrefix + FromUtf8(working.digits)).toHtmlEscaped());
    if (HasLongDigits(working)) {
        paragraph(SpacedNote(working).toHtmlEscaped());
    }
    paragraph(kCheckPrefix.toHtmlEscaped() + PiecesHtml(explained_->check, none, palette()));
    paragraph((kHornerPrefix + FromUtf8(conversion::HornerLine(working))).toHtmlEscaped());

    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(toolkit::UiFont(kTextHeight, false));
    document->setHtml(html);
    return document;
}

// Wide enough that the lines below the table wrap little, tall enough for the table's rows (up
// to the longest table) and the lines; never beyond the screen.
QSize ExplanationWindow::ContentSize() const {
    const int width = std::max(kNarrowest, layout_->sizeHint().width());
    const int height = layout_->hasHeightForWidth() ? layout_->heightForWidth(width)
                                                    : layout_->sizeHint().height();
    QSize wanted(width, height);
    if (const QScreen* where = screen()) {
        wanted = wanted.boundedTo(where->availableGeometry().size() * 9 / 10);
    }
    return wanted;
}

// Beside the main window where the screen has room, so that neither hides the other.
void ExplanationWindow::PlaceBesideOwner() {
    const QWidget* owner = parentWidget();
    const QScreen* where = screen();
    if (!owner || !where) {
        return;
    }
    const QRect room = where->availableGeometry();
    const QRect beside = owner->frameGeometry();
    constexpr int kGap = 8;
    QRect frame = frameGeometry();
    if (beside.right() + kGap + frame.width() <= room.right()) {
        frame.moveLeft(beside.right() + kGap);
    } else if (beside.left() - kGap - frame.width() >= room.left()) {
        frame.moveRight(beside.left() - kGap);
    } else {
        return;
    }
    frame.moveTop(std::max(room.top(), std::min(beside.top(), room.bottom() - frame.height())));
    move(frame.topLeft());
}
