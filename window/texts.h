#pragma once

#include <QString>

// The window's own texts. Each warning is two parts joined by a line feed and a carriage return.
namespace texts {

// Russian, spelling included, while the other three are Ukrainian: kept as the program has
// always shown it.
inline const QString kNotADigitInNumber = QString::fromUtf16(
    u"Веденный символ не является цифрой "
    u"\n\r"
    u"      нужно повторить ввод !!!     ");
inline const QString kNotADigitInBase = QString::fromUtf16(
    u"Введенний символ не є цифрою "
    u"\n\r"
    u" необхідно повторити ввід !! ");
inline const QString kBaseZero = QString::fromUtf16(
    u" Ділення на 0 недопустиме! "
    u"\n\r"
    u"  вибираю 2-ву систему ... ");
inline const QString kBaseOne = QString::fromUtf16(
    u" Вибір 1-ої системи в даному випадку неможливе! "
    u"\n\r"
    u"             вибираю 2-ву систему ...           ");

}  // namespace texts
