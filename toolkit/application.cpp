#include "toolkit/application.h"

#include "toolkit/controls.h"

namespace toolkit {

Application::Application(const char* programPath)
    : argv_{const_cast<char*>(programPath), nullptr}, app_(argc_, argv_) {}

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

QString ApplicationTitle() {
    return QCoreApplication::applicationName();
}

}  // namespace toolkit
