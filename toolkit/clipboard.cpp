/*
 * Draws a widget into an image of bounded size, hands images to the clipboard and offers the
 * copying in a context menu. A failed allocation travels as a null image from WidgetPicture to
 * CopyImage, which reports it. The focus frame is drawn separately, through the widget's style.
 */
#include "toolkit/clipboard.h"

#include "toolkit/message_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace toolkit {

QImage WidgetPicture(const QWidget& widget, const std::function<void(QPainter&)>& paint) {
    const QSizeF pixels = QSizeF(widget.size()) * widget.devicePixelRatioF();
    const double area = pixels.width() * pixels.height();
    // For 8000 by 4000 pixels, 32 million in all, shrink is about 0.707 and the sides become 5656
    // and 2828.
    const double shrink = area > kMostPicturePixels ? std::sqrt(kMostPicturePixels / area) : 1.0;
    const auto side = [shrink](double length) {
        // Rounding down keeps a shrunk picture within the limit; the minimum of 1 keeps a widget
        // of no size from giving a null image.
        const double scaled = shrink < 1 ? std::floor(length * shrink) : std::round(length);
        return std::max(1, static_cast<int>(scaled));
    };
    QImage picture(QSize(side(pixels.width()), side(pixels.height())),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        return picture;
    }
    picture.setDevicePixelRatio(widget.devicePixelRatioF());
    picture.setDotsPerMeterX(static_cast<int>(std::lround(widget.logicalDpiX() / 0.0254)));
    picture.setDotsPerMeterY(static_cast<int>(std::lround(widget.logicalDpiY() / 0.0254)));
    // The new image's pixels are uninitialised, so paint has to cover the whole widget.
    QPainter painter(&picture);
    painter.scale(shrink, shrink);
    paint(painter);
    return picture;
}

void CopyImage(const QImage& image) {
    if (image.isNull()) {
        ShowError(QStringLiteral("Не вдалося скопіювати малюнок: для нього забракло пам'яті"));
        return;
    }
    auto* mime = new QMimeData;
    mime->setImageData(image);
    // The clipboard takes ownership of mime.
    QApplication::clipboard()->setMimeData(mime);
}

void OfferPictureCopy(QWidget& drawing, const QPoint& at, bool enabled,
                      const std::function<void()>& copy) {
    QMenu menu(&drawing);
    QAction* action = menu.addAction(QStringLiteral("Копіювати малюнок"));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, &drawing, [copy] { RunGuarded(copy); });
    menu.exec(at);
}

void PaintFocusFrame(QPainter& painter, const QWidget& widget, const QColor& background) {
    QStyleOptionFocusRect frame;
    frame.initFrom(&widget);
    frame.backgroundColor = background;
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, &widget);
}

}  // namespace toolkit
