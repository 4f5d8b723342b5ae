#pragma once

#include "conversion/sheet.h"
#include "sheet/outputs.h"
#include "sheet/sheet_pdf.h"
#include "toolkit/toolkit.h"

#include <QRandomGenerator>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace sheet {

// The object names of the controls, for the tests and for whoever reads the window.
QString TopicBoxName(conversion::Topic topic);
QString SaveButtonName(Output output);

// «Аркуш завдань»: a teacher describes a sheet, sees variant 1 and its answers, and saves the
// sheet as a PDF or for Moodle and spreadsheets. A side window of its owner's, like the
// self-check; it keeps its fields while the program runs.
class SheetWindow : public toolkit::OwnedWindow {
    Q_OBJECT

  public:
    explicit SheetWindow(QWidget* owner);

    // What the fields describe, when they make a sheet: a topic chosen, the title one line,
    // the seed within 32 bits.
    std::optional<conversion::SheetDescription> Description() const;
    PdfOptions Options() const;

    // Asks for a file, then writes the sheet there.
    void Save(Output output);
    // Writes the sheet to the path, all or nothing; an error box names the failure.
    void SaveTo(Output output, const QString& path);
    void NewSeed();

  private:
    void CreateControls();
    void BindKeys();
    void UpdatePreview();
    conversion::SheetDescription DescriptionAsTyped() const;
    // Why the fields make no sheet, for the preview; empty when they make one.
    QString Fault() const;

    QLineEdit* title_ = nullptr;
    std::array<QCheckBox*, 3> topics_{};
    QComboBox* level_ = nullptr;
    QSpinBox* variants_ = nullptr;
    QSpinBox* tasks_ = nullptr;
    QLineEdit* seed_ = nullptr;
    toolkit::Button* newSeed_ = nullptr;
    QCheckBox* room_ = nullptr;
    QCheckBox* solutions_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    std::array<toolkit::Button*, 4> saves_{};
    toolkit::Button* close_ = nullptr;

    QRandomGenerator random_;
};

}  // namespace sheet
