#pragma once

class QLabel;

// Gives the label its shown text as its accessible text and value, beside its name: Qt reads a
// label that has a name of its own by that name only. Call before anything reads the label.
void ReadTextAloud(QLabel* label);
