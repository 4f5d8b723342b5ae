#include "explanation/line_label.h"

#include "explanation/step_colours.h"
#include "toolkit/clipboard.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace explanation {
namespace {

// The subscript characters of most fonts are about a third of the text's size: too small to
// read on a projector. The place digits are drawn as ordinary digits, smaller and lowered.
constexpr double kPlaceScale = 0.75;
constexpr int kPlaceLowered = -25;  // per cent of the line's height

int SubscriptDigit(QChar c) {
    const char16_t unit = c.unicode();
    return unit >= u'\u2080' && unit <= u'\u2089' ? unit - u'\u2080' : -1;
}

QTextCharFormat PlaceFormat(QTextCharFormat format, const QFont& font) {
    if (font.pointSizeF() > 0) {
        format.setFontPointSize(font.pointSizeF() * kPlaceScale);
    } else {
        format.setProperty(QTextFormat::FontPixelSize,
                           std::max(1, static_cast<int>(font.pixelSize() * kPlaceScale)));
    }
    format.setBaselineOffset(kPlaceLowered);
    return format;
}

// The text with its runs of subscript digits as lowered ordinary digits.
void InsertWithPlaces(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
                      const QFont& font) {
    QString run;
    bool placeRun = false;
    const auto flush = [&] {
        if (!run.isEmpty()) {
            cursor.insertText(run, placeRun ? PlaceFormat(format, font) : format);
            run.clear();
        }
    };
    for (const QChar c : text) {
        const int digit = SubscriptDigit(c);
        if ((digit >= 0) != placeRun) {
            flush();
            placeRun = digit >= 0;
        }
        run += digit >= 0 ? QChar(u'0' + digit) : c;
    }
    flush();
}

}  // namespace

LineLabel::LineLabel(const QString& plain, const QString& name, QWidget* parent)
    : QLabel(parent), document_(new QTextDocument(this)) {
    setTextFormat(Qt::PlainText);
    Name(plain, name);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    document_->setDocumentMargin(0);
    document_->setDefaultFont(font());
    // Laid out at the width the window's layout will most likely give, the text is usually
    // shaped once, when it is set.
    if (const QLayout* outer = window()->layout()) {
        const QMargins margins = outer->contentsMargins();
        laidOutAt_ = window()->width() - margins.left() - margins.right();
        document_->setTextWidth(laidOutAt_);
    }
}

void LineLabel::Name(const QString& plain, const QString& name) {
    setObjectName(name);
    setAccessibleName(plain);
    setText(plain);
}

void LineLabel::ShowPlain(const QString& text) {
    document_->clear();
    QTextCursor cursor(document_);
    // One edit, so that the document is laid out once and not after every run of text.
    cursor.beginEditBlock();
    InsertWithPlaces(cursor, text, QTextCharFormat(), font());
    cursor.endEditBlock();
    Changed();
}

// Built through a cursor, which is several times faster than parsing the same as HTML.
void LineLabel::ShowPieces(const conversion::TextPieces& pieces,
                           const std::vector<bool>& selected) {
    document_->clear();
    QTextCursor cursor(document_);
    cursor.beginEditBlock();
    for (const auto& piece : pieces) {
        QTextCharFormat format;
        if (piece.row) {
            format.setFontWeight(QFont::Bold);
            if (*piece.row < selected.size() && selected[*piece.row]) {
                format.setBackground(palette().color(QPalette::Highlight));
                format.setForeground(palette().color(QPalette::HighlightedText));
                format.setFontUnderline(true);
            } else {
                format.setForeground(StepColour(*piece.row, palette().color(QPalette::Window)));
            }
        }
        InsertWithPlaces(cursor, QString::fromStdString(piece.text), format, font());
    }
    cursor.endEditBlock();
    Changed();
}

int LineLabel::heightForWidth(int width) const {
    for (const auto& [known, height] : heights_) {
        if (known == width) {
            return height;
        }
    }
    const QMargins margins = contentsMargins();
    LayOut(width - margins.left() - margins.right());
    const int height =
        static_cast<int>(std::ceil(document_->size().height())) + margins.top() + margins.bottom();
    // A few widths are asked for again and again while the layout settles.
    if (heights_.size() == 8) {
        heights_.erase(heights_.begin());
    }
    heights_.emplace_back(width, height);
    return height;
}

QSize LineLabel::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 20, fontMetrics().height()};
}

QSize LineLabel::sizeHint() const {
    return {fontMetrics().averageCharWidth() * 60, fontMetrics().height()};
}

void LineLabel::paintEvent(QPaintEvent*) {
    const QRect area = contentsRect();
    LayOut(area.width());
    QPainter painter(this);
    painter.translate(area.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    document_->documentLayout()->draw(&painter, context);
    if (hasFocus()) {
        painter.resetTransform();
        toolkit::PaintFocusFrame(painter, *this, palette().color(QPalette::Window));
    }
}

void LineLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        document_->setDefaultFont(font());
        laidOutAt_ = -1;
        Changed();
    }
    QLabel::changeEvent(event);
}

void LineLabel::Changed() {
    heights_.clear();
    updateGeometry();
    update();
}

void LineLabel::LayOut(int width) const {
    if (width != laidOutAt_) {
        document_->setTextWidth(width);
        laidOutAt_ = width;
    }
}

bool HasRowPieces(const conversion::TextPieces& pieces) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [](const conversion::TextPiece& piece) { return piece.row.has_value(); });
}

}  // namespace explanation
