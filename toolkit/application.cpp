/*
 * Starts Qt with its own texts translated, keeps the adopted forms alive, and shows the first of
 * them before entering the event loop.
 */
#include "toolkit/application.h"

#include "toolkit/controls.h"

#include <QLibraryInfo>

namespace toolkit {

// QApplication refers to argc_ and argv_ for its whole life, so both are members declared before
// app_.
Application::Application(const char* programPath)
    : argv_{const_cast<char*>(programPath), nullptr}, app_(argc_, argv_) {
    UseUkrainianQtTexts(qtTexts_);
}

// Deleting the forms needs the complete Form type, which controls.h brings in here.
Application::~Application() = default;

void Application::Adopt(Form* form) {
    forms_.emplace_back(form);
}

int Application::Run() {
    if (!forms_.empty()) {
        forms_.front()->ShowCentred();
    }
    return QApplication::exec();
}

void UseUkrainianQtTexts(QTranslator& translator) {
    if (translator.load(QStringLiteral("qtbase_uk"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

QString ApplicationTitle() {
    return QCoreApplication::applicationName();
}

}  // namespace toolkit
