#include "explanation/explanation_window.h"

#include "conversion/conversion.h"
#include "conversion/task_explanation.h"
#include "drawings/groups_view.h"
#include "drawings/places_view.h"
#include "explanation/explanation_pdf.h"
#include "explanation/line_label.h"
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

}  // namespace

ExplanationWindow::ExplanationWindow(QWidget* owner) : toolkit::OwnedWindow(owner) {
    // The width it opens at, unless the table needs more; the lines lay themselves out for it.
    resize(kNarrowest, height());
    setFont(TextFont());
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
    DropShownParts();
    ShowExplained();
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

void ExplanationWindow::Forget() {
    row_->Fill({});
    explained_.reset();
    DropShownParts();
    ShowHint();
}

// Again at every change of the row: the task it makes, or why it makes none.
void ExplanationWindow::ExplainRow() {
    if (row_->IsEmpty()) {
        Forget();
        return;
    }
    const conversion::TaskRead read = row_->Read();
    if (read.task) {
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
    if (!shown_) {
        ShowHint();
    }
    if (!sized_) {
        resize(ContentSize());
        PlaceBesideOwner();
        sized_ = true;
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
    tables_.clear();
    drawingViews_.clear();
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
    hint->show();
    shown_ = hint;
    ReadInLayoutOrder();
}

void ExplanationWindow::ShowExplained() {
    setWindowTitle(FromUtf8(explained_->title));
    auto* parts = new QWidget(this);
    auto* column = new QVBoxLayout(parts);
    column->setContentsMargins(0, 0, 0, 0);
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
    column->addWidget(tabs_, 1);
    AddLines(column);
    layout_->insertWidget(1, parts, 1);
    parts->show();
    shown_ = parts;
    AddButtons();
    ShowSelection();
    // A longer working than the window was sized for makes it taller, up to the screen.
    if (sized_) {
        const int wanted = ContentSize().height();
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
}

void ExplanationWindow::AddDrawing(const conversion::ExplanationDrawing& drawing) {
    switch (drawing.kind) {
        case conversion::DrawingKind::DivisionStaircase:
            drawing_ = new staircase::StaircasePage(tabs_);
            staircase_ = drawing_->Area();
            staircase_->setObjectName(QStringLiteral("staircase"));
            staircase_->setFont(toolkit::UiFont(toolkit::kDrawingTextHeight, false));
            drawing_->Show(drawing.working, StepColour, ending_);
            drawing_->OnEndingChanged = [this](conversion::StaircaseEnding ending) {
                ending_ = ending;
            };
            tabs_->addTab(drawing_, FromUtf8(drawing.title));
            break;
        case conversion::DrawingKind::Places: {
            auto* view = new drawings::PlacesView;
            view->setObjectName(QStringLiteral("places"));
            AddDrawingTab(view, drawing);
            view->Show(drawing.working, StepColour);
            break;
        }
        case conversion::DrawingKind::Groups: {
            auto* view = new drawings::GroupsView;
            view->setObjectName(QStringLiteral("groups"));
            AddDrawingTab(view, drawing);
            view->Show(drawing.regrouping, StepColour);
            break;
        }
    }
}

// In a scroll area of its own, named and described for a screen reader as the model says.
void ExplanationWindow::AddDrawingTab(drawings::DrawingView* view,
                                      const conversion::ExplanationDrawing& drawing) {
    view->setAccessibleName(FromUtf8(drawing.accessibleName));
    view->setAccessibleDescription(FromUtf8(drawing.description));
    view->setFont(toolkit::UiFont(toolkit::kDrawingTextHeight, false));
    auto* area = new QScrollArea(tabs_);
    area->setBackgroundRole(QPalette::Base);
    area->setWidget(view);
    area->setFocusProxy(view);
    tabs_->addTab(area, FromUtf8(drawing.title));
    drawingViews_.push_back(view);
}

// Below the tabs, one line each, section after section.
void ExplanationWindow::AddLines(QVBoxLayout* parts) {
    QWidget* parent = parts->parentWidget();
    for (std::size_t section = 0; section < explained_->sections.size(); ++section) {
        for (const auto& line : explained_->sections[section].lines) {
            const QString plain = FromUtf8(conversion::Joined(line.pieces));
            auto* label = new LineLabel(plain, FromUtf8(line.name), parent);
            if (HasRowPieces(line.pieces)) {
                lines_.push_back({section, &line, label});
            } else {
                label->ShowPlain(plain);
            }
            parts->addWidget(label);
        }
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
    copyButton_->show();
    saveButton_->show();
    std::vector<QWidget*> chain = {row_->ToBaseField()};
    chain.insert(chain.end(), tables_.begin(), tables_.end());
    if (staircase_) {
        chain.push_back(staircase_->View());
        chain.push_back(drawing_->ShortEndingBox());
    }
    chain.insert(chain.end(), drawingViews_.begin(), drawingViews_.end());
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
        shown.label->ShowPieces(shown.line->pieces, SelectedRows(shown.section));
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

}  // namespace explanation
