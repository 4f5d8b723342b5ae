#pragma once

#include <QString>

#include <functional>

namespace toolkit {

// Modal, titled "Warning", one OK button, centred on the screen; returns once dismissed.
void ShowWarning(const QString& message);

// Modal, titled with the application's title; the message is shown with a full stop after it.
void ShowError(const QString& message);

// Modal, titled with the application's title, with «Так» and «Ні»; Enter and Esc answer «Ні»,
// so that a hurried key keeps what would be lost. True for «Так».
bool AskToGoOn(const QString& question);

// Runs an event handler so that no exception ever unwinds into Qt's frames: a failure ends the
// handler and is shown in the error box, and the program goes on.
void RunGuarded(const std::function<void()>& handler) noexcept;

}  // namespace toolkit
