#pragma once

#include "conversion/explanation_model.h"

#include <QFont>
#include <QString>

#include <memory>

class QPdfWriter;
class QTextDocument;

namespace explanation {

// The explanation's title, tables and lines as one document in the given font, the rows'
// colours kept.
std::unique_ptr<QTextDocument> ExplanationDocument(const conversion::Explanation& explanation,
                                                   const QFont& font);

// The document page by page, then the drawing; the text in the given font.
void PrintExplanation(QPdfWriter& writer, const conversion::Explanation& explanation,
                      const QFont& font);

// Writes the PDF to path; a failure is shown in an error box and leaves no partial file.
void WritePdf(const QString& path, const conversion::Explanation& explanation, const QFont& font);

}  // namespace explanation
