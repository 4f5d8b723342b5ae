#include "toolkit/clipboard.h"

#include "toolkit/message_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

namespace toolkit {

void CopyImage(const QImage& image) {
    if (image.isNull()) {
        ShowError(QStringLiteral("Не вдалося скопіювати малюнок: для нього забракло пам'яті"));
        return;
    }
    auto* mime = new QMimeData;
    mime->setImageData(image);
    QApplication::clipboard()->setMimeData(mime);
}

}  // namespace toolkit
