// One full repaint of the 31-division staircase (2147483647 in base 2) at scale 2, next to the
// floor it is measured against: the same texts at the same places with plain drawText, in the
// same font on the same picture. Named "repaint/staircase" and "repaint/plain_text". Then
// «Копіювати малюнок» of that staircase at the most zoom in a large font, the picture shrunk to
// its bound, against a bare image of the same pixels filled white and handed to the clipboard:
// "copy/staircase" and "copy/bare_image".
#include "staircase/staircase_painting.h"
#include "staircase/staircase_view.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kScale = 2;

struct Scene {
    conversion::StaircaseLayout layout =
        conversion::LayOutStaircase(conversion::WorkOut(2147483647, 2));
    QImage picture;
    staircase::StaircaseLook look;
};

Scene& TheScene() {
    static Scene scene = [] {
        Scene made;
        // The picture's points are the screen's: 96 per inch, as the offscreen platform has it.
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        probe.setDotsPerMeterX(3780);
        probe.setDotsPerMeterY(3780);
        made.look = staircase::LookFor(
            staircase::DrawingFont(QApplication::font()), &probe, Qt::black, [](std::size_t row) {
                return QColor::fromHsv(static_cast<int>((row * 47) % 360), 255, 200);
            });
        const QSizeF size = staircase::DrawingSize(made.layout, made.look) * kScale;
        made.picture =
            QImage(static_cast<int>(std::ceil(size.width())),
                   static_cast<int>(std::ceil(size.height())), QImage::Format_ARGB32_Premultiplied);
        made.picture.setDotsPerMeterX(3780);
        made.picture.setDotsPerMeterY(3780);
        made.picture.setDevicePixelRatio(kScale);
        return made;
    }();
    return scene;
}

void Staircase(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        QPainter painter(&scene.picture);
        painter.fillRect(QRectF(QPointF(), scene.picture.deviceIndependentSize()), Qt::white);
        staircase::PaintStaircase(painter, scene.layout, scene.look);
        painter.end();
        benchmark::DoNotOptimize(scene.picture.constBits());
    }
    state.counters["texts"] = static_cast<double>(scene.layout.texts.size());
}

// The same texts, already converted, each drawn at its baseline with the painter's own font.
void PlainText(benchmark::State& state) {
    Scene& scene = TheScene();
    struct Item {
        QPointF at;
        QString text;
    };
    std::vector<Item> items;
    const QFontMetricsF metrics(scene.look.font, &scene.picture);
    for (const auto& text : scene.layout.texts) {
        const QRectF box = staircase::TextRect(text, scene.look);
        items.push_back({QPointF(box.left(), box.bottom() - metrics.descent()),
                         QString::fromStdString(text.text)});
    }
    for (auto _ : state) {
        QPainter painter(&scene.picture);
        painter.fillRect(QRectF(QPointF(), scene.picture.deviceIndependentSize()), Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(scene.look.font);
        painter.setPen(Qt::black);
        for (const Item& item : items) {
            painter.drawText(item.at, item.text);
        }
        painter.end();
        benchmark::DoNotOptimize(scene.picture.constBits());
    }
    state.counters["texts"] = static_cast<double>(items.size());
}

staircase::StaircaseView& LargestView() {
    static staircase::StaircaseView* const view = [] {
        auto* made = new staircase::StaircaseView;
        QFont large = made->font();
        large.setPixelSize(40);
        made->setFont(large);
        made->Show(conversion::WorkOut(2147483647, 2), [](std::size_t row) {
            return QColor::fromHsv(static_cast<int>((row * 47) % 360), 255, 200);
        });
        while (made->Zoom() < 4) {
            made->ZoomIn();
        }
        return made;
    }();
    return *view;
}

void CopyStaircase(benchmark::State& state) {
    staircase::StaircaseView& view = LargestView();
    for (auto _ : state) {
        view.CopyPicture();
    }
    const QImage copied = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    state.counters["megapixels"] = copied.width() * copied.height() / 1e6;
    state.counters["full_megapixels"] = view.width() * view.height() / 1e6;
}

void CopyBareImage(benchmark::State& state) {
    const QImage shape = LargestView().Picture();
    for (auto _ : state) {
        QImage image(shape.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        auto* mime = new QMimeData;
        mime->setImageData(image);
        QApplication::clipboard()->setMimeData(mime);
    }
}

BENCHMARK(Staircase)->Name("repaint/staircase")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainText)->Name("repaint/plain_text")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyStaircase)->Name("copy/staircase")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyBareImage)->Name("copy/bare_image")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Painting needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
