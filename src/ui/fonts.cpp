// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QStringList>

// Each Windows family maps to the same list, and Qt tries Liberation Sans first, then DejaVu Sans,
// when the named family is not installed.
void substituteFonts() {
  const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
}

QFont tapeFontOf(const TapeSettings& settings) {
  QFont font(QString::fromStdString(settings.fontName));
  font.setPointSize(settings.fontSize);
  return font;
}
