#pragma once

#include "conversion/explanation.h"

#include <QLabel>
#include <QString>

#include <utility>
#include <vector>

class QTextDocument;

namespace explanation {

// A wrapped line of the explanation, read out as a label with its plain text. QLabel lays rich
// text out twice for every height it is asked (at the width asked, then back at its own), and
// parses it twice; for the long lines of a 31-row working that doubled the time to open the
// window. This line keeps its text in a document of its own (its child, which a test can read),
// lays it out once per width and paints that layout.
class LineLabel : public QLabel {
  public:
    LineLabel(const QString& plain, const QString& name, QWidget* parent);

    // Read out as plain, found by name.
    void Name(const QString& plain, const QString& name);
    void ShowPlain(const QString& text);
    // A piece of a row in the row's colour; a selected row's in the selection's colours,
    // underlined, so that the link shows without telling colours apart.
    void ShowPieces(const conversion::TextPieces& pieces, const std::vector<bool>& selected);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;
    // The layout asks for the height at the width it gives; one line stands for the rest.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

  private:
    void Changed();
    void LayOut(int width) const;

    QTextDocument* document_;
    mutable int laidOutAt_ = -1;
    mutable std::vector<std::pair<int, int>> heights_;
};

// Whether any piece belongs to a row, and so changes with the selection.
bool HasRowPieces(const conversion::TextPieces& pieces);

}  // namespace explanation
