/*
 * Checks, at the scale given in QT_SCALE_FACTOR, that the main window keeps its layout in
 * device-independent pixels while it is painted in more device pixels, that its texts fit and that
 * its icon is sharp. Tests that need the window build their own TForm1, show it and wait for it to
 * be exposed before measuring, so they share no state. The icon check runs through BlurAt, which
 * gets the image behind the icon from SourceAt and has IsMadeOfBlocks look for real detail in it;
 * a deliberately bad icon proves that this chain can fail.
 */
#include "form_controls.h"
#include "gui_test_main.h"
#include "window/form1.h"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Run with QT_SCALE_FACTOR set; the checks only mean something above 1.
qreal RequestedScale() {
    // An unset or unreadable variable gives 0, which initTestCase rejects because it asks for more
    // than 1.
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

using testing_support::Control;

// Where the control draws its text: a button's label sits inside its bevel.
QRect TextArea(QWidget* control) {
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        // initFrom copies the widget's state, rectangle and font metrics but not its label, so the
        // text is added before the style works out the contents rectangle.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return control->contentsRect();
}

QString TextOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    // Whatever is not a label is taken to be a push button and the cast is not checked, so pass
    // only these two kinds.
    return qobject_cast<QPushButton*>(control)->text();
}

// A blown-up small image is nothing but blocks of equal pixels.
bool IsMadeOfBlocks(const QImage& image, int block) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The expression x - x % block is the left edge of the pixel's block: with blocks of
            // 2, pixel (5, 3) is compared with (4, 2).
            if (image.pixel(x, y) != image.pixel(x - x % block, y - y % block)) {
                return false;
            }
        }
    }
    return true;
}

// What a title bar of 16 px at the scale needs, in device pixels.
int WantedPixels(qreal scale) {
    // Rounded up so that a part of a pixel counts as a whole one: 16 * 1.6 = 25.6 becomes 26.
    return static_cast<int>(std::ceil(16 * scale));
}

// The image an icon draws from at the scale: the smallest it holds that covers what is needed.
QImage SourceAt(const QIcon& icon, qreal scale) {
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    for (const QSize size : sizes) {
        // With images of 16, 32 and 48 px, a scale of 1.5 needs 24 px and picks the 32 px one.
        if (size.width() >= WantedPixels(scale)) {
            return icon.pixmap(size, 1.0).toImage();
        }
    }
    // When no image is large enough the largest stands in; an icon without images gives a null
    // image.
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.last(), 1.0).toImage();
}

// Empty when a 16 px icon at the scale has the device pixels it needs and they come from an
// image drawn at that size; otherwise what is wrong.
QString BlurAt(const QIcon& icon, qreal scale) {
    const QPixmap drawn = icon.pixmap(QSize(16, 16), scale);
    if (drawn.width() < WantedPixels(scale) || drawn.height() < WantedPixels(scale)) {
        return QStringLiteral("%1 x %2 device pixels for %3")
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(WantedPixels(scale));
    }
    const QImage source = SourceAt(icon, scale);
    // A 32 px image gives blocks of 2 and a 48 px one blocks of 3. Below 32 px the result is at
    // most 1, where each pixel would be compared with itself, so the block test is skipped.
    const int block = source.width() / 16;
    if (block >= 2 && IsMadeOfBlocks(source, block)) {
        return QStringLiteral("drawn from a %1 px image that is the 16 px one blown up")
            .arg(source.width());
    }
    return {};
}

// The window's 16 px image, blown up to stand in for the larger ones.
QIcon BlownUpIcon() {
    const QImage small(QStringLiteral(":/numbase/icon-16.xpm"));
    QIcon icon(QPixmap::fromImage(small));
    for (const int size : {32, 48}) {
        // Without a mode, scaled() repeats the nearest pixel, which at 2 and 3 times the size
        // gives exact blocks. Smooth scaling would mix colours at the edges and IsMadeOfBlocks
        // would not recognise it.
        icon.addPixmap(QPixmap::fromImage(small.scaled(size, size)));
    }
    return icon;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(RequestedScale() > 1, "QT_SCALE_FACTOR is not set above 1");
        QCOMPARE(qApp->devicePixelRatio(), RequestedScale());
    }

    void the_window_is_drawn_at_the_scale_in_device_independent_pixels() {
        TForm1 form;
        form.ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.devicePixelRatio(), RequestedScale());
        QCOMPARE(form.size(), QSize(453, 187));
        QVERIFY(form.windowHandle());
        QCOMPARE(form.windowHandle()->devicePixelRatio(), RequestedScale());
        const QImage drawn = form.grab().toImage();
        // The sizes are rounded to the nearest pixel: at 1.25 the width is 566.25, so 566, and the
        // height 233.75, so 234.
        QCOMPARE(drawn.size(),
                 QSize(std::lround(453 * RequestedScale()), std::lround(187 * RequestedScale())));
    }

    void every_control_keeps_its_place_and_size_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");

        QTest::newRow("number-caption") << "Label1" << QRect(16, 7, 187, 16);
        QTest::newRow("number-field") << "Edit1" << QRect(16, 23, 249, 21);
        QTest::newRow("base-caption") << "Label2" << QRect(16, 60, 197, 16);
        QTest::newRow("base-field") << "Edit3" << QRect(224, 58, 41, 21);
        QTest::newRow("result-caption") << "Label3" << QRect(16, 91, 182, 16);
        QTest::newRow("result-field") << "Edit2" << QRect(16, 107, 249, 21);
        QTest::newRow("result-button") << "Button1" << QRect(17, 144, 81, 33);
        QTest::newRow("clear-button") << "Button2" << QRect(100, 144, 82, 33);
        QTest::newRow("exit-button") << "Button3" << QRect(184, 144, 81, 33);
        QTest::newRow("trace-caption") << "Label4" << QRect(280, 8, 163, 13);
        QTest::newRow("trace-view") << "Memo1" << QRect(296, 24, 137, 153);
    }

    void every_control_keeps_its_place_and_size() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        TForm1 form;
        form.ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* widget = Control(form, control);
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widget->devicePixelRatio(), RequestedScale());

        // Enlarging the window moves nothing.
        form.resize(700, 400);
        // The window system may apply the new size later, so the test waits for it before it looks
        // at the control again.
        QTRY_COMPARE(form.size(), QSize(700, 400));
        QCOMPARE(widget->geometry(), geometry);
    }

    void every_caption_and_button_text_fits_inside_its_control_data() {
        QTest::addColumn<QString>("control");

        for (const char* control :
             {"Label1", "Label2", "Label3", "Label4", "Button1", "Button2", "Button3"}) {
            QTest::newRow(control) << control;
        }
    }

    void every_caption_and_button_text_fits_inside_its_control() {
        QFETCH(QString, control);
        TForm1 form;
        form.ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* widget = Control(form, control);
        const QString text = TextOf(widget);
        const QRect area = TextArea(widget);
        const QFontMetrics metrics = widget->fontMetrics();
        const QString sizes = QStringLiteral("text %1 x %2 px, ink %3 x %4, room %5 x %6")
                                  .arg(metrics.horizontalAdvance(text))
                                  .arg(metrics.height())
                                  .arg(metrics.boundingRect(text).width())
                                  .arg(metrics.boundingRect(text).height())
                                  .arg(area.width())
                                  .arg(area.height());

        // The advance is the room the text takes in a line, while the bounding rectangle is its
        // ink, which can stick out further. Both have to fit.
        QVERIFY2(metrics.horizontalAdvance(text) <= area.width(), qPrintable(sizes));
        QVERIFY2(metrics.boundingRect(text).width() <= area.width(), qPrintable(sizes));
        QVERIFY2(metrics.height() <= area.height(), qPrintable(sizes));
    }

    void the_window_icon_is_sharp_at_the_scale() {
        TForm1 form;
        form.ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QIcon icon = form.windowIcon();
        QVERIFY(!icon.isNull());
        const QString blur = BlurAt(icon, RequestedScale());
        QVERIFY2(blur.isEmpty(), qPrintable(blur));
    }

    // The check above would see the larger images replaced by the small one blown up.
    void a_blown_up_icon_is_caught_at_the_scale() {
        const QIcon icon = BlownUpIcon();
        QCOMPARE(icon.availableSizes().size(), 3);
        // A scale above 1 needs at least 17 px, so the 16 px image is passed over and an enlarged
        // one is judged.
        QVERIFY(!BlurAt(icon, RequestedScale()).isEmpty());
    }
};

NUMBASE_GUI_TEST_MAIN(HighDpiTest)
#include "highdpi_test.moc"
