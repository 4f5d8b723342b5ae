#include "toolkit/application.h"

#include "toolkit/controls.h"

#include <sys/resource.h>

namespace toolkit {
namespace {

// Every edit that a handler rewrites runs its handler again, nested. A 10,000-character
// paste nests 10,000 deep; the main thread's stack grows on demand up to this limit.
constexpr rlim_t kStackLimit = rlim_t{256} << 20;

void RaiseStackLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= kStackLimit) {
        return;
    }
    limit.rlim_cur =
        limit.rlim_max == RLIM_INFINITY ? kStackLimit : std::min(kStackLimit, limit.rlim_max);
    setrlimit(RLIMIT_STACK, &limit);
}

}  // namespace

void InitialiseProcess() {
    RaiseStackLimit();
}

Application::Application(const char* programPath)
    : argv_{const_cast<char*>(programPath), nullptr}, app_(argc_, argv_) {
    InitialiseProcess();
}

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
