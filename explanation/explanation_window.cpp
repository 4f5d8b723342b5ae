#include "explanation/explanation_window.h"

#include "conversion/conversion.h"
#include "explanation/step_colours.h"
#include "staircase/staircase_page.h"
#include "staircase/staircase_painting.h"
#include "staircase/staircase_view.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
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
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// A wrapped line of the explanation, read out as a label with its plain text. QLabel lays rich
// text out twice for every height it is asked (at the width asked, then back at its own), and
// parses it twice; for the long lines of a 31-row working that doubled the time to open the
// window. This line keeps its text in a document of its own (its child, which a test can read),
// lays it out once per width and paints that layout.
class ExplanationLine : public QLabel {
  public:
    ExplanationLine(const QString& plain, const char* name, QWidget* parent)
        : QLabel(parent), document_(new QTextDocument(this)) {
        setObjectName(QLatin1String(name));
        setAccessibleName(plain);
        setTextFormat(Qt::PlainText);
        setText(plain);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        document_->setDocumentMargin(0);
        document_->setDefaultFont(font());
        // Laid out at the width the window's layout will most likely give, the text is usually
        // shaped once, when it is set.
        if (const QLayout* outer = window()->layout()) {
            const QMargins margins = outer->contentsMargins();
            laidOutAt_ = window()->width() - margins.left() - margins.right();
            document_->setTextWidth(laidOutAt_);
        }
    }

    void ShowPlain(const QString& text) {
        document_->setPlainText(text);
        Changed();
    }
    // Each piece in its format; built through a cursor, which is several times faster than
    // parsing the same as HTML.
    void ShowPieces(const QList<std::pair<QString, QTextCharFormat>>& pieces) {
        document_->clear();
        QTextCursor cursor(document_);
        cursor.beginEditBlock();
        for (const auto& [text, format] : pieces) {
            cursor.insertText(text, format);
        }
        cursor.endEditBlock();
        Changed();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        for (const auto& [known, height] : heights_) {
            if (known == width) {
                return height;
            }
        }
        const QMargins margins = contentsMargins();
        LayOut(width - margins.left() - margins.right());
        const int height = static_cast<int>(std::ceil(document_->size().height())) + margins.top() +
                           margins.bottom();
        // A few widths are asked for again and again while the layout settles.
        if (heights_.size() == 8) {
            heights_.erase(heights_.begin());
        }
        heights_.emplace_back(width, height);
        return height;
    }
    QSize minimumSizeHint() const override {
        return {fontMetrics().averageCharWidth() * 20, fontMetrics().height()};
    }
    // The layout asks for the height at the width it gives; one line stands for the rest.
    QSize sizeHint() const override {
        return {fontMetrics().averageCharWidth() * 60, fontMetrics().height()};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const QRect area = contentsRect();
        LayOut(area.width());
        QPainter painter(this);
        painter.translate(area.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        document_->documentLayout()->draw(&painter, context);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) {
            document_->setDefaultFont(font());
            laidOutAt_ = -1;
            Changed();
        }
        QLabel::changeEvent(event);
    }

  private:
    void Changed() {
        heights_.clear();
        updateGeometry();
        update();
    }

    void LayOut(int width) const {
        if (width != laidOutAt_) {
            document_->setTextWidth(width);
            laidOutAt_ = width;
        }
    }

    QTextDocument* document_;
    mutable int laidOutAt_ = -1;
    mutable std::vector<std::pair<int, int>> heights_;
};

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

// A row's pieces in its colour, as the PDF shows them.
QString PiecesHtml(const conversion::TextPieces& pieces) {
    QString html;
    for (const auto& piece : pieces) {
        const QString text = Escaped(piece.text);
        html += piece.row ? QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
                                .arg(StepColour(*piece.row).name(), text)
                          : text;
    }
    return html;
}

// A row's pieces in its colour; a selected row's in the selection's colours, underlined, so that
// the link shows without telling colours apart.
QList<std::pair<QString, QTextCharFormat>> FormattedPieces(const QString& prefix,
                                                           const conversion::TextPieces& pieces,
                                                           const std::vector<bool>& selected,
                                                           const QPalette& palette) {
    QList<std::pair<QString, QTextCharFormat>> formatted;
    formatted.append({prefix, QTextCharFormat()});
    for (const auto& piece : pieces) {
        QTextCharFormat format;
        if (piece.row) {
            format.setFontWeight(QFont::Bold);
            if (*piece.row < selected.size() && selected[*piece.row]) {
                format.setBackground(palette.color(QPalette::Highlight));
                format.setForeground(palette.color(QPalette::HighlightedText));
                format.setFontUnderline(true);
            } else {
                format.setForeground(StepColour(*piece.row));
            }
        }
        formatted.append({FromUtf8(piece.text), format});
    }
    return formatted;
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

// Each column as wide as its widest text. resizeColumnsToContents() asks the style for every
// cell's full size hint, which took a third of the time to open a 31-row table.
void FitColumns(QTableWidget& table, const QFont& marked) {
    const QFontMetrics plain(table.font());
    const QFontMetrics bold(marked);
    const int margins =
        2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 4;
    for (int column = 0; column < table.columnCount(); ++column) {
        int width = table.horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < table.rowCount(); ++row) {
            const QTableWidgetItem* cell = table.item(row, column);
            const QFontMetrics& metrics = cell->font().bold() ? bold : plain;
            width = std::max(width, metrics.horizontalAdvance(cell->text()) + margins);
        }
        table.setColumnWidth(column, width);
    }
}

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
    FitColumns(*table, marked);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QLabel* PlainLine(const QString& plain, const char* name, QWidget* parent) {
    auto* line = new ExplanationLine(plain, name, parent);
    line->ShowPlain(plain);
    return line;
}

const QString kDigitsPrefix = QStringLiteral("Цифри від останнього ділення до першого: ");
const QString kCheckPrefix = QStringLiteral("Перевірка: ");
const QString kHornerPrefix = QStringLiteral("Схема Горнера: ");
const QString kResultPrefix = QStringLiteral("Результат: ");
const QString kStaircaseTitle = QStringLiteral("Ділення кутом");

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
    // The width it opens at, unless the table needs more; the lines lay themselves out for it.
    resize(kNarrowest, height());
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(toolkit::UiFont(kTextHeight, false));
    layout_ = new QVBoxLayout(this);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    // Practice needs no explained conversion, so this stays with the hint too.
    selfCheckButton_ = new toolkit::Button(this, QStringLiteral("Перевір себе"));
    selfCheckButton_->setObjectName(QStringLiteral("selfCheck"));
    selfCheckButton_->OnClick = [this] {
        if (OnSelfCheck) {
            OnSelfCheck();
        }
    };
    buttons_->addWidget(selfCheckButton_);
    closeButton_ = new toolkit::Button(this, QStringLiteral("Закрити"));
    closeButton_->setObjectName(QStringLiteral("close"));
    closeButton_->OnClick = [this] { close(); };
    buttons_->addWidget(closeButton_);
    QWidget::setTabOrder(selfCheckButton_, closeButton_);
    layout_->addLayout(buttons_);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this,
            [this] { toolkit::RunGuarded([this] { close(); }); });
    if (owner) {
        owner->installEventFilter(this);
    }
}

ExplanationWindow::~ExplanationWindow() = default;

void ExplanationWindow::Explain(std::int32_t number, std::int32_t base) {
    if (!conversion::HasPositionalNotation(base)) {
        Forget();
        return;
    }
    conversion::Working working = conversion::WorkOutAsTaught(number, base);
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
    // Made on first use: a window that is handed a conversion at once never shows the hint.
    if (!shown_) {
        ShowHint();
    }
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
    if (tabs_) {
        shownTab_ = tabs_->currentIndex();
    }
    delete shown_;
    delete copyButton_;
    delete saveButton_;
    shown_ = nullptr;
    copyButton_ = nullptr;
    saveButton_ = nullptr;
    table_ = nullptr;
    tabs_ = nullptr;
    staircase_ = nullptr;
    drawing_ = nullptr;
    digitsLine_ = nullptr;
    checkLine_ = nullptr;
}

void ExplanationWindow::ShowHint() {
    setWindowTitle(QStringLiteral("Пояснення"));
    QLabel* hint = PlainLine(QStringLiteral("Спершу натисніть «Результат»."), "hint", this);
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
    tabs_ = new QTabWidget(parts);
    tabs_->setObjectName(QStringLiteral("tabs"));
    table_ = BuildTable(explained_->working, tabs_);
    tabs_->addTab(table_, QStringLiteral("Таблиця"));
    drawing_ = new staircase::StaircasePage(tabs_);
    staircase_ = drawing_->Area();
    staircase_->setObjectName(QStringLiteral("staircase"));
    // A drawing is looked at rather than read: a third larger than the text around it.
    staircase_->setFont(toolkit::UiFont(kTextHeight * 4 / 3, false));
    drawing_->Show(explained_->working, StepColour, ending_);
    drawing_->OnEndingChanged = [this](conversion::StaircaseEnding ending) { ending_ = ending; };
    tabs_->addTab(drawing_, kStaircaseTitle);
    tabs_->setCurrentIndex(shownTab_);
    column->addWidget(tabs_, 1);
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
        parts->addWidget(PlainLine(AdjustmentNote(working.base), "adjustment", parent));
    }
    if (const std::string note = conversion::MagnitudeNote(working); !note.empty()) {
        parts->addWidget(PlainLine(FromUtf8(note), "magnitude", parent));
    }
    if (const std::string note = conversion::ShortEndingNote(working); !note.empty()) {
        parts->addWidget(PlainLine(FromUtf8(note), "shortEnding", parent));
    }
    digitsLine_ = new ExplanationLine(
        kDigitsPrefix + FromUtf8(conversion::Joined(explained_->digits)), "digits", parent);
    parts->addWidget(digitsLine_);
    parts->addWidget(PlainLine(kResultPrefix + FromUtf8(working.digits), "result", parent));
    if (HasLongDigits(working)) {
        parts->addWidget(PlainLine(SpacedNote(working), "spaced", parent));
    }
    checkLine_ = new ExplanationLine(kCheckPrefix + FromUtf8(conversion::Joined(explained_->check)),
                                     "check", parent);
    parts->addWidget(checkLine_);
    parts->addWidget(
        PlainLine(kHornerPrefix + FromUtf8(conversion::HornerLine(working)), "horner", parent));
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
    toolkit::SetTabOrder({table_, staircase_->View(), drawing_->ShortEndingBox(), copyButton_,
                          saveButton_, selfCheckButton_, closeButton_});
    ReadInLayoutOrder();
}

// A screen reader meets the window's parts in the order they were made; the buttons, made before
// the parts above them, go to the end.
void ExplanationWindow::ReadInLayoutOrder() {
    for (QWidget* button :
         {static_cast<QWidget*>(copyButton_), static_cast<QWidget*>(saveButton_),
          static_cast<QWidget*>(selfCheckButton_), static_cast<QWidget*>(closeButton_)}) {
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
    digitsLine_->ShowPieces(
        FormattedPieces(kDigitsPrefix, explained_->digits, selected, palette()));
    checkLine_->ShowPieces(FormattedPieces(kCheckPrefix, explained_->check, selected, palette()));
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
        PrintTo(writer);
        written = file.commit();
    }
    if (!written) {
        toolkit::ShowError(QStringLiteral("Не вдалося записати файл «%1»: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

// The explanation's text page by page, as QTextDocument::print lays out a paginated document
// (2 cm margins inside the page's, the page number at the foot), but in screen pixels scaled up
// to the writer's, so that the window's pixel-sized fonts print at their size on screen. Then
// the drawing of the divisions: under the text where it fits, else on a page of its own,
// shrunk where it is wider or taller than the page.
void ExplanationWindow::PrintTo(QPdfWriter& writer) const {
    constexpr double kScreenDpi = 96;
    auto document = ExplanationDocument();
    QPainter painter(&writer);
    const double scale = writer.logicalDpiX() / kScreenDpi;
    painter.scale(scale, scale);
    const QRectF body(0, 0, writer.width() / scale, writer.height() / scale);
    const double margin = 2 / 2.54 * kScreenDpi;
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(margin);
    document->rootFrame()->setFrameFormat(frame);
    document->setPageSize(body.size());
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const QFont font = document->defaultFont();
    const QFontMetricsF metrics(font);
    const int pages = document->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.save();
        painter.translate(0, -page * body.height());
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
        const QString number = QString::number(page + 1);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(body.width() - margin - metrics.horizontalAdvance(number),
                                 body.height() - margin + metrics.ascent() + 5),
                         number);
    }

    const conversion::StaircaseLayout drawing =
        conversion::LayOutStaircase(explained_->working, ending_);
    const staircase::StaircaseLook look =
        staircase::LookFor(staircase::DrawingFont(font), &writer, Qt::black, StepColour);
    const QSizeF size = staircase::DrawingSize(drawing, look);
    QRectF room = body.adjusted(margin, margin, -margin, -margin);
    const double heading = metrics.lineSpacing() * 1.5;
    const auto shrinkWithin = [&](QSizeF space) {
        return std::min(
            {1.0, space.width() / size.width(), (space.height() - heading) / size.height()});
    };
    // A long staircase is far wider than tall: across the page it is drawn larger.
    const bool across = shrinkWithin(room.size().transposed()) > shrinkWithin(room.size());
    const double shrink = shrinkWithin(across ? room.size().transposed() : room.size());
    const double textEnd =
        layout->blockBoundingRect(document->lastBlock()).bottom() - (pages - 1) * body.height();
    double top = textEnd + metrics.lineSpacing();
    if (top + heading + size.height() * shrink > room.bottom() ||
        size.width() * shrink > room.width()) {
        if (across) {
            writer.setPageOrientation(QPageLayout::Landscape);
        }
        writer.newPage();
        room = QRectF(0, 0, writer.width() / scale, writer.height() / scale)
                   .adjusted(margin, margin, -margin, -margin);
        top = room.top();
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(room.left(), top + metrics.ascent()), kStaircaseTitle);
    painter.translate(room.left(), top + heading);
    painter.scale(shrink, shrink);
    staircase::PaintStaircase(painter, drawing, look);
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
    if (const std::string note = conversion::MagnitudeNote(working); !note.empty()) {
        paragraph(FromUtf8(note).toHtmlEscaped());
    }
    if (const std::string note = conversion::ShortEndingNote(working); !note.empty()) {
        paragraph(FromUtf8(note).toHtmlEscaped());
    }
    paragraph(kDigitsPrefix.toHtmlEscaped() + PiecesHtml(explained_->digits));
    paragraph((kResultPrefix + FromUtf8(working.digits)).toHtmlEscaped());
    if (HasLongDigits(working)) {
        paragraph(SpacedNote(working).toHtmlEscaped());
    }
    paragraph(kCheckPrefix.toHtmlEscaped() + PiecesHtml(explained_->check));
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
