/*
 * Checks the explanation window as a screen reader meets it, through Qt's accessibility
 * interfaces. A test makes its own ExplanationWindow on a plain owner widget, gives it a
 * conversion with Explain, opens it and waits for exposure before it queries the accessible tree.
 * Two routes lead into that tree: a lookup of one part by object name, and a recursive walk that
 * gathers role and name of the visible nodes below the window. The tests share no window or other
 * state, so their order does not matter.
 */
#include "box_watcher.h"
#include "explanation/explanation_window.h"
#include "gui_test_main.h"

#include <QAccessible>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

using explanation::ExplanationWindow;

namespace {

// Gives null both when no descendant has that object name and when Qt offers no interface for the
// widget, so one check by the caller covers both. The interface belongs to Qt's cache and must not
// be deleted here.
QAccessibleInterface* Accessible(QWidget* window, const char* name) {
    QWidget* part = window->findChild<QWidget*>(QLatin1String(name));
    return part ? QAccessible::queryAccessibleInterface(part) : nullptr;
}

// Everything a screen reader reaches from the window down, as role and name.
void Walk(QAccessibleInterface* node, QList<QPair<QAccessible::Role, QString>>& found) {
    // Depth first, a node before its children and siblings in index order; the exact list in
    // the_hint_alone_is_read_after_forget depends on this. The node passed in is not recorded
    // itself, so a walk from the window starts with the window's children.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // The recursion sits inside this condition, so an invisible node drops out together with
        // its whole subtree.
        if (child && !child->state().invisible) {
            found.append({child->role(), child->text(QAccessible::Name)});
            Walk(child, found);
        }
    }
}

// Role and name must match on one and the same node, and the name in full: a node that merely
// contains the text does not count.
bool Reaches(QWidget* window, QAccessible::Role role, const QString& name) {
    QList<QPair<QAccessible::Role, QString>> found;
    Walk(QAccessible::queryAccessibleInterface(window), found);
    return found.contains({role, name});
}

}  // namespace

// A slot with a partner of the same name ending in _data runs once for each row that partner adds;
// QFETCH reads the row's values by column name.
class ExplanationAccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void the_window_is_a_frame_named_by_its_title() {
        QWidget owner;
        // Declared after its owner, so it is destroyed first and has left the parent's child list
        // by then. In the opposite order the owner's destructor would delete an object that lives
        // on the stack.
        ExplanationWindow explanation(&owner);
        explanation.Explain(255, 8);
        explanation.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&explanation));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&explanation);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Пояснення: 255 → система 8"));
    }

    void the_table_is_announced_as_a_table_with_its_header_and_rows_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("header");

        const QStringList division = {"Крок",   "Ділене", "Дільник", "Частка",
                                      "Остача", "Цифра",  "Розряд"};
        // The number of rows is the number of divisions until the quotient is 0: 255 : 8 = 31, 31
        // : 8 = 3, 3 : 8 = 0 makes three.
        QTest::newRow("255-in-8") << 255 << 8 << 3 << division;
        // 2147483647 is 2 to the power 31 less 1, that is 31 binary ones, so it takes 31 divisions
        // by 2.
        QTest::newRow("largest-in-2") << 2147483647 << 2 << 31 << division;
        // The quotients run 34, -11, 4, -1, 1, 0, which makes six rows. Negative remainders occur
        // on the way, and they bring in an eighth column for the adjustment.
        QTest::newRow("minus-100-in-minus-3")
            << -100 << -3 << 6 << (division + QStringList{QStringLiteral("Поправка")});
    }

    void the_table_is_announced_as_a_table_with_its_header_and_rows() {
        QFETCH(int, number);
        QFETCH(int, base);
        QFETCH(int, rows);
        QFETCH(QStringList, header);
        QWidget owner;
        ExplanationWindow explanation(&owner);
        explanation.Explain(number, base);
        explanation.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&explanation));

        QAccessibleInterface* table = Accessible(&explanation, "table");
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Ділення крок за кроком"));
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), rows);
        QCOMPARE(cells->columnCount(), header.size());

        // Landing on any cell, a reader announces the column's header with it.
        QStringList announced;
        // The cells asked are those of the last row, the farthest from the header, so the header
        // has to be found from there and not just from the row beneath it.
        for (int column = 0; column < cells->columnCount(); ++column) {
            QAccessibleInterface* cell = cells->cellAt(rows - 1, column);
            QVERIFY(cell && cell->tableCellInterface());
            const auto headers = cell->tableCellInterface()->columnHeaderCells();
            // Qt 6.4 makes a new header interface on every call and registers none of them;
            // registered, they are Qt's to delete.
            for (QAccessibleInterface* made : headers) {
                QAccessible::registerAccessibleInterface(made);
            }
            // The checks wait until the loop above has registered the interfaces: a failing
            // QCOMPARE returns from the function at once, and interfaces not registered by then
            // would have no owner.
            QCOMPARE(headers.size(), 1);
            QCOMPARE(headers.first()->role(), QAccessible::ColumnHeader);
            announced << headers.first()->text(QAccessible::Name);
            // Rows are counted from the first division, without the header: the last of three rows
            // has index 2.
            QCOMPARE(cell->tableCellInterface()->rowIndex(), rows - 1);
        }
        QCOMPARE(announced, header);
        // The first step's dividend is the number itself.
        QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QString::number(number));
    }

    void the_lines_and_buttons_are_read_out_data() {
        // The role is stored as an int, and the test casts it back to QAccessible::Role before it
        // searches the tree.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("digits") << int(QAccessible::StaticText)
                                << QStringLiteral(
                                       "Цифри від останнього ділення до першого: "
                                       "3₂ 7₁ 7₀");
        // Step 2 is 31 : 8 = 3. As 3 is less than 8, one more division could give nothing but
        // quotient 0 and remainder 3, so the quotient is already the leading digit.
        QTest::newRow("short-ending")
            << int(QAccessible::StaticText)
            << QStringLiteral(
                   "Можна зупинитися на кроці 2: частка 3 менша за основу 8 і стає першою цифрою.");
        QTest::newRow("result") << int(QAccessible::StaticText) << QStringLiteral("Результат: 377");
        QTest::newRow("check") << int(QAccessible::StaticText)
                               << QStringLiteral(
                                      "Перевірка: 3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255");
        QTest::newRow("horner") << int(QAccessible::StaticText)
                                << QStringLiteral(
                                       "Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255");
        QTest::newRow("copy") << int(QAccessible::Button) << QStringLiteral("Копіювати таблицю");
        QTest::newRow("save") << int(QAccessible::Button) << QStringLiteral("Зберегти PDF…");
        QTest::newRow("self-check") << int(QAccessible::Button) << QStringLiteral("Перевір себе");
        QTest::newRow("close") << int(QAccessible::Button) << QStringLiteral("Закрити");
    }

    void the_lines_and_buttons_are_read_out() {
        QFETCH(int, role);
        QFETCH(QString, name);
        QWidget owner;
        ExplanationWindow explanation(&owner);
        explanation.Explain(255, 8);
        explanation.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&explanation));
        QVERIFY(Reaches(&explanation, static_cast<QAccessible::Role>(role), name));
    }

    // From the table, Tab goes through the lines under it, in their order, to the buttons; the
    // line with the focus is read by its text.
    void tab_reaches_every_line_on_its_way_to_the_buttons() {
        QWidget owner;
        ExplanationWindow explanation(&owner);
        explanation.Explain(255, 8);
        explanation.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&explanation));
        // QApplication::focusWidget() is null while no window of the program is active, so
        // activation has to come before the first key.
        explanation.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&explanation));
        explanation.findChild<QTableWidget*>(QStringLiteral("table"))->setFocus();
        QStringList reached;
        // The expected path takes six presses. Twelve is a bound that ends the loop if Tab does
        // not arrive at the copy button; the comparison below then fails and prints the path
        // taken.
        for (int step = 0; step < 12; ++step) {
            // The key goes to whichever widget has the focus at that moment, so a press starts
            // from where the one before it landed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            reached << focus->objectName();
            if (focus->objectName() == QLatin1String("copy")) {
                break;
            }
        }
        QCOMPARE(reached,
                 (QStringList{"shortEnding", "digits", "result", "check", "horner", "copy"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QWidget* horner = QApplication::focusWidget();
        QCOMPARE(horner->objectName(), QStringLiteral("horner"));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(horner);
        QVERIFY(read->state().focused);
        QCOMPARE(read->text(QAccessible::Name),
                 QStringLiteral("Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255"));
    }

    // What is no longer shown is gone from the tree, not merely hidden.
    void the_hint_alone_is_read_after_forget() {
        QWidget owner;
        ExplanationWindow explanation(&owner);
        explanation.Explain(255, 8);
        explanation.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&explanation));
        explanation.Forget();

        // The complete list is compared, so a table, line or tab left behind by Forget would
        // appear as an extra entry and fail the test.
        QList<QPair<QAccessible::Role, QString>> found;
        Walk(QAccessible::queryAccessibleInterface(&explanation), found);
        // A caption and its field are two nodes that differ in role. For the two bases the names
        // differ as well: the caption begins with a small letter, the field's name with a capital.
        const QList<QPair<QAccessible::Role, QString>> expected = {
            {QAccessible::Client, QString()},
            {QAccessible::StaticText, QStringLiteral("Число")},
            {QAccessible::EditableText, QStringLiteral("Число")},
            {QAccessible::StaticText, QStringLiteral("з основи")},
            {QAccessible::EditableText, QStringLiteral("З основи")},
            {QAccessible::StaticText, QStringLiteral("в основу")},
            {QAccessible::EditableText, QStringLiteral("В основу")},
            {QAccessible::StaticText,
             QStringLiteral("Натисніть «Результат» у головному вікні або введіть завдання вище.")},
            {QAccessible::Button, QStringLiteral("Перевір себе")},
            {QAccessible::Button, QStringLiteral("Закрити")}};
        QCOMPARE(found, expected);
    }
};

NUMBASE_GUI_TEST_MAIN(ExplanationAccessibilityTest)
#include "explanation_accessibility_test.moc"
