// The floor for the start-up figures: the main window's eleven widgets at their places, with its
// title and faces, and nothing else: no toolkit layer, no icon, no handlers.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <utility>

namespace {

// The size is set in pixels, not points, so the text takes the same height whatever the screen's
// dots per inch, in step with the pixel geometry used below.
QFont Face(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

template <class Widget, class... Args>
void Place(QWidget* window, QRect geometry, int pixelHeight, bool bold, Args&&... args) {
    // The window goes last in the argument list because these Qt constructors take the parent
    // there. As parent it owns the widget and deletes it, so the raw pointer is not kept.
    auto* widget = new Widget(std::forward<Args>(args)..., window);
    widget->setGeometry(geometry);
    widget->setFont(Face(pixelHeight, bold));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared after the application so that it is destroyed first: no widget may outlive
    // QApplication.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Переведення чисел з 10-ої системи числення в довільну"));
    window.setFont(Face(11, false));
    window.resize(453, 187);

    // The children are placed before show(), since one added to a visible window would stay hidden
    // until shown itself.
    Place<QLabel>(&window, {16, 7, 187, 16}, 13, true, QStringLiteral("Введіть десяткове число"));
    Place<QLineEdit>(&window, {16, 23, 249, 21}, 11, true);
    Place<QLabel>(&window, {16, 60, 197, 16}, 13, true, QStringLiteral("Введіть систему числення"));
    Place<QLineEdit>(&window, {224, 58, 41, 21}, 11, true);
    Place<QLabel>(&window, {16, 91, 182, 16}, 13, true, QStringLiteral("Результат переведення"));
    Place<QLineEdit>(&window, {16, 107, 249, 21}, 11, true);
    Place<QPushButton>(&window, {17, 144, 81, 33}, 11, true, QStringLiteral("Результат"));
    Place<QPushButton>(&window, {100, 144, 82, 33}, 11, true, QStringLiteral("Чистити"));
    Place<QPushButton>(&window, {184, 144, 81, 33}, 11, true, QStringLiteral("Вихід"));
    Place<QLabel>(&window, {280, 8, 163, 13}, 11, false,
                  QStringLiteral("Результат послідовного ділення"));
    // Ends at y = 24 + 153 = 177, level with the buttons' 144 + 33, inside the window's 187.
    Place<QPlainTextEdit>(&window, {296, 24, 137, 153}, 11, false);

    window.show();
    return QApplication::exec();
}
