#pragma once

#include "conversion/explanation_model.h"
#include "conversion/staircase_layout.h"
#include "conversion/task_row.h"
#include "toolkit/toolkit.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace staircase {
class StaircasePage;
class StaircaseScrollArea;
}  // namespace staircase

namespace drawings {
class DrawingView;
}  // namespace drawings

namespace explanation {

class LineLabel;
class TaskError;
class TaskRow;

// Shows an explanation of one conversion, made in conversion/: its tables and their coloured
// lines, each row tied by its colour to its pieces, and its drawing; copies the first table and
// saves the whole as PDF.
class ExplanationWindow : public toolkit::OwnedWindow {
  public:
    explicit ExplanationWindow(QWidget* owner);
    ~ExplanationWindow() override;

    // What it explains now; neither shows, raises nor activates itself. Shown, it changes in
    // place; closed, it is made when next opened.
    void Show(conversion::Explanation explanation);
    // The division of the number by the base, step by step.
    void Explain(std::int32_t number, std::int32_t base);
    // A task of any direction, put into the task row as a learner would type it.
    void ExplainTask(std::int32_t value, std::int32_t from, std::int32_t to);
    // What the task row asks now, where it makes a task.
    std::optional<conversion::Task> ShownTask() const;
    // Back to the hint that asks for a Result.
    void Forget();
    // Selects the table row of that trace line (row == place); other lines select nothing.
    void SelectStep(int row);

    // «Перевір себе»: the owner opens its self-check.
    std::function<void()> OnSelfCheck;

  protected:
    void BeforeOpen() override;
    // The texts, the tables and the drawing made again at the window's zoom.
    void ApplyZoom() override;

  private:
    // A line on screen with the section whose table's selection colours it.
    struct ShownLine {
        std::size_t section;
        conversion::TextPieces pieces;
        LineLabel* label;
    };

    void Refresh();
    bool UpdateInPlace();
    void DropShownParts();
    void ShowHint();
    void ExplainRow();
    void ShowError(const QString& message);
    void ShowExplained();
    void AddDrawings();
    void AddDrawing(const conversion::ExplanationDrawing& drawing);
    void AddDrawingTab(drawings::DrawingView* view, const conversion::ExplanationDrawing& drawing);
    void ShowInView(drawings::DrawingView& view, const conversion::ExplanationDrawing& drawing);
    void ShowDrawing();
    void ShowLines();
    void GrowToContent();
    void AddButtons();
    void ReadInLayoutOrder();
    void ShowSelection();
    std::vector<bool> SelectedRows(std::size_t section) const;
    void CopyTable();
    void SavePdf();
    QString DefaultFileName() const;
    QSize ContentSize() const;
    int HeightAt(int width) const;
    QSize BoundedToScreen(QSize wanted) const;

    std::optional<conversion::Explanation> explained_;
    // The parts on screen no longer show explained_: a closed window is brought up to date when
    // it is next opened.
    bool stale_ = true;
    // What makes explained_ when the window next opens.
    std::function<conversion::Explanation()> toMake_;
    bool sized_ = false;
    QVBoxLayout* layout_ = nullptr;
    TaskRow* row_ = nullptr;
    TaskError* error_ = nullptr;  // the shown part, while the row makes no task
    bool followsResult_ = false;  // the row holds the main window's last Result
    QHBoxLayout* buttons_ = nullptr;
    // Deleted rather than hidden when they no longer apply: a hidden widget is still read out.
    QWidget* shown_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;                // inside the lines' scroll area
    std::vector<QTableWidget*> tables_;                 // one a section
    std::vector<drawings::DrawingView*> drawingViews_;  // the drawings besides the staircase
    std::vector<conversion::DrawingKind> shownKinds_;   // of every drawing shown, in order
    std::vector<LineLabel*> labels_;                    // every line, in order
    std::vector<ShownLine> lines_;                      // the lines coloured by a table's selection
    // The tables and the drawing, one tab each; the tab in view is kept when a new conversion
    // comes.
    QTabWidget* tabs_ = nullptr;
    int shownTab_ = 0;
    staircase::StaircaseScrollArea* staircase_ = nullptr;
    staircase::StaircasePage* drawing_ = nullptr;
    // Where the drawing ends, kept from one conversion to the next while the program runs.
    conversion::StaircaseEnding ending_ = conversion::StaircaseEnding::Full;
    toolkit::Button* copyButton_ = nullptr;
    toolkit::Button* saveButton_ = nullptr;
    toolkit::Button* selfCheckButton_ = nullptr;
    toolkit::Button* closeButton_ = nullptr;
};

}  // namespace explanation
