/*
 * Turns one set of variants into the bytes of the chosen output, and pairs each output with the
 * suffix its default file name ends in.
 */
#include "sheet/outputs.h"

#include <QDir>

namespace sheet {

QByteArray OutputBytes(Output output, const conversion::SheetDescription& description,
                       const std::vector<conversion::Variant>& variants,
                       const PdfOptions& options) {
    switch (output) {
        case Output::Pdf:
            return SheetPdf(description, variants, options);
        case Output::Gift:
            return QByteArray::fromStdString(conversion::GiftText(description, variants));
        case Output::MoodleXml:
            return QByteArray::fromStdString(conversion::MoodleXmlText(description, variants));
        // Leaves for the return below the switch, which takes the variants alone, without the
        // description.
        case Output::Csv:
            break;
    }
    return QByteArray::fromStdString(conversion::CsvText(variants));
}

QString DefaultFileName(Output output, std::uint32_t seed) {
    // What is left for "xml" is MoodleXml; Gift with seed 42 gives "аркуш-42.txt".
    const char* suffix = output == Output::Pdf    ? "pdf"
                         : output == Output::Gift ? "txt"
                         : output == Output::Csv  ? "csv"
                                                  : "xml";
    return QDir::home().filePath(QStringLiteral("аркуш-%1.%2").arg(seed).arg(suffix));
}

}  // namespace sheet
