/*
 * Draws worked number-base divisions in real widgets and checks the result by reading pixels back,
 * together with scrolling, zoom, copying and accessibility. A typical test shows a working in a
 * view with known colours, waits for the window, grabs an image, and uses the view's own layout
 * and look to find where a text or a frame should be. Layout positions are logical, so they are
 * scaled by the pixel ratio before they are compared with an image. Steps that depend on the event
 * loop are awaited with the QTRY macros or a wait for the window, and the checks after them rely
 * on that.
 */
#include "box_watcher.h"
#include "gui_test_main.h"
#include "staircase/staircase_page.h"
#include "staircase/staircase_view.h"
#include "toolkit/clipboard.h"
#include "toolkit/zoom.h"

#include <QtTest/qtestspontaneevent.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using conversion::StaircaseEnding;
using staircase::StaircasePage;
using staircase::StaircaseScrollArea;
using staircase::StaircaseView;

// Clearly different colours, none of them the ink or the background.
QColor TestColour(std::size_t row) {
    // The hue moves 47 degrees a row and wraps at 360, so rows 0, 1 and 8 get 0, 47 and 16 (376 -
    // 360). Neighbouring rows end up far apart on the colour wheel.
    return QColor::fromHsv(static_cast<int>((row * 47) % 360), 255, 210);
}

// The tolerance applies to the channels separately, not to their sum, and alpha is ignored.
bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// In device pixels of an image drawn at its pixel ratio.
QRect DeviceRect(const QRectF& rect, qreal ratio) {
    // Rounds outwards, so a pixel partly covered by the rectangle is included: at ratio 1.5 the
    // span 1 to 4 becomes 1.5 to 6, and then pixels 1 to 5.
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect();
}

// One matching pixel is enough, which suits thin frames and antialiased text. The area is cut to
// the image first; if nothing is left of it the answer is false.
bool Holds(const QImage& image, const QRect& area, QColor colour, int tolerance) {
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (Near(image.pixelColor(x, y), colour, tolerance)) {
                return true;
            }
        }
    }
    return false;
}

// Unlike Holds, this does not cut the area to the image, so the caller has to pass one that lies
// inside. An empty area counts as uniform.
bool OnlyColour(const QImage& image, const QRect& area, QColor colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!Near(image.pixelColor(x, y), colour, 2)) {
                return false;
            }
        }
    }
    return true;
}

// Every mark's frame holds its division's colour.
void CheckMarks(const QImage& image, const StaircaseView& view, qreal ratio) {
    // The view must have been shown with TestColour, since the expected colour is worked out again
    // from the mark's row. The ratio is image pixels per logical pixel, which for a shrunk picture
    // is not the screen's. A failed check returns from this helper alone: the test is marked as
    // failed, but its caller carries on.
    const auto look = view.Look();
    const auto& marks = view.Layout().marks;
    // Without this a view with no marks would pass, as the loop would have nothing to check.
    QVERIFY(!marks.empty());
    for (const auto& mark : marks) {
        const QRect area = DeviceRect(staircase::MarkRect(mark, look), ratio);
        QVERIFY2(Holds(image, area, TestColour(mark.row), 12),
                 qPrintable(QStringLiteral("mark %1").arg(mark.row)));
    }
}

QSize DeviceSize(const QWidget& widget) {
    return QSize(std::lround(widget.width() * widget.devicePixelRatioF()),
                 std::lround(widget.height() * widget.devicePixelRatioF()));
}

// A delta of 120 is one notch of an ordinary wheel; a negative one turns it towards the user and
// scrolls down.
void SendWheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system, as a real wheel's would, rather than from
    // the program.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(target, &wheel);
}

// How far a pixel is from the background, 0 to 255.
int Darkness(const QImage& image, int x, int y, QColor background) {
    // The sign is dropped, so light ink on a dark background counts the same as dark ink on a
    // light one.
    return std::abs(qGray(image.pixel(x, y)) - qGray(background.rgb()));
}

// The rows of an area whose every pixel is darkened: a level stroke across it.
std::vector<int> RowsDarkAcross(const QImage& image, const QRect& area, QColor background) {
    std::vector<int> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool across = true;
        for (int x = area.left(); x <= area.right() && across; ++x) {
            across = Darkness(image, x, y, background) > 60;
        }
        if (across) {
            rows.push_back(y);
        }
    }
    return rows;
}

// The darkest pixel of an area, leaving out the rows given.
int Darkest(const QImage& image, const QRect& area, QColor background,
            const std::vector<int>& leftOut) {
    // Rows within 2 of one left out are skipped too, so that the soft edges of a stroke do not
    // count as ink: leaving out row 20 skips 18 to 22. If no row remains the result is 0.
    int darkest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (std::any_of(leftOut.begin(), leftOut.end(),
                        [y](int row) { return std::abs(row - y) <= 2; })) {
            continue;
        }
        for (int x = area.left(); x <= area.right(); ++x) {
            darkest = std::max(darkest, Darkness(image, x, y, background));
        }
    }
    return darkest;
}

}  // namespace

// Qt Test runs the private slots as tests, with initTestCase before the others; a slot whose name
// ends in _data supplies the rows for the slot it is named after. Q_OBJECT in a source file is why
// the moc output is included at the very end.
class StaircaseTest : public QObject {
    Q_OBJECT

  private slots:
    // Makes sure a requested scale factor took effect, or the run would silently test the drawing
    // at another scale. An unset variable counts as 1. When this fails, Qt Test runs none of the
    // tests.
    void initTestCase() {
        const qreal requested = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        QCOMPARE(qApp->devicePixelRatio(), requested);
    }

    // 999 in base -10: the framed remainder 0 of the third division and the crossed quotient 0
    // of the fourth must not look alike, as a slanted stroke through a 0 would.
    void a_crossed_zero_differs_from_a_framed_zero() {
        StaircaseView view;
        // The fourth division is -1 : -10. Quotient 0 would leave the remainder -1, and a
        // remainder from 0 to 9 needs quotient 1 instead, as 1 * -10 + 9 = -1; hence the 0 that
        // gets crossed out.
        view.Show(conversion::WorkOut(999, -10), TestColour);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage grab = view.grab().toImage();
        const qreal ratio = view.devicePixelRatioF();
        const QColor background = view.palette().color(QPalette::Base);
        const auto look = view.Look();
        // These point into the view's layout, so the view must not be given another working while
        // they are in use.
        const conversion::StaircaseText* framed = nullptr;
        const conversion::StaircaseText* crossed = nullptr;
        for (const auto& text : view.Layout().texts) {
            if (text.text == "0" && text.part == conversion::StaircasePart::Remainder) {
                framed = &text;
            }
            if (text.text == "0" && text.crossed) {
                crossed = &text;
            }
        }
        QVERIFY(framed && crossed);
        // Inside the frame's bands, and clear of the glyph's side bearings.
        const auto glyphArea = [&](const conversion::StaircaseText& text) {
            const QRect box = DeviceRect(staircase::TextRect(text, look), ratio);
            // Takes a quarter of the height off the top and the bottom: a box 20 pixels high keeps
            // its middle 10 rows. This keeps the frame's level edges from being taken for a
            // stroke.
            return box.adjusted(1, box.height() / 4, -1, -box.height() / 4);
        };
        const QRect framedArea = glyphArea(*framed);
        const QRect crossedArea = glyphArea(*crossed);
        // The full height is searched here, so the stroke is found wherever it crosses the box,
        // not just in the middle half.
        const QRect crossedAcross =
            DeviceRect(staircase::TextRect(*crossed, look), ratio).adjusted(1, 0, -1, 0);
        const std::vector<int> strike = RowsDarkAcross(grab, crossedAcross, background);
        QVERIFY2(!strike.empty(), "no level stroke through the crossed 0");
        QVERIFY(RowsDarkAcross(grab, framedArea, background).empty());
        // The strike is as dark as ink may be, so its rows are left out to measure the crossed
        // digit itself. That digit has to be clearly fainter: with framed ink at 200, the crossed
        // must stay below 150.
        const int framedInk = Darkest(grab, framedArea, background, {});
        const int crossedInk = Darkest(grab, crossedArea, background, strike);
        QVERIFY2(
            crossedInk < framedInk * 3 / 4,
            qPrintable(QStringLiteral("crossed %1, framed %2").arg(crossedInk).arg(framedInk)));
        // Lays the two areas corner on corner and counts the pixels whose darkness differs by more
        // than 60; a comparison adds 0 or 1. The count has to reach the area's width, so an area
        // 12 pixels wide needs 12 such pixels, more than stray antialiasing noise.
        int differing = 0;
        for (int y = 0; y < framedArea.height(); ++y) {
            for (int x = 0; x < framedArea.width(); ++x) {
                differing += std::abs(Darkness(grab, framedArea.left() + x, framedArea.top() + y,
                                               background) -
                                      Darkness(grab, crossedArea.left() + x, crossedArea.top() + y,
                                               background)) > 60;
            }
        }
        QVERIFY2(differing >= framedArea.width(), qPrintable(QString::number(differing)));
    }

    void each_remainder_is_framed_in_its_colour_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("base");
        QTest::newRow("octal") << 255 << 8;
        // Here a plain division gives a negative remainder that has to be adjusted: -100 : -3 is
        // 33 with -1 left, which becomes 34 with 2, as 34 * -3 + 2 = -100.
        QTest::newRow("adjusted-rows") << -100 << -3;
        QTest::newRow("negative-number") << -255 << 8;
    }
    void each_remainder_is_framed_in_its_colour() {
        QFETCH(int, number);
        QFETCH(int, base);
        StaircaseView view;
        view.Show(conversion::WorkOut(number, base), TestColour);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage grab = view.grab().toImage();
        // The marks are looked up by scaling logical positions, which is right only if the image
        // has the widget's size in device pixels.
        QCOMPARE(grab.size(), DeviceSize(view));
        CheckMarks(grab, view, view.devicePixelRatioF());
    }

    // At a scale above 1 the drawing is painted at the screen's pixels, not blown up.
    void the_drawing_is_painted_at_the_screen_s_pixels() {
        StaircaseView view;
        view.Show(conversion::WorkOut(255, 8), TestColour);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage grab = view.grab().toImage();
        if (view.devicePixelRatioF() != 2) {
            QSKIP("only meaningful at a whole scale above 1");
        }
        const int ratio = 2;
        // Compares a pixel with the top left one of its 2 by 2 block, so (5, 3) with (4, 2). A
        // drawing made at scale 1 and enlarged would match throughout; a single mismatch proves
        // finer detail and ends both loops.
        bool blocky = true;
        for (int y = 0; y < grab.height() && blocky; ++y) {
            for (int x = 0; x < grab.width() && blocky; ++x) {
                blocky = grab.pixel(x, y) == grab.pixel(x - x % ratio, y - y % ratio);
            }
        }
        QVERIFY(!blocky);
    }

    void it_follows_the_font() {
        StaircaseView view;
        view.Show(conversion::WorkOut(255, 8), TestColour);
        // The view is not shown and no events are processed, so the new size has to be in place as
        // soon as setFont returns. The factor is 1.8 rather than 2 because font metrics are
        // rounded and need not double exactly.
        const QSize before = view.size();
        QFont larger = view.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        view.setFont(larger);
        QVERIFY(view.width() > before.width() * 1.8);
        QVERIFY(view.height() > before.height() * 1.8);
    }

    void a_dark_palette_gives_a_dark_drawing_in_light_ink() {
        StaircaseView view;
        QPalette dark = view.palette();
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        view.setPalette(dark);
        view.Show(conversion::WorkOut(255, 8), TestColour);
        const QImage grab = view.grab().toImage();
        // The 3 by 3 corner lies in the drawing's margin, where nothing but the background is
        // expected.
        QVERIFY(OnlyColour(grab, QRect(0, 0, 3, 3), QColor(30, 30, 30)));
        const auto look = view.Look();
        const auto& dividend = view.Layout().texts.front();
        // Edges of the glyphs are blended with the background, so it is enough that some pixel
        // comes close to the full text colour.
        QVERIFY(Holds(grab,
                      DeviceRect(staircase::TextRect(dividend, look), view.devicePixelRatioF()),
                      QColor(230, 230, 230), 10));
    }

    // A small area over the 31 divisions: scrolled to either end, the drawing's edge comes
    // into view with its margin, so no text is cut by the area's edge.
    void nothing_is_clipped_when_scrolled() {
        StaircaseScrollArea area;
        area.resize(240, 180);
        area.View()->Show(conversion::WorkOut(2147483647, 2), TestColour);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QWidget* viewport = area.viewport();
        StaircaseView* view = area.View();
        // The number is 2^31 - 1, long enough to outgrow the small area both ways. If the view
        // fitted, there would be nothing to scroll and the checks below would prove nothing.
        QVERIFY(view->width() > viewport->width());
        QVERIFY(view->height() > viewport->height());
        const QColor background = view->palette().color(QPalette::Base);
        const auto look = view->Look();

        // Where a text stands in the viewport, along one axis.
        auto span = [&](const conversion::StaircaseText& text, Qt::Orientation along) {
            const QRectF box = staircase::TextRect(text, look);
            const QPoint offset = view->mapTo(viewport, QPoint(0, 0));
            return along == Qt::Horizontal
                       ? std::pair(box.left() + offset.x(), box.right() + offset.x())
                       : std::pair(box.top() + offset.y(), box.bottom() + offset.y());
        };
        // Picks the text by its far edge, not its start, since a long text that begins earlier may
        // reach further. The two axes can give different texts, so they are asked for separately.
        auto farthest = [&](Qt::Orientation along) {
            const auto& texts = view->Layout().texts;
            return *std::max_element(texts.begin(), texts.end(), [&](const auto& a, const auto& b) {
                return span(a, along).second < span(b, along).second;
            });
        };
        auto nearest = [&](Qt::Orientation along) {
            const auto& texts = view->Layout().texts;
            return *std::min_element(texts.begin(), texts.end(), [&](const auto& a, const auto& b) {
                return span(a, along).first < span(b, along).first;
            });
        };
        auto within = [&](const conversion::StaircaseText& text, Qt::Orientation along) {
            const auto [from, to] = span(text, along);
            const int length = along == Qt::Horizontal ? viewport->width() : viewport->height();
            return from >= 0 && to <= length;
        };

        area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        // Waits until the view's bottom right corner meets the viewport's; a picture taken before
        // that could show the old scroll position.
        QTRY_COMPARE(view->mapTo(viewport, QPoint(view->width(), view->height())),
                     QPoint(viewport->width(), viewport->height()));
        QImage shown = viewport->grab().toImage();
        // Two-pixel strips along the right and bottom edges have to be bare background, which
        // shows that the margin has scrolled into view as well.
        QVERIFY(OnlyColour(shown, QRect(shown.width() - 2, 0, 2, shown.height()), background));
        QVERIFY(OnlyColour(shown, QRect(0, shown.height() - 2, shown.width(), 2), background));
        QVERIFY2(within(farthest(Qt::Horizontal), Qt::Horizontal),
                 farthest(Qt::Horizontal).text.c_str());
        QVERIFY2(within(farthest(Qt::Vertical), Qt::Vertical), farthest(Qt::Vertical).text.c_str());

        // The same checks at the opposite end, now with the top left corner, the left and top
        // strips and the texts' near edges.
        area.horizontalScrollBar()->setValue(0);
        area.verticalScrollBar()->setValue(0);
        QTRY_COMPARE(view->mapTo(viewport, QPoint(0, 0)), QPoint(0, 0));
        shown = viewport->grab().toImage();
        QVERIFY(OnlyColour(shown, QRect(0, 0, 2, shown.height()), background));
        QVERIFY(OnlyColour(shown, QRect(0, 0, shown.width(), 2), background));
        QVERIFY(within(nearest(Qt::Horizontal), Qt::Horizontal));
        QVERIFY(within(nearest(Qt::Vertical), Qt::Vertical));
    }

    // The zoom is the window's: the view is painted at the zoom it is given, and leaves the keys
    // and Ctrl+wheel to its window.
    void the_view_is_drawn_at_the_zoom_it_is_given_and_leaves_the_zoom_keys_alone() {
        StaircaseScrollArea area;
        area.View()->Show(conversion::WorkOut(255, 8), TestColour);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        StaircaseView* view = area.View();
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const QSize original = view->size();

        // The key goes to whatever holds the focus, as a typed one would, so the wait for the
        // focus above is what makes this a test of the view.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
        SendWheel(view, 120, Qt::ControlModifier);
        QCOMPARE(view->size(), original);
        QCOMPARE(view->Zoom(), 1.0);

        view->SetZoom(1.25);
        const QSize larger = view->size();
        QVERIFY(larger.width() > original.width() && larger.height() > original.height());
        // The drawing is repainted at the new size, marks and all.
        CheckMarks(view->grab().toImage(), *view, view->devicePixelRatioF());
        // A zoom out of range is brought to the limit instead of being refused. Going back to 1
        // has to restore the exact size, so no rounding may build up from one zoom to the next.
        view->SetZoom(100);
        QCOMPARE(view->Zoom(), toolkit::kMostZoom);
        view->SetZoom(1);
        QCOMPARE(view->size(), original);
    }

    void a_plain_wheel_scrolls_over_the_whole_area() {
        StaircaseScrollArea area;
        area.resize(240, 180);
        area.View()->Show(conversion::WorkOut(2147483647, 2), TestColour);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        StaircaseView* view = area.View();
        const QSize original = view->size();

        SendWheel(view, -120, Qt::NoModifier);
        QCOMPARE(view->size(), original);
        // The size was compared first to tell scrolling from zooming; the bar is then given time
        // to move.
        QTRY_VERIFY(area.verticalScrollBar()->value() > 0);
        const int scrolled = area.verticalScrollBar()->value();
        // Ctrl+wheel is the window's zoom, not a scroll.
        SendWheel(view, -120, Qt::ControlModifier);
        QCOMPARE(area.verticalScrollBar()->value(), scrolled);
        // Sent to the area itself, as over its edge, the wheel scrolls as well.
        area.verticalScrollBar()->setValue(0);
        // The viewport gets the event directly here, without the view having to pass it on.
        SendWheel(area.viewport(), -120, Qt::NoModifier);
        QTRY_VERIFY(area.verticalScrollBar()->value() > 0);
    }

    void the_context_menu_copies_the_picture_unencoded() {
        StaircaseView view;
        view.Show(conversion::WorkOut(-100, -3), TestColour);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QApplication::clipboard()->clear();

        QString chosen;
        // The menu runs its own loop; click the entry once it is up.
        auto* picker = new QTimer(&view);
        connect(picker, &QTimer::timeout, &view, [&] {
            // Until the menu is open there is no popup, and the timer tries again after 20 ms.
            // Once it is found, the timer is stopped before the click so that no second click
            // follows.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            picker->stop();
            QAction* first = menu->actions().value(0);
            chosen = first ? first->text() : QString();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(first).center());
        });
        // Has to be started before the request is sent: the menu's loop keeps sendEvent from
        // returning until the menu closes, and the timer is what closes it.
        picker->start(20);
        // As the menu key or a right click asks for it.
        const QPoint at(10, 10);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, view.mapToGlobal(at));
        QApplication::sendEvent(&view, &request);
        QTRY_COMPARE(chosen, QStringLiteral("Копіювати малюнок"));

        const QMimeData* mime = nullptr;
        // The clipboard is asked again on each try, because the pointer from an earlier try may no
        // longer be current once the content changes.
        QTRY_VERIFY((mime = QApplication::clipboard()->mimeData()) && mime->hasImage());
        const QImage picture = qvariant_cast<QImage>(mime->imageData());
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), DeviceSize(view));
        CheckMarks(picture, view, view.devicePixelRatioF());
    }

    // In a large font at the most zoom the 31 divisions of 2147483647 in base 2 take over a
    // hundred megapixels; the copy is shrunk to fit, with every mark still in its place.
    void a_picture_at_the_most_zoom_is_copied_shrunk_to_its_bound() {
        StaircaseView view;
        QFont large = view.font();
        large.setPixelSize(40);
        view.setFont(large);
        view.Show(conversion::WorkOut(2147483647, 2), TestColour);
        // More steps than it takes to reach the limit, so the zoom has to stop at exactly 4.
        for (int step = 0; step < 20; ++step) {
            view.ZoomIn();
        }
        QCOMPARE(view.Zoom(), 4.0);
        const QSize full = DeviceSize(view);
        // The full picture must exceed four times the bound, which makes the copy shrink to less
        // than half on both sides. Converting to double before multiplying keeps the product from
        // overflowing an int.
        QVERIFY(double(full.width()) * full.height() > 4 * StaircaseView::kMostPicturePixels);
        // Known text goes in first, so an image found afterwards can only come from this copy.
        QApplication::clipboard()->setText(QStringLiteral("before"));

        QElapsedTimer clock;
        clock.start();
        view.CopyPicture();
        qInfo("copied %dx%d in %lld ms", full.width(), full.height(),
              static_cast<long long>(clock.elapsed()));

        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime && mime->hasImage());
        const QImage picture = qvariant_cast<QImage>(mime->imageData());
        const double pixels = double(picture.width()) * picture.height();
        // The upper check keeps the copy within the bound, the lower one within 1 percent of it,
        // so that no more detail is lost than necessary.
        QVERIFY2(pixels <= StaircaseView::kMostPicturePixels &&
                     pixels > 0.99 * StaircaseView::kMostPicturePixels,
                 qPrintable(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
        QVERIFY(std::abs(double(picture.width()) / picture.height() -
                         double(full.width()) / full.height()) < 0.01);
        // The scale is taken from the picture itself: for a view 4000 wide and a picture 1000 wide
        // it is 0.25, and the marks are looked for at a quarter of their logical positions.
        CheckMarks(picture, view, double(picture.width()) / view.width());
    }

    // An image that cannot be made leaves the clipboard as it was, and the box says so.
    void a_picture_that_cannot_be_made_leaves_the_clipboard_and_says_so() {
        // Created before the copy, since the box is raised while CopyImage runs and its text is
        // read straight afterwards.
        testing_support::BoxWatcher watcher;
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // A null image stands in for one that memory could not hold.
        toolkit::CopyImage(QImage());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(watcher.Texts(),
                 QStringList{
                     QStringLiteral("Не вдалося скопіювати малюнок: для нього забракло пам'яті.")});
    }

    void it_is_named_and_described_for_a_screen_reader() {
        StaircaseView view;
        view.Show(conversion::WorkOut(255, 8), TestColour);
        view.show();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Ділення кутом"));
        // 255 = 31 * 8 + 7, 31 = 3 * 8 + 7 and 3 = 0 * 8 + 3; the remainders read from the last to
        // the first give 377.
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; "
                                "3 : 8 = 0, остача 3; цифри знизу вгору: 377"));
        QVERIFY(accessible->state().focusable);

        view.Clear();
        // The interface obtained earlier is asked again, so the description has to follow the view
        // rather than be fixed when the interface is made.
        QCOMPARE(accessible->text(QAccessible::Description), QString());
        const QImage blank = view.grab().toImage();
        // A cleared view may have no size, in which case the grab is a null image; a blank one of
        // some size is accepted too.
        QVERIFY(blank.isNull() ||
                OnlyColour(blank, blank.rect(), view.palette().color(QPalette::Base)));
    }

    // The box under the drawing ends the division at the quotient smaller than the base: the
    // quotient is framed in the colour of the digit it becomes, and the description follows.
    void the_box_under_the_drawing_switches_to_the_short_ending() {
        StaircasePage page;
        std::vector<StaircaseEnding> told;
        // Records what the page reports, in order, so that both a missing report and a superfluous
        // one show up below.
        page.OnEndingChanged = [&told](StaircaseEnding ending) { told.push_back(ending); };
        const auto working = conversion::WorkOut(255, 8);
        page.Show(working, TestColour, StaircaseEnding::Full);
        page.resize(600, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCheckBox* box = page.ShortEndingBox();
        StaircaseView* view = page.Area()->View();
        QCOMPARE(box->text(), QStringLiteral("Закінчити, коли частка менша за основу"));
        QVERIFY(!box->isChecked());
        QVERIFY(box->geometry().top() >= page.Area()->geometry().bottom());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::CheckBox);
        QCOMPARE(accessible->text(QAccessible::Name), box->text());
        QCOMPARE(view->Layout().marks.size(), std::size_t{3});

        // No window manager hands the focus over under Xvfb.
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Pressed through the keyboard, as a user would do it; setting the box from code would not
        // show that it can be reached without a mouse.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        QVERIFY(accessible->state().checked);
        QCOMPARE(told, std::vector<StaircaseEnding>{StaircaseEnding::Short});
        QCOMPARE(view->accessibleDescription(),
                 QStringLiteral("255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; частка 3 — перша "
                                "цифра; цифри знизу вгору: 377"));
        const auto& marks = view->Layout().marks;
        // Still three marks: two remainders and, in place of the third, the quotient 3. It keeps
        // row 2, so it is framed in the colour the last digit had in the full ending.
        QCOMPARE(marks.size(), std::size_t{3});
        QCOMPARE(marks.back().row, std::size_t{2});
        // The last frame is round the quotient 3 under the second corner.
        const auto quotient = std::find_if(
            view->Layout().texts.begin(), view->Layout().texts.end(),
            [](const auto& text) { return text.part == conversion::StaircasePart::Quotient; });
        QVERIFY(quotient != view->Layout().texts.end());
        QCOMPARE(quotient->text, std::string("3"));
        QVERIFY(marks.back().x < quotient->x && marks.back().y > quotient->y);
        // The scroll area may resize the view later, and a picture grabbed at the old size could
        // cut off a mark.
        QTRY_COMPARE(view->size(), view->sizeHint());
        CheckMarks(view->grab().toImage(), *view, view->devicePixelRatioF());

        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!box->isChecked());
        // Unchecking is reported as well, so the owner hears of a return to the full ending.
        QCOMPARE(told,
                 (std::vector<StaircaseEnding>{StaircaseEnding::Short, StaircaseEnding::Full}));
        QVERIFY(view->accessibleDescription().contains(QStringLiteral("3 : 8 = 0, остача 3")));

        // Shown with the owner's choice, the box is set and nothing is told.
        page.Show(conversion::WorkOut(232, 16), TestColour, StaircaseEnding::Short);
        QVERIFY(box->isChecked());
        // Still the two reports from the key presses: a change that comes from Show is not sent
        // back to the owner who made it.
        QCOMPARE(told.size(), std::size_t{2});
        // 232 = 14 * 16 + 8, and 14 is already below 16, so the division ends after one step. The
        // quotient 14 is written as the digit E and comes first, giving E8.
        QCOMPARE(view->accessibleDescription(),
                 QStringLiteral(
                     "232 : 16 = 14, остача 8; частка 14 — перша цифра E; цифри знизу вгору: E8"));
    }
};

NUMBASE_GUI_TEST_MAIN(StaircaseTest)
#include "staircase_test.moc"
