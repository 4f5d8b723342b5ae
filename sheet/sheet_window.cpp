/*
 * Lets the user fill in a sheet's settings, shows its first variant as text and saves the whole
 * sheet in a chosen format. A change in a field leads to UpdatePreview, which asks Fault whether
 * the fields are usable, then either shows the fault and turns the save buttons off or makes one
 * variant to show. A save button runs Save, which asks for a path, and then SaveTo, which makes
 * the variants in full and writes the file. The settings live in the widgets alone and are read
 * afresh at each of these steps.
 */
#include "sheet/sheet_window.h"

#include "sheet/save_files.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

namespace sheet {

namespace {

using conversion::Topic;

const QString kNoTopic = QStringLiteral("Виберіть хоча б одну тему.");
const QString kBadSeed = QStringLiteral("Зерно — ціле число від 0 до 4294967295.");

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

struct OutputLook {
    Output output;
    QString button, dialogTitle, filter, objectName;
};

// The entries must stand in the order of the Output values, as Save and SaveButtonName pick one by
// the value itself: Output::MoodleXml is 2, so its entry has to be the third.
const OutputLook kOutputs[] = {
    {Output::Pdf, QStringLiteral("Зберегти PDF…"), QStringLiteral("Зберегти аркуш у PDF"),
     QStringLiteral("Документи PDF (*.pdf)"), QStringLiteral("savePdf")},
    {Output::Gift, QStringLiteral("Зберегти для Moodle (GIFT)…"),
     QStringLiteral("Зберегти питання для Moodle (GIFT)"), QStringLiteral("GIFT (*.txt)"),
     QStringLiteral("saveGift")},
    {Output::MoodleXml, QStringLiteral("Зберегти Moodle XML…"),
     QStringLiteral("Зберегти питання у Moodle XML"), QStringLiteral("Moodle XML (*.xml)"),
     QStringLiteral("saveMoodleXml")},
    {Output::Csv, QStringLiteral("Зберегти CSV…"), QStringLiteral("Зберегти таблицю CSV"),
     QStringLiteral("Таблиці CSV (*.csv)"), QStringLiteral("saveCsv")},
};

// The object name and the name a screen reader reads.
template <typename Control>
Control* Named(Control* control, const char* objectName, const QString& name) {
    control->setObjectName(QLatin1String(objectName));
    control->setAccessibleName(name);
    return control;
}

}  // namespace

QString TopicBoxName(conversion::Topic topic) {
    return QStringLiteral("topic-") + FromUtf8(conversion::TopicName(topic));
}

QString SaveButtonName(Output output) {
    return kOutputs[static_cast<std::size_t>(output)].objectName;
}

SheetWindow::SheetWindow(QWidget* owner)
    : toolkit::OwnedWindow(owner), random_(QRandomGenerator::global()->generate()) {
    setWindowTitle(QStringLiteral("Аркуш завдань"));
    setFont(toolkit::UiFont(13, false));
    resize(640, 640);
    CreateControls();
    // Changes are listened to from here on, with the controls made; the values set in
    // CreateControls would otherwise run UpdatePreview on a half-built form.
    BindKeys();
    // Has to follow BindKeys: the seed field goes from empty to a number, and that change brings
    // up the first preview.
    NewSeed();
    // The first opening starts at the title.
    toolkit::FocusFromProgram(title_);
}

void SheetWindow::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);

    title_ = Named(new QLineEdit(FromUtf8(conversion::SheetDescription().title), this), "title",
                   QStringLiteral("Назва"));
    fields->addRow(QStringLiteral("&Назва:"), title_);

    auto* topicRow = new QHBoxLayout;
    for (const Topic topic : conversion::kTopics) {
        auto* box = new QCheckBox(FromUtf8(conversion::TopicTitle(topic)), this);
        // One topic is ticked from the start, so a new form does not open on the message about a
        // missing topic.
        box->setChecked(topic == Topic::FromDecimal);
        box->setObjectName(TopicBoxName(topic));
        topics_[static_cast<std::size_t>(topic)] = box;
        topicRow->addWidget(box);
    }
    topicRow->addStretch();
    fields->addRow(QStringLiteral("Теми:"), topicRow);

    level_ = Named(new QComboBox(this), "level", QStringLiteral("Рівень"));
    // Filled in the order of kLevels, because DescriptionAsTyped uses the chosen index to pick
    // from kLevels.
    for (const conversion::Level level : conversion::kLevels) {
        level_->addItem(FromUtf8(conversion::LevelTitle(level)));
    }
    fields->addRow(QStringLiteral("&Рівень:"), level_);

    variants_ = Named(new QSpinBox(this), "variants", QStringLiteral("Варіантів"));
    // The spin boxes hold variants and tasks in range themselves, so Fault has no check for
    // either.
    variants_->setRange(1, conversion::kMostVariants);
    variants_->setValue(conversion::SheetDescription().variants);
    fields->addRow(QStringLiteral("&Варіантів:"), variants_);
    tasks_ = Named(new QSpinBox(this), "tasks", QStringLiteral("Завдань у варіанті"));
    tasks_->setRange(1, conversion::kMostTasks);
    tasks_->setValue(conversion::SheetDescription().tasks);
    fields->addRow(QStringLiteral("&Завдань у варіанті:"), tasks_);

    auto* seedRow = new QHBoxLayout;
    seed_ = Named(new QLineEdit(this), "seed", QStringLiteral("Зерно"));
    // Ten characters hold the largest seed, 4294967295, but also 4294967296 and above, so Fault
    // still checks the range.
    seed_->setMaxLength(10);
    newSeed_ = new toolkit::Button(this, QStringLiteral("Нове зерно"));
    newSeed_->setObjectName(QStringLiteral("newSeed"));
    seedRow->addWidget(seed_);
    seedRow->addWidget(newSeed_);
    fields->addRow(QStringLiteral("З&ерно:"), seedRow);

    room_ = new QCheckBox(QStringLiteral("Місце для розв'язання"), this);
    room_->setChecked(true);
    room_->setObjectName(QStringLiteral("room"));
    solutions_ = new QCheckBox(QStringLiteral("Розв'язки у відповідях"), this);
    solutions_->setObjectName(QStringLiteral("solutions"));
    fields->addRow(room_);
    fields->addRow(solutions_);

    preview_ = Named(new QPlainTextEdit(this), "preview", QStringLiteral("Варіант 1 і відповіді"));
    preview_->setReadOnly(true);
    preview_->setTabChangesFocus(true);
    layout->addWidget(new toolkit::Label(this, QStringLiteral("Варіант 1:")));
    layout->addWidget(preview_, 1);

    auto* buttons = new QHBoxLayout;
    for (const OutputLook& look : kOutputs) {
        auto* button = new toolkit::Button(this, look.button);
        button->setObjectName(look.objectName);
        const Output output = look.output;
        button->OnClick = [this, output] { Save(output); };
        saves_[static_cast<std::size_t>(output)] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    close_ = new toolkit::Button(this, QStringLiteral("Закрити"));
    close_->setObjectName(QStringLiteral("close"));
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    // Topics and save buttons are listed by index, so one added to kTopics or kOutputs has to be
    // added here too.
    toolkit::SetTabOrder({title_, topics_[0], topics_[1], topics_[2], level_, variants_, tasks_,
                          seed_, newSeed_, room_, solutions_, preview_, saves_[0], saves_[1],
                          saves_[2], saves_[3], close_});
}

void SheetWindow::BindKeys() {
    const auto update = [this] { toolkit::RunGuarded([this] { UpdatePreview(); }); };
    connect(title_, &QLineEdit::textChanged, this, update);
    connect(seed_, &QLineEdit::textChanged, this, update);
    for (QCheckBox* box : topics_) {
        connect(box, &QCheckBox::toggled, this, update);
    }
    connect(level_, &QComboBox::currentIndexChanged, this, update);
    connect(variants_, &QSpinBox::valueChanged, this, update);
    connect(tasks_, &QSpinBox::valueChanged, this, update);
    connect(room_, &QCheckBox::toggled, this, update);
    connect(solutions_, &QCheckBox::toggled, this, update);
    newSeed_->OnClick = [this] { NewSeed(); };
    close_->OnClick = [this] { close(); };
}

void SheetWindow::NewSeed() {
    // Goes through the text field, so a generated seed is shown and updates the preview just as a
    // typed one does.
    seed_->setText(QString::number(random_.generate()));
}

// The way to a description for saving: it comes out only when Fault finds nothing, so its seed is
// the one typed and not the fallback 0.
std::optional<conversion::SheetDescription> SheetWindow::Description() const {
    if (!Fault().isEmpty()) {
        return std::nullopt;
    }
    return DescriptionAsTyped();
}

// The fields as they stand; the seed is only meaningful when Fault() is empty.
conversion::SheetDescription SheetWindow::DescriptionAsTyped() const {
    conversion::SheetDescription description;
    description.title = title_->text().toStdString();
    description.topics.clear();
    for (const Topic topic : conversion::kTopics) {
        if (topics_[static_cast<std::size_t>(topic)]->isChecked()) {
            description.topics.push_back(topic);
        }
    }
    description.level = conversion::kLevels[level_->currentIndex()];
    description.variants = variants_->value();
    description.tasks = tasks_->value();
    const auto seed = conversion::ReadWhole(seed_->text().toStdString(), 0, UINT32_MAX);
    // An unreadable seed becomes 0 here, the same as a typed 0, which is why callers check Fault
    // first. The cast loses nothing, since the range read ends at UINT32_MAX.
    description.seed = static_cast<std::uint32_t>(seed.value_or(0));
    return description;
}

// Returns the first fault in the order title, topics, seed: with a good title, no topic and a bad
// seed, the user sees the topic message until one is ticked. Empty means the sheet can be made.
QString SheetWindow::Fault() const {
    if (const std::string fault = conversion::TitleFault(title_->text().toStdString());
        !fault.empty()) {
        return FromUtf8(fault);
    }
    if (std::none_of(topics_.begin(), topics_.end(),
                     [](const QCheckBox* box) { return box->isChecked(); })) {
        return kNoTopic;
    }
    if (!conversion::ReadWhole(seed_->text().toStdString(), 0, UINT32_MAX)) {
        return kBadSeed;
    }
    return {};
}

PdfOptions SheetWindow::Options() const {
    return {room_->isChecked(), solutions_->isChecked()};
}

// Variant 1 alone: a sheet of more variants begins with the same one, and one is quick to make.
void SheetWindow::UpdatePreview() {
    const QString fault = Fault();
    // The buttons follow the fault both ways: off while a field is wrong, on again once none is.
    for (toolkit::Button* button : saves_) {
        button->setEnabled(fault.isEmpty());
    }
    if (!fault.isEmpty()) {
        preview_->setPlainText(fault);
        return;
    }
    conversion::SheetDescription description = DescriptionAsTyped();
    description.variants = 1;
    const std::vector<conversion::Variant> first = conversion::MakeVariants(description);
    preview_->setPlainText(FromUtf8(conversion::PreviewText(first.front())));
}

void SheetWindow::Save(Output output) {
    // Checked before the dialog opens. The description serves just for the seed in the suggested
    // name, as SaveTo reads the fields again.
    const auto description = Description();
    if (!description) {
        return;
    }
    const OutputLook& look = kOutputs[static_cast<std::size_t>(output)];
    // The seed 0 does not matter for the suffix: the part after the last dot is taken, "pdf" from
    // "аркуш-0.pdf", whatever dots the home folder's path has.
    const std::optional<QString> path = toolkit::AskSavePath(
        this, look.dialogTitle, look.filter, DefaultFileName(output, 0).section(u'.', -1),
        DefaultFileName(output, description->seed));
    if (path) {
        SaveTo(output, *path);
    }
}

void SheetWindow::SaveTo(Output output, const QString& path) {
    const auto description = Description();
    if (!description) {
        return;
    }
    const std::vector<conversion::Variant> variants = conversion::MakeVariants(*description);
    // An empty result means the file is in place. A failure is shown and the fields stay as they
    // are, so the user can save again to another path.
    const QString failure =
        SaveFiles({{path, OutputBytes(output, *description, variants, Options())}});
    if (!failure.isEmpty()) {
        toolkit::ShowError(failure);
    }
}

}  // namespace sheet
