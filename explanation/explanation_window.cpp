#include "explanation/explanation_window.h"

#include "conversion/conversion.h"
#include "conversion/task_explanation.h"
#include "conversion/written_number.h"
#include "drawings/groups_view.h"
#include "drawings/places_view.h"
#include "explanation/explanation_pdf.h"
#include "explanation/line_label.h"
#include "explanation/lines_area.h"
#include "explanation/step_colours.h"
#include "explanation/step_table.h"
#include "explanation/task_row.h"
#include "staircase/staircase_page.h"
#include "staircase/staircase_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace explanation {

namespace {

// Wide enough that the check and Horner's scheme of a 31-digit number take a few lines each.
constexpr int kNarrowest = 860;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QFont TextFont() {
    return toolkit::UiFont(toolkit::kReadingTextHeight, false);
}

// The first table keeps the plain name that readers of the window know it by.
QString TableName(std::size_t section) {
    return section == 0 ? QStringLiteral("table") : QStringLiteral("table-%1").arg(section + 1);
}

// The tabs and the lines. Asked for its size hint, Qt's own widget would lay every line out at the
// width of that hint for a height the window never uses: the window asks the height for its
// real width.
class Parts : public QWidget {
  public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return layout()->sizeHint(); }
};

std::vector<conversion::DrawingKind> KindsOf(const conversion::Explanation& explanation) {
    std::vector<conversion::DrawingKind> kinds;
    for (const auto& drawing : explanation.drawings) {
        kinds.push_back(drawing.kind);
    }
    return kinds;
}

// A tab's text set again, even unchanged, lays the tab widget out and repaints all of it.
void SetTabText(QTabWidget& tabs, int index, const QString& text) {
    if (tabs.tabText(index) != text) {
        tabs.setTabText(index, text);
    }
}

// A part made while the window is closed appears with it; shown at once, it would be laid out
// at a width it never has.
void ShowIfOpen(QWidget* part) {
    if (part->window()->isVisible()) {
        part->show();
    }
}

}  // namespace

ExplanationWindow::ExplanationWindow(QWidget* owner) : toolkit::OwnedWindow(owner) {
    // The width it opens at, unless the table needs more; the lines lay themselves out for it.
    resize(kNarrowest, height());
    setFont(TextFont());
    TakeZoomKeys();
    layout_ = new QVBoxLayout(this);
    row_ = new TaskRow(this);
    row_->OnChange = [this] {
        followsResult_ = false;
        ExplainRow();
    };
    layout_->addWidget(row_);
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
    // F2 opens the self-check here as in the main window.
    auto* selfCheckKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(selfCheckKey, &QShortcut::activated, selfCheckButton_, &QAbstractButton::click);
    closeButton_ = new toolkit::Button(this, QStringLiteral("Закрити"));
    closeButton_->setObjectName(QStringLiteral("close"));
    closeButton_->OnClick = [this] { close(); };
    buttons_->addWidget(closeButton_);
    QWidget::setTabOrder(selfCheckButton_, closeButton_);
    layout_->addLayout(buttons_);
}

ExplanationWindow::~ExplanationWindow() = default;

void ExplanationWindow::Show(conversion::Explanation explanation) {
    explained_ = std::move(explanation);
    toMake_ = nullptr;
    stale_ = true;
    if (isVisible()) {
        Refresh();
    }
}

void ExplanationWindow::Explain(std::int32_t number, std::int32_t base) {
    if (!conversion::HasPositionalNotation(base)) {
        Forget();
        return;
    }
    row_->Fill(conversion::TaskTextsFor(number, base));
    followsResult_ = true;
    ExplainRow();
}

void ExplanationWindow::ExplainTask(std::int32_t value, std::int32_t from, std::int32_t to) {
    row_->Fill({conversion::WrittenDigits(value, from), std::to_string(from), std::to_string(to)});
    followsResult_ = false;
    ExplainRow();
}

std::optional<conversion::Task> ExplanationWindow::ShownTask() const {
    return row_->Read().task;
}

void ExplanationWindow::Forget() {
    row_->Fill({});
    explained_.reset();
    toMake_ = nullptr;
    stale_ = true;
    if (isVisible()) {
        Refresh();
    }
}

// Again at every change of the row: the task it makes, or why it makes none.
void ExplanationWindow::ExplainRow() {
    if (row_->IsEmpty()) {
        Forget();
        return;
    }
    const conversion::TaskRead read = row_->Read();
    if (read.task && !isVisible()) {
        // A closed window works the task out only if it is opened again.
        explained_.reset();
        toMake_ = [task = *read.task] { return conversion::ExplainTask(task); };
        stale_ = true;
    } else if (read.task) {
        Show(conversion::ExplainTask(*read.task));
    } else {
        ShowError(FromUtf8(read.message));
    }
}

void ExplanationWindow::ShowError(const QString& message) {
    if (!error_) {
        explained_.reset();
        DropShownParts();
        setWindowTitle(QStringLiteral("Пояснення"));
        error_ = new TaskError(this);
        layout_->insertWidget(1, error_, 1);
        error_->show();
        shown_ = error_;
        ReadInLayoutOrder();
    }
    error_->Say(message);
}

void ExplanationWindow::SelectStep(int row) {
    // The trace's lines are the divisions of the last Result, not of a task typed since.
    if (!followsResult_) {
        return;
    }
    QTableWidget* table = tables_.empty() ? nullptr : tables_.front();
    if (table && row >= 0 && row < table->rowCount()) {
        table->selectRow(row);
        table->scrollToItem(table->item(row, 0));
    }
}

void ExplanationWindow::BeforeOpen() {
    // Made on first use: a window that is handed a conversion at once never shows the hint.
    if (stale_) {
        Refresh();
    }
    if (!sized_) {
        resize(ContentSize());
        sized_ = true;
    }
}

void ExplanationWindow::Refresh() {
    stale_ = false;
    if (toMake_) {
        explained_ = toMake_();
        toMake_ = nullptr;
    }
    if (!explained_) {
        if (!shown_ || tabs_) {
            DropShownParts();
            ShowHint();
        }
        return;
    }
    if (!UpdateInPlace()) {
        DropShownParts();
        ShowExplained();
    }
}

// An explanation of the same tables and drawing keeps their widgets, as a new Result mostly
// does: only the cells, the lines and the texts change. The selection goes, as it would with
// new widgets; the tab in view stays.
bool ExplanationWindow::UpdateInPlace() {
    const auto& sections = explained_->sections;
    if (!tabs_ || tables_.size() != sections.size() || KindsOf(*explained_) != shownKinds_) {
        return false;
    }
    setWindowTitle(FromUtf8(explained_->title));
    for (std::size_t section = 0; section < sections.size(); ++section) {
        QTableWidget* table = tables_[section];
        {
            const QSignalBlocker quiet(table);
            table->selectionModel()->clear();
        }
        FillTable(*table, sections[section].table);
        table->scrollToTop();
        SetTabText(*tabs_, static_cast<int>(section), FromUtf8(sections[section].title));
    }
    std::size_t view = 0;
    for (const conversion::ExplanationDrawing& drawing : explained_->drawings) {
        if (drawing.kind != conversion::DrawingKind::DivisionStaircase) {
            ShowInView(*drawingViews_[view++], drawing);
        }
    }
    ShowDrawing();
    ShowLines();
    ShowSelection();
    GrowToContent();
    return true;
}

void ExplanationWindow::ApplyZoom() {
    setFont(toolkit::UiFont(toolkit::ZoomedPixels(toolkit::kReadingTextHeight, Zoom()), false));
    if (!explained_) {
        return;
    }
    // The cells' bold font is set when the table is made, so the parts are made again, and the
    // focus goes back to the part that had it.
    QWidget* focused = focusWidget();
    while (focused && (focused->objectName().isEmpty() ||
                       focused->objectName().startsWith(QLatin1String("qt_")))) {
        focused = focused->parentWidget();
    }
    const QString focusedName = focused ? focused->objectName() : QString();
    DropShownParts();
    ShowExplained();
    if (QWidget* again = focusedName.isEmpty() ? nullptr : findChild<QWidget*>(focusedName)) {
        again->setFocus();
    }
}

void ExplanationWindow::DropShownParts() {
    if (tabs_) {
        shownTab_ = tabs_->currentIndex();
    }
    delete shown_;
    error_ = nullptr;
    delete copyButton_;
    delete saveButton_;
    shown_ = nullptr;
    copyButton_ = nullptr;
    saveButton_ = nullptr;
    column_ = nullptr;
    linesColumn_ = nullptr;
    tables_.clear();
    labels_.clear();
    drawingViews_.clear();
    shownKinds_.clear();
    lines_.clear();
    tabs_ = nullptr;
    staircase_ = nullptr;
    drawing_ = nullptr;
}

void ExplanationWindow::ShowHint() {
    setWindowTitle(QStringLiteral("Пояснення"));
    const QString text = FromUtf8(std::string(conversion::kTaskHint));
    auto* hint = new LineLabel(text, QStringLiteral("hint"), this);
    hint->ShowPlain(text);
    hint->setAlignment(Qt::AlignCenter);
    layout_->insertWidget(1, hint, 1);
    ShowIfOpen(hint);
    shown_ = hint;
    ReadInLayoutOrder();
}

void ExplanationWindow::ShowExplained() {
    setWindowTitle(FromUtf8(explained_->title));
    auto* parts = new Parts(this);
    column_ = new QVBoxLayout(parts);
    column_->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(parts);
    tabs_->setObjectName(QStringLiteral("tabs"));
    for (std::size_t section = 0; section < explained_->sections.size(); ++section) {
        QTableWidget* table = BuildTable(explained_->sections[section].table, tabs_);
        table->setObjectName(TableName(section));
        tabs_->addTab(table, FromUtf8(explained_->sections[section].title));
        tables_.push_back(table);
        connect(table, &QTableWidget::itemSelectionChanged, this,
                [this] { toolkit::RunGuarded([this] { ShowSelection(); }); });
    }
    AddDrawings();
    tabs_->setCurrentIndex(shownTab_);
    column_->addWidget(tabs_, 1);
    auto* lines = new LinesArea(parts);
    column_->addWidget(lines);
    linesColumn_ = lines->Column();
    ShowLines();
    layout_->insertWidget(1, parts, 1);
    ShowIfOpen(parts);
    shown_ = parts;
    AddButtons();
    ShowSelection();
    GrowToContent();
}

// A longer working than the window was sized for makes it taller, up to the screen. Asked at
// the window's own width, where the lines are laid out already, so that none is laid out again.
void ExplanationWindow::GrowToContent() {
    if (sized_) {
        const int wanted = BoundedToScreen({width(), HeightAt(width())}).height();
        if (wanted > height()) {
            resize(width(), wanted);
        }
    }
}

// The drawings take the tabs after the tables, each painted by the view of its kind.
void ExplanationWindow::AddDrawings() {
    for (const conversion::ExplanationDrawing& drawing : explained_->drawings) {
        AddDrawing(drawing);
    }
    shownKinds_ = KindsOf(*explained_);
}

void ExplanationWindow::AddDrawing(const conversion::ExplanationDrawing& drawing) {
    switch (drawing.kind) {
        case conversion::DrawingKind::DivisionStaircase:
            drawing_ = new staircase::StaircasePage(tabs_);
            staircase_ = drawing_->Area();
            staircase_->setObjectName(QStringLiteral("staircase"));
            staircase_->setFont(toolkit::UiFont(toolkit::kDrawingTextHeight, false));
            staircase_->View()->SetZoom(Zoom());
            drawing_->OnEndingChanged = [this](conversion::StaircaseEnding ending) {
                ending_ = ending;
            };
            tabs_->addTab(drawing_, FromUtf8(drawing.title));
            break;
        case conversion::DrawingKind::Places: {
            auto* view = new drawings::PlacesView;
            view->setObjectName(QStringLiteral("places"));
            AddDrawingTab(view, drawing);
            break;
        }
        case conversion::DrawingKind::Groups: {
            auto* view = new drawings::GroupsView;
            view->setObjectName(QStringLiteral("groups"));
            AddDrawingTab(view, drawing);
            break;
        }
    }
    ShowDrawing();
}

void ExplanationWindow::ShowDrawing() {
    if (!drawing_) {
        return;
    }
    const auto& drawings = explained_->drawings;
    const auto staircase = std::find_if(drawings.begin(), drawings.end(), [](const auto& drawing) {
        return drawing.kind == conversion::DrawingKind::DivisionStaircase;
    });
    if (staircase == drawings.end()) {
        return;
    }
    SetTabText(*tabs_, tabs_->indexOf(drawing_), FromUtf8(staircase->title));
    drawing_->Show(
        staircase->working,
        [background = staircase_->View()->palette().color(QPalette::Base)](std::size_t row) {
            return StepColour(row, background);
        },
        ending_);
}

// In a scroll area of its own, named and described for a screen reader as the model says.
void ExplanationWindow::AddDrawingTab(drawings::DrawingView* view,
                                      const conversion::ExplanationDrawing& drawing) {
    view->setFont(toolkit::UiFont(toolkit::kDrawingTextHeight, false));
    view->SetZoom(Zoom());
    auto* area = new QScrollArea(tabs_);
    area->setBackgroundRole(QPalette::Base);
    area->setWidget(view);
    area->setFocusProxy(view);
    tabs_->addTab(area, FromUtf8(drawing.title));
    drawingViews_.push_back(view);
    ShowInView(*view, drawing);
}

// The drawing in the view of its kind, named and described for a screen reader as the model
// says; a view of the same kind is reused for the next explanation.
void ExplanationWindow::ShowInView(drawings::DrawingView& view,
                                   const conversion::ExplanationDrawing& drawing) {
    view.setAccessibleName(FromUtf8(drawing.accessibleName));
    view.setAccessibleDescription(FromUtf8(drawing.description));
    const auto colourOf = [&view](std::size_t row) {
        return StepColour(row, view.palette().color(QPalette::Base));
    };
    if (auto* places = dynamic_cast<drawings::PlacesView*>(&view)) {
        places->Show(drawing.working, colourOf);
    } else if (auto* groups = dynamic_cast<drawings::GroupsView*>(&view)) {
        groups->Show(drawing.regrouping, colourOf);
    }
}

// Below the tabs, one line each, section after section, in the labels already there as far as
// they go.
void ExplanationWindow::ShowLines() {
    lines_.clear();
    std::size_t shown = 0;
    for (std::size_t section = 0; section < explained_->sections.size(); ++section) {
        for (const auto& line : explained_->sections[section].lines) {
            const QString plain = FromUtf8(conversion::Joined(line.pieces));
            LineLabel* label = nullptr;
            if (shown < labels_.size()) {
                label = labels_[shown];
                label->Name(plain, FromUtf8(line.name));
            } else {
                label = new LineLabel(plain, FromUtf8(line.name), linesColumn_->parentWidget());
                // A screen reader's user reaches each line, the checks among them, with Tab.
                label->setFocusPolicy(Qt::TabFocus);
                linesColumn_->addWidget(label);
                ShowIfOpen(label);
                labels_.push_back(label);
            }
            ++shown;
            if (HasRowPieces(line.pieces)) {
                lines_.push_back({section, line.pieces, label});
            } else {
                label->ShowPlain(plain);
            }
        }
    }
    while (labels_.size() > shown) {
        delete labels_.back();
        labels_.pop_back();
    }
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
    ShowIfOpen(copyButton_);
    ShowIfOpen(saveButton_);
    std::vector<QWidget*> chain = {row_->ToBaseField()};
    chain.insert(chain.end(), tables_.begin(), tables_.end());
    if (staircase_) {
        chain.push_back(staircase_->View());
        chain.push_back(drawing_->ShortEndingBox());
    }
    chain.insert(chain.end(), drawingViews_.begin(), drawingViews_.end());
    for (LineLabel* line : labels_) {
        if (line->focusPolicy() == Qt::TabFocus) {
            chain.push_back(line);
        }
    }
    for (QWidget* button : {copyButton_, saveButton_, selfCheckButton_, closeButton_}) {
        chain.push_back(button);
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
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

std::vector<bool> ExplanationWindow::SelectedRows(std::size_t section) const {
    const QTableWidget* table = tables_[section];
    std::vector<bool> selected(static_cast<std::size_t>(table->rowCount()), false);
    for (const QModelIndex& index : table->selectionModel()->selectedRows()) {
        selected[static_cast<std::size_t>(index.row())] = true;
    }
    return selected;
}

void ExplanationWindow::ShowSelection() {
    if (!explained_ || tables_.empty()) {
        return;
    }
    for (const ShownLine& shown : lines_) {
        shown.label->ShowPieces(shown.pieces, SelectedRows(shown.section));
    }
}

void ExplanationWindow::CopyTable() {
    QGuiApplication::clipboard()->setMimeData(explanation::CopiedSections(*explained_));
}

QString ExplanationWindow::DefaultFileName() const {
    return QDir::home().filePath(FromUtf8(explained_->fileName));
}

void ExplanationWindow::SavePdf() {
    const auto path = toolkit::AskSavePath(this, QStringLiteral("Зберегти пояснення в PDF"),
                                           QStringLiteral("Документи PDF (*.pdf)"),
                                           QStringLiteral("pdf"), DefaultFileName());
    if (!path) {
        return;
    }
    conversion::Explanation printed = *explained_;
    for (conversion::ExplanationDrawing& drawing : printed.drawings) {
        drawing.ending = ending_;
    }
    WritePdf(*path, printed, TextFont());
}

// Wide enough that the lines below the table wrap little, tall enough for the table's rows (up
// to the longest table) and the lines; never beyond the screen.
QSize ExplanationWindow::ContentSize() const {
    const int width = std::max(kNarrowest, layout_->sizeHint().width());
    return BoundedToScreen({width, HeightAt(width)});
}

int ExplanationWindow::HeightAt(int width) const {
    return layout_->hasHeightForWidth() ? layout_->heightForWidth(width)
                                        : layout_->sizeHint().height();
}

QSize ExplanationWindow::BoundedToScreen(QSize wanted) const {
    if (const QScreen* where = screen()) {
        wanted = wanted.boundedTo(where->availableGeometry().size() * 9 / 10);
    }
    return wanted;
}

}  // namespace explanation
