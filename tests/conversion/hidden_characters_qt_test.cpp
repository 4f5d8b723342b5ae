// The table of characters shown as code against Qt's own character tables, over every code
// point: the library itself stays free of Qt.
#include "conversion/learner_text.h"

#include <QChar>

#include <gtest/gtest.h>

namespace {

bool QtHides(char32_t code) {
    switch (QChar::category(code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Mark_NonSpacing:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
    }
}

TEST(HiddenCharacters, AgreeWithQtOverEveryCodePoint) {
    int disagreements = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (conversion::IsShownAsCode(code) != QtHides(code) && ++disagreements <= 20) {
            ADD_FAILURE() << conversion::CodeText(code) << ": ours "
                          << conversion::IsShownAsCode(code) << ", Qt's " << QtHides(code);
        }
    }
    EXPECT_EQ(disagreements, 0);
}

}  // namespace
