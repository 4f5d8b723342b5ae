#pragma once

#include "conversion/explanation_model.h"

class QMimeData;
class QTableWidget;
class QWidget;

namespace explanation {

// A table of the explanation on screen: rows selected whole, the coloured columns bold in their
// row's colour, Ctrl+C copying the selected rows as tab-separated lines as they stand on screen.
QTableWidget* BuildTable(const conversion::ExplanationTable& table, QWidget* parent);
// Shows another table's rows and columns in one built before, keeping its widget.
void FillTable(QTableWidget& shown, const conversion::ExplanationTable& table);

// The copied columns as plain text and as an HTML table, as they paste into a spreadsheet or a
// word processor.
QMimeData* CopiedTable(const conversion::ExplanationTable& table);
// Every section's table; with more than one, each under its section's title.
QMimeData* CopiedSections(const conversion::Explanation& explanation);

}  // namespace explanation
