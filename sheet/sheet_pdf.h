#pragma once

#include "conversion/sheet.h"

#include <QByteArray>

#include <vector>

class QPdfWriter;

// The printed sheet: each variant from a page of its own, the answer key on pages after them,
// and optionally each task's worked table.
namespace sheet {

struct PdfOptions {
    bool room = true;  // «Місце для розв'язання»: a lined box under each task
    bool solutions = false;  // «Розв'язки у відповідях»
};

// Onto a writer already set to its page size; A4 portrait is what SheetPdf sets.
void PrintSheet(QPdfWriter& writer, const conversion::SheetDescription& description,
                const std::vector<conversion::Variant>& variants, const PdfOptions& options);

// The whole PDF, A4 portrait.
QByteArray SheetPdf(const conversion::SheetDescription& description,
                    const std::vector<conversion::Variant>& variants, const PdfOptions& options);

}  // namespace sheet
