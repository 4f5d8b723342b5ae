#pragma once

#include "window/form1.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

// Header-only: test_support does not link the window, so only tests that do include this.
namespace testing_support {

// The main window's controls by field name, for test tables and failure messages.
inline QList<std::pair<QString, QWidget*>> Controls(const TForm1& form) {
    return {{QStringLiteral("Label1"), form.Label1},   {QStringLiteral("Edit1"), form.Edit1},
            {QStringLiteral("Label2"), form.Label2},   {QStringLiteral("Edit3"), form.Edit3},
            {QStringLiteral("Label3"), form.Label3},   {QStringLiteral("Edit2"), form.Edit2},
            {QStringLiteral("Button1"), form.Button1}, {QStringLiteral("Button2"), form.Button2},
            {QStringLiteral("Button3"), form.Button3}, {QStringLiteral("Label4"), form.Label4},
            {QStringLiteral("Memo1"), form.Memo1}};
}

inline QWidget* Control(const TForm1& form, const QString& name) {
    for (const auto& [controlName, control] : Controls(form)) {
        if (controlName == name) {
            return control;
        }
    }
    qFatal("no control named %s", qPrintable(name));
}

}  // namespace testing_support
