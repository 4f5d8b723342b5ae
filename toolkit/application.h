#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

namespace toolkit {

class Form;

// The program's application object: initialisation, the main form and the event loop.
class Application {
  public:
    // Only the program's name is passed on to Qt: the program takes no arguments of its own.
    // Qt's own texts are Ukrainian, whatever the locale; see UseUkrainianQtTexts.
    explicit Application(const char* programPath);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The first form created is the main form; closing it ends Run.
    template <class TFormClass>
    TFormClass* CreateForm() {
        auto* form = new TFormClass();
        Adopt(form);
        return form;
    }

    // Shows the main form centred on the screen and runs the event loop until it closes.
    int Run();

  private:
    void Adopt(Form* form);

    int argc_ = 1;
    char* argv_[2];
    QApplication app_;
    QTranslator qtTexts_;
    std::vector<std::unique_ptr<Form>> forms_;
};

// Qt's own texts (context menus, the file dialog, the names screen readers hear) in Ukrainian,
// as the rest of the interface, whatever the locale; English where the translation is not
// installed. The layout stays left to right: the main window is laid out for it.
void UseUkrainianQtTexts(QTranslator& translator);

// The title of the error box: the program file's name. (The taskbar shows the window's own
// title.)
QString ApplicationTitle();

}  // namespace toolkit
