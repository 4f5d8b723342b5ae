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

// «Аркуш завдань»: a teacher describes a sheet, sees variant 1 and its answers, and saves the
// sheet as a PDF or for Moodle and spreadsheets. A window of its owner's, like the self-check:
// it never keeps the program running, closes with its owner, and keeps its fields while the
// program runs.
class SheetWindow : public toolkit::Form {
    Q_OBJECT

  public:
    explicit SheetWindow(QWidget* owner);

    void Open();

    // What the fields describe, when they make a sheet: a topic chosen, the title one line,
    // the seed within 32 bits.
    std::optional<conversion::SheetDescription> Description() const;
    sheet::PdfOptions Options() const;

    // Asks for a file, then writes the sheet there.
    void Save(sheet::Output output);
    // Writes the sheet to the path, all or nothing; an error box names the failure.
    void SaveTo(sheet::Output output, const QString& path);
    void NewSeed();

    // The controls, for the tests and for whoever reads the window.
    QLineEdit* TitleField() const { return title_; }
    QCheckBox* TopicBox(conversion::Topic topic) const {
        return topics_[static_cast<std::size_t>(topic)];
    }
    QComboBox* LevelBox() const { return level_; }
    QSpinBox* VariantsBox() const { return variants_; }
    QSpinBox* TasksBox() const { return tasks_; }
    QLineEdit* SeedField() const { return seed_; }
    QCheckBox* RoomBox() const { return room_; }
    QCheckBox* SolutionsBox() const { return solutions_; }
    QPlainTextEdit* Preview() const { return preview_; }
    toolkit::Button* SaveButton(sheet::Output output) const {
        return saves_[static_cast<std::size_t>(output)];
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    bool opened_ = false;
};
