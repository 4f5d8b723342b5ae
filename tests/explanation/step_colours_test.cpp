/*
 * Checks the colours StepColour gives to rows for readable contrast and for agreement between
 * backgrounds. Channel, Luminance and Contrast turn a pair of colours into a ratio, while
 * FusionLight and Dark supply theme backgrounds. Cycle finds the length of the colour set by
 * probing StepColour, so the loops cover the whole set without the tests holding its size.
 */
#include "explanation/step_colours.h"
#include "gui_test_main.h"

#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using explanation::StepColour;

// Undoes the sRGB curve for one channel in 0..1: linear near black, a power above. At 0.04045 both
// pieces give about 0.0031, so they meet.
double Channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Relative luminance as the accessibility guidelines define it, from sRGB.
double Luminance(const QColor& colour) {
    return 0.2126 * Channel(colour.redF()) + 0.7152 * Channel(colour.greenF()) +
           0.0722 * Channel(colour.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter. White on black
// gives (1 + 0.05) / (0 + 0.05) = 21.
double Contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QPalette FusionLight() {
    // create leaves ownership to the caller; the palette is returned by value and outlives the
    // style.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// The usual dark palette for Fusion.
QPalette Dark() {
    QPalette dark = FusionLight();
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    return dark;
}

// How many steps before the colours come round again: the first row coloured as the first.
std::size_t Cycle() {
    constexpr std::size_t kLongestTable = 64;
    // Row 0 equals itself, so the search starts at 1. With no repeat below 64 the answer is 64,
    // which still bounds the callers' loops.
    for (std::size_t row = 1; row < kLongestTable; ++row) {
        if (StepColour(row) == StepColour(0)) {
            return row;
        }
    }
    return kLongestTable;
}

}  // namespace

class StepColoursTest : public QObject {
    Q_OBJECT

  private slots:
    void every_colour_reaches_4_5_to_1_on_its_background_data() {
        QTest::addColumn<QColor>("background");
        QTest::newRow("fusion-light-base") << FusionLight().color(QPalette::Base);
        QTest::newRow("fusion-light-window") << FusionLight().color(QPalette::Window);
        QTest::newRow("dark-base") << Dark().color(QPalette::Base);
        QTest::newRow("dark-window") << Dark().color(QPalette::Window);
        QTest::newRow("white-paper") << QColor(Qt::white);
    }

    void every_colour_reaches_4_5_to_1_on_its_background() {
        QFETCH(QColor, background);
        for (std::size_t row = 0; row < Cycle(); ++row) {
            const QColor colour = StepColour(row, background);
            const double contrast = Contrast(colour, background);
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("row %1: %2 on %3 is %4:1")
                                                     .arg(row)
                                                     .arg(colour.name(), background.name())
                                                     .arg(contrast, 0, 'f', 2)));
        }
    }

    void paper_and_a_light_theme_share_one_set() {
        // Two rounds, so that the wrap past the last colour is compared too.
        for (std::size_t row = 0; row < 2 * Cycle(); ++row) {
            QCOMPARE(StepColour(row, Qt::white), StepColour(row));
            QCOMPARE(StepColour(row, FusionLight().color(QPalette::Window)), StepColour(row));
        }
    }

    // Step i is the same colour family on either theme, and the families differ from step to
    // step in the same order round the wheel.
    void both_sets_keep_the_hue_order() {
        const QColor dark = Dark().color(QPalette::Base);
        // hue() is -1 for a grey, so a grey first colour fails the strict comparison below.
        int previous = -1;
        for (std::size_t row = 0; row < Cycle(); ++row) {
            const QColor light = StepColour(row);
            const QColor onDark = StepColour(row, dark);
            QVERIFY2(light != onDark, qPrintable(QString::number(row)));
            const int apart = std::abs(light.hue() - onDark.hue());
            // Hue is an angle: 355 and 5 differ by 350, but the shorter way round is 360 - 350 =
            // 10, within the 15 allowed.
            QVERIFY2(std::min(apart, 360 - apart) <= 15, qPrintable(QString::number(row)));
            QVERIFY2(light.hue() > previous, qPrintable(QString::number(row)));
            previous = light.hue();
        }
        QCOMPARE(StepColour(Cycle(), dark), StepColour(0, dark));
    }
};

NUMBASE_GUI_TEST_MAIN(StepColoursTest)
#include "step_colours_test.moc"
