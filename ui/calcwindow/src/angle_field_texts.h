#pragma once

// The texts of an angle's two fields, masked and decimal, in every calculation window.

#include <QString>

namespace velunor::ui {

// The masked field of the form: " ____* __' __\"" (sign or digit, three digits of degrees,
// two of minutes, two of seconds, every position optional).
inline const QString kDegreesMask = QStringLiteral(" #000* 00' 00\";_");
// What an angle's fields hold before anything is typed: zero in both.
inline const QString kMaskedZeroAngle = QStringLiteral(" +000* 00'' 00\"");
inline const QString kPlainZeroAngle = QStringLiteral("0");

}  // namespace velunor::ui
