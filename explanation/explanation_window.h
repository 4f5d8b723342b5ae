#pragma once

#include "conversion/explanation.h"
#include "conversion/staircase_layout.h"
#include "conversion/working.h"
#include "toolkit/toolkit.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ExplanationLine;
class QHBoxLayout;
class QPdfWriter;
class QTabWidget;
class QTableWidget;
class QTextDocument;
class QVBoxLayout;

namespace staircase {
class StaircasePage;
class StaircaseScrollArea;
}  // namespace staircase

// The working of one conversion for a learner: the table of divisions, how the digits are read,
// the check by powers and Horner's scheme, with each row, its digit and its term in one colour.
// A top-level window of its owner's: it never keeps the program running and closes with it.
class ExplanationWindow : public toolkit::Form {
  public:
    explicit ExplanationWindow(QWidget* owner);
    ~ExplanationWindow() override;

    // What it explains now; never shows, raises or activates itself.
    void Explain(std::int32_t number, std::int32_t base);
    // Back to the hint that asks for a Result.
    void Forget();
    // Selects the table row of that trace line (row == place); other lines select nothing.
    void SelectStep(int row);
    // Shows, raises and activates.
    void Open();

    // «Перевір себе»: the owner opens its self-check.
    std::function<void()> OnSelfCheck;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Explained {
        std::int32_t number;
        std::int32_t base;
        conversion::Working working;
        conversion::TextPieces digits;
        conversion::TextPieces check;
    };

    void DropShownParts();
    void ShowHint();
    void ShowExplained();
    void AddTextParts(QVBoxLayout* parts);
    void AddButtons();
    void ReadInLayoutOrder();
    void ShowSelection();
    std::vector<bool> SelectedRows() const;
    void CopyTable();
    void SavePdf();
    void WritePdf(const QString& path);
    void PrintTo(QPdfWriter& writer) const;
    std::unique_ptr<QTextDocument> ExplanationDocument() const;
    QString DefaultFileName() const;
    QSize ContentSize() const;
    void PlaceBesideOwner();

    std::optional<Explained> explained_;
    bool sized_ = false;
    QVBoxLayout* layout_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    // Deleted rather than hidden when they no longer apply: a hidden widget is still read out.
    QWidget* shown_ = nullptr;
    QTableWidget* table_ = nullptr;
    // The table and the drawing of the divisions, one tab each; the tab in view is kept when
    // a new conversion comes.
    QTabWidget* tabs_ = nullptr;
    int shownTab_ = 0;
    staircase::StaircaseScrollArea* staircase_ = nullptr;
    staircase::StaircasePage* drawing_ = nullptr;
    // Where the drawing ends, kept from one conversion to the next while the program runs.
    conversion::StaircaseEnding ending_ = conversion::StaircaseEnding::Full;
    ExplanationLine* digitsLine_ = nullptr;
    ExplanationLine* checkLine_ = nullptr;
    toolkit::Button* copyButton_ = nullptr;
    toolkit::Button* saveButton_ = nullptr;
    toolkit::Button* selfCheckButton_ = nullptr;
    toolkit::Button* closeButton_ = nullptr;
};
