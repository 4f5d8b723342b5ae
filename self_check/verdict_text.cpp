/*
 * Lets screen readers read a label's content through Qt's text interface. ReadTextAloud puts a
 * property on the label and installs a factory, which returns a ReadAloud for labels with that
 * property and null for other objects, leaving those to Qt. ReadAloud keeps no copy: each query
 * reads the label's current text. Mark a label before its accessible interface is first made,
 * since Qt caches it.
 */
#include "self_check/verdict_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

constexpr char kReadAloud[] = "numbaseReadTextAloud";

// A static text with Qt's text interface over the label's text, which cannot be selected.
class ReadAloud : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ReadAloud(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        // The content is given as the value, so an accessible name set on the label remains its
        // name.
        return t == QAccessible::Value ? Shown() : QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // Qt reaches the text methods through this cast; without it they would go unused.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

  private:
    QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* ReadAloudFactory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<QLabel*>(object);
        label && label->property(kReadAloud).toBool()) {
        return new ReadAloud(label);
    }
    return nullptr;
}

}  // namespace

void ReadTextAloud(QLabel* label) {
    // A static initialiser runs once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ReadAloudFactory);
        return true;
    }();
    (void)installed;
    label->setProperty(kReadAloud, true);
}
