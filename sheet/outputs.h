#pragma once

#include "conversion/sheet.h"
#include "sheet/sheet_pdf.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The four files a sheet is saved as, made the same way for the window and numbase-sheet.
namespace sheet {

enum class Output { Pdf, Gift, MoodleXml, Csv };

QByteArray OutputBytes(Output output, const conversion::SheetDescription& description,
                       const std::vector<conversion::Variant>& variants, const PdfOptions& options);

// The file dialog's default name in the home folder: "аркуш-<seed>.pdf", "аркуш-<seed>.txt", …
QString DefaultFileName(Output output, std::uint32_t seed);

}  // namespace sheet
